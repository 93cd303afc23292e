#!/usr/bin/env bash
# Runs a Windows program under Wine with a bound on its time. One still running at the bound has
# the backtraces of its threads printed to standard error before it is ended: first as gdb sees
# the Wine process (the Unix side: futexes, the server pipe), then as Wine's debugger sees them
# (the Windows frames), so that a rare hang leaves its evidence in the test's output.
#   wine-watch.sh SECONDS WINE PROGRAM [ARGS...]
# WINE is the loader of the program's architecture; the prefix and display are the caller's.
# Exits with the program's status, or 124 when it was ended at the bound.
set -u
if [ $# -lt 3 ]; then
  echo "usage: wine-watch.sh SECONDS WINE PROGRAM [ARGS...]" >&2
  exit 2
fi
bound="$1"
wine="$2"
program="$3"
shift

"$@" &
child=$!

# A child that has exited but is not yet waited for still answers kill -0: its state is read.
running() {
  local stat
  stat="$(cat "/proc/$child/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  [ "${stat%% *}" != "Z" ]
}

end=$((SECONDS + bound))
while running && [ "$SECONDS" -lt "$end" ]; do sleep 0.2; done
if ! running; then
  wait "$child"
  exit $?
fi

name="$(basename "${program//\\//}")"
{
  echo "wine-watch: $name still running after $bound s; the backtraces of its threads follow"
  # First the Unix side of the process and of its children, as gdb sees them (the futex or the
  # server pipe each thread waits on). gdb only looks: it never stops a Windows thread for good.
  # (The loader may run under an emulator, whose own frames are then what gdb shows.)
  if command -v gdb >/dev/null 2>&1; then
    for pid in "$child" $(pgrep -P "$child" 2>/dev/null); do
      echo "wine-watch: the threads of process $pid as gdb sees them"
      timeout 60 gdb -p "$pid" -batch -nx -ex "info threads" -ex "thread apply all bt 12" \
        </dev/null 2>&1 | grep -v "^\[New LWP\|^warning:"
    done
  fi
  # Then the Windows frames as Wine's debugger walks them. Every process of the prefix is walked;
  # only the blocks of this program's threads are kept (by its file name: other tests may run
  # programs of their own meanwhile). The debugger cannot attach to a process whose hang holds
  # the loader lock: it then says nothing within its time, and its end ends the process too.
  WINEDEBUG=-all timeout 60 "$wine" winedbg --command "backtrace all" </dev/null 2>&1 |
    awk -v name="$name" '
      /^Backtracing for thread/ { keep = index(tolower($0), tolower(name)) > 0 }
      keep { print }'
  echo "wine-watch: $name ended at the bound"
} >&2
kill -KILL "$child" 2>/dev/null
wait "$child" 2>/dev/null
exit 124

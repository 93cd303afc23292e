#!/usr/bin/env bash
# Runs the live display's Windows test program (GoogleTest cases) under Wine, in the prefix and
# on the display that the test command prepared (scripts/wine-session.sh), and keeps its
# screenshots as PNG files.
#   display_program_test.sh WINE WINDOWS_BUILD_DIR ARTIFACTS_DIR
# WINE is the loader of the build's architecture: /usr/lib/wine/wine for i686 (the product),
# /usr/lib/wine/wine64 for x86_64.
set -euo pipefail
wine="$1"
build="$2"
artifacts="$3"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "WINEPREFIX and DISPLAY are not set: run through scripts/test.sh or scripts/wine-display-test.sh" >&2
  exit 1
fi
export WINEDEBUG=-all
# A kernel that refuses programs of the build's architecture outright (a virtual machine that
# runs only 64-bit user code refuses Wine's 32-bit loader: "Exec format error", status 126):
# the test is skipped (77), saying why. Any other failure fails it below.
probe_status=0
probe="$("$wine" --version 2>&1)" || probe_status=$?
if [ "$probe_status" -eq 126 ]; then
  echo "this machine cannot run the programs of $build: $wine does not start ($probe);" \
    "the display test is skipped" >&2
  exit 77
fi
rm -rf "$artifacts" && mkdir -p "$artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/bin/Stats.dll" "$build/bin/korvane-display-wine-test.exe" "$work/"
# The country file beside Stats.dll, as the release ships it (the pace window's target logs
# are scored with it): an excerpt that resolves the test's calls.
cp "$(dirname "$0")/../../replay/data/cty-excerpt.dat" "$work/cty.dat"

# The running object table lives in the RPC service, which a process must find running at its
# first COM request; right after the prefix is made its service database may still be locked.
# (Into a file: the services it starts keep a pipe open for as long as the wine server runs.)
for _ in $(seq 30); do
  "$wine" net start rpcss >"$work/net.txt" 2>&1 </dev/null || true
  if grep -qi "started successfully\|already" "$work/net.txt"; then break; fi
  sleep 1
done

win_work="Z:${work//\//\\}"
win_artifacts="Z:$(cd "$artifacts" && pwd)"
win_artifacts="${win_artifacts//\//\\}"
# The program's GoogleTest report is kept beside the pictures.
results="$artifacts/results.txt"
status=0
# Emulated (a kernel that refuses 32-bit programs), the i686 program takes about four minutes.
# One still running at the bound has its threads' backtraces printed before it is ended.
"$(dirname "$0")/../../../scripts/wine-watch.sh" 420 "$wine" "$work/korvane-display-wine-test.exe" "$win_work\\Stats.dll" "$win_work" \
  "$win_artifacts" >"$results" 2>&1 </dev/null || status=$?
cat "$results"
for bmp in "$artifacts"/*.bmp; do
  [ -e "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
# Passed: the program ended with 0 after reporting every case passed and none failed.
if ! grep -q '^\[  PASSED  \]' "$results"; then
  echo "the display test program did not report its cases passed (exit $status)" >&2
  exit 1
fi
! grep -q '^\[  FAILED  \]' "$results" && [ "$status" -eq 0 ]

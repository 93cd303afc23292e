#!/usr/bin/env bash
# The live display's test under 64-bit Wine: builds the x86_64 Stats.dll and the test program,
# runs it on a private Xvfb display inside a Wine desktop (which draws the window captions) in a
# fresh WINEPREFIX, and turns the screenshots into PNG files in BUILD/display-shots.
#   scripts/wine-display-test.sh [BUILD_DIR] [--update-docs]
# --update-docs also copies the English and Russian pictures into docs/ for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-win64"
update_docs=0
for arg in "$@"; do
  case "$arg" in
    --update-docs) update_docs=1 ;;
    *) build="$arg" ;;
  esac
done

toolchain=cmake/mingw-w64-x86_64.cmake
[ -f "$toolchain" ] || toolchain=tests/wine/mingw-w64-x86_64-test.cmake
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKORVANE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target Stats korvane-display-wine-test

work="$(mktemp -d)"
prefix_parent="$(mktemp -d)"
prefix="$prefix_parent/prefix"
shots="$build/display-shots"
rm -rf "$shots" && mkdir -p "$shots"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work" "$prefix_parent"
}
trap cleanup EXIT

# -displayfd picks a free display number and tells it.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$fd" display_number
exec {fd}>&-
export DISPLAY=":$display_number"

export WINEPREFIX="$prefix" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
"$wine" wineboot -i >/dev/null 2>&1 || true
cp "$build/bin/Stats.dll" "$build/bin/korvane-display-wine-test.exe" "$work/"
win_work="$("$wine" winepath -w "$work" 2>/dev/null | tr -d '\r')"
win_shots="$("$wine" winepath -w "$(cd "$shots" && pwd)" 2>/dev/null | tr -d '\r')"
status=0
# The running object table lives in the RPC service, which a process must find running at its
# first COM request. Right after the prefix is made the service database may still be locked.
for _ in $(seq 30); do
  out="$("$wine" net start rpcss 2>&1 || true)"
  if grep -qi "started successfully\|already" <<<"$out"; then break; fi
  sleep 1
done
timeout 300 "$wine" explorer /desktop=korvane,1024x768 \
  "$work/korvane-display-wine-test.exe" "$win_work\\Stats.dll" "$win_work" "$win_shots" || status=$?

results="$shots/results.txt"
if [ ! -f "$results" ]; then
  echo "wine-display-test: the test program left no results (exit $status)" >&2
  exit 1
fi
cat "$results"
for bmp in "$shots"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
if ! grep -q "^RESULT: 0 of" "$results" || grep -q "^FAIL" "$results"; then
  echo "wine-display-test: failed" >&2
  exit 1
fi
if [ "$update_docs" = 1 ]; then
  for lang in en ru; do
    for win in setup grid call-area checklists; do
      cp "$shots/$lang-$win.png" "docs/display-$lang-$win.png"
    done
  done
fi
echo "wine-display-test: passed; screenshots in $shots"

#!/usr/bin/env bash
# The live display's Wine test on its own (scripts/test.sh runs it with every other test): builds
# Stats.dll and the test program for one architecture, runs it on a private Xvfb in a fresh Wine
# prefix, and leaves the screenshots in BUILD/wine-artifacts/display.
#   scripts/wine-display-test.sh [--x86_64] [--update-docs]
# By default the i686 build, the product, in build-win32 under Wine's 32-bit loader (emulated
# where the kernel refuses 32-bit programs, as in scripts/test.sh); --x86_64
# the x86_64 build in build-win64 under wine64. --update-docs also copies the pictures
# to docs/ (shown in docs/windows-and-wine.md).
set -euo pipefail
cd "$(dirname "$0")/.."
arch=i686
update_docs=0
for arg in "$@"; do
  case "$arg" in
    --x86_64) arch=x86_64 ;;
    --update-docs) update_docs=1 ;;
    *) echo "usage: scripts/wine-display-test.sh [--x86_64] [--update-docs]" >&2; exit 2 ;;
  esac
done
if [ "$arch" = i686 ]; then
  build=build-win32
  wine=/usr/lib/wine/wine
else
  build=build-win64
  wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-w64-$arch.cmake" -DKORVANE_WERROR=ON \
  >/dev/null
cmake --build "$build" -j"$(nproc)" --target Stats korvane-display-wine-test
source scripts/i386-emulation.sh
source scripts/wine-session.sh
trap 'wine_session_stop; i386_emulation_stop' EXIT
[ "$arch" = x86_64 ] || i386_emulation_start
wine_session_start
artifacts="$build/wine-artifacts/display"
status=0
tests/wine/linux/display_program_test.sh "$wine" "$build" "$artifacts" || status=$?
[ "$status" -eq 0 ] || exit "$status"
if [ "$update_docs" = 1 ]; then
  for lang in en ru; do
    for window in setup grid call-area checklists; do
      cp "$artifacts/$lang-$window.png" "docs/display-$lang-$window.png"
    done
    for pace in "$artifacts/$lang"-pace*.png; do
      cp "$pace" "docs/display-$(basename "$pace")"
    done
  done
fi

#!/usr/bin/env bash
# The live display's Wine test on its own (scripts/test.sh runs it with every other test): builds
# the x86_64 Stats.dll and the test program, runs it on a private Xvfb in a fresh Wine prefix,
# and leaves the screenshots in build-win64/wine-artifacts/display.
#   scripts/wine-display-test.sh [--update-docs]   (also copies the README's pictures to docs/)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKORVANE_WERROR=ON >/dev/null
cmake --build build-win64 -j"$(nproc)" --target Stats korvane-display-wine-test
source scripts/wine-session.sh
trap wine_session_stop EXIT
wine_session_start
artifacts="build-win64/wine-artifacts/display"
tests/wine/linux/display_program_test.sh "$(command -v wine64 || echo /usr/lib/wine/wine64)" \
  build-win64 "$artifacts"
if [ "${1:-}" = "--update-docs" ]; then
  for lang in en ru; do
    for window in setup grid call-area checklists; do
      cp "$artifacts/$lang-$window.png" "docs/display-$lang-$window.png"
    done
  done
fi

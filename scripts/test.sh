#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the
# Linux build, then the two Windows builds, each with its test programs: i686, the product
# Stats.dll, run under Wine's 32-bit loader (emulated where the kernel refuses 32-bit programs),
# and x86_64, run under wine64, both on a private X display; then runs the Linux tests again in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, runs the two-thread test under
# ThreadSanitizer, and fuzzes the entry points and the log readers with libFuzzer for about a
# minute each (scripts/fuzz.sh).
#
# Usage: scripts/test.sh [STAGE]
# Without a stage it runs all of the above; a stage runs one part (see usage below). The tests a
# stage runs are chosen by their CTest labels (tests/wine/CMakeLists.txt): wine-i686 and
# wine-x86_64 for each Windows build's tests under Wine, emulated for the i686 ones that run after
# the rest where 32-bit programs are emulated.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

usage() {
  cat <<'EOF'
usage: scripts/test.sh [STAGE]
  (none)        every stage below, in one run: the three builds, one ctest over the Linux tests
                and both Windows builds' tests under Wine, then sanitizers and fuzz
  linux         the Linux build (build-test) and its tests, without the tests under Wine
  wine-x86_64   the x86_64 Windows build (build-win64) and its tests under wine64
  wine-i686     the i686 Windows build, the product (build-win32), and its tests under Wine's
                32-bit loader, emulated where the kernel refuses 32-bit programs
  sanitizers    the Linux tests under AddressSanitizer and UndefinedBehaviorSanitizer
                (build-sanitize), the two-thread test under ThreadSanitizer (build-tsan)
  fuzz          a minute of libFuzzer for each fuzz target (scripts/fuzz.sh 60)
EOF
}

stage=""
if [ $# -gt 1 ]; then
  usage >&2
  exit 2
elif [ $# -eq 1 ]; then
  stage=$1
  case "$stage" in
    linux | wine-x86_64 | wine-i686 | sanitizers | fuzz) ;;
    -h | --help) usage; exit 0 ;;
    *) echo "test.sh: no stage \"$stage\"" >&2; usage >&2; exit 2 ;;
  esac
fi

scripts/install-deps.sh
jobs="$(nproc)"

source scripts/i386-emulation.sh
source scripts/wine-session.sh

# A kernel that refuses 32-bit programs ("Exec format error") runs them under qemu's user-mode
# emulator (scripts/i386-emulation.sh); only a machine where even that fails skips the i686 tests
# under Wine, saying why.
wine32_note=""
start_emulation() {
  trap 'wine_session_stop; i386_emulation_stop' EXIT
  i386_emulation_start
  if [ "$(i386_emulation_wine_status)" -eq 126 ]; then
    wine32_note="test.sh: this machine cannot run 32-bit programs (/usr/lib/wine/wine: Exec format"
    wine32_note+=" error; ${i386_emulation_note:-no emulator}): the i686 tests under Wine were"
    wine32_note+=" SKIPPED; the x86_64 build's ran"
  elif [ -n "$i386_emulation_note" ]; then
    wine32_note="test.sh: $i386_emulation_note"
  fi
}
say_wine32_note() {
  [ -z "$wine32_note" ] || echo "$wine32_note" >&2
}

# The product DLL and the x86_64 build, each with its Windows test programs.
build_win32() {
  cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DKORVANE_WERROR=ON
  cmake --build build-win32 -j"$jobs"
}
build_win64() {
  cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKORVANE_WERROR=ON
  cmake --build build-win64 -j"$jobs"
}
# The Linux tree: the Linux tests, and the Linux side of both Windows builds' tests under Wine.
build_linux() {
  cmake -S . -B build-test -DKORVANE_WERROR=ON \
    -DKORVANE_WIN32_DIR="$root/build-win32" -DKORVANE_WIN64_DIR="$root/build-win64"
  cmake --build build-test -j"$jobs"
}

run_ctest() {
  ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600 "$@"
}

# run_ctest_emulated_last [SELECTION...]: the tests SELECTION picks (every test without one).
# Emulated, the i686 Wine programs are many times slower: those labelled emulated run after the
# rest, two at a time, each once.
run_ctest_emulated_last() {
  if [ -n "${QEMU_RESERVED_VA:-}" ]; then
    run_ctest "$@" -LE '^emulated$'
    run_ctest -L '^emulated$'
  else
    run_ctest "$@"
  fi
}

stop_wine() {
  wine_session_stop
  i386_emulation_stop
  trap - EXIT
}

sanitizers() {
  local sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitize"
  cmake --build build-sanitize -j"$jobs"
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

  # Only the two-thread test is built under ThreadSanitizer: the host's entry points on one thread,
  # the display's cycles on another. Any data race fails it.
  local tsan="-fsanitize=thread"
  cmake -S . -B build-tsan -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF -DCMAKE_CXX_FLAGS="$tsan" \
    -DCMAKE_EXE_LINKER_FLAGS="$tsan" -DCMAKE_SHARED_LINKER_FLAGS="$tsan"
  cmake --build build-tsan -j"$jobs" --target two_threads_test
  TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" build-tsan/bin/two_threads_test
}

case "$stage" in
  "")
    start_emulation
    say_wine32_note
    build_win32
    build_win64
    build_linux
    wine_session_start
    run_ctest_emulated_last
    stop_wine
    echo "test.sh: the pictures are in build-test/wine-artifacts/i686 and build-test/wine-artifacts/x86_64"
    say_wine32_note
    sanitizers
    scripts/fuzz.sh 60
    say_wine32_note
    ;;
  linux)
    build_linux
    run_ctest -LE '^wine-'
    ;;
  wine-x86_64)
    # The Wine prefix is made the same way for both builds, its 32-bit side included: the
    # emulation is registered as in the whole run.
    start_emulation
    build_win64
    build_linux
    wine_session_start
    run_ctest -L '^wine-x86_64$'
    stop_wine
    echo "test.sh: the pictures are in build-test/wine-artifacts/x86_64"
    ;;
  wine-i686)
    start_emulation
    say_wine32_note
    build_win32
    build_linux
    wine_session_start
    run_ctest_emulated_last -L '^wine-i686$'
    stop_wine
    echo "test.sh: the pictures are in build-test/wine-artifacts/i686"
    say_wine32_note
    ;;
  sanitizers)
    sanitizers
    ;;
  fuzz)
    scripts/fuzz.sh 60
    ;;
esac

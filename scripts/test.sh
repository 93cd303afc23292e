#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the
# Linux build, then the two Windows builds, each with its test programs: i686, the product
# Stats.dll, run under Wine's 32-bit loader (emulated where the kernel refuses 32-bit programs),
# and x86_64, run under wine64, both on a private X display; then runs the Linux tests again in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, runs the two-thread test under
# ThreadSanitizer, and fuzzes the entry points and the log readers with libFuzzer for about a
# minute each (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/install-deps.sh
jobs="$(nproc)"

# A kernel that refuses 32-bit programs ("Exec format error") runs them under qemu's user-mode
# emulator (scripts/i386-emulation.sh); only a machine where even that fails skips the i686 tests
# under Wine, saying why.
source scripts/i386-emulation.sh
source scripts/wine-session.sh
trap 'wine_session_stop; i386_emulation_stop' EXIT
i386_emulation_start
wine32_note=""
if [ "$(i386_emulation_wine_status)" -eq 126 ]; then
  wine32_note="test.sh: this machine cannot run 32-bit programs (/usr/lib/wine/wine: Exec format"
  wine32_note+=" error; ${i386_emulation_note:-no emulator}): the i686 tests under Wine were"
  wine32_note+=" SKIPPED; the x86_64 build's ran"
elif [ -n "$i386_emulation_note" ]; then
  wine32_note="test.sh: $i386_emulation_note"
fi
[ -z "$wine32_note" ] || echo "$wine32_note" >&2

# The product DLL and the x86_64 build, each with its Windows test programs.
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DKORVANE_WERROR=ON
cmake --build build-win32 -j"$jobs"
cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKORVANE_WERROR=ON
cmake --build build-win64 -j"$jobs"

cmake -S . -B build-test -DKORVANE_WERROR=ON \
  -DKORVANE_WIN32_DIR="$root/build-win32" -DKORVANE_WIN64_DIR="$root/build-win64"
cmake --build build-test -j"$jobs"

wine_session_start
if [ -n "${QEMU_RESERVED_VA:-}" ]; then
  # Emulated, the i686 Wine programs are many times slower: they run after the rest, two at a
  # time, each once.
  emulated='^(i686/ReplayParity|WindowsProgram\.i686|CodePages\.i686|DisplayProgram\.i686)'
  ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600 -E "$emulated"
  ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600 -R "$emulated"
else
  ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600
fi
wine_session_stop
i386_emulation_stop
trap - EXIT
echo "test.sh: the pictures are in build-test/wine-artifacts/i686 and build-test/wine-artifacts/x86_64"
[ -z "$wine32_note" ] || echo "$wine32_note" >&2

sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize"
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# Only the two-thread test is built under ThreadSanitizer: the host's entry points on one thread,
# the display's cycles on another. Any data race fails it.
tsan="-fsanitize=thread"
cmake -S . -B build-tsan -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF -DCMAKE_CXX_FLAGS="$tsan" \
  -DCMAKE_EXE_LINKER_FLAGS="$tsan" -DCMAKE_SHARED_LINKER_FLAGS="$tsan"
cmake --build build-tsan -j"$jobs" --target two_threads_test
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" build-tsan/bin/two_threads_test

scripts/fuzz.sh 60
[ -z "$wine32_note" ] || echo "$wine32_note" >&2

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
#   --build-only   only what the Linux library and the replay tool need
set -euo pipefail
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets.
packages=(cmake g++ make libgtest-dev libbenchmark-dev hamradio-files chromium clang
          libclang-rt-14-dev)
# The Windows builds (MinGW-w64) and their tests under Wine on a private X display. Wine's own
# recommendations (its fonts among them) are what it is known to run with here.
# wine32:i386 runs the product, the i686 Stats.dll, under Wine's 32-bit loader; it needs the i386
# architecture enabled first.
# qemu-user-static runs them on a kernel that refuses 32-bit programs (scripts/i386-emulation.sh).
windows=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine64 fonts-wine xvfb xauth
         imagemagick zip qemu-user-static)
if [ "${1:-}" = "--build-only" ]; then
  packages=(cmake g++ make hamradio-files)
  windows=()
fi
missing() {
  local p
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done
}
mapfile -t plain < <(missing "${packages[@]}")
mapfile -t win < <(missing "${windows[@]}")
[ ${#plain[@]} -eq 0 ] && [ ${#win[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#win[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
if [ ${#plain[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${plain[@]}"
fi
if [ ${#win[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${win[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
#   --build-only   only what the Linux library and the replay tool need
set -euo pipefail
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets; poppler-utils
# reads back the analysis pages Chromium prints.
packages=(cmake g++ make libgtest-dev libbenchmark-dev hamradio-files chromium clang
          libclang-rt-14-dev poppler-utils)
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
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#win[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
# Where the kernel refuses 32-bit programs, they run under qemu's user-mode emulator, and it must be
# qemu 10 from bookworm-backports: bookworm's own 7.2 hands Wine some faults without their trap
# number, and Wine then reports illegal instructions or breakpoints inside the library. The suite
# is added beside the machine's own Debian sources, with the archive address they already use.
refuses_32bit() {
  [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && return 0
  [ -e /usr/lib/wine/wine ] || return 1
  local status=0
  /usr/lib/wine/wine --version >/dev/null 2>&1 || status=$?
  [ "$status" -eq 126 ]
}
backports_list=/etc/apt/sources.list.d/korvane-bookworm-backports.list
add_backports() {
  [ -e "$backports_list" ] && return 0
  local uri
  uri="$(debian_archive_uri)"
  if [ -z "$uri" ]; then
    echo "install-deps.sh: no Debian archive address in the apt sources; bookworm-backports not added" >&2
    return 0
  fi
  echo "deb $uri bookworm-backports main" | $sudo tee "$backports_list" >/dev/null
}
# The archive address of the machine's Debian sources (deb822 or one-line form): the one that
# serves the suite bookworm itself.
debian_archive_uri() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    case "$f" in
      *.sources)
        awk '/^URIs:/ {u=$2} /^Suites:/ {for (i = 2; i <= NF; i++) if ($i == "bookworm") s=1}
             /^$/ {if (s && u) {print u; exit} u=""; s=0}
             END {if (s && u) print u}' "$f" ;;
      *)
        awk '$1 == "deb" {for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $(i+1) == "bookworm") {print $i; exit}}' "$f" ;;
    esac
  done | head -n 1
}
qemu_from_backports() {
  dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null | grep -q '~bpo12'
}
need_qemu10() {
  [ ${#windows[@]} -gt 0 ] && refuses_32bit && ! qemu_from_backports
}
if [ ${#plain[@]} -eq 0 ] && [ ${#win[@]} -eq 0 ] && ! need_qemu10; then
  exit 0
fi
$sudo apt-get update -qq
if [ ${#plain[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${plain[@]}"
fi
if [ ${#win[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${win[@]}"
fi
if need_qemu10; then
  add_backports
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -t bookworm-backports qemu-user-static
fi

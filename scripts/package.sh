#!/usr/bin/env bash
# Builds the release a contester installs: dist/korvane-stats-VERSION-win32.zip, holding the
# i686 Stats.dll, the i686 korvane-replay.exe (scoring a log on Windows with that same DLL), the
# country file cty.dat that the pace window scores target logs with and its licence, the user
# guide, the sample session and SHA256SUMS. VERSION is the project version of the top
# CMakeLists.txt.
#
# The zip is reproducible: two runs on the same commit, in any two folders, give the same bytes.
# The PE files carry no link time and no build path (see the top CMakeLists.txt); the archive's
# entries are stored in a fixed order, with fixed permissions and the commit's time
# (SOURCE_DATE_EPOCH, when set, overrides it).
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# The country file and its licence come from Debian's hamradio-files package.
cty=/usr/share/hamradio-files/cty.dat
cty_licence=/usr/share/doc/hamradio-files/copyright
command -v i686-w64-mingw32-g++-posix >/dev/null && command -v zip >/dev/null &&
  [ -f "$cty" ] && [ -f "$cty_licence" ] || scripts/install-deps.sh

build="$root/build-release"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=ON -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF \
  -DKORVANE_SAMPLE_SESSION=sample-session.txt \
  -DCMAKE_SHARED_LINKER_FLAGS_RELWITHDEBINFO=-s -DCMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO=-s >/dev/null
cmake --build "$build" -j"$(nproc)" --target Stats korvane-replay

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || { echo "package.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }
name="korvane-stats-$version-win32"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 315532800)"
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
dir="$stage/$name"
mkdir "$dir"
# Linked without the debug information (-s above: what the host loads needs none, and it is
# most of the size); strip itself would put the time of day into the PE header.
cp "$build/bin/Stats.dll" "$build/bin/korvane-replay.exe" "$dir/"
# Windows line ends for the texts, which Notepad then shows as written.
sed 's/$/\r/' docs/user-guide.md >"$dir/user-guide.txt"
sed 's/\r$//; s/$/\r/' examples/sample-session.txt >"$dir/sample-session.txt"
# The country file as the package has it; its licence (MIT) with Windows line ends.
cp "$cty" "$dir/cty.dat"
sed 's/\r$//; s/$/\r/' "$cty_licence" >"$dir/cty-LICENSE.txt"

# What a contester relies on, checked on the files that go out.
fail() { echo "package.sh: $*" >&2; exit 1; }
dump="$(i686-w64-mingw32-objdump -p "$dir/Stats.dll")"
grep -q "file format pei-i386" <<<"$dump" || fail "Stats.dll is no PE32 (i386) file"
if grep -i "DLL Name:" <<<"$dump" | grep -qiE "libwinpthread|libstdc\+\+|libgcc"; then
  fail "Stats.dll imports a runtime DLL"
fi
for file in "$dir/Stats.dll" "$dir/korvane-replay.exe"; do
  # The link time field of the PE header (at the offset in 0x3C, plus 8) must be zero.
  pe="$(od -An -tu4 -j60 -N4 "$file" | tr -d ' ')"
  stamp="$(od -An -tu4 -j$((pe + 8)) -N4 "$file" | tr -d ' ')"
  [ "$stamp" = 0 ] || fail "$(basename "$file") carries a link time ($stamp)"
  ! grep -qaF -e "$root" -e "$build" "$file" || fail "$(basename "$file") holds a build path"
done
# The version resource's strings are UTF-16: "ProductVersion", then the project version.
utf16() { sed 's/./&\\x00/g; s/\.\\x00/\\.\\x00/g' <<<"$1"; }
grep -qaP "$(utf16 ProductVersion)(\\x00)*$(utf16 "$version")\\x00\\x00" "$dir/Stats.dll" ||
  fail "Stats.dll has no version resource for $version"
# The country file's first line is an entity's ("Name: CQ: ITU: continent: ..."), and it names
# the countries of the contest's call areas.
head -1 "$dir/cty.dat" | grep -qE '^[^:]+:( +[0-9]+:){2} +(EU|AF|AS|NA|SA|OC):' ||
  fail "cty.dat does not begin with a country file's entity"
for prefix in K VE JA VK; do
  grep -qE ":  *$prefix:[[:space:]]*$" "$dir/cty.dat" || fail "cty.dat has no entity $prefix"
done
grep -q "^License: MIT" "$dir/cty-LICENSE.txt" || fail "cty-LICENSE.txt names no MIT licence"

(cd "$dir" && sha256sum Stats.dll korvane-replay.exe cty.dat cty-LICENSE.txt sample-session.txt \
  user-guide.txt >SHA256SUMS)
chmod 755 "$dir"
chmod 644 "$dir"/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$dir" "$dir"/*

mkdir -p dist
zipfile="$root/dist/$name.zip"
rm -f "$zipfile"
# -X: no extra fields (owner, other time stamps); -D: no folder entries; the listed order; the
# DOS times in UTC, so the time zone of the machine does not show.
(cd "$stage" && TZ=UTC zip -X -D -q "$zipfile" "$name/Stats.dll" "$name/korvane-replay.exe" \
  "$name/cty.dat" "$name/cty-LICENSE.txt" "$name/sample-session.txt" "$name/user-guide.txt" \
  "$name/SHA256SUMS")
echo "package.sh: $zipfile"
(cd dist && sha256sum "$name.zip")

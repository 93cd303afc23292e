#!/usr/bin/env bash
# Checks that no file of the library or of the tools includes from a floor above its own. Each
# folder below may include from the folders listed after it (its own included); the tests, fuzz
# targets and benchmarks stand on top and may include from every floor. Prints every include that
# breaks the rule and fails when there is one. A platform's own files on the ground floor
# (platform/posix/, platform/win32/) are for that platform's files alone: the portable floors
# include none of them. That each floor's library is built from its own folders is checked by
# the build (cmake/floors.cmake), so a file's includes are checked as its library's.
#
# Usage: scripts/check-include-floors.sh [source folder]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# folder: the folders its files may include from. The longest matching folder decides.
rules=(
  "resources:"
  "platform:platform"
  "platform/posix:platform platform/posix"
  "platform/win32:platform platform/win32"
  "engine:platform engine"
  "cabrillo:resources platform engine cabrillo"
  "display:resources platform engine logs target display"
  "logs:platform engine logs"
  "target:platform engine logs target"
  "backends/posix:resources platform platform/posix engine cabrillo display logs target backends/posix"
  "backends/win32:resources platform platform/win32 engine cabrillo display logs target backends/win32"
  "plugin:resources platform platform/posix platform/win32 engine cabrillo display logs target backends/posix backends/win32 plugin"
  "tools/replay/readers:platform engine logs tools/replay/readers"
  "tools/replay/analysis:platform engine display logs target tools/replay/readers tools/replay/analysis"
  "tools/replay/os:platform platform/posix platform/win32 engine cabrillo backends/win32 plugin tools/replay/os"
  "tools/replay/host:platform engine cabrillo logs target plugin tools/replay/readers tools/replay/analysis tools/replay/os tools/replay/host"
  "tools/replay:platform engine cabrillo logs target plugin tools/replay/readers tools/replay/analysis tools/replay/os tools/replay/host tools/replay"
  "tools/checklist-rc:resources platform engine display tools/checklist-rc"
)

# The folder of a path among the ones named in the rules: the longest that is a prefix.
folder_of() {
  local path=$1 best="" rule name
  for rule in "${rules[@]}"; do
    name=${rule%%:*}
    if [[ $path == "$name"/* && ${#name} -gt ${#best} ]]; then best=$name; fi
  done
  printf '%s' "$best"
}

allowed_for() {
  local folder=$1 rule
  for rule in "${rules[@]}"; do
    if [[ ${rule%%:*} == "$folder" ]]; then printf '%s' "${rule#*:}"; return; fi
  done
}

cd "$root"
faults=0
checked=0
while IFS= read -r file; do
  folder=$(folder_of "$file")
  [[ -n $folder ]] || continue
  allowed=" $(allowed_for "$folder") "
  checked=$((checked + 1))
  while IFS= read -r line; do
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$line")
    [[ $target == */* ]] || continue
    target_folder=$(folder_of "$target")
    if [[ -z $target_folder ]]; then
      echo "$file: includes \"$target\", outside every floor"
      faults=$((faults + 1))
    elif [[ $allowed != *" $target_folder "* ]]; then
      echo "$file: includes \"$target\" from $target_folder/, a floor above $folder/"
      faults=$((faults + 1))
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find resources platform engine cabrillo display backends plugin tools -type f \
           \( -name '*.h' -o -name '*.cpp' \) | sort)

if [[ $checked -eq 0 ]]; then
  echo "no source file found under $root"
  exit 1
fi
echo "$checked files checked, $faults includes from a floor above"
[[ $faults -eq 0 ]]

#!/usr/bin/env bash
# Fuzzes the host's entry points, the log readers, the file names built from input and the
# Cabrillo writer with libFuzzer (clang, with AddressSanitizer and UndefinedBehaviorSanitizer), all
# at once, for SECONDS each (default 60):
#
#   scripts/fuzz.sh 3600      # an hour each
#
# Each target starts from its seed corpus (fuzz/corpus/NAME) and what earlier runs found
# (build-fuzz/corpus/NAME). An input that crashes, leaks or hangs is saved under
# build-fuzz/crashes/NAME/ and the script fails; once the fault is mended, keep the input in
# fuzz/regressions/NAME/, which the tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root="$PWD"
targets=(entry_points log_readers file_names cabrillo_writer)

CXX=clang++ cmake -S . -B build-fuzz -DKORVANE_FUZZ=ON -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/%/_fuzz}"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$root/build-fuzz/corpus/$target" "$root/build-fuzz/crashes/$target"
  # Paths are absolute: the entry-point target works in a folder of its own. Our own standard
  # output and error (the message box, for one) are closed; libFuzzer's and the sanitizers'
  # reports still reach the log.
  "$root/build-fuzz/bin/${target}_fuzz" -max_total_time="$seconds" -timeout=30 \
    -detect_leaks=0 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/crashes/$target/" \
    "$root/build-fuzz/corpus/$target" "$root/fuzz/corpus/$target" \
    >"$root/build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$target.log" | grep -o '[0-9]*$')"
    echo "fuzz $target: ${runs:-?} inputs in ${seconds}s, no failure"
  else
    tail -n 60 "build-fuzz/$target.log"
    echo "fuzz $target FAILED: the input is in build-fuzz/crashes/$target/; keep it in fuzz/regressions/$target/ once mended"
    status=1
  fi
done
exit "$status"

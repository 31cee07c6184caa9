#!/usr/bin/env bash
# Fuzzes the open path of school files with libFuzzer for a given time, then reports the
# executions, the crashes and the size of the corpus. Needs clang (libFuzzer).
# Usage: bench/fuzz_open.sh SECONDS [BUILD_DIR]
set -euo pipefail

seconds=${1:?usage: fuzz_open.sh SECONDS [BUILD_DIR]}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-$source_dir/build-fuzz}
command -v clang++ >/dev/null || { echo "fuzz_open.sh: clang++ is needed for libFuzzer" >&2; exit 2; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    "${launcher[@]}" -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --target openschoolfile_fuzzer --parallel 2 >/dev/null

corpus=$build_dir/fuzz-corpus
artifacts=$build_dir/fuzz-artifacts
log=$build_dir/fuzz.log
mkdir -p "$corpus" "$artifacts"
# New inputs go to the first folder only; the crafted school files stay as they are.
"$build_dir/tests/fuzz/openschoolfile_fuzzer" "$corpus" "$source_dir/tests/data/schoolfiles" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1 || true

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
crashes=$(find "$artifacts" -type f | wc -l)
corpus_size=$(find "$corpus" -type f | wc -l)
echo "seconds: $seconds"
echo "executions: ${executions:-unknown}"
echo "executions per second: ${per_second:-unknown}"
echo "crashes: $crashes (in $artifacts)"
echo "corpus: $corpus_size inputs (in $corpus)"
echo "log: $log"
[ "$crashes" -eq 0 ] && [ -n "$executions" ]

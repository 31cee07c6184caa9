#!/usr/bin/env bash
# Fuzzes the open path of school files, or the spreadsheet readers, with libFuzzer for a given
# time, then reports the executions, the crashes and the size of the corpus. Needs clang
# (libFuzzer).
# Usage: bench/fuzz_open.sh SECONDS [BUILD_DIR] [schoolfile|spreadsheet]
set -euo pipefail

usage="usage: fuzz_open.sh SECONDS [BUILD_DIR] [schoolfile|spreadsheet]"
seconds=${1:?$usage}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-$source_dir/build-fuzz}
case ${3:-schoolfile} in
schoolfile) target=openschoolfile_fuzzer seeds=$source_dir/tests/data/schoolfiles suffix= ;;
spreadsheet) target=readspreadsheet_fuzzer seeds=$source_dir/tests/data/spreadsheets suffix=-spreadsheet ;;
*) echo "$usage" >&2; exit 2 ;;
esac
command -v clang++ >/dev/null || { echo "fuzz_open.sh: clang++ is needed for libFuzzer" >&2; exit 2; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    "${launcher[@]}" -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --target "$target" --parallel 2 >/dev/null

corpus=$build_dir/fuzz-corpus$suffix
artifacts=$build_dir/fuzz-artifacts$suffix
log=$build_dir/fuzz$suffix.log
mkdir -p "$corpus" "$artifacts"
# New inputs go to the first folder only; the seed files stay as they are.
"$build_dir/tests/fuzz/$target" "$corpus" "$seeds" \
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

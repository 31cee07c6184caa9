#!/usr/bin/env bash
# Start-up to the shown main window, measured as a whole process under Xvfb next to a bare
# Qt program that shows one empty dialog: each run starts the program, waits until its window
# is mapped, then ends it. Prints the median times and their ratio.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
command -v xdotool >/dev/null || { echo "needs xdotool (apt-get install xdotool)"; exit 1; }

measure() { # title command...
    local title=$1; shift
    local times=()
    for _ in $(seq "$runs"); do
        local home; home=$(mktemp -d)
        local start; start=$(date +%s%N)
        HOME=$home "$@" >/dev/null 2>&1 &
        local pid=$!
        xdotool search --sync --onlyvisible --name "$title" >/dev/null
        local end; end=$(date +%s%N)
        kill "$pid"; wait "$pid" 2>/dev/null || true
        rm -rf "$home"
        times+=($(( (end - start) / 1000000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

run() {
    local bare ours
    bare=$(measure '^bare$' "$build/bench/bare_dialog")
    ours=$(measure '^Varkemo' "$build/pelorin")
    echo "bare Qt dialog: ${bare} ms (median of $runs)"
    echo "pelorin main window: ${ours} ms (median of $runs)"
    awk -v a="$ours" -v b="$bare" 'BEGIN { printf "ratio: %.2f\n", a / b }'
}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
run

#!/usr/bin/env bash
# Start-up to the shown main window, measured as a whole process under Xvfb next to a bare
# Qt program that shows one empty dialog: once on the template, once with a large school file
# (48 classes, 1,500 students, made by commands_bench) on the command line. A second yardstick,
# the bare dialog with one line of Armenian text, shows what any window with Armenian text
# pays. Runs alternate between the four; time_to_window starts each and times it until the X
# server maps its window, then ends it. Prints the medians and their ratios to the yardsticks.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-21}

if [ -z "${DISPLAY:-}" ]; then
    # A random first display number: several runs on one machine would race for the same one.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
school=$scratch/large.dprc
QT_QPA_PLATFORM=offscreen "$build/bench/commands_bench" --make-school "$school" >/dev/null 2>&1 \
    || { echo "the large school file could not be made"; exit 1; }

once() { # title-prefix command... -> milliseconds until the window is mapped
    local home; home=$(mktemp -d)
    local shown=0 attempt
    for attempt in 1 2 3; do
        if HOME=$home "$build/bench/time_to_window" "$@" 2>"$scratch/last.log"; then
            shown=1
            break
        fi
        # On a busy machine the display now and then refuses a connection: that run is repeated.
        grep -q "could not connect to display" "$scratch/last.log" || break
    done
    rm -rf "$home"
    if [ "$shown" = 0 ]; then
        echo "$2 ended before its window showed:" >&2
        cat "$scratch/last.log" >&2
        exit 1
    fi
}

median() { sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }

bare_times=(); text_times=(); template_times=(); school_times=()
for _ in $(seq "$runs"); do
    bare_times+=("$(once bare "$build/bench/bare_dialog")")
    text_times+=("$(once text "$build/bench/text_dialog")")
    template_times+=("$(once Varkemo "$build/pelorin")")
    school_times+=("$(once large.dprc "$build/pelorin" "$school")") # the title names the open school file first
done
bare=$(printf '%s\n' "${bare_times[@]}" | median)
text=$(printf '%s\n' "${text_times[@]}" | median)
template=$(printf '%s\n' "${template_times[@]}" | median)
large=$(printf '%s\n' "${school_times[@]}" | median)
echo "bare Qt dialog: ${bare} ms (median of $runs)"
echo "bare Qt dialog with one line of Armenian text: ${text} ms"
echo "pelorin main window, template: ${template} ms"
echo "pelorin main window, large school: ${large} ms"
ratio() { awk -v a="$2" -v b="$bare" -v c="$text" -v what="$1" \
    'BEGIN { printf "ratio, %s: %.2f to the bare dialog, %.2f to the one with text\n", what, a / b, a / c }'; }
ratio "text dialog" "$text"
ratio template "$template"
ratio "large school" "$large"

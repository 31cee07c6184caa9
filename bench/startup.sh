#!/usr/bin/env bash
# Start-up to the shown main window, measured as a whole process under Xvfb next to a bare
# Qt program that shows one empty dialog: once on the template, once with a large school file
# (48 classes, 1,500 students, made by commands_bench) on the command line. A second yardstick,
# the bare dialog with one line of Armenian text, shows what any window with Armenian text
# pays; the same dialog at the main window's size (learnt from the first run on the template)
# shows what a window of that size pays for its area besides. Runs alternate between the five;
# time_to_window starts each and times it until the X
# server maps its window, and until its first paint is finished: the last drawing into the
# window before 150 ms pass without any (the time reported is that drawing's, not the end of
# the quiet 150 ms). Then it ends the program. Prints the medians of both times and their
# ratios to the yardsticks.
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

once() { # title-prefix command... -> milliseconds until the window is mapped, and until it is painted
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

programs=(bare text template school sized)
declare -A map_times paint_times
window_size="" # the main window's, WIDTHxHEIGHT
for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        case $program in
        bare) times=$(once bare "$build/bench/bare_dialog") ;;
        text) times=$(once text "$build/bench/text_dialog") ;;
        template) times=$(once Varkemo "$build/pelorin") ;;
        school) times=$(once large.dprc "$build/pelorin" "$school") ;; # the title names the open school file first
        sized) times=$(once text "$build/bench/text_dialog" "$window_size") ;;
        esac
        read -r map paint width height <<<"$times"
        if [ "$program" = template ] && [ -z "$window_size" ]; then
            window_size=${width}x${height}
        fi
        map_times[$program]+="$map"$'\n'
        paint_times[$program]+="$paint"$'\n'
    done
done
declare -A map_median paint_median
for program in "${programs[@]}"; do
    map_median[$program]=$(printf '%s' "${map_times[$program]}" | median)
    paint_median[$program]=$(printf '%s' "${paint_times[$program]}" | median)
done
report() { # program title
    echo "$2: mapped ${map_median[$1]} ms, painted ${paint_median[$1]} ms"
}
echo "medians of $runs runs"
report bare "bare Qt dialog"
report text "bare Qt dialog with one line of Armenian text"
report template "pelorin main window, template"
report school "pelorin main window, large school"
report sized "bare Qt dialog with one line of Armenian text, at the main window's size ($window_size)"
ratio() { # program title
    awk -v what="$2" -v map="${map_median[$1]}" -v paint="${paint_median[$1]}" \
        -v bare_map="${map_median[bare]}" -v bare_paint="${paint_median[bare]}" \
        -v text_map="${map_median[text]}" -v text_paint="${paint_median[text]}" \
        -v sized_map="${map_median[sized]}" -v sized_paint="${paint_median[sized]}" \
        'BEGIN { printf "ratio, %s: mapped %.2f to the bare dialog, %.2f to the one with text; painted %.2f, %.2f",
                 what, map / bare_map, map / text_map, paint / bare_paint, paint / text_paint
                 printf "; to the one with text at the window'"'"'s size: mapped %.2f, painted %.2f\n",
                 map / sized_map, paint / sized_paint }'
}
ratio text "text dialog"
ratio template template
ratio school "large school"

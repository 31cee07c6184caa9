#!/usr/bin/env bash
# A semester of grades for a class of 30 students and 10 subjects, entered by keyboard alone in
# the real program under Xvfb and a window manager: once in the class's gradebook, once with the
# results dialog per student and subject. Each way starts from the freshly opened school file and
# ends with the program closed; the grades are then read back from the school file by the
# program's own export and compared with what was typed. Prints the keys pressed and the time
# each way took at the given pause between keys. The gradebook is left for another program
# before it is closed, and must have stored its cells by then: closing it asks nothing.
# Needs xdotool, openbox and xmessage.
# Usage: bench/gradebook_trial.sh [build folder] [milliseconds between keys]
set -euo pipefail
build=$(realpath "${1:-build}")
delay=${2:-30}
students=30
subjects=10

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x900x24" "$0" "$build" "$delay"
fi

scratch=$(mktemp -d)
windowManager=
program=
cleanUp() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$windowManager" ] && kill "$windowManager" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT
openbox >/dev/null 2>&1 &
windowManager=$!
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

grade() { # student subject -> the grade typed, 1 to 10
    echo $(((($1 * 3 + $2 * 7) % 10) + 1))
}

keys=0
press() { # key names, each counted
    xdotool key --delay "$delay" "$@"
    keys=$((keys + $#))
}
typeGrade() { # the digits of a grade
    local value=$1
    if [ "$value" = 10 ]; then press 1 0; else press "$value"; fi
}
waitForWindow() { # a pattern that the active window's name matches
    local tries
    for tries in $(seq 1 500); do
        # shellcheck disable=SC2053
        [[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" == $1 ]] && return 0
        sleep 0.01
    done
    echo "line ${BASH_LINENO[0]}: no active window named $1; active: $(xdotool getactivewindow getwindowname 2>/dev/null)" >&2
    exit 1
}

mainTitle="trial.dprc — Varkemo"
start() {
    rm -f "$scratch/trial.dprc"
    QT_QPA_PLATFORM=offscreen "$build/bench/gradebook_trial_school" "$scratch/trial.dprc"
    "$build/pelorin" "$scratch/trial.dprc" >"$scratch/program.log" 2>&1 &
    program=$!
    waitForWindow "$mainTitle*"
    sleep 0.5
    keys=0
    began=$(date +%s%N)
}
finish() { # way -> checks the school file and prints the way's figures
    local took=$((($(date +%s%N) - began) / 1000000))
    xdotool key ctrl+q
    wait "$program" || true
    program=
    rm -rf "$scratch/export"
    QT_QPA_PLATFORM=offscreen "$build/pelorin" --export "$scratch/export" "$scratch/trial.dprc"
    local table
    table=$(ls "$scratch"/export/*_I_*.csv)
    local student=0 wrong=0
    while IFS=, read -r -a fields; do
        [ "$student" -gt 0 ] || { student=1; continue; }
        for subject in $(seq 0 $((subjects - 1))); do
            [ "${fields[$((4 + subject))]}" = "$(grade $((student - 1)) "$subject")" ] || wrong=$((wrong + 1))
        done
        student=$((student + 1))
    done < <(tr -d '\r' <"$table")
    if [ "$wrong" != 0 ] || [ "$student" != $((students + 1)) ]; then
        echo "$1: $wrong of $((students * subjects)) grades in the school file are not the ones typed" >&2
        exit 1
    fi
    printf "%-34s %6d keys %8.1f s   (%d grades stored as typed)\n" "$1" "$keys" "$(awk "BEGIN { print $took / 1000 }")" \
        $((students * subjects))
}

# The gradebook: to the class list, choose the class, open its gradebook; each row typed across.
start
press Tab Down ctrl+g
waitForWindow "Գնահատականներ — 3Ա*"
for student in $(seq 0 $((students - 1))); do
    for subject in $(seq 0 $((subjects - 1))); do
        typeGrade "$(grade "$student" "$subject")"
        if [ "$subject" -lt $((subjects - 1)) ]; then press Tab; else press Return; fi
    done
done
# Leaving the window for another program stores (the gradebook is modal over the main window,
# which the window manager does not activate); coming back and closing then asks nothing.
xmessage -name other "another program" >/dev/null 2>&1 &
other=$!
waitForWindow "other"
sleep 0.5
kill "$other"
xdotool windowactivate "$(xdotool search --name "^Գնահատականներ — 3Ա" | head -1)"
waitForWindow "Գնահատականներ — 3Ա*"
press Escape
waitForWindow "$mainTitle*"
finish "gradebook"

# The results dialog: to the student list, then per student and subject: F4, the subject chosen
# in the list (Down to it), Tab to the first semester, the grade, Ctrl+Enter.
start
press Tab Down Tab Tab Tab Tab Tab Down
for student in $(seq 0 $((students - 1))); do
    [ "$student" = 0 ] || press Down
    for subject in $(seq 0 $((subjects - 1))); do
        press F4
        waitForWindow "*— գնահատականներ"
        downs=()
        for _ in $(seq 0 "$subject"); do downs+=(Down); done
        press "${downs[@]}" Tab
        typeGrade "$(grade "$student" "$subject")"
        press ctrl+Return
        waitForWindow "$mainTitle*"
    done
done
finish "results dialog per subject"

#!/usr/bin/env bash
# CPU time the game spends per second of wall time while the player does
# nothing: the resting home screen, and a level before the first line is drawn.
# Reads the process's user+system time from /proc (every thread counted), so
# the rasteriser's threads of a software renderer show too.
#
# A fresh data folder would open level 1 instead of the home screen, so the
# home screen is measured on a folder in which level 1 has been won (played
# through the automation interface of the same binary first).
#
#   scripts/idle_cpu.sh [--binary build/carline] [--window 540x960] [--settle 8] [--seconds 10] [-- extra args]
set -euo pipefail

binary=build/carline
window=540x960
settle=8
seconds=10
extra=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --binary) binary=$2; shift 2 ;;
        --window) window=$2; shift 2 ;;
        --settle) settle=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --) shift; extra=("$@"); break ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

ticks=$(getconf CLK_TCK)

# CPU seconds used so far by process $1 (utime + stime, fields 14 and 15).
cpu_seconds() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.3f", ($12 + $13) / t }' "/proc/$1/stat"
}

# A data folder in which level 1 has been won, so the game opens at home.
won_level_1() {
    local data=$1
    printf '%s\n' '{"cmd":"start"}' '{"cmd":"draw","color":"red","points":[[0,-13],[0,13]]}' \
        '{"cmd":"wait","seconds":5}' '{"cmd":"state"}' '{"cmd":"quit"}' |
        "$binary" --headless --automation --data-dir "$data" 2>/dev/null | grep '"victory":true' >/dev/null
}

measure() {
    local name=$1 prime=$2; shift 2
    local data
    data=$(mktemp -d)
    if [[ $prime == home ]] && ! won_level_1 "$data"; then
        echo "$name: could not win level 1 to reach the home screen" >&2
        rm -rf "$data"
        return 1
    fi
    xvfb-run -a -s "-screen 0 1200x2000x24" "$binary" --data-dir "$data" --window "$window" "$@" \
        >/dev/null 2>&1 &
    local runner=$!
    local pid=""
    for _ in $(seq 50); do
        # The data folder is new, so it names this run's process alone.
        pid=$(pgrep -n -f "^$binary --data-dir $data" || true)
        [[ -n "$pid" ]] && break
        sleep 0.2
    done
    if [[ -z "$pid" ]]; then
        echo "$name: the game did not start" >&2
        kill "$runner" 2>/dev/null || true
        return 1
    fi
    sleep "$settle"
    local before after
    before=$(cpu_seconds "$pid")
    sleep "$seconds"
    after=$(cpu_seconds "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    rm -rf "$data"
    awk -v n="$name" -v a="$after" -v b="$before" -v s="$seconds" \
        'BEGIN { printf "%-22s %.3f cores (%.2f s CPU in %d s)\n", n, (a - b) / s, a - b, s }'
}

measure "home screen at rest" home "${extra[@]}"
measure "level 1 before drawing" fresh --level 1 "${extra[@]}"

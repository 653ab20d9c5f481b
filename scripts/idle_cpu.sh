#!/usr/bin/env bash
# CPU time the game spends per second of wall time while the player does
# nothing: the resting home screen, and a level before the first line is drawn.
# Reads the process's user+system time from /proc (every thread counted), so
# the rasteriser's threads of a software renderer show too.
#
# A fresh data folder would open level 1 instead of the home screen, and
# the analytics question would cover either, so each run gets a folder
# prepared through the automation interface of the same binary: the question
# answered, and for the home screen level 1 won.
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

# Prepares the data folder $1: the analytics question answered, and with
# $2 = home level 1 won, so the game opens at home.
prepare() {
    local data=$1 commands=('{"cmd":"analytics","action":"allow"}')
    if [[ $2 == home ]]; then
        commands+=('{"cmd":"start"}' '{"cmd":"draw","color":"red","points":[[0,-13],[0,13]]}'
            '{"cmd":"wait","seconds":5}')
    fi
    commands+=('{"cmd":"state"}' '{"cmd":"quit"}')
    local reply
    reply=$(printf '%s\n' "${commands[@]}" | "$binary" --headless --automation --data-dir "$data" 2>/dev/null)
    # A build without the question still measures; one that cannot win
    # level 1 would measure the level instead of the home screen.
    [[ $2 != home ]] || grep -q '"victory":true' <<<"$reply"
}

measure() {
    local name=$1 prime=$2; shift 2
    local data
    data=$(mktemp -d)
    if ! prepare "$data" "$prime"; then
        echo "$name: could not prepare the data folder through the automation interface" >&2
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
measure "level 1 before drawing" level --level 1 "${extra[@]}"

#!/usr/bin/env bash
# How much the interface fills on three screens: a level's HUD, the pause
# dialog over it and the home screen, at one window size. Prints one JSON line
# of `ui_stats` per screen and, with --shots DIR, writes a screenshot of each.
# --legacy draws as the interface first did (one program, no skipping, no
# reordering), for before/after comparisons in one build.
#
#   scripts/ui_fill.sh [--binary build/carline] [--window 540x960] [--shots DIR] [--legacy]
set -euo pipefail

binary=build/carline
window=540x960
shots=""
batching=true
while [[ $# -gt 0 ]]; do
    case "$1" in
        --binary) binary=$2; shift 2 ;;
        --window) window=$2; shift 2 ;;
        --shots) shots=$2; shift 2 ;;
        --legacy) batching=false; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() {
    [[ -n "$shots" ]] && printf '{"cmd":"screenshot","path":"%s/%s.png"}\n' "$shots" "$1"
    return 0
}
[[ -n "$shots" ]] && mkdir -p "$shots"
{
    echo '{"cmd":"start"}'
    echo '{"cmd":"wait","seconds":2}'
    printf '{"cmd":"ui_stats","batching":%s,"id":"level"}\n' "$batching"
    shot level
    echo '{"cmd":"back"}'
    echo '{"cmd":"wait","seconds":1}'
    echo '{"cmd":"ui_stats","id":"pause"}'
    shot pause
    echo '{"cmd":"click","node":"BtnReturnHome"}'
    echo '{"cmd":"wait","seconds":3}'
    echo '{"cmd":"ui_stats","id":"home"}'
    shot home
    echo '{"cmd":"click","node":"BtnGarage"}'
    echo '{"cmd":"wait","seconds":1.5}'
    echo '{"cmd":"ui_stats","id":"garage"}'
    shot garage
    echo '{"cmd":"quit"}'
} | xvfb-run -a -s "-screen 0 1200x2000x24" "$binary" --automation --seed 1 --data-dir "$data" \
    --window "$window" --clock "2026-03-02 10:00:00" 2>/dev/null | grep -E '"id":|"ok":false' || true

#!/bin/bash
# Instructions per frame of the start-up, headless, under callgrind: the worst frame of each stage,
# from the launch through the main scene's first frames (its level's build included).
#
#   bench/startup_callgrind.sh PLATE_RUNNER [FRAMES_AFTER_MAIN]
#
# PLATE_RUNNER is a release build. Only the main thread counts: the JSON read ahead on worker
# threads runs beside the frames, not in them. Stages, by the frame each scene became active in
# (the report's startup.sceneFrames; a scene is built at the end of that frame):
#   splash       frames before the second scene is built (the first frame included)
#   second       the second scene's frames, with the main scene's background load
#   main build   the frame the main scene is built in
#   main first   the main scene's first frame
#   main after   the next FRAMES_AFTER_MAIN frames (default 120): the first level's start
set -eu
bin=${1:?usage: $0 PLATE_RUNNER [FRAMES_AFTER_MAIN]}
after=${2:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A plain run first, for the frame numbers of the scenes (callgrind does not change them: headless
# frames are fixed steps).
"$bin" --headless --frames 400 --data-dir "$work/probe" --report "$work/probe.json" > /dev/null 2>&1 ||
    { echo "the probe run failed" >&2; exit 1; }
frames() { python3 -c "import json,sys; print(json.load(open('$work/probe.json'))['startup']['sceneFrames'].get(sys.argv[1], -1))" "$1"; }
second=$(frames Halvio_SecondScene)
main=$(frames Halvio_MainScene)
[ "$main" -gt 0 ] || { echo "the main scene never ran in 400 frames" >&2; exit 1; }
total=$((main + after))

valgrind --tool=callgrind --separate-threads=yes --dump-instr=no --dump-before='eng::Context::Frame*' \
    --callgrind-out-file="$work/out" "$bin" --headless --frames "$total" \
    --data-dir "$work/data" > "$work/stdout" 2> "$work/stderr" || { tail "$work/stderr" >&2; exit 1; }

# Dump k + 1 of the main thread (suffix -01) holds frame k (dump 1 is start-up, before the first frame).
for f in "$work"/out.*-01; do
    n=${f##*/out.}
    n=${n%-01}
    printf '%s %s\n' "$((n - 1))" "$(sed -n 's/^summary: //p;s/^totals: //p' "$f" | head -1)"
done | sort -n > "$work/frames"

echo "start-up before the first frame: $(awk '$1 == 0 { print $2 }' "$work/frames") instructions"
echo "scenes built at the end of frame: second $second, main $main"
awk -v second="$second" -v main="$main" '
    $1 > 0 {
        if ($1 < second) st = "splash"
        else if ($1 < main) st = "second"
        else if ($1 == main) st = "main build"
        else if ($1 == main + 1) st = "main first"
        else st = "main after"
        n[st]++; s[st] += $2
        if ($2 > worst[st]) { worst[st] = $2; at[st] = $1 }
        if ($2 > 8000000) over[st]++
    }
    END {
        printf "%-11s %7s %12s %14s %7s %10s\n", "stage", "frames", "mean", "worst", "frame", "over 8 M"
        split("splash,second,main build,main first,main after", order, ",")
        for (i = 1; i <= 5; i++) {
            st = order[i]
            if (!n[st]) continue
            printf "%-11s %7d %12.0f %14d %7d %10d\n", st, n[st], s[st] / n[st], worst[st], at[st], over[st]
        }
    }' "$work/frames"

#!/bin/bash
# Instructions per frame of the real game, headless, under callgrind (instructions are repeatable,
# wall time on a shared machine is not): the worst frames, and per phase of play the physics
# module's cost over Bullet's own step and the UI's share of the frame.
#
#   bench/frames_callgrind.sh PLATE_RUNNER [LEVELS [SAMPLE_EVERY]]
#
# PLATE_RUNNER is a release build. The bot plays LEVELS levels (4 reaches the first cannon) on a
# fresh data folder, one dump per frame; the phase figures come from every SAMPLE_EVERY-th frame.
# A frame counts as grinder or cannon when the components of that phase ran in it.
set -eu
bin=${1:?usage: $0 PLATE_RUNNER [LEVELS [SAMPLE_EVERY]]}
levels=${2:-4}
every=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --dump-instr=no --dump-before='eng::Context::Frame*' \
    --callgrind-out-file="$work/out" "$bin" --headless --autoplay --levels "$levels" \
    --data-dir "$work/data" > "$work/stdout" 2> "$work/stderr" || { tail "$work/stderr" >&2; exit 1; }

# Dump k + 1 holds frame k (dump 1 is start-up, before the first frame).
for f in "$work"/out.*; do
    printf '%s %s\n' "$((${f##*.} - 1))" "$(sed -n 's/^summary: //p;s/^totals: //p' "$f" | head -1)"
done | sort -k2 -n -r > "$work/frames"
echo "start-up before the first frame: $(awk '$1 == 0 { print $2 }' "$work/frames") instructions"
awk '$1 > 0 { n++; s += $2; if ($2 > 8000000) over++ } END { printf "frames %d, mean %.0f, over 8 M: %d\n", n, s / n, over }' "$work/frames"
echo "worst frames (frame instructions):"
awk '$1 > 0' "$work/frames" | head -5

n=$(ls "$work" | grep -c '^out\.')
for ((i = 3; i <= n; i += every)); do
    callgrind_annotate --inclusive=yes --threshold=100 "$work/out.$i" 2> /dev/null > "$work/one"
    if grep -q "Halvio::CannonController::" "$work/one"; then phase=cannon
    elif grep -q "Halvio::GrindCameraFollow::" "$work/one"; then phase=grinder
    else phase=runner; fi
    grep -v "=>" "$work/one" |
        grep -E ":(eng::Context::Frame\(float\)|eng::PhysicsWorld::PhysicsStep\(float\)|btDiscreteDynamicsWorld::stepSimulation\(float, int, float\)|eng::UiSystem::Refresh\(\)|eng::UiSystem::CollectAll\(bool\)) \[" |
        sed -E "s/^ *([0-9,]+) .*:([^ ]+::[A-Za-z]+)\(.*/$phase \2 \1/" | tr -d ,
done | awk '{ s[$1 " " $2] += $3; seen[$1] = 1 }
    END {
        printf "%-8s %14s %16s %9s\n", "phase", "frame instr", "physics/Bullet", "UI share"
        for (p in seen) {
            b = s[p " btDiscreteDynamicsWorld::stepSimulation"]; f = s[p " Context::Frame"]
            # The layout pass, whichever of the two names the compiler kept out of line.
            u = s[p " UiSystem::CollectAll"] > 0 ? s[p " UiSystem::CollectAll"] : s[p " UiSystem::Refresh"]
            printf "%-8s %14d %16.3f %9.3f\n", p, f, (b > 0 ? s[p " PhysicsWorld::PhysicsStep"] / b : 0), u / f
        }
    }'

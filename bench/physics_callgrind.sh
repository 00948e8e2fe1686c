#!/bin/sh
# Instructions per physics step, ours against Bullet alone, for the three benchmark scenes.
#
#   bench/physics_callgrind.sh BUILD_DIR [options for both programs, e.g. --grain sphere]
#
# BUILD_DIR holds bench_physics_scenes and bench_physics_raw_bullet (an -O2 build). Each program
# runs under callgrind collecting only its steps, one dump per step (see physics_bench_scenes.h);
# this prints the mean and the worst step of each and the ratio of the means.
set -eu
bin=${1:?usage: $0 BUILD_DIR [options]}
shift
scenes=${SCENES:-push grains cannon}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() { # program scene options... -> "mean worst worst_step"
    prog=$1
    scene=$2
    shift 2
    dir="$work/$prog.$scene"
    mkdir -p "$dir"
    valgrind --tool=callgrind --collect-atstart=no --dump-instr=no --callgrind-out-file="$dir/out" \
        "$bin/bench_$prog" --scene "$scene" "$@" > "$dir/stdout" 2> "$dir/stderr" ||
        { cat "$dir/stderr" >&2; exit 1; }
    for f in "$dir"/out.*; do
        printf '%s %s\n' "${f##*.}" "$(sed -n 's/^summary: //p' "$f")"
    done | awk '{ n++; s += $2; if ($2 > w) { w = $2; ws = $1 } } END { printf "%.0f %d %d\n", s / n, w, ws }'
}

printf '%-7s %-5s %12s %12s %6s   %s\n' scene who mean worst "at" "what the player sees"
for scene in $scenes; do
    ours=$(count physics_scenes "$scene" "$@")
    raw=$(count physics_raw_bullet "$scene" "$@")
    om=${ours%% *}; ow=$(echo "$ours" | cut -d' ' -f2); os=${ours##* }
    rm_=${raw%% *}; rw=$(echo "$raw" | cut -d' ' -f2); rs=${raw##* }
    printf '%-7s %-5s %12s %12s %6s   %s\n' "$scene" ours "$om" "$ow" "$os" "$(cat "$work/physics_scenes.$scene/stdout")"
    printf '%-7s %-5s %12s %12s %6s   %s\n' "$scene" raw "$rm_" "$rw" "$rs" "$(cat "$work/physics_raw_bullet.$scene/stdout")"
    awk -v a="$om" -v b="$rm_" -v c="$ow" -v d="$rw" 'BEGIN { printf "%-7s ratio %12.3f %12.3f\n\n", "", a / b, c / d }'
done

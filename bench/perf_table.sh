#!/bin/bash
# The figures we track, measured in one go and printed as one table with the load average beside
# each row (a shared machine skews wall-clock figures; the load says how much to trust them).
#
#   bench/perf_table.sh BUILD_DIR [BASELINE_DIR]
#
# BUILD_DIR is a release build (bench/bench_render, bench/bench_physics_*, app/plate-runner).
# With BASELINE_DIR (another release build of the same layout) the render and window rows measure
# both builds back to back, so before and after come from one run on the same machine state.
#
# Sections (SECTIONS="render physics game window" picks some; THREADS="1 2 4" the llvmpipe counts):
#   render   the stress scene (bench_render) beside glmark2's shadow scene at the same thread count
#   physics  instructions per physics step, ours against Bullet alone (physics_callgrind.sh)
#   game     instructions per frame of a headless bot run, per phase (runner, grinder, cannon)
#   window   frame times of the game windowed under Xvfb with the bot playing
# Needs xvfb-run, glmark2 (Debian: glmark2-x11), valgrind and python3.
set -eu
bin=$(cd "${1:?usage: $0 BUILD_DIR [BASELINE_DIR]}" && pwd)
base=${2:+$(cd "$2" && pwd)}
here=$(cd "$(dirname "$0")" && pwd)
sections=${SECTIONS:-render physics game window}
threads=${THREADS:-1 2 4}
size=540x960
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
has() { case " $sections " in *" $1 "*) return 0 ;; esac; return 1; }
xrun() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
builds() { # label dir pairs: the build under test, then the baseline if there is one
    echo "now $bin"
    [ -n "$base" ] && echo "before $base"
    return 0
}

# [SECTION] Render: our stress scene beside glmark2 -b shadow, per llvmpipe thread count.
render_ours() { # dir threads -> "median_ms cpu_ms draws phone_median_ms"
    LP_NUM_THREADS=$2 "$1/bench/bench_render" --benchmark_filter='BM_StressFrame(PhoneQuality)?/' \
        --benchmark_format=json 2> /dev/null | python3 -c '
import json, sys
rows = {b["name"].split("/")[0]: b for b in json.load(sys.stdin)["benchmarks"]}
s, p = rows["BM_StressFrame"], rows["BM_StressFramePhoneQuality"]
print("%.1f %.1f %d %.1f" % (s["median_ms"], s.get("cpu_ms", 0), s["draw_calls"], p["median_ms"]))'
}
render_glmark() { # threads -> frame ms of the shadow scene
    LP_NUM_THREADS=$1 xrun glmark2 -b shadow --size "$size" 2>&1 |
        sed -n 's/.*\[shadow\].*FrameTime: *\([0-9.]*\) ms.*/\1/p' | head -1
}
if has render; then
    command -v glmark2 > /dev/null || { echo "glmark2 is missing (apt-get install glmark2-x11)" >&2; exit 1; }
    echo "== render: stress scene $size (bench_render) beside glmark2 -b shadow --size $size, llvmpipe"
    printf '%-7s %-7s %9s %8s %6s %10s %10s %8s   %s\n' threads build median_ms cpu_ms draws phone_ms \
        glmark2_ms ours/gm2 "load (1 5 15 min)"
    for t in $threads; do
        gm=$(render_glmark "$t")
        builds | while read -r label dir; do
            read -r med cpu draws phone <<< "$(render_ours "$dir" "$t")"
            ratio=$(awk -v a="$med" -v b="$gm" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
            printf '%-7s %-7s %9s %8s %6s %10s %10s %8s   %s\n' "$t" "$label" "$med" "$cpu" "$draws" "$phone" \
                "${gm:--}" "$ratio" "$(load)"
        done
    done
    echo
fi

# [SECTION] Physics: instructions per step against raw Bullet (callgrind counts, load-proof).
if has physics; then
    echo "== physics: instructions per step, ours against Bullet alone (load $(load))"
    "$here/physics_callgrind.sh" "$bin/bench"
    echo
fi

# [SECTION] Game: instructions per frame of a headless bot run, split where the phases change.
# The saved level count is set so that the first level played is a cannon level (every third).
if has game; then
    frames=${GAME_FRAMES:-9000}
    data="$work/game-data"
    "$bin/app/plate-runner" --data-dir "$data" prefs set levelTotal int 3 > /dev/null
    "$bin/app/plate-runner" --data-dir "$data" prefs set tutorial_done int 1 > /dev/null
    mkdir -p "$work/cg"
    valgrind --tool=callgrind --dump-instr=no --compress-strings=no --compress-pos=no \
        --callgrind-out-file="$work/cg/out" \
        --dump-before='Halvio::GMgr::LoadLevel()' --dump-before='Halvio::GMgr::FinishRunnerPhase()' \
        --dump-before='Halvio::GMgr::StartBullets()' --dump-before='Halvio::GMgr::FinishGameWin(float)' \
        "$bin/app/plate-runner" --headless --autoplay --frames "$frames" --seed 3 --data-dir "$data" \
        > "$work/cg/log" 2>&1 || { tail -5 "$work/cg/log" >&2; exit 1; }
    echo "== game: headless --autoplay, $frames frames under callgrind, instructions per frame by phase (load $(load))"
    python3 - "$work/cg" << 'EOF'
import os, re, sys
d = sys.argv[1]
files = sorted((f for f in os.listdir(d) if f.startswith("out")),
               key=lambda f: int(f.split(".")[1]) if "." in f else 1 << 30)
# A dump holds what ran since the previous one; its trigger says which phase just ended.
ended_by = {"LoadLevel": "level end", "FinishRunnerPhase": "runner", "StartBullets": "grinder",
            "FinishGameWin": None}
phase, cannon, totals = "start-up", False, {}
for f in files:
    text = open(os.path.join(d, f)).read()
    trig = re.search(r"^desc: Trigger: (.*)$", text, re.M).group(1)
    instr = int(re.search(r"^(?:summary|totals): (\d+)", text, re.M).group(1))
    frames = sum(int(m) for m in re.findall(r"^cfn=eng::Context::Frame\(float\)\ncalls=(\d+)", text, re.M))
    name = next((k for k in ended_by if "GMgr::" + k + "(" in trig), None)
    label = phase
    if name == "FinishGameWin":
        label = "cannon" if cannon else "grinder"
    t = totals.setdefault(label, [0, 0])
    t[0] += instr
    t[1] += frames
    phase = {"LoadLevel": "runner", "FinishRunnerPhase": "grinder", "StartBullets": "cannon",
             "FinishGameWin": "level end", None: phase}[name]
    cannon = (cannon or name == "StartBullets") and name != "LoadLevel"
print("%-10s %8s %16s %14s" % ("phase", "frames", "instructions", "per frame"))
for label in ("start-up", "runner", "grinder", "cannon", "level end"):
    if label in totals:
        i, n = totals[label]
        print("%-10s %8d %16d %14s" % (label, n, i, "%.0f" % (i / n) if n else "-"))
EOF
    echo
fi

# [SECTION] Window: the game under Xvfb with the bot. The report's frameTimes (p50/p90/p99/max)
# are used when the build writes them; otherwise the steady-state mean comes from two runs of
# different lengths (start-up cancels out). The game holds frames to its target rate, so a mean
# at the frame cap means "at least that fast".
window_run() { # dir threads frames -> "wall_seconds report_file"
    local out="$work/win.$RANDOM"
    mkdir -p "$out"
    local t0 t1
    t0=$(date +%s.%N)
    LP_NUM_THREADS=$2 xrun "$1/app/plate-runner" --autoplay --window "$size" --frames "$3" --seed 3 \
        --data-dir "$out/data" --report "$out/report.json" > "$out/log" 2>&1 || true
    t1=$(date +%s.%N)
    echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }') $out/report.json"
}
if has window; then
    short=${WINDOW_FRAMES_SHORT:-300}
    long=${WINDOW_FRAMES_LONG:-1500}
    echo "== window: plate-runner --autoplay --window $size under Xvfb, llvmpipe"
    printf '%-7s %-7s %-44s   %s\n' threads build "frame ms" "load (1 5 15 min)"
    for t in $threads; do
        builds | while read -r label dir; do
            read -r wl rl <<< "$(window_run "$dir" "$t" "$long")"
            line=$(python3 -c '
import json, sys
try:
    ft = json.load(open(sys.argv[1])).get("frameTimes")
except (OSError, ValueError):
    ft = None
if isinstance(ft, dict):
    ft = ft.get("wallMs", ft)  # wall-clock frame times; the report also gives CPU time per frame
if isinstance(ft, dict) and "p50" in ft:
    print("p50 %s p90 %s p99 %s max %s" % tuple(ft.get(k, "-") for k in ("p50", "p90", "p99", "max")))' "$rl")
            if [ -z "$line" ]; then
                read -r ws _ <<< "$(window_run "$dir" "$t" "$short")"
                line=$(awk -v a="$ws" -v b="$wl" -v n=$((long - short)) \
                    'BEGIN { printf "mean %.1f (no frameTimes in the report)", (b - a) * 1000 / n }')
            fi
            printf '%-7s %-7s %-44s   %s\n' "$t" "$label" "$line" "$(load)"
        done
    done
fi

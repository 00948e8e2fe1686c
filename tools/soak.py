#!/usr/bin/env python3
"""The run that never ends: the bot plays many runner phases in one headless run, and every level
start must find the game as a fresh start at that level finds it.

    python3 tools/soak.py --binary build/release/app/plate-runner --phases 1000

What it checks, from the report's "runs" (each taken when the plate first moves):
  * the run ends by reaching --phases: a level that stays failed with no dialog, or a load that
    never comes, stops the run short at --frames instead;
  * physicsBodies of every run equals what a fresh start at the same level holds (the same
    template, place in the dust cycle and castle; one short headless run per distinct level,
    started from a store set to that level);
  * physicsObjects is the same at every start of the same level within the run;
  * resident memory settles: after the warm-up no level start is more than --rss-slack-kib above
    the highest figure of the warm-up.
It prints the figures and exits 1 when a check fails. Not a CI test: a thousand phases take
minutes.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Frames of 1/60 s one runner phase may take at most, grinder, cannon and dialogs included.
FRAMES_PER_PHASE = 6000


def run_game(binary, data_dir, report, extra):
    cmd = [binary, "--headless", "--autoplay", "--data-dir", data_dir, "--report", report] + extra
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("soak: %s failed (%d):\n%s" % (" ".join(cmd), done.returncode, done.stderr[-2000:]))
    with open(report) as f:
        return json.load(f)


def set_prefs(binary, data_dir, values):
    for key, value in values.items():
        subprocess.run([binary, "--data-dir", data_dir, "prefs", "set", key, "int", str(value)],
                       check=True, stdout=subprocess.DEVNULL)


def level_key(run, castles):
    lt = run["levelTotal"]
    # Where the level stands in the dust cycle and which castle it builds decide its bodies.
    return (run["level"], (lt - 1) % 3, (lt // 3) % castles)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/release/app/plate-runner")
    ap.add_argument("--phases", type=int, default=1000, help="runner phases to play")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--warmup", type=int, default=50, help="phases before memory must have settled")
    ap.add_argument("--rss-slack-kib", type=int, default=1024)
    ap.add_argument("--castles", type=int, default=3, help="castle templates the game picks from")
    ap.add_argument("--keep", help="folder to keep the reports and stores in")
    args = ap.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="soak.")
    os.makedirs(work, exist_ok=True)
    failures = []
    try:
        store = os.path.join(work, "run")
        shutil.rmtree(store, ignore_errors=True)
        report = run_game(args.binary, store, os.path.join(work, "soak.json"),
                          ["--levels", str(args.phases), "--seed", str(args.seed),
                           "--frames", str(args.phases * FRAMES_PER_PHASE)])
        runs = report["runs"]
        finished = sum(1 for r in runs if r["result"] == "finished")
        print("phases played: %d of %d (%d finished, %d failed), last levelTotal %d, %d frames"
              % (len(runs), args.phases, finished, len(runs) - finished,
                 runs[-1]["levelTotal"] if runs else 0, report["frames"]))
        if len(runs) < args.phases:
            game = report.get("game", {})
            failures.append("the run stopped after %d phases: Fail=%s Finished=%s at levelTotal %s"
                            % (len(runs), game.get("Fail"), game.get("Finished"),
                               report.get("store", {}).get("levelTotal")))

        # Fresh starts, one per distinct level.
        fresh = {}
        for run in runs:
            key = level_key(run, args.castles)
            if key in fresh:
                continue
            d = os.path.join(work, "fresh-%d" % len(fresh))
            shutil.rmtree(d, ignore_errors=True)
            lt = run["levelTotal"]
            real = int(run["level"].rsplit("_", 1)[1]) - 1
            set_prefs(args.binary, d, {"levelTotal": lt, "realLevel": real, "theme": lt, "tutorial_done": 1,
                                       "dust_stored_phase_1": 20, "dust_stored_phase_2": 20})
            first = run_game(args.binary, d, os.path.join(d, "r.json"), ["--levels", "1"])["runs"]
            fresh[key] = first[0]["physicsBodies"] if first else None

        objects = {}
        bad_bodies = 0
        for i, run in enumerate(runs):
            key = level_key(run, args.castles)
            if run["physicsBodies"] != fresh[key]:
                bad_bodies += 1
                if bad_bodies <= 10:
                    failures.append("phase %d (levelTotal %d, %s): %d bodies, a fresh start holds %s"
                                    % (i + 1, run["levelTotal"], run["level"], run["physicsBodies"], fresh[key]))
            first = objects.setdefault(key, (i, run["physicsObjects"]))
            if run["physicsObjects"] != first[1]:
                failures.append("phase %d (levelTotal %d): %d simulated objects, phase %d of the same level had %d"
                                % (i + 1, run["levelTotal"], run["physicsObjects"], first[0] + 1, first[1]))
        bodies = [r["physicsBodies"] for r in runs]
        print("physics bodies at level start: %d distinct levels, %d..%d bodies; %d of %d starts differ from "
              "a fresh start" % (len(fresh), min(bodies, default=0), max(bodies, default=0), bad_bodies, len(runs)))

        rss = [r["rssKiB"] for r in runs]
        if rss and rss[0] > 0:
            warm = rss[:args.warmup]
            later = rss[args.warmup:]
            ceiling = max(warm) + args.rss_slack_kib
            over = [(i + args.warmup + 1, v) for i, v in enumerate(later) if v > ceiling]
            print("resident memory at level start (KiB): first %d, end of warm-up %d, highest after it %s, "
                  "last %d" % (rss[0], warm[-1], max(later) if later else "-", rss[-1]))
            if over:
                failures.append("%d level starts after the warm-up above %d KiB, the first at phase %d (%d KiB)"
                                % (len(over), ceiling, over[0][0], over[0][1]))
        else:
            print("resident memory: not reported on this system")
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print("FAIL: " + f)
    print("soak: " + ("FAILED" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

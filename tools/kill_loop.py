#!/usr/bin/env python3
"""Pulls the plug on real play, again and again, and checks that the saved game survives.

    python3 tools/kill_loop.py --binary build/release/app/plate-runner --kills 100

Each round starts the bot (--headless --autoplay) on one data folder, lets it play for a random
moment, sends SIGKILL and reads the store back with `plate-runner prefs list`. Between rounds:
  * the store opens and lists (a damaged file counts as a loss of everything in it);
  * no key that was there is gone;
  * levelTotal, theme, coins_new and TotalPlaytime never go backwards, and flags once set
    (tutorial_done, skin_unlocked_plate0) stay set;
  * the settings set before the first round (sound_enabled, vibration_enabled) keep their
    values, and the skin worn (skin_selected_plate, changed by the gift every few levels) is an
    unlocked one;
  * realLevel is the template levelTotal plays, and theme equals levelTotal (the bot never skips);
  * every coin is accounted for: the game logs, per level, the coins it held when the next level
    replaced it ("RunRecorder: levelTotal N left, won, C coins"). Those are banked, so coins_new
    must grow by at least their sum. A win whose counters were stored but whose next level never
    loaded (the kill came in between) must have banked its coins too, or they are lost for good:
    the next start is already on the following level.
Prints every loss with the round, the keys and the values, a summary, and exits 1 on any loss.
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MONOTONIC = ("levelTotal", "theme", "coins_new", "TotalPlaytime")
STICKY = ("tutorial_done", "skin_unlocked_plate0")
SETTINGS = {"sound_enabled": "0", "vibration_enabled": "0"}
LEFT = re.compile(r"RunRecorder: levelTotal (\d+) left, (won|not won), (\d+) coins")
FINISHED = re.compile(r"RunRecorder: levelTotal (\d+) finished with (\d+) coins")


def prefs_list(binary, data_dir):
    done = subprocess.run([binary, "--data-dir", data_dir, "prefs", "list"], capture_output=True, text=True)
    if done.returncode != 0:
        return None, done.stderr.strip()
    values = {}
    for line in done.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) == 3:
            values[parts[0]] = parts[2]
    return values, None


def as_int(values, key, default=0):
    try:
        return int(float(values.get(key, default)))
    except ValueError:
        return default


def template_of(level_total, templates):
    index = level_total - 1
    return index if index < templates else 3 + (index - 3) % (templates - 3)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/release/app/plate-runner")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1, help="seed of the kill moments (and of each round's game)")
    ap.add_argument("--min-seconds", type=float, default=0.05)
    ap.add_argument("--max-seconds", type=float, default=2.5, help="wall time before the kill, at most")
    ap.add_argument("--templates", type=int, default=8, help="level templates the main scene lists")
    ap.add_argument("--keep", help="folder to keep the data folder and each round's log in")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    work = args.keep or tempfile.mkdtemp(prefix="kill-loop.")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    for key, value in SETTINGS.items():
        subprocess.run([args.binary, "--data-dir", data, "prefs", "set", key, "int", value], check=True,
                       stdout=subprocess.DEVNULL)

    losses = []
    before, error = prefs_list(args.binary, data)
    if before is None:
        sys.exit("kill loop: the fresh store cannot be listed: " + error)
    start_level = as_int(before, "levelTotal", 1)
    coins_banked_logged = 0
    in_flight_rounds = 0
    try:
        for round_no in range(1, args.kills + 1):
            log_path = os.path.join(work, "round-%03d.log" % round_no)
            with open(log_path, "w") as log:
                game = subprocess.Popen([args.binary, "--headless", "--autoplay", "--data-dir", data,
                                         "--seed", str(args.seed * 1000 + round_no)],
                                        stdout=subprocess.DEVNULL, stderr=log)
                time.sleep(rng.uniform(args.min_seconds, args.max_seconds))
                ended_by_itself = game.poll()
                if ended_by_itself is None:
                    game.send_signal(signal.SIGKILL)
                game.wait()
            with open(log_path) as f:
                text = f.read()
            # A game that stops on its own (refused content, a crash) loses nothing because it
            # never plays: that is a failure of the run, not a pass.
            if ended_by_itself is not None:
                losses.append("round %d: the game ended by itself (exit %d) before the kill: %s"
                              % (round_no, ended_by_itself, text.strip()[-400:]))
                break
            left = [(int(n), won == "won", int(c)) for n, won, c in LEFT.findall(text)]
            finished = [(int(n), int(c)) for n, c in FINISHED.findall(text)]

            after, error = prefs_list(args.binary, data)
            where = "round %d" % round_no
            if after is None:
                losses.append("%s: the store no longer lists: %s" % (where, error))
                break
            for key in before:
                if key not in after:
                    losses.append("%s: key %s (was %s) is gone" % (where, key, before[key]))
            for key in MONOTONIC:
                if as_int(after, key) < as_int(before, key):
                    losses.append("%s: %s went back from %s to %s" % (where, key, before.get(key), after.get(key)))
            for key in STICKY:
                if before.get(key) == "1" and after.get(key) != "1":
                    losses.append("%s: %s was set and is now %s" % (where, key, after.get(key)))
            for key, value in SETTINGS.items():
                if after.get(key) != value:
                    losses.append("%s: setting %s is %s, was set to %s" % (where, key, after.get(key), value))
            # A gift skin is unlocked and put on together: the one worn is always an unlocked one.
            worn = after.get("skin_selected_plate", "0")
            if worn != "0" and after.get("skin_unlocked_plate" + worn) != "1":
                losses.append("%s: skin %s is worn but not unlocked" % (where, worn))
            lt = as_int(after, "levelTotal", 1)
            if as_int(after, "realLevel") != template_of(lt, args.templates):
                losses.append("%s: realLevel %s does not go with levelTotal %d" % (where, after.get("realLevel"), lt))
            if "theme" in after and as_int(after, "theme") != lt:
                losses.append("%s: theme %s does not go with levelTotal %d" % (where, after.get("theme"), lt))

            # Coins: what the levels that were replaced held is banked; a win still in flight when
            # the kill came must have been banked as well.
            lt0 = as_int(before, "levelTotal", 1)
            coins0, coins1 = as_int(before, "coins_new"), as_int(after, "coins_new")
            banked = sum(c for _, won, c in left if won)
            coins_banked_logged += banked
            wins_logged = sum(1 for _, won, _ in left if won)
            gained = coins1 - coins0
            if gained < banked:
                losses.append("%s: coins_new %d -> %d, but the levels left held %d coins (%d lost)"
                              % (where, coins0, coins1, banked, banked - gained))
            in_flight = lt - lt0 - wins_logged
            if in_flight == 1:
                in_flight_rounds += 1
                level = lt - 1
                held = [c for n, c in finished if n == level]
                extra = gained - banked
                # Cannon levels pay at least one coin for the diamond after the runner phase.
                owed = (held[-1] if held else 0) + (1 if level % 3 == 0 else 0)
                if extra < owed:
                    losses.append("%s: level %d was won (levelTotal, theme and realLevel moved to %d) but the "
                                  "kill came before its coins were banked: coins_new %d -> %d, %d of at least "
                                  "%d coins lost" % (where, level, lt, coins0, coins1, owed - extra, owed))
            elif in_flight != 0:
                losses.append("%s: levelTotal %d -> %d, but %d wins were logged" % (where, lt0, lt, wins_logged))
            before = after
    finally:
        final = before
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)

    print("kill loop: %d SIGKILLs at %.2f..%.2f s of play each; levelTotal %d -> %s, coins_new %s "
          "(%d banked by levels seen to end); %d kills landed inside a win before its next level"
          % (args.kills, args.min_seconds, args.max_seconds, start_level, final.get("levelTotal"),
             final.get("coins_new"), coins_banked_logged, in_flight_rounds))
    for loss in losses:
        print("LOSS: " + loss)
    print("kill loop: " + ("%d losses" % len(losses) if losses else "nothing lost"))
    return 1 if losses else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs every command README.md gives, from the repository root, as a reader would.

The commands are the lines of the README's ```sh blocks (a trailing `# comment` is the reader's
note, not part of the command). A command written anywhere else in the README, in inline code
outside those blocks, is an error: it could go stale unseen. Two commands get a short run instead
of their full one: `bash scripts/play.sh` would open a window and play until closed, and the
callgrind count of every physics step takes minutes; both still run end to end.

The saved values go to a scratch data folder, never the user's own.

    python3 scripts/readme_commands.py [--skip COMMAND]... [--list]
"""

import argparse
import os
import re
import shutil
import shlex
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
README = os.path.join(ROOT, "README.md")

# Inline code that starts like one of these and has arguments is a command; a bare path is a name.
COMMAND_START = re.compile(r"^(bash|sh|cmake|ctest|python3|\./|build/|bench/|scripts/|plate-runner)\S*\s+\S")

# Command -> the arguments appended to keep its run short.
SHORT_RUNS = {
    "bash scripts/play.sh": ["--headless", "--frames", "120"],
    "bash bench/physics_callgrind.sh": ["--steps", "40"],
    "python3 tools/soak.py": ["--phases", "3"],
    "python3 tools/kill_loop.py": ["--kills", "3"],
}


def short_run(command):
    for start, extra in SHORT_RUNS.items():
        if command == start or command.startswith(start + " "):
            return command + " " + " ".join(shlex.quote(a) for a in extra)
    return command


def commands(text):
    """The README's commands in order, and the inline commands outside the blocks."""
    found, stray = [], []
    block = None  # None outside fenced blocks, else the fence's language
    for number, line in enumerate(text.splitlines(), 1):
        fence = line.strip()
        if fence.startswith("```"):
            block = None if block is not None else fence[3:].strip()
            continue
        if block == "sh":
            command = re.sub(r"\s+#.*$", "", line).strip()
            if command:
                found.append((number, command))
        elif block is None:
            for code in re.findall(r"`([^`]+)`", line):
                if COMMAND_START.match(code.strip()):
                    stray.append((number, code))
    return found, stray


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--skip", action="append", default=[], help="a command already run elsewhere")
    parser.add_argument("--list", action="store_true", help="print the commands and run none")
    args = parser.parse_args()

    with open(README, encoding="utf-8") as f:
        found, stray = commands(f.read())
    if stray:
        for number, code in stray:
            print(f"README.md:{number}: a command outside a ```sh block: {code}", file=sys.stderr)
        return 1
    if not found:
        print("README.md: no ```sh block with commands", file=sys.stderr)
        return 1
    unknown = [s for s in args.skip if s not in (c for _, c in found)]
    if unknown:
        print(f"README.md gives no command {unknown[0]!r} to skip", file=sys.stderr)
        return 1

    scratch = tempfile.mkdtemp(prefix="readme-commands-")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(scratch, "data"))
    os.makedirs(env["XDG_DATA_HOME"])
    failed = 0
    for number, command in found:
        if command in args.skip:
            print(f"README.md:{number}: {command}  (run before)")
            continue
        argv = short_run(command)
        print(f"README.md:{number}: {argv}", flush=True)
        if args.list:
            continue
        start = time.monotonic()
        result = subprocess.run(["bash", "-eo", "pipefail", "-c", argv], cwd=ROOT, env=env,
                                stdin=subprocess.DEVNULL)
        took = time.monotonic() - start
        if result.returncode != 0:
            print(f"README.md:{number}: failed with exit code {result.returncode} after {took:.0f} s",
                  file=sys.stderr)
            failed += 1
        else:
            print(f"README.md:{number}: done in {took:.0f} s", flush=True)
    shutil.rmtree(scratch, ignore_errors=True)
    if args.list:
        return 0
    ran = len(found) - len(args.skip)
    print(f"readme: {ran - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""What the content generators share: writing the files they make, or checking (--check) that the
committed ones are what they would write, so CTest catches a hand edit or a forgotten run.

    sys.path.insert(0, str(Path(__file__).resolve().parents[1]))  # tools/
    import contentgen
    return contentgen.write_or_check(files, out_dir, args.check, "castle", "tools/castles/make_castles.py")
"""
import sys
from pathlib import Path


def write_or_check(files, out_dir, check, kind, tool):
    """files maps a file name to its whole text, out_dir is the folder they belong in.

    With check nothing is written: returns 1 after naming the stale files (missing, or not what files
    holds) on stderr as "stale <kind> files (run <tool>): ...", or 0 when all are current.
    Otherwise writes every file, making out_dir if it is missing, and returns 0."""
    out_dir = Path(out_dir)
    if check:
        stale = [n for n, text in files.items()
                 if not (out_dir / n).exists() or (out_dir / n).read_text() != text]
        if stale:
            print(f"stale {kind} files (run {tool}): " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    out_dir.mkdir(parents=True, exist_ok=True)
    for n, text in files.items():
        (out_dir / n).write_text(text)
    return 0

"""Writes generated clips into the clips folder, or checks that the committed files are current.

Every generator ends the same way: it makes a {name: svg text} mapping and either writes each
clip to <out>/<name>.svg (saying so), or, with --check, writes nothing and names on stderr every
clip whose file is missing or differs, exiting 1.
"""

import argparse
import sys
from pathlib import Path

# assets/clips/ of the checkout this kit stands in.
CLIPS_FOLDER = Path(__file__).resolve().parents[3] / "assets" / "clips"


def write_or_check(clips, out, check, stale_note):
    """Writes every clip of `clips` into `out`, or with `check` compares them with the files there.

    Returns the exit code: 1 when a checked clip is out of date (listed after `stale_note` on
    stderr), otherwise 0.
    """
    return write_or_check_files({f"{name}.svg": svg for name, svg in clips.items()}, out, check, stale_note)


def write_or_check_files(files, out, check, stale_note, quiet=False, extra_stale=()):
    """The same for any files: {path below `out`: text}, folders made as needed. `extra_stale`
    names further out-of-date files the caller found (files no generator makes any more)."""
    stale = []
    for rel, text in files.items():
        path = out / rel
        if check:
            try:
                current = path.read_text(encoding="utf-8")
            except OSError:
                current = None
            if current != text:
                stale.append(rel[:-4] if rel.endswith(".svg") and "/" not in rel else rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        if not quiet:
            print(f"wrote {path} ({len(text.encode('utf-8')) // 1024} KiB)")
    stale += list(extra_stale)
    if stale:
        shown = ", ".join(stale[:20]) + (f" and {len(stale) - 20} more" if len(stale) > 20 else "")
        print(f"{stale_note}: " + shown, file=sys.stderr)
        return 1
    return 0


def main(doc, make_clips, stale_note, argv=None):
    """A generator's command line: --out DIR (default assets/clips/) and --check.

    `doc` is the generator's docstring (its first line describes the command); `make_clips` is
    called once the arguments are read and returns the clips.
    """
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("--out", type=Path, default=CLIPS_FOLDER)
    ap.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = ap.parse_args(argv)
    return write_or_check(make_clips(), args.out, args.check, stale_note)

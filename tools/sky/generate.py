#!/usr/bin/env python3
"""Writes the sky clip and the joust screen's scrolling tiles into assets/clips/ (see docs/clips.md):
SkyMC, JoustingGreen and JoustingFence.

    tools/sky/generate.py            write the three clips
    tools/sky/generate.py --check    write nothing; exit 1 naming every clip whose committed file
                                     differs from what the generator makes now
    tools/sky/generate.py --out DIR  write into DIR instead

Standard library only; the output is the same on every run (all scatter comes from seeded
random.Random instances).
"""

import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True  # no __pycache__ in the source tree (nor in the shared art kit)
sys.path.insert(0, str(HERE))
sys.path.insert(1, str(ROOT / "tools" / "art"))  # the shared art kit

import jousting  # noqa: E402
from artkit import clipfiles  # noqa: E402
import sky  # noqa: E402


def clips():
    return {
        "SkyMC": sky.sky_clip(),
        "JoustingGreen": jousting.jousting_green(),
        "JoustingFence": jousting.jousting_fence(),
    }


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--out", type=Path, default=ROOT / "assets" / "clips", help="the clips folder")
    args = parser.parse_args(argv)
    return clipfiles.write_or_check(clips(), args.out, args.check, "generate: out of date")


if __name__ == "__main__":
    sys.exit(main())

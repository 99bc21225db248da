#!/usr/bin/env python3
"""Writes the figures' skeleton sets into assets/skeletons/ and their manifest (see docs/skeletons.md).

    tools/figures/generate.py            write the five sets, their part pictures and
                                         assets/manifest/skeletons.txt
    tools/figures/generate.py --check    write nothing; exit 1 naming every file that differs from
                                         what the generator makes now, or when two movements of an
                                         armature have equal key tables

The knight ("anims/characterAnims" in characterTexture): sixteen top-level bones, thirteen
sub-armatures, thirteen bare-skin parts, the 308 pictures of the sixteen part lists and the
movements of figkit/moves.py. The four horses (horseTexture, skeletonHorseTexture,
unicornHorseTexture, nightmareHorseTexture) with "standing" and "run". Standard library and the
art kit of tools/art only; the output is the same on every run.
"""

import argparse
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE))

from figkit import character, horses, manifest, moves, parts, skeljson  # noqa: E402
from artkit import clipfiles  # noqa: E402  (on the path through figkit.common)

ASSETS = ROOT / "assets"


def character_set():
    files = {}
    textures = []
    for bone in character.BONES:
        name = bone[0]
        if character.sub_kind(name):
            tex = character.bareskin_texture(name)
            textures.append(tex)
            files[tex + ".svg"] = parts.bareskin(name, tex)
    for kind, names in character.part_textures().items():
        for n, tex in enumerate(names, start=1):
            textures.append(tex)
            files[tex + ".svg"] = parts.picture_of(kind, n, tex)
    arms = character.armatures(moves.movements())
    files["skeleton.json"] = skeljson.skeleton_file(textures, arms)
    return files, arms, textures


def all_files():
    out = {}
    sets = {}
    files, arms, textures = character_set()
    sets["characterTexture"] = (arms, textures)
    for rel, text in files.items():
        out[f"skeletons/characterTexture/{rel}"] = text
    for set_name, (files, arms, textures) in horses.sets().items():
        sets[set_name] = (arms, textures)
        for rel, text in files.items():
            out[f"skeletons/{set_name}/{rel}"] = text
    out["manifest/skeletons.txt"] = manifest.text(sets)
    return out, sets


def equal_movements(sets):
    """Pairs of movements of one armature whose key tables are the same."""
    found = []
    for set_name, (arms, _t) in sets.items():
        for arm in arms:
            seen = {}
            for m in arm.get("movements", []):
                key = json.dumps({"bones": m.get("bones"), "drawOrder": m.get("drawOrder")}, sort_keys=True)
                if key in seen:
                    found.append(f"{set_name} {arm['name']}: {seen[key]} and {m['name']}")
                seen[key] = m["name"]
    return found


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=Path, default=ASSETS)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args(argv)
    files, sets = all_files()
    status = 0
    same = equal_movements(sets)
    if same:
        print("figures: movements with equal key tables: " + "; ".join(same), file=sys.stderr)
        status = 1
    gone = []
    if args.check:
        # A picture left behind by an older generator is out of date too.
        for p in sorted((args.out / "skeletons").rglob("*")):
            rel = p.relative_to(args.out).as_posix()
            if p.is_file() and rel not in files:
                gone.append(rel + " (not made any more)")
    written = clipfiles.write_or_check_files(dict(sorted(files.items())), args.out, args.check,
                                             "figures: out of date (run tools/figures/generate.py)", quiet=True,
                                             extra_stale=gone)
    if not args.check:
        print(f"figures: wrote {len(files)} files under {args.out}")
    return status or written


if __name__ == "__main__":
    sys.exit(main())

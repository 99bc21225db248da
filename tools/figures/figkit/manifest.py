"""The manifest of skeleton names code asks for: assets/manifest/skeletons.txt."""

from . import character, horses

HEADER = """\
# The skeleton names the code asks for: every set the game reads, and the armatures, bones,
# movements and textures of each that code reaches. Written by tools/figures/generate.py; the
# asset check (a unit test of the skeleton runtime, and tools/checkassets) reads the sets in
# assets/skeletons/ and fails on any name listed here that they lack, or a picture that cannot
# be drawn.
#
#   set <name>                  assets/skeletons/<name>/skeleton.json
#     armature <name>           an armature of the set
#       bone <name>             one of its bones; <holder>/<name> a bone of the sub-armature
#                               the bone <holder> holds
#       movement <name>         one of its movements
#     texture <name>            a texture the set declares, with a picture that can be drawn
#   A name may hold one range {a..b}: one name per number ("hair/hair{1..50}").
"""


def _ranges(names):
    """Collapses runs of names that differ only in a trailing number into {a..b} patterns."""
    import re
    out, groups = [], {}
    for n in names:
        m = re.fullmatch(r"(.*?)(\d+)", n)
        if m:
            groups.setdefault(m.group(1), []).append(int(m.group(2)))
        else:
            out.append(n)
    for stem, nums in groups.items():
        nums.sort()
        start = prev = nums[0]
        for v in nums[1:] + [None]:
            if v is not None and v == prev + 1:
                prev = v
                continue
            out.append(f"{stem}{start}" if start == prev else f"{stem}{{{start}..{prev}}}")
            if v is not None:
                start = prev = v
    return out


def text(sets):
    lines = [HEADER]
    for set_name, (arms, textures) in sets.items():
        lines.append(f"set {set_name}")
        asked = character.ASKED if set_name == "characterTexture" else horses.ASKED
        for arm in arms:
            if arm["name"] not in asked:
                continue
            lines.append(f"  armature {arm['name']}")
            bones, movements = asked[arm["name"]]
            for b in bones:
                lines.append(f"    bone {b}")
            for m in movements:
                lines.append(f"    movement {m}")
        asked_textures = [t for t in textures if set_name != "characterTexture" or not t.startswith("bareskin/")]
        for t in _ranges(asked_textures):
            lines.append(f"  texture {t}")
        lines.append("")
    return "\n".join(lines)

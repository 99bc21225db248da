"""The knight's armature "anims/characterAnims": sixteen top-level bones, thirteen of them holding a
sub-armature whose bones carry the part pictures, and the textures the set declares."""

from . import body as B

# Top-level bones: name, parent, joint, setup rotation (degrees), place in the drawing order.
# The setup pose is the knight's neutral stance: sword arm forward with the blade up, shield arm
# forward behind the body, legs a little apart.
BONES = [
    ("groin", None, B.HIP, 0, 10),
    ("torso", "groin", B.WAIST, 0, 11),
    ("head", "torso", B.NECK, 0, 12),
    ("Rupperarm", "torso", B.SHOULDER["R"], -12, 4),
    ("Rlowerarm", "Rupperarm", (0, B.ELBOW), -48, 5),
    ("shield", "Rlowerarm", (0, B.WRIST), 60, 6),
    ("Lupperarm", "torso", B.SHOULDER["L"], -14, 13),
    ("Llowerarm", "Lupperarm", (0, B.ELBOW), -62, 15),
    ("weapon", "Llowerarm", (0, B.WRIST), 0, 14),
    ("Rupperleg", "groin", B.HIP_JOINT["R"], 6, 1),
    ("Rlowerleg", "Rupperleg", (0, B.KNEE), -2, 2),
    ("Rfoot", "Rlowerleg", (0, B.ANKLE), -4, 3),
    ("Lupperleg", "groin", B.HIP_JOINT["L"], -6, 7),
    ("Llowerleg", "Lupperleg", (0, B.KNEE), 4, 8),
    ("Lfoot", "Llowerleg", (0, B.ANKLE), 2, 9),
    ("cape", "torso", B.CAPE, 8, 0),
]

# The bones of each sub-armature, back to front; every one sits on the holder's joint.
SUB_BONES = {
    "head": ["bareskin", "features", "eyes", "mouth", "facehair", "hair", "helmet"],
    "torso": ["bareskin", "breastplate"],
    "groin": ["bareskin", "belt"],
    "upperarm": ["bareskin", "shoulderguard"],
    "lowerarm": ["bareskin", "gauntlet"],
    "upperleg": ["bareskin", "greaves"],
    "lowerleg": ["bareskin", "shinguard"],
    "foot": ["bareskin", "boot"],
}


def sub_kind(bone):
    """The sub-armature kind of a top-level bone ("Lupperarm" -> "upperarm"); None for the three
    bones that show a picture of their own."""
    if bone in ("weapon", "shield", "cape"):
        return None
    if bone[0] in "LR" and bone[1].islower():
        return bone[1:]
    return bone


def sub_name(bone):
    return "parts/" + bone


ARMATURE = "anims/characterAnims"

# The part lists and their sizes (the catalogue's maxima), and how their texture names are made.
PART_COUNTS = {
    "hair": 50, "facehair": 24, "features": 20, "eyes": 13, "mouth": 15, "helmet": 25, "breastplate": 25,
    "belt": 25, "boot": 10, "gauntlet": 10, "greaves": 10, "shinguard": 10, "shoulderguard": 10, "shield": 10,
    "cape": 10,
}


def weapon_texture(n):
    if n <= 10:
        return f"weapon/swords/weapon{n}"
    if n <= 20:
        return f"weapon/axes/weapon{n}"
    if n <= 30:
        return f"weapon/clubs/weapon{n}"
    if n <= 40:
        return f"weapon/bows/weapon{n}"
    return f"weapon/weapon{n}"


def part_textures():
    """Every part picture's texture name, list by list, in number order."""
    out = {kind: [f"{kind}/{kind}{n}" for n in range(1, count + 1)] for kind, count in PART_COUNTS.items()}
    out["weapon"] = [weapon_texture(n) for n in range(1, 42)]
    return out


def bareskin_texture(bone):
    return "bareskin/" + bone


def armatures(movements):
    """The character's armatures as the skeleton file holds them."""
    main = {"name": ARMATURE, "bones": [], "movements": movements}
    subs = []
    for name, parent, (x, y), rot, z in BONES:
        bone = {"name": name}
        if parent:
            bone["parent"] = parent
        bone.update({"x": x, "y": y})
        if rot:
            bone["rotation"] = rot
        bone["z"] = z
        kind = sub_kind(name)
        if kind:
            bone["armature"] = sub_name(name)
            sub = {"name": sub_name(name), "bones": []}
            for i, part in enumerate(SUB_BONES[kind]):
                b = {"name": part, "z": i}
                if part == "bareskin":
                    b["image"] = bareskin_texture(name)
                sub["bones"].append(b)
            subs.append(sub)
        main["bones"].append(bone)
    return [main] + subs


def _asked_bones():
    out = [name for name, *_rest in BONES]
    for name, *_rest in BONES:
        kind = sub_kind(name)
        if kind:
            out += [f"{name}/{part}" for part in SUB_BONES[kind]]
    return out


def _asked():
    from . import moves
    return {ARMATURE: (_asked_bones(), [m["name"] for m in moves.MOVES])}


class _Asked(dict):
    def __missing__(self, key):
        self.update(_asked())
        return dict.__getitem__(self, key)

    def __contains__(self, key):
        if not dict.__len__(self):
            self.update(_asked())
        return dict.__contains__(self, key)


ASKED = _Asked()

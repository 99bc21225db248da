"""The four horses: the Charger (drawn in greys, tinted by the record's coat, mane and blanket
colours) and the Skeletal Horse, the Nightmare and the Unicorn in their own colours. One bone
layout for all four, facing right, hooves on y = 0; "1" names the near legs, "2" the far ones.
The rider sits on the "saddle" bone's origin."""

from . import skeljson
from .common import GREY, GREY_FAR, GREY_FAR_SHADE, GREY_LINE, GREY_SHADE, P, capsule_d, circle_d, ellipse_d, picture, poly, rect_d

# The horses are drawn at this scale of the layout below, so a stocky knight sits them well.
SCALE = 1.35

LEG_BONES = ["frontThigh1", "frontThigh2", "frontLeg1", "frontLeg2", "frontFoot1", "frontFoot2", "rearThigh1",
             "rearThigh2", "rearLeg1", "rearLeg2", "rearFoot1", "rearFoot2"]

# name, parent, joint, place
BONES = [
    ("body", None, (0, -110), 8),
    ("tail", "body", (-68, -16), 0),
    ("frontThigh2", "body", (40, 10), 1), ("frontLeg2", "frontThigh2", (0, 36), 2), ("frontFoot2", "frontLeg2", (0, 44), 3),
    ("rearThigh2", "body", (-48, 4), 4), ("rearLeg2", "rearThigh2", (0, 42), 5), ("rearFoot2", "rearLeg2", (0, 44), 6),
    ("neck", "body", (52, -14), 7),
    ("rearThigh1", "body", (-44, 6), 9), ("rearLeg1", "rearThigh1", (0, 40), 10), ("rearFoot1", "rearLeg1", (0, 44), 11),
    ("frontThigh1", "body", (44, 12), 12), ("frontLeg1", "frontThigh1", (0, 34), 13),
    ("frontFoot1", "frontLeg1", (0, 44), 14),
    ("blanket", "body", (-2, -24), 15),
    ("mane", "neck", (0, 0), 16),
    ("head", "neck", (30, -64), 17),
    ("hair", "head", (4, -6), 18),
    ("saddle", "body", (-6, -34), 19),
]

# kind: set, armature, texture stem, coat, shade, mane, blanket, trim, extras
KINDS = {
    "charger": dict(set="horseTexture", armature="anims/horseAnims", coat=(GREY, GREY_SHADE),
                    far=(GREY_FAR, GREY_FAR_SHADE), mane=("#e6e6e6", "#b0b0b0"), blanket=("#f0f0f0", "#bdbdbd"),
                    trim="#9a9a9a", hoof="#5e5a54", eye=P.OUTLINE),
    "skeleton": dict(set="skeletonHorseTexture", armature="anims/skeletonHorseAnims", coat=("#efe9d8", "#b9ae94"),
                     far=("#d6cfbb", "#a39a82"), mane=("#7a6f5d", "#4e463a"), blanket=("#3d2d4f", "#281d35"),
                     trim="#7a2a8c", hoof="#4e463a", eye="#7fe07a", bones=True),
    "nightmare": dict(set="nightmareHorseTexture", armature="anims/nightmareHorseAnims", coat=("#34303c", "#1f1c25"),
                      far=("#2a2631", "#17151c"), mane=("#ff8a1e", "#c2361c"), blanket=("#6e1420", "#470b14"),
                      trim="#e8b730", hoof="#15131a", eye="#ff4a1e", flames=True),
    "unicorn": dict(set="unicornHorseTexture", armature="anims/unicornHorseAnims", coat=("#fbfaff", "#d6d0e8"),
                    far=("#e9e5f5", "#c4bdd9"), mane=("#f7a8d8", "#b98ae6"), blanket=("#7fc8f0", "#4f98c8"),
                    trim="#e8b730", hoof="#c9b26a", eye="#4a3a7a", horn=True),
}


def _coat(k, near=True):
    return k["coat"] if near else k["far"]


def body(a, k):
    barrel = "M-76,-10 C-80,-34 -58,-42 -20,-40 C20,-44 58,-40 70,-22 C80,-6 72,22 52,26 C20,32 -30,32 -58,24 C-74,20 -76,8 -76,-10 Z"
    fill, shade = k["coat"]
    out = [a.shape(barrel, fill, shade=shade, rim=7)]
    if k.get("bones"):
        for x in (-30, -14, 2, 18, 34):
            out.append(a.line(f"M{x},-36 C{x + 4},-10 {x + 4},10 {x},26", "#6b6250", a.sw * 1.1))
    return "".join(out)


def neck(a, k):
    fill, shade = k["coat"]
    d = "M-14,10 C-12,-20 0,-54 18,-74 C30,-80 44,-74 44,-62 C36,-40 30,-10 24,18 Z"
    out = [a.shape(d, fill, shade=shade, rim=5)]
    if k.get("bones"):
        for i in range(4):
            y = -10 - 16 * i
            out.append(a.line(f"M{-6 + 6 * i},{y} L{14 + 6 * i},{y + 4}", "#6b6250", a.sw))
    return "".join(out)


def head(a, k):
    fill, shade = k["coat"]
    d = ("M-10,-10 C-6,-22 8,-24 18,-16 C30,-6 44,10 50,22 C54,32 46,40 36,38 C26,36 14,30 4,22 "
         "C-6,14 -14,4 -10,-10 Z")
    ear = "M-2,-16 L2,-34 L10,-18 Z"
    out = [a.shape(ear, fill, shade=shade, rim=2), a.shape(d, fill, shade=shade, rim=4)]
    out.append(a.dot(12, -4, 3.2, k["eye"]))
    out.append(a.dot(44, 28, 2, P.OUTLINE))
    if k.get("bones"):
        out.append(a.fill(ellipse_d(12, -4, 6, 6), "#2b241c"))
        out.append(a.dot(12, -4, 2.6, k["eye"]))
        out.append(a.line("M28,24 L46,34 M30,30 L44,36", "#6b6250", a.sw * 0.8))
    if k.get("horn"):
        out.insert(0, a.shape(poly([(6, -20), (34, -58), (14, -16)]), "#f3e2b3", rim=2))
        out.insert(1, a.line("M12,-26 L20,-30 M16,-34 L24,-38 M21,-43 L28,-46", "#c9b26a", a.sw * 0.7))
    if k is KINDS["charger"] or k.get("horn"):
        out.append(a.line("M-4,4 L34,30 M8,-10 L2,12", P.CRIMSON if not k.get("horn") else P.GOLD, a.sw * 1.3))
    return "".join(out)


def mane(a, k):
    fill, shade = k["mane"]
    d = "M-10,4 C-16,-20 -4,-52 16,-74 C22,-78 28,-74 24,-68 C14,-50 6,-24 0,8 Z"
    out = [a.shape(d, fill, shade=shade, rim=4)]
    if k.get("flames"):
        for i in range(5):
            y = -64 + 14 * i
            out.append(a.shape(f"M{8 - 4 * i},{y} C{-10 - 4 * i},{y - 4} {-18 - 4 * i},{y + 4} {-22 - 4 * i},{y - 10} "
                               f"C{-14 - 4 * i},{y + 8} {-4 - 4 * i},{y + 8} {4 - 4 * i},{y + 8} Z", fill, shade=shade, rim=2))
    return "".join(out)


def hair(a, k):
    fill, shade = k["mane"]
    return a.shape("M-6,2 C-2,-10 10,-12 16,-4 C12,0 10,8 14,14 C4,12 -4,8 -6,2 Z", fill, shade=shade, rim=2)


def tail(a, k):
    fill, shade = k["mane"]
    d = "M2,-4 C-20,-6 -34,12 -36,40 C-38,62 -30,86 -22,96 C-22,70 -14,40 8,8 Z"
    out = [a.shape(d, fill, shade=shade, rim=4)]
    if k.get("flames"):
        out.append(a.shape("M-30,60 C-44,72 -40,92 -30,104 C-30,90 -24,80 -20,72 Z", "#ffd23e", rim=2))
    if k.get("bones"):
        out = [a.line("M0,0 C-16,4 -26,30 -26,60", "#efe9d8", a.sw * 3)] + out[:0] + [
            a.shape("M-24,52 C-34,66 -32,84 -24,94 C-22,80 -20,70 -18,62 Z", fill, shade=shade, rim=2)]
    return "".join(out)


def thigh(a, k, near, rear):
    fill, shade = _coat(k, near)
    if rear:
        d = "M-26,-14 C-24,-30 18,-30 22,-12 C24,4 14,26 8,42 L-6,42 C-14,24 -28,4 -26,-14 Z"
    else:
        d = "M-16,-10 C-14,-24 16,-24 16,-8 C16,8 10,24 8,36 L-6,36 C-10,22 -18,6 -16,-10 Z"
    out = [a.shape(d, fill, shade=shade, rim=4)]
    if k.get("bones"):
        out.append(a.line("M0,-8 L2,36", "#6b6250", a.sw))
    return "".join(out)


def leg(a, k, near, rear):
    fill, shade = _coat(k, near)
    out = [a.shape(capsule_d(0, 0, 0, 42, 7, 5.5), fill, shade=shade, rim=2.5)]
    if k.get("bones"):
        out.append(a.dot(0, 0, 3.5, "#6b6250"))
    return "".join(out)


def foot(a, k, near, rear):
    fill, shade = _coat(k, near)
    hoof = "M-8,8 L10,8 L14,22 L-9,22 Z"
    out = [a.shape(capsule_d(0, 0, 1, 10, 5.5, 6), fill, shade=shade, rim=2), a.shape(hoof, k["hoof"], rim=2)]
    if k.get("horn"):
        out.append(a.shape("M-10,4 C-4,0 6,0 12,4 L10,10 L-8,10 Z", "#fbfaff", shade="#d6d0e8", rim=1.5))
    if k.get("flames"):
        out.append(a.shape("M-10,20 C-18,14 -14,6 -8,8 C-6,14 0,16 4,20 Z", "#ff8a1e", rim=1.5))
    return "".join(out)


def blanket(a, k):
    fill, shade = k["blanket"]
    d = ("M-76,-6 C-70,-22 -40,-20 0,-18 C40,-20 66,-16 76,0 C80,18 74,44 68,58 L54,54 L40,62 L24,56 L8,64 "
         "L-8,56 L-24,64 L-40,56 L-56,62 L-72,52 C-80,36 -82,14 -76,-6 Z")
    out = [a.shape(d, fill, shade=shade, rim=5)]
    out.append(a.line("M-74,46 L-56,54 L-40,48 L-24,56 L-8,48 L8,56 L24,48 L40,54 L54,46 L68,50", k["trim"], a.sw * 1.6))
    out.append(a.line("M-70,-4 C-40,-10 40,-10 72,2", k["trim"], a.sw * 1.2))
    if k is KINDS["charger"]:
        for x in (-44, -6, 32):
            out.append(a.shape(poly([(x, 14), (x + 10, 24), (x, 34), (x - 10, 24)]), k["trim"], rim=1.5))
    if k.get("bones"):
        out.append(a.line("M-50,30 L-44,40 M10,24 L16,36 M40,30 L34,42", "#281d35", a.sw))
    return "".join(out)


def saddle(a, k):
    seat = "M-30,-2 C-24,8 16,8 24,-2 C30,-10 34,-16 32,-20 C24,-8 -16,-8 -26,-18 C-32,-14 -34,-8 -30,-2 Z"
    return "".join([
        a.shape(seat, "#8a5a2b", rim=3, gloss="M-22,-4 C-8,2 8,2 20,-4"),
        a.shape(rect_d(-6, 2, 8, 34, 2), "#5e3b1a", rim=1.5),
        a.shape(rect_d(-12, 34, 20, 6, 2), "#b9c2cb", rim=1.5),
    ])


DRAW = {"body": body, "neck": neck, "head": head, "mane": mane, "hair": hair, "tail": tail, "blanket": blanket,
        "saddle": saddle}
for name in LEG_BONES:
    near = name.endswith("1")
    rear = name.startswith("rear")
    part = thigh if "Thigh" in name else leg if "Leg" in name else foot
    DRAW[name] = (lambda p, n, r: lambda a, k: p(a, k, n, r))(part, near, rear)


# ------------------------------------------------------------------------------- movements

EASE = [0.42, 0, 0.58, 1]


def _channel(keys):
    out = []
    for i, (f, v) in enumerate(keys):
        out.append([f, v, EASE] if i + 1 < len(keys) else [f, v])
    return out


def _gallop(phase, amp):
    """A leg's swing through one stride: (frame, degrees) at quarter strides from `phase`."""
    seq = [amp, amp * 0.2, -amp, -amp * 0.2]
    shift = int(phase * 4) % 4
    seq = seq[shift:] + seq[:shift]
    return [(0, seq[0]), (8, seq[1]), (15, seq[2]), (23, seq[3]), (30, seq[0])]


def movements():
    standing = {"name": "standing", "length": 150, "transition": 10, "loop": True, "bones": {
        "body": {"y": _channel([(0, 0), (75, 1.5), (150, 0)]), "rotation": _channel([(0, 0), (75, -0.6), (150, 0)])},
        "neck": {"rotation": _channel([(0, 0), (40, -3), (90, 2), (150, 0)])},
        "head": {"rotation": _channel([(0, 0), (40, 4), (90, -3), (150, 0)])},
        "tail": {"rotation": _channel([(0, 0), (30, 8), (60, -4), (100, 6), (150, 0)])},
        "mane": {"rotation": _channel([(0, 0), (75, -2), (150, 0)])},
    }}
    run = {"name": "run", "length": 30, "transition": 6, "loop": True, "bones": {
        "body": {"y": _channel([(0, 0), (8, -8), (15, 2), (23, -6), (30, 0)]),
                 "rotation": _channel([(0, -3), (8, 2), (15, 4), (23, -1), (30, -3)])},
        "neck": {"rotation": _channel([(0, 6), (15, -6), (30, 6)])},
        "head": {"rotation": _channel([(0, -6), (15, 8), (30, -6)])},
        "tail": {"rotation": _channel([(0, -24), (15, -34), (30, -24)])},
        "mane": {"rotation": _channel([(0, -8), (15, -14), (30, -8)])},
        "frontThigh1": {"rotation": _channel(_gallop(0, 34))},
        "frontThigh2": {"rotation": _channel(_gallop(0.25, 34))},
        "rearThigh1": {"rotation": _channel(_gallop(0.5, 28))},
        "rearThigh2": {"rotation": _channel(_gallop(0.75, 28))},
        "frontLeg1": {"rotation": _channel([(0, 10), (8, 60), (15, 20), (23, 0), (30, 10)])},
        "frontLeg2": {"rotation": _channel([(0, 0), (8, 10), (15, 60), (23, 20), (30, 0)])},
        "rearLeg1": {"rotation": _channel([(0, -10), (8, -40), (15, -20), (23, 0), (30, -10)])},
        "rearLeg2": {"rotation": _channel([(0, 0), (8, -10), (15, -40), (23, -20), (30, 0)])},
        "frontFoot1": {"rotation": _channel([(0, 0), (8, 40), (15, 10), (23, -10), (30, 0)])},
        "frontFoot2": {"rotation": _channel([(0, -10), (8, 0), (15, 40), (23, 10), (30, -10)])},
        "rearFoot1": {"rotation": _channel([(0, 10), (8, 30), (15, 0), (23, -10), (30, 10)])},
        "rearFoot2": {"rotation": _channel([(0, -10), (8, 10), (15, 30), (23, 0), (30, -10)])},
    }}
    return [standing, run]


ASKED_BONES = ["saddle", "blanket", "mane", "hair", "tail", "head", "neck"] + LEG_BONES
ASKED = {k["armature"]: (ASKED_BONES, ["standing", "run"]) for k in KINDS.values()}


def armature(kind, k):
    bones = []
    for name, parent, (x, y), z in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        b.update({"x": round(x * SCALE, 2), "y": round(y * SCALE, 2), "z": z, "image": f"{kind}/{name}"})
        bones.append(b)
    return {"name": k["armature"], "bones": bones, "movements": movements()}


def sets():
    out = {}
    for kind, k in KINDS.items():
        files, textures = {}, []
        for name, *_rest in BONES:
            tex = f"{kind}/{name}"
            textures.append(tex)
            files[tex + ".svg"] = picture(tex, lambda a, n=name: a.place(lambda b: DRAW[n](b, k), s=SCALE))
        arms = [armature(kind, k)]
        files["skeleton.json"] = skeljson.skeleton_file(textures, arms)
        out[k["set"]] = (files, arms, textures)
    return out

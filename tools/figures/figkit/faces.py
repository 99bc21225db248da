"""The face: noses and ears (tinted with the skin), the thirteen eye expressions and the fifteen
mouths, by the face ids (eyes: NORMAL, ANGRY, BLINK, DOWN, HAPPY, SCARED, LEFT, PAIN, RIGHT, SAD,
LARGE, UP, SUSPICIOUS; mouths: NORMAL, ANGRY, PAIN, HAPPY, BIG_SMILE, TONGUE_POKE, FROWN, OPEN,
SMIRK, CLENCH_TEETH, BLOW_KISS, YELL, GRIMACE, RASPBERRY_A, RASPBERRY_B)."""

from . import body as B
from .common import GREY, GREY_LINE, GREY_SHADE, P, circle_d, ellipse_d, num, poly

WHITE = "#fbfaf4"
IRIS = "#3b2a1e"
TONGUE = "#e0646e"
MOUTH_IN = "#5a1f22"
TEETH = "#fffdf4"

# --------------------------------------------------------------------------- noses and ears

NOSES = {
    "round": "M38,-37 C46,-38 52,-32 50,-26 C48,-21 41,-21 37,-24 Z",
    "pointy": "M38,-38 L55,-26 C52,-23 44,-22 37,-24 Z",
    "hook": "M37,-40 C46,-42 54,-34 52,-24 C49,-20 44,-23 42,-22 C40,-22 38,-23 37,-24 Z",
    "button": "M39,-33 C44,-34 47,-30 46,-27 C44,-24 40,-25 38,-26 Z",
    "bulb": "M37,-38 C44,-40 56,-36 56,-27 C56,-19 46,-18 37,-23 Z",
}
EXTRAS = ["plain", "freckles", "scar", "wrinkles"]


def features(a, n):
    """Number n (1..20): nose kind (n-1) % 5 with extra (n-1) // 5."""
    kinds = list(NOSES)
    nose = kinds[(n - 1) % len(kinds)]
    extra = EXTRAS[(n - 1) // len(kinds)]
    ex, ey = B.EAR
    big = 1.0 + 0.08 * ((n * 7) % 3)
    ear = ellipse_d(ex, ey, 7 * big, 10 * big)
    out = [a.shape(ear, GREY, shade=GREY_SHADE, rim=2.5),
           a.line(f"M{num(ex + 2)},{num(ey - 5)} C{num(ex - 3)},{num(ey - 2)} {num(ex - 2)},{num(ey + 4)} "
                  f"{num(ex + 2)},{num(ey + 5)}", GREY_LINE, a.sw * 0.7)]
    out.append(a.shape(NOSES[nose], GREY, shade=GREY_SHADE, rim=2.5))
    if extra == "freckles":
        for x, y in ((24, -28), (28, -26), (31, -29), (12, -29), (15, -27)):
            out.append(a.dot(x, y, 1.3, GREY_LINE))
    elif extra == "scar":
        out.append(a.line("M8,-54 L20,-36 M10,-48 L15,-50 M13,-43 L18,-45", "#b8b8b8", a.sw * 0.9))
    elif extra == "wrinkles":
        out.append(a.line("M14,-60 C20,-62 28,-62 34,-59 M16,-56 C22,-57 28,-57 33,-55", GREY_LINE, a.sw * 0.6))
        out.append(a.line("M40,-20 C42,-16 42,-12 40,-9", GREY_LINE, a.sw * 0.6))
    return "".join(out)


# ----------------------------------------------------------------------------------- eyes


def _eye(a, c, rx, ry, look=(0, 0), pupil=3.2, lid=0.0, lid_tilt=0.0, shine=True):
    """One eye: white, pupil looking by `look`, an upper lid closing it by `lid` (0..1)."""
    x, y = c
    out = [a.shape(ellipse_d(x, y, rx, ry), WHITE, mode="flat")]
    px, py = x + look[0] * (rx - pupil), y + look[1] * (ry - pupil)
    out.append(a.fill(circle_d(px, py, pupil), IRIS))
    if shine:
        out.append(a.dot(px - pupil * 0.35, py - pupil * 0.4, pupil * 0.35, WHITE))
    if lid > 0:
        top = y - ry - 1
        cut = y - ry + 2 * ry * lid
        lp = poly([(x - rx - 1, top), (x + rx + 1, top), (x + rx + 1, cut + lid_tilt), (x - rx - 1, cut - lid_tilt)])
        out.append(a.shape(lp, GREY, shade=GREY_SHADE, mode="flat", stroke=False))
        out.append(a.line(f"M{num(x - rx)},{num(cut - lid_tilt)} L{num(x + rx)},{num(cut + lid_tilt)}", P.OUTLINE,
                          a.sw * 0.9))
    out.append(el_outline(a, ellipse_d(x, y, rx, ry)))
    return "".join(out)


def el_outline(a, d):
    return a.line(d, P.OUTLINE, a.sw)


def _brow(a, c, tilt, lift=0.0, width=9):
    """A brow over an eye: tilt > 0 lowers its inner (left) end, as in anger."""
    x, y = c
    y0 = y - 12 - lift
    return a.line(f"M{num(x - width / 2)},{num(y0 + tilt)} L{num(x + width / 2)},{num(y0 - tilt)}", P.OUTLINE,
                  a.sw * 1.3)


def _closed(a, c, up=True, w=6.5):
    x, y = c
    bend = -5 if up else 4
    return a.line(f"M{num(x - w)},{num(y)} Q{num(x)},{num(y + bend)} {num(x + w)},{num(y)}", P.OUTLINE, a.sw * 1.2)


def _squeezed(a, c, facing):
    x, y = c
    s = 6 * facing
    return a.line(f"M{num(x - s)},{num(y - 5)} L{num(x + s)},{num(y)} L{num(x - s)},{num(y + 5)}", P.OUTLINE,
                  a.sw * 1.2)


EYE_NAMES = ["NORMAL", "ANGRY", "BLINK", "DOWN", "HAPPY", "SCARED", "LEFT", "PAIN", "RIGHT", "SAD", "LARGE", "UP",
             "SUSPICIOUS"]


def eyes(a, n):
    kind = EYE_NAMES[n - 1]
    near, far = B.EYE["near"], B.EYE["far"]
    big = {"near": (5.8, 7.4), "far": (5.0, 7.0)}
    out = []
    for side, c in (("near", near), ("far", far)):
        rx, ry = big[side]
        if kind == "NORMAL":
            out += [_eye(a, c, rx, ry, (0.35, 0.05)), _brow(a, c, 0)]
        elif kind == "ANGRY":
            out += [_eye(a, c, rx, ry, (0.3, 0.1), lid=0.35, lid_tilt=(2 if side == "near" else -2)),
                    _brow(a, c, 3 if side == "far" else -3, -2)]
        elif kind == "BLINK":
            out += [_closed(a, c, up=False), _brow(a, c, 0)]
        elif kind == "DOWN":
            out += [_eye(a, c, rx, ry, (0.2, 0.7), lid=0.25), _brow(a, c, 0, -1)]
        elif kind == "HAPPY":
            out += [_closed(a, c, up=True), _brow(a, c, 0, 2)]
        elif kind == "SCARED":
            out += [_eye(a, c, rx + 1, ry + 1.5, (0, 0), pupil=1.8, shine=False), _brow(a, c, -2 if side == "near" else 2, 4)]
        elif kind == "LEFT":
            out += [_eye(a, c, rx, ry, (-0.75, 0.05)), _brow(a, c, 0)]
        elif kind == "PAIN":
            out += [_squeezed(a, c, 1 if side == "near" else -1), _brow(a, c, -3 if side == "near" else 3, 1)]
        elif kind == "RIGHT":
            out += [_eye(a, c, rx, ry, (0.8, 0.05)), _brow(a, c, 0)]
        elif kind == "SAD":
            out += [_eye(a, c, rx, ry, (0.2, 0.45), lid=0.3, lid_tilt=(-2 if side == "near" else 2)),
                    _brow(a, c, -3 if side == "far" else 3, 2)]
        elif kind == "LARGE":
            out += [_eye(a, c, rx + 2, ry + 2.5, (0.2, 0), pupil=4.6), _brow(a, c, 0, 5)]
        elif kind == "UP":
            out += [_eye(a, c, rx, ry, (0.25, -0.75)), _brow(a, c, 0, 3)]
        elif kind == "SUSPICIOUS":
            lid = 0.5 if side == "near" else 0.2
            out += [_eye(a, c, rx, ry, (0.75, 0.1), lid=lid), _brow(a, c, 2 if side == "near" else -1,
                                                                    -2 if side == "near" else 3)]
    return "".join(out)


# ---------------------------------------------------------------------------------- mouths

MOUTH_NAMES = ["NORMAL", "ANGRY", "PAIN", "HAPPY", "BIG_SMILE", "TONGUE_POKE", "FROWN", "OPEN", "SMIRK",
               "CLENCH_TEETH", "BLOW_KISS", "YELL", "GRIMACE", "RASPBERRY_A", "RASPBERRY_B"]


def _teeth_row(a, x0, x1, y, h, n):
    out = [a.shape(f"M{num(x0)},{num(y)} L{num(x1)},{num(y)} L{num(x1)},{num(y + h)} L{num(x0)},{num(y + h)} Z",
                   TEETH, mode="flat", stroke=False)]
    step = (x1 - x0) / n
    for i in range(1, n):
        out.append(a.line(f"M{num(x0 + i * step)},{num(y)} L{num(x0 + i * step)},{num(y + h)}", "#c9c2ae", a.sw * 0.5))
    return "".join(out)


def mouth(a, n):
    kind = MOUTH_NAMES[n - 1]
    x, y = B.MOUTH
    L = a.sw * 1.3
    if kind == "NORMAL":
        return a.line(f"M{x - 9},{y - 2} Q{x},{y + 5} {x + 10},{y - 3}", P.OUTLINE, L)
    if kind == "ANGRY":
        d = f"M{x - 10},{y + 4} Q{x},{y - 6} {x + 10},{y + 3} Q{x},{y + 1} {x - 10},{y + 4} Z"
        return a.shape(d, MOUTH_IN, mode="flat") + _teeth_row(a, x - 6, x + 6, y - 1.5, 2.5, 4)
    if kind == "PAIN":
        d = f"M{x - 10},{y} L{x - 5},{y - 4} L{x},{y} L{x + 5},{y - 4} L{x + 10},{y} L{x + 6},{y + 6} L{x - 6},{y + 6} Z"
        return a.shape(d, MOUTH_IN, mode="flat")
    if kind == "HAPPY":
        d = f"M{x - 11},{y - 4} Q{x},{y - 1} {x + 12},{y - 5} Q{x + 8},{y + 9} {x},{y + 9} Q{x - 8},{y + 8} {x - 11},{y - 4} Z"
        return a.shape(d, MOUTH_IN, mode="flat") + a.fill(ellipse_d(x + 1, y + 5, 5, 2.6), TONGUE)
    if kind == "BIG_SMILE":
        d = f"M{x - 14},{y - 6} Q{x},{y - 2} {x + 15},{y - 7} Q{x + 12},{y + 13} {x},{y + 13} Q{x - 12},{y + 12} {x - 14},{y - 6} Z"
        return (a.shape(d, MOUTH_IN, mode="flat") + _teeth_row(a, x - 11, x + 12, y - 4.5, 4, 6)
                + a.fill(ellipse_d(x + 1, y + 9, 6, 3), TONGUE))
    if kind == "TONGUE_POKE":
        t = f"M{x + 2},{y} Q{x + 4},{y + 10} {x + 9},{y + 9} Q{x + 12},{y + 6} {x + 9},{y - 1} Z"
        return a.shape(t, TONGUE, rim=1.5) + a.line(f"M{x - 9},{y - 2} Q{x},{y + 3} {x + 10},{y - 2}", P.OUTLINE, L)
    if kind == "FROWN":
        return a.line(f"M{x - 9},{y + 3} Q{x},{y - 5} {x + 10},{y + 2}", P.OUTLINE, L)
    if kind == "OPEN":
        return a.shape(ellipse_d(x + 1, y + 2, 6, 7), MOUTH_IN, mode="flat") + a.fill(ellipse_d(x + 1, y + 6, 4, 2.2), TONGUE)
    if kind == "SMIRK":
        return a.line(f"M{x - 8},{y + 1} Q{x + 2},{y + 2} {x + 11},{y - 6}", P.OUTLINE, L)
    if kind == "CLENCH_TEETH":
        d = f"M{x - 12},{y - 4} L{x + 12},{y - 4} L{x + 11},{y + 6} L{x - 11},{y + 6} Z"
        return (a.shape(d, TEETH, mode="flat") + a.line(f"M{x - 11},{y + 1} L{x + 11},{y + 1}", P.OUTLINE, a.sw * 0.8)
                + "".join(a.line(f"M{x - 12 + 4 * i},{y - 4} L{x - 12 + 4 * i},{y + 6}", "#b9b09a", a.sw * 0.5)
                          for i in range(1, 6)))
    if kind == "BLOW_KISS":
        heart = (f"M{x + 24},{y - 10} C{x + 20},{y - 16} {x + 13},{y - 12} {x + 17},{y - 6} L{x + 24},{y} "
                 f"L{x + 31},{y - 6} C{x + 35},{y - 12} {x + 28},{y - 16} {x + 24},{y - 10} Z")
        return (a.shape(ellipse_d(x + 4, y, 4.5, 5), "#d75f6a", rim=1.5)
                + a.line(f"M{x + 1},{y} L{x + 7},{y}", P.OUTLINE, a.sw * 0.8) + a.shape(heart, P.CRIMSON, rim=1.5))
    if kind == "YELL":
        d = f"M{x - 12},{y - 6} Q{x},{y - 9} {x + 13},{y - 6} Q{x + 12},{y + 16} {x},{y + 16} Q{x - 12},{y + 15} {x - 12},{y - 6} Z"
        return (a.shape(d, MOUTH_IN, mode="flat") + _teeth_row(a, x - 9, x + 10, y - 6, 3.2, 5)
                + a.fill(ellipse_d(x + 1, y + 11, 7, 3.6), TONGUE))
    if kind == "GRIMACE":
        d = f"M{x - 15},{y - 3} Q{x},{y - 6} {x + 15},{y - 3} L{x + 13},{y + 5} Q{x},{y + 3} {x - 13},{y + 5} Z"
        return (a.shape(d, TEETH, mode="flat") + a.line(f"M{x - 14},{y + 1} Q{x},{y - 1} {x + 14},{y + 1}", P.OUTLINE,
                                                        a.sw * 0.8))
    if kind == "RASPBERRY_A":
        t = f"M{x - 4},{y} Q{x - 4},{y + 13} {x + 4},{y + 13} Q{x + 11},{y + 12} {x + 9},{y} Z"
        spit = "".join(a.dot(x + 16 + 4 * i, y + 2 - 3 * i, 1.4, "#9fd7f2") for i in range(3))
        return (a.shape(t, TONGUE, rim=1.5) + a.line(f"M{x - 10},{y} Q{x + 2},{y - 3} {x + 13},{y}", P.OUTLINE, L)
                + spit)
    # RASPBERRY_B: cheeks puffed, tongue out to the side.
    t = f"M{x + 4},{y - 1} Q{x + 18},{y + 1} {x + 19},{y + 7} Q{x + 16},{y + 11} {x + 6},{y + 5} Z"
    return (a.shape(ellipse_d(x - 8, y - 4, 7, 6), GREY, shade=GREY_SHADE, rim=2)
            + a.shape(t, TONGUE, rim=1.5)
            + a.line(f"M{x - 6},{y + 1} Q{x},{y + 4} {x + 7},{y}", P.OUTLINE, L))

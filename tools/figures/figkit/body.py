"""The knight's body: where each joint sits (the skeleton's setup pose) and the thirteen bare-skin
parts drawn around their joints. The figure faces right; the left limbs are the near side (drawn
in front, a step lighter), the right limbs the far side."""

from .common import GREY, GREY_FAR, GREY_FAR_SHADE, GREY_LINE, GREY_SHADE, P, capsule_d, circle_d, ellipse_d

# Joints (parent's space, y down). The figure stands with its feet on y = 0.
HIP = (0, -96)
WAIST = (0, -6)                       # groin -> torso
NECK = (6, -58)                       # torso -> head
SHOULDER = {"L": (6, -50), "R": (-8, -52)}
ELBOW = 30                            # along the upper arm
WRIST = 28                            # along the lower arm: the hand holds the weapon or shield here
HIP_JOINT = {"L": (7, 6), "R": (-7, 6)}
KNEE = 38
ANKLE = 38
CAPE = (-12, -54)

# The head: a big round skull over the neck joint (about a third of the figure's height).
HEAD_C = (10, -40)
HEAD_R = 34
EYE = {"near": (17, -42), "far": (33, -41)}
MOUTH = (28, -17)
NOSE = (41, -30)
EAR = (-2, -36)

BRAIES = "#efe6cf"


def _skin(side):
    return (GREY, GREY_SHADE) if side != "R" else (GREY_FAR, GREY_FAR_SHADE)


def head(a):
    neck = capsule_d(2, 0, 6, -16, 10, 11)
    skull = ("M-22,-44 C-24,-66 -6,-76 12,-75 C32,-74 46,-62 46,-40 C46,-26 42,-12 34,-6 "
             "C26,0 14,2 4,-2 C-8,-6 -20,-20 -22,-44 Z")
    return "".join([
        a.shape(neck, GREY, shade=GREY_SHADE, rim=3),
        a.shape(skull, GREY, shade=GREY_SHADE, rim=5),
        a.line("M2,-8 C8,-4 16,-3 22,-5", GREY_LINE, a.sw * 0.6, opacity=0.6),
    ])


def torso(a):
    chest = ("M-18,4 C-24,-14 -27,-38 -22,-56 C-12,-64 8,-64 18,-58 C28,-48 30,-24 22,-6 C20,0 18,4 16,4 Z")
    return "".join([
        a.shape(chest, GREY, shade=GREY_SHADE, rim=6),
        a.line("M4,-40 C10,-36 16,-38 20,-42", GREY_LINE, a.sw * 0.7),
        a.line("M12,-18 C13,-16 13,-14 12,-12", GREY_LINE, a.sw * 0.7),
    ])


def groin(a):
    # The braies keep their own linen colour (the groin is not tinted).
    braies = "M-21,-8 L21,-8 L23,10 Q16,20 7,17 L1,9 L-5,17 Q-15,20 -23,10 Z"
    return "".join([
        a.shape(braies, BRAIES, rim=3.5),
        a.line("M-19,-3 L19,-3", P.shade(BRAIES, 0.4), a.sw * 0.8),
        a.line("M4,-3 C6,2 8,4 10,8", P.shade(BRAIES, 0.35), a.sw * 0.6),
    ])


def upperarm(a, side):
    fill, shade = _skin(side)
    return a.shape(capsule_d(0, 0, 0, ELBOW - 2, 8.5, 7.5), fill, shade=shade, rim=3)


def lowerarm(a, side):
    fill, shade = _skin(side)
    fist = "M-8,22 C-10,28 -8,36 0,37 C8,38 11,30 9,24 C7,19 -5,18 -8,22 Z"
    return "".join([
        a.shape(capsule_d(0, 0, 0, WRIST - 6, 7.5, 6.5), fill, shade=shade, rim=3),
        a.shape(fist, fill, shade=shade, rim=3),
        a.line("M-3,24 C0,22 4,22 6,24", GREY_LINE, a.sw * 0.6),
    ])


def upperleg(a, side):
    fill, shade = _skin(side)
    return a.shape(capsule_d(0, 0, 0, KNEE - 2, 11, 9), fill, shade=shade, rim=3.5)


def lowerleg(a, side):
    fill, shade = _skin(side)
    calf = "M-8,0 C-12,10 -10,24 -6,36 L6,36 C8,24 9,10 8,0 Z"
    return a.shape(calf, fill, shade=shade, rim=3)


def foot(a, side):
    fill, shade = _skin(side)
    d = "M-8,-4 L6,-4 Q20,0 25,7 Q27,12 21,12 L-9,12 Q-12,4 -8,-4 Z"
    return "".join([
        a.shape(d, fill, shade=shade, rim=3),
        a.line("M16,6 L16,11 M20,7 L20,11", GREY_LINE, a.sw * 0.5),
    ])


BARESKIN = {
    "head": head, "torso": torso, "groin": groin,
    "Lupperarm": lambda a: upperarm(a, "L"), "Rupperarm": lambda a: upperarm(a, "R"),
    "Llowerarm": lambda a: lowerarm(a, "L"), "Rlowerarm": lambda a: lowerarm(a, "R"),
    "Lupperleg": lambda a: upperleg(a, "L"), "Rupperleg": lambda a: upperleg(a, "R"),
    "Llowerleg": lambda a: lowerleg(a, "L"), "Rlowerleg": lambda a: lowerleg(a, "R"),
    "Lfoot": lambda a: foot(a, "L"), "Rfoot": lambda a: foot(a, "R"),
}

__all__ = ["BARESKIN", "circle_d", "ellipse_d"]

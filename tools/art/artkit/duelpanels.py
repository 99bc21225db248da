"""The duel's panels: the battle HUD strip along the bottom of the arena, its three kinds of bar,
the effect icons above it, and the end-of-battle panel's five clips.

Registration points (the code places these pictures by them):
- OverlayArenaPanelMC, OverlayIconsPanelMC: the strip's top-left corner (the strip is 800 x 102
  and stands at y 498; the icons stand 46 units above it).
- HealthBarMC, StaminaBarMC, ArmourBarMC: the bar's top-left corner; 10 frames, 1 the fullest,
  10 empty. A bar is 50 x 50; its text box is laid under it by code.
- StarsBar, StarBig, EndBattleMC: the centre.
- ColorBarMovie, ColorBarBG: the middle of the foot: the experience bar grows upwards from there
  (ColorBarMovie is 410 high at a full level, code sets its height).

Families are tables: BAR_KINDS (bar colours and signs), EFFECT_ICONS (one motif per effect id)."""

from . import gear, things
from . import palette as P
from .svg import Art, el, frame, group, num, poly, rect_d, svg_document, text_field
from .widgets import BODY_FACE, HEADING_FACE, IRON, panel, rivets

STRIP_W, STRIP_H = 800, 102
BAR_W, BAR_H = 50, 50
BAR_FRAMES = 10
CAPTION_FACE = "ZuvadivAvaza24"

# Each bar kind: its fill colour and the sign drawn on its cap.
BAR_KINDS = {
    "HealthBarMC": dict(colour="#d0342c", sign="heart"),
    "StaminaBarMC": dict(colour=P.STAMINA, sign="potion"),
    "ArmourBarMC": dict(colour=gear.STEEL, sign="shield"),
}

# The effect ids (the game's Effects values) and the motif of each icon.
EFFECT_ICONS = [
    ("strength", "arm", P.CRIMSON), ("agility", "feather", P.GRASS), ("wits", "book", P.BLUE),
    ("vitality", "heart", P.CRIMSON), ("critChance", "target", P.GOLD), ("fireworkAvoidance", "shield", P.BLUE),
    ("currentHealth", "heart", "#e0463c"), ("maxHealth", "heartplus", "#e0463c"),
    ("currentStamina", "potion", P.STAMINA), ("maxStamina", "potionplus", P.STAMINA), ("luck", "clover", P.GRASS), ("lucky", "clover", P.GOLD),
    ("enraged", "flame", P.CRIMSON), ("terrified", "skull", P.WHITE), ("asleep", "zed", P.BLUE),
    ("giant", "up", P.GRASS), ("shrink", "down", P.CRIMSON), ("cannot_move", "chain", P.STONE),
    ("cannot_jump", "boot", P.STONE), ("charge_up", "burst", P.GOLD),
]
STAT_ICONS = [("strength", "arm", P.CRIMSON), ("agility", "feather", P.GRASS), ("wits", "book", P.BLUE),
              ("vitality", "heart", P.CRIMSON)]
SLOT = 40          # an effect icon's square
SLOT_GAP = 44
HERO_SLOTS_X = 0   # from the icons' own origin, which code lays 10 units in
VILLAIN_SLOTS_X = 780 - 10 - 5 * SLOT_GAP + (SLOT_GAP - SLOT)


# ----------------------------------------------------------------------------- motifs

class FlatArt(Art):
    """Icons drawn anew at every HUD update: one fill and one outline a shape, no clipped shade,
    which keeps the picture cheap to draw (a clipped shade costs the rasteriser most of an icon)."""

    def shape(self, d, fill, shade=None, rim=3.0, mode="rim", split=0.0, stroke=True, sw=None, gloss=None,
              opacity=None):
        return super().shape(d, fill, shade=shade, rim=rim, mode="flat", split=split, stroke=stroke, sw=sw,
                             gloss=gloss, opacity=opacity)


def motif(a, kind, colour):
    """One pictogram on a 40-unit square centred at the origin."""
    if kind == "arm":
        return a.place(things.flexed_arm, s=0.5)
    if kind == "feather":
        return a.place(things.feather, s=0.5, rot=30, colour=colour)
    if kind == "book":
        return a.place(things.book, s=0.5, cover=colour)
    if kind == "heart":
        return a.place(things.heart, s=0.55, colour=colour)
    if kind == "heartplus":
        return a.place(things.heart, s=0.5, colour=colour) + a.place(things.plus, x=9, y=-9, s=0.32)
    if kind == "target":
        return a.place(things.target, s=0.5)
    if kind == "shield":
        return a.place(gear.shield, s=0.45, field=colour)
    if kind == "potion":
        return things.stamina_potion(a, 1.0, s=0.62)
    if kind == "potionplus":
        return things.stamina_potion(a, 1.0, s=0.56) + a.place(things.plus, x=10, y=-9, s=0.32)
    if kind == "clover":
        return a.place(things.clover, s=0.55, colour=colour)
    if kind == "flame":
        return a.place(things.flame, s=0.55)
    if kind == "skull":
        return (a.shape("M-11,2 C-13,-14 13,-14 11,2 L7,6 L7,11 L-7,11 L-7,6 Z", P.tint(P.PARCHMENT, 0.5), rim=2)
                + a.dot(-5, -2, 3.4, P.OUTLINE) + a.dot(5, -2, 3.4, P.OUTLINE)
                + a.line("M-3,8 L-3,11 M0,8 L0,11 M3,8 L3,11", P.OUTLINE, 1.4))
    if kind == "zed":
        return things.zed(a, -4, 4, 7, colour) + things.zed(a, 7, -6, 4.5, colour)
    if kind == "up":
        return a.place(things.arrow, s=0.42, rot=-90, colour=colour)
    if kind == "down":
        return a.place(things.arrow, s=0.42, rot=90, colour=colour)
    if kind == "chain":
        return "".join(a.line(f"M{x - 5},{y} a5,4 0 1,0 10,0 a5,4 0 1,0 -10,0", P.STONE_SHADE, 3.4)
                       for x, y in ((-8, -6), (0, 0), (8, 6)))
    if kind == "boot":
        return a.place(gear.boot, s=0.5) + a.line("M-14,-14 L14,14", "#d8322a", 4)
    if kind == "burst":
        return a.place(things.burst, s=0.6, colour=colour)
    raise ValueError(kind)


def level_flag(a, which):
    """A pennant on a little pole: 1 lower (a crimson pennant pointing down), 2 equal (grey,
    level), 3 higher (green, pointing up)."""
    colour = {1: P.CRIMSON, 2: P.STONE, 3: P.GRASS}[which]
    pole = a.shape(rect_d(-2, -16, 4, 32, 1.5), P.WOOD, mode="flat", sw=1.5)
    cloth = a.shape(poly([(2, -15), (20, -9), (2, -3)]), colour, rim=2, sw=1.6)
    sign = {1: "M8,-12 L12,-6 L16,-12", 2: "M7,-9 L16,-9", 3: "M8,-6 L12,-12 L16,-6"}[which]
    return pole + cloth + a.line(sign, P.WHITE, 2)


def _stat_icon_frames(a):
    return "".join(frame(i + 1, motif(a, kind, colour), name) for i, (name, kind, colour) in enumerate(STAT_ICONS))


# ----------------------------------------------------------------------------- the HUD

# Each side's value band (from, to, notches): code centres the values at x 159, 241, 325 and
# 491, 571, 647; a notch stands half way between two.
VALUE_BANDS = [(114, 364, (200, 283)), (452, 692, (531, 609))]


def overlay_arena_panel():
    a = Art("oap", stroke=P.PROP_STROKE)
    out = [panel(a, 0, 0, STRIP_W, STRIP_H, rim=P.WOOD, face=P.mix(P.PARCHMENT, P.WOOD, 0.15), border=6, r=10,
                 shadow=False), rivets(a, 0, 0, STRIP_W, STRIP_H, 5, P.GOLD)]
    # the bars' iron wells, behind where code lays the bars (bars at y 0, 50 high; texts at y 54)
    for x in (134, 210, 300, 466, 540, 622):
        out.append(a.shape(rect_d(x - 4, 2, BAR_W + 8, 50, 6), IRON, rim=2, sw=2))
    # one parchment band a side under the three values, notched between them, so a long value
    # ("1000/1000", "No armour") never meets its neighbour's plate
    for x0, x1, notches in VALUE_BANDS:
        out.append(a.shape(rect_d(x0, 56, x1 - x0, 20, 8), P.PARCHMENT, rim=-1.5, sw=1.5))
        out.append(a.line(" ".join(f"M{num(n)},59 L{num(n)},73" for n in notches), P.PARCHMENT_SHADE, 2))
    for side, x0, flag_x, icon_x, align in (("hero", 10, 372, 34, "left"), ("villain", 676, 444, 766, "right")):
        out.append(text_field(f"{side}CharacterNameText", (x0, 8, 114, 44), HEADING_FACE, "Sir Zuvuze", size=15,
                              align=align, valign="middle", fill=P.OUTLINE))
        out.append(a.shape(rect_d(x0, 58, 114, 34, 8), P.PARCHMENT, rim=-2, sw=1.6))
        out.append(el("g", "\n" + _stat_icon_frames(a), id=f"{side}TalentIcon",
                      transform=f"translate({num(icon_x)} 75)"))
        lvl_x = x0 + 26 if side == "hero" else x0
        out.append(text_field(f"{side}CharacterLevelText", (lvl_x, 60, 88, 30), BODY_FACE, "1", size=18,
                              align="center", valign="middle", wrap="false"))
        flags = "".join(frame(k, level_flag(a, k), lab) for k, lab in ((1, "lower"), (2, "equal"), (3, "higher")))
        out.append(el("g", "\n" + flags, id=f"{side}LevelFlag", transform=f"translate({num(flag_x)} 62)"))
    # the middle: crossed swords between the two health bars, over "LEVEL"
    out.append(a.place(gear.sword, x=394, y=28, s=0.55, rot=35) + a.place(gear.sword, x=422, y=28, s=0.55, rot=-35))
    out.append(text_field("vsText", (368, 48, 80, 24), BODY_FACE, "LEVEL", size=14, align="center",
                          valign="middle", wrap="false"))
    return svg_document((-4, -4, STRIP_W + 8, STRIP_H + 12), "".join(out),
                        "battle HUD strip, 800 x 102, registration point its top-left corner; "
                        "bars laid by code at y 0, their texts at y 54")


def bar(name):
    kind = BAR_KINDS[name]
    colour = kind["colour"]
    frames = []
    for k in range(1, BAR_FRAMES + 1):
        a = Art(f"b{k}", stroke=P.PROP_STROKE)
        fill = (BAR_FRAMES - k) / (BAR_FRAMES - 1)  # 1 the fullest, 10 empty
        label = "full" if k == 1 else ("empty" if k == BAR_FRAMES else None)
        if kind["sign"] == "potion":
            # stamina is the blue potion itself, drained frame by frame
            frames.append(frame(k, things.stamina_potion(a, fill, x=BAR_W / 2, y=BAR_H / 2 + 1, s=1.02, flat=False), label))
            continue
        inner_h = 42
        h = inner_h * fill
        body = [el("path", d=rect_d(4, 4, BAR_W - 8, inner_h, 5), fill=P.shade(P.NIGHT, 0.2))]
        if h > 0:
            top = 4 + inner_h - h
            body.append(el("path", d=rect_d(4, top, BAR_W - 8, h, 4 if h > 8 else 1), fill=colour))
            body.append(el("path", d=rect_d(8, top + 1, 8, max(0, h - 2), 3), fill=P.tint(colour, 0.45),
                           opacity="0.8"))
            body.append(el("path", d=rect_d(BAR_W - 14, top, 10, h, 2), fill=P.shade(colour, 0.25)))
        # the glass and its ticks
        body.append(a.line(" ".join(f"M6,{num(4 + inner_h * q)} L12,{num(4 + inner_h * q)}" for q in (0.25, 0.5, 0.75)),
                           P.WHITE, 1.4, opacity=0.55))
        body.append(a.line(rect_d(3, 3, BAR_W - 6, inner_h + 2, 6), P.OUTLINE, 2.5))
        if kind["sign"] == "heart":
            sign = a.place(things.heart, x=BAR_W / 2, y=25, s=0.38, colour=P.tint(colour, 0.6))
        else:
            sign = a.place(gear.shield, x=BAR_W / 2, y=25, s=0.34, field=P.tint(colour, 0.5))
        body.append(group(sign, opacity="0.85"))
        frames.append(frame(k, "".join(body), label))
    return svg_document((-2, -2, BAR_W + 4, BAR_H + 4), "\n" + "".join(frames),
                        f"{name}: 10 frames, 1 the fullest, 10 empty; registration point the top-left corner")


def overlay_icons_panel():
    """Ten effect slots: HeffectsIcon0-4 over the player's half, VeffectsIcon0-4 over the opponent's.
    Each has a frame per effect id (labelled with it), iconBG (1 timed: gold; 2 instant: blue)
    and effectAmt."""
    a = FlatArt("oip", stroke=P.PROP_STROKE)
    out = []
    for prefix, x0 in (("HeffectsIcon", HERO_SLOTS_X), ("VeffectsIcon", VILLAIN_SLOTS_X)):
        for i in range(5):
            cx = x0 + i * SLOT_GAP + SLOT / 2
            bgs = (frame(1, a.shape(rect_d(-SLOT / 2, -SLOT / 2, SLOT, SLOT, 9), P.GOLD, sw=2), "timed")
                   + frame(2, a.shape(rect_d(-SLOT / 2, -SLOT / 2, SLOT, SLOT, 9), P.HONOUR_GOOD, sw=2),
                           "instant"))
            faces = "".join(frame(k + 1, motif(a, kind, colour), eid)
                            for k, (eid, kind, colour) in enumerate(EFFECT_ICONS))
            body = (el("g", "\n" + bgs, id="iconBG") + "\n" + faces
                    + el("path", d=rect_d(2, 9, SLOT / 2 + 2, 14, 5), fill=P.PARCHMENT, stroke=P.OUTLINE,
                         stroke_width="1.5")
                    + text_field("effectAmt", (2, 9, SLOT / 2 + 2, 14), CAPTION_FACE, "+3", size=12,
                                 align="center", valign="middle", wrap="false", fill=P.OUTLINE))
            out.append(el("g", body, id=f"{prefix}{i}", transform=f"translate({num(cx)} {num(SLOT / 2)})"))
    return svg_document((-4, -4, 790, SLOT + 16), "".join(out),
                        "effect icons above the HUD: slots 40 x 40, a frame per effect id, iconBG 1 timed / 2 instant")


# ----------------------------------------------------------------------------- the end panel

def stars_bar():
    a = Art("sb", stroke=P.PROP_STROKE)
    w, h = 720, 60
    ribbon = poly([(-w / 2 - 30, -h / 2 + 8), (-w / 2, -h / 2), (w / 2, -h / 2), (w / 2 + 30, -h / 2 + 8),
                   (w / 2 + 12, 0), (w / 2 + 30, h / 2 - 8), (w / 2, h / 2), (-w / 2, h / 2), (-w / 2 - 30, h / 2 - 8),
                   (-w / 2 - 12, 0)])
    out = [a.shadow(ribbon), a.shape(ribbon, P.CRIMSON, rim=5),
           a.line(f"M{-w / 2 + 6},{-h / 2 + 7} H{w / 2 - 6} M{-w / 2 + 6},{h / 2 - 7} H{w / 2 - 6}", P.GOLD, 2.5),
           text_field("victoryText", (-w / 2 + 10, -h / 2 + 8, w - 20, h - 16), HEADING_FACE,
                      "A decisive victory!", size=20, align="center", valign="middle", fill=P.GOLD_LIGHT,
                      outline=P.OUTLINE, outline_width=4)]
    return svg_document((-w / 2 - 40, -h / 2 - 6, w + 80, h + 16), "".join(out),
                        "stars bar: a crimson ribbon with victoryText; registration point the centre")


def star_big():
    a = Art("st", stroke=P.PROP_STROKE)
    out = [a.shadow("M0,-56 L16,-18 L56,-16 L24,10 L36,50 L0,28 L-36,50 L-24,10 L-56,-16 L-16,-18 Z"),
           a.place(lambda a: things.star(a, r=56, inner=0.45, rim=7)),
           things.sparkle(a, -30, -34, 8), things.sparkle(a, 34, -22, 5)]
    return svg_document((-64, -64, 128, 128), "".join(out), "one big star, radius 56; registration point the centre")


def end_battle():
    a = Art("eb", stroke=P.PROP_STROKE)
    w, h = 560, 230
    x, y = -w / 2, -h / 2
    out = [panel(a, x, y, w, h, border=9), rivets(a, x, y, w, h, 6, P.GOLD)]
    out.append(a.shape(rect_d(x + 24, y + 14, w - 48, 40, 10), P.CRIMSON, rim=3))
    out.append(text_field("headingText", (x + 30, y + 16, w - 60, 36), HEADING_FACE, "VICTORY!", size=22,
                          align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                          outline_width=4))
    out.append(text_field("subheadingText", (x + 30, y + 60, w - 60, 52), BODY_FACE,
                          "Sir Zuvuze was soundly thrashed.", size=17, align="center", valign="middle"))
    out.append(a.line(f"M{x + 40},{y + 118} H{x + w - 40}", P.PARCHMENT_SHADE, 2.5))
    out.append(a.place(lambda a: things.star(a, r=14, rim=3), x=x + 44, y=y + 142))
    out.append(text_field("xpWonText", (x + 64, y + 124, w - 130, 40), BODY_FACE, "You earned 40 xp.", size=16,
                          align="left", valign="middle"))
    out.append(things.coin(a, x=x + 44, y=y + 190, r=13))
    out.append(text_field("goldWonText", (x + 64, y + 168, w - 90, 48), BODY_FACE, "20 gold won.", size=16,
                          align="left", valign="middle"))
    doubler = (a.shape(rect_d(-26, -18, 52, 36, 8), P.HONOUR_EVIL, rim=3)
               + text_field("xpDoublerLabel", (-24, -16, 48, 32), CAPTION_FACE, "XP x2", size=14, align="center",
                            valign="middle", wrap="false", fill=P.GOLD_LIGHT))
    out.append(el("g", doubler, id="xpDoubler", transform=f"translate({num(x + w - 44)} {num(y + 144)})"))
    return svg_document((x - 6, y - 6, w + 12, h + 18), "".join(out),
                        "end-of-battle details, 560 x 230; registration point the centre")


XP_BAR_H = 410
XP_BAR_W = 26


def color_bar_movie():
    stops = "".join(el("stop", offset=o, stop_color=c) for o, c in (("0", P.GOLD_LIGHT), ("0.5", P.GOLD),
                                                                      ("1", "#d0342c")))
    grad = el("defs", el("linearGradient", stops, id="xpGrad", x1="0", y1="-410", x2="0", y2="0",
                         gradientUnits="userSpaceOnUse"))
    body = grad + el("rect", x=num(-XP_BAR_W / 2), y=num(-XP_BAR_H), width=num(XP_BAR_W), height=num(XP_BAR_H),
                     fill="url(#xpGrad)")
    return svg_document((-XP_BAR_W / 2, -XP_BAR_H, XP_BAR_W, XP_BAR_H), body,
                        "experience bar gradient, 26 x 410, registration point the middle of its foot")


def color_bar_bg():
    a = Art("cb", stroke=P.PROP_STROKE)
    w = XP_BAR_W + 10
    out = [a.line(rect_d(-w / 2, -XP_BAR_H - 4, w, XP_BAR_H + 8, 8), P.OUTLINE, 4),
           a.line(rect_d(-w / 2 + 2, -XP_BAR_H - 2, w - 4, XP_BAR_H + 4, 7), P.GOLD, 2),
           a.line(" ".join(f"M{-w / 2 + 2},{-XP_BAR_H * q} h8" for q in (0.25, 0.5, 0.75)), P.GOLD_LIGHT, 2),
           a.shape(rect_d(-24, 6, 48, 26, 8), P.CRIMSON, rim=2.5),
           text_field("txt", (-24, 6, 48, 26), CAPTION_FACE, "XP", size=16, align="center", valign="middle",
                      wrap="false", fill=P.GOLD_LIGHT)]
    return svg_document((-w / 2 - 6, -XP_BAR_H - 8, w + 12 + 20, XP_BAR_H + 44), "".join(out),
                        "experience bar's frame, registration point the middle of its foot; txt under it")

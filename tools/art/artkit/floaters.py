"""The floating texts: the damage splat, the small rising texts and the two giant caption lines.
Light text with a dark outline, over whatever the action shows; the texts are filled by code.

Registration points: DamageSplatMC and MiniTextMC, the middle of their text (they are placed
where the blow landed or the message belongs, and scaled about that point); GoldGiantTextMC and
SilverGiantTextMC, the stage's left edge at the middle of the line (a line at x = 0 is centred on
the 800-unit stage).

Styles are tables: a splat's frame is a style (DAMAGE_FRAMES), a mini text's frame is a style
(MINI_STYLES); frames nobody asks for get a plain style, so every frame draws something."""

import math

from . import gear, palette as P, things
from .svg import Art, el, frame, num, poly, svg_document, text_field

NUMBER_FACE = "Albertus-Bold50"
WORD_FACE = "ZuvadivAvaza24"
TITLE_FACE = "ZuvadivAvaza34"
FIRE = "#e8782a"
ICE_BLUE = P.tint(P.HONOUR_GOOD, 0.3)
STINK = P.mix(P.GRASS, P.GOLD, 0.35)

# ----------------------------------------------------------------------------- damage splat

SPLAT_RX, SPLAT_RY = 74, 52
# The looks a splat can have: the shape behind the number, its colours and the number's colour.
SPLAT_STYLES = {
    "word": dict(kind="puff", colour=P.tint(P.STONE, 0.55), inner=None, text=P.WHITE, size=0.8),
    "armour": dict(kind="burst", colour=P.STONE, inner=P.tint(P.STONE, 0.45), text=P.WHITE, size=0.85),
    "hit": dict(kind="burst", colour=P.CRIMSON, inner=P.tint(P.CRIMSON, 0.3), text=P.WHITE, size=0.92),
    "severe": dict(kind="burst", colour=P.CRIMSON, inner="#e8782a", text=P.GOLD_LIGHT, size=1.0, spikes=16),
    "calamitous": dict(kind="burst", colour=P.shade(P.CRIMSON, 0.25), inner=P.GOLD, text=P.GOLD_LIGHT, size=1.1,
                       spikes=18, ring=P.GOLD),
    "plain": dict(kind="burst", colour=P.GOLD, inner=P.GOLD_LIGHT, text=P.WHITE, size=0.85),
    "taunt": dict(kind="puff", colour=P.HONOUR_EVIL, inner=P.tint(P.HONOUR_EVIL, 0.3), text=P.GOLD_LIGHT, size=0.9),
    "fart": dict(kind="puff", colour=STINK, inner=P.tint(STINK, 0.35), text=P.WHITE, size=0.9, fumes=True),
}
for _n, _s in ((2, 0.85), (3, 0.92), (4, 1.0), (5, 1.1)):
    SPLAT_STYLES[f"fire{_n}"] = dict(kind="burst", colour=P.CRIMSON, inner=FIRE, text=P.GOLD_LIGHT, size=_s,
                                     flames=True)
    SPLAT_STYLES[f"ice{_n}"] = dict(kind="shards", colour=P.HONOUR_GOOD, inner=ICE_BLUE, text=P.WHITE, size=_s)
# Frame -> (style, label). The duel's frames: 1 a miss or plain word, 2 armour took it, 3 a hit,
# 4 severe, 5 calamitous, 9 a taunt, 11 a fart; a fire-enchanted weapon adds 10 to 2..5, an icy one
# 20. The joust uses 1 to 3.
DAMAGE_FRAMES = {1: ("word", "word"), 2: ("armour", "armour"), 3: ("hit", "hit"), 4: ("severe", "severe"),
                 5: ("calamitous", "calamitous"), 9: ("taunt", "taunt"), 11: ("fart", "fart")}
for _n, _name in ((2, "Armour"), (3, "Hit"), (4, "Severe"), (5, "Calamitous")):
    DAMAGE_FRAMES[_n + 10] = (f"fire{_n}", f"fire{_name}")
    DAMAGE_FRAMES[_n + 20] = (f"ice{_n}", f"ice{_name}")
DAMAGE_FRAME_COUNT = 25
MINI_SWORDS = 10             # miniStars frame n shows n swords (code shows it from 2 up)


def _ring_points(rx, ry, n, deep, wobble=(1.0, 0.88, 0.96, 0.82, 1.0, 0.9), turn=-90):
    """A spiky ring: n outer points with uneven reach (so it looks drawn), inner points at `deep`."""
    pts = []
    for i in range(2 * n):
        k = wobble[(i // 2) % len(wobble)] if i % 2 == 0 else deep
        t = math.radians(turn + i * 180 / n)
        pts.append((rx * k * math.cos(t), ry * k * math.sin(t)))
    return pts


def _puff_d(rx, ry, bumps=9):
    """A cloud: a scalloped oval of `bumps` round lobes."""
    pts = []
    for i in range(bumps):
        t = math.radians(-90 + i * 360 / bumps)
        pts.append((rx * 0.82 * math.cos(t), ry * 0.82 * math.sin(t)))
    d = [f"M{num(pts[0][0])},{num(pts[0][1])}"]
    for i in range(bumps):
        x1, y1 = pts[(i + 1) % bumps]
        r = math.hypot(x1 - pts[i][0], y1 - pts[i][1]) * 0.62
        d.append(f"A{num(r)},{num(r)} 0 0 1 {num(x1)},{num(y1)}")
    return " ".join(d) + " Z"


def _splat_art(a, style):
    s = style["size"]
    rx, ry = SPLAT_RX * s, SPLAT_RY * s
    kind = style["kind"]
    out = []
    if kind == "puff":
        out.append(a.shape(_puff_d(rx, ry), style["colour"], rim=5))
        if style["inner"]:
            out.append(a.fill(_puff_d(rx * 0.62, ry * 0.55, 7), style["inner"], opacity=0.8))
        if style.get("fumes"):
            for x, y, flip in ((-rx * 0.95, -ry * 0.9, False), (rx * 0.95, -ry * 0.85, True), (0, -ry * 1.15, False)):
                curl = "M0,0 C-6,-6 6,-10 0,-16 C-6,-22 4,-26 0,-30"
                out.append(a.place(lambda a: a.line(curl, P.shade(STINK, 0.2), 3.5), x=x, y=y, flip=flip, s=0.8))
    elif kind == "burst":
        n = style.get("spikes", 14)
        out.append(a.shape(poly(_ring_points(rx, ry, n, 0.7)), style["colour"], rim=5))
        out.append(a.shape(poly(_ring_points(rx * 0.68, ry * 0.66, n, 0.74, turn=-90 + 180 / n)), style["inner"],
                           mode="flat", stroke=False))
        if style.get("ring"):
            out.append(a.line(poly(_ring_points(rx * 1.08, ry * 1.1, n, 0.86)), style["ring"], 2.5, opacity=0.9))
        if style.get("flames"):
            for x, y, rot, k in ((-rx * 0.7, -ry * 0.62, -28, 0.55), (rx * 0.05, -ry * 0.95, 4, 0.7),
                                 (rx * 0.72, -ry * 0.55, 30, 0.5)):
                out.append(a.place(things.flame, x=x, y=y, rot=rot, s=k * s))
    elif kind == "shards":
        out.append(a.shape(poly(_ring_points(rx, ry, 10, 0.58, wobble=(1.08, 0.84, 1.0, 0.9, 1.12))),
                           style["colour"], rim=5))
        out.append(a.shape(poly(_ring_points(rx * 0.64, ry * 0.6, 10, 0.7)), style["inner"], mode="flat",
                           stroke=False))
        for x, y, r in ((-rx * 0.62, -ry * 0.5, 6), (rx * 0.58, ry * 0.42, 5), (rx * 0.5, -ry * 0.62, 4)):
            out.append(things.sparkle(a, x, y, r * s, P.WHITE))
    else:
        raise ValueError(kind)
    return "".join(out)


def _mini_swords():
    a = Art("ms", stroke=P.ICON_STROKE)
    gap = 17

    def row(n):
        x0 = -gap * (n - 1) / 2
        return "".join(a.place(gear.sword, x=x0 + gap * i, y=0, s=0.5, rot=20) for i in range(n))

    frames = "".join(frame(n, row(n)) for n in range(1, MINI_SWORDS + 1))
    return el("g", "\n" + frames, id="miniStars", transform="translate(0 -58)")


def damage_splat():
    a = Art("ds", stroke=P.PROP_STROKE)
    swords = _mini_swords()
    body = ""
    for n in range(1, DAMAGE_FRAME_COUNT + 1):
        name, label = DAMAGE_FRAMES.get(n, ("plain", None))
        style = SPLAT_STYLES[name]
        texts = (text_field("damageText", (-160, -32, 320, 56), NUMBER_FACE, "250", size=46, align="center",
                            valign="middle", wrap="false", fill=style["text"], outline=P.OUTLINE, outline_width=7)
                 + text_field("extraStringText", (-160, 22, 320, 30), WORD_FACE, "", size=22, align="center",
                              valign="middle", wrap="false", fill=P.WHITE, outline=P.OUTLINE, outline_width=5))
        body += frame(n, _splat_art(a, style) + texts, label)
    # The swords are the same in every style: drawn once, outside the frames, over each of them.
    body += swords
    rx, ry = SPLAT_RX * 1.25, SPLAT_RY * 1.25
    return svg_document((-rx - 10, -ry - 40, 2 * rx + 20, 2 * ry + 50), body,
                        "damage splat: frame = style (table in floaters.py); damageText, extraStringText, "
                        "miniStars (frame n shows n swords)")


# ----------------------------------------------------------------------------- mini texts

# Frame -> (label, face, size, fill). The game's styles: 4 stamina in a duel, 6 archery
# distances, 7 battle messages, 10/11 gold gained/spent, 12/13 stars gained/spent, 14 quick
# messages. The others are plain and unused.
MINI_STYLES = {
    4: ("stamina", NUMBER_FACE, 24, P.tint(P.STAMINA, 0.62)),
    6: ("distance", NUMBER_FACE, 28, P.WHITE),
    7: ("battle", TITLE_FACE, 30, P.tint(P.PARCHMENT, 0.5)),
    10: ("goldGained", NUMBER_FACE, 32, P.GOLD),
    11: ("goldSpent", NUMBER_FACE, 32, P.tint(P.CRIMSON, 0.3)),
    12: ("starsGained", NUMBER_FACE, 32, P.GOLD_LIGHT),
    13: ("starsSpent", NUMBER_FACE, 32, P.tint(P.HONOUR_EVIL, 0.45)),
    14: ("message", WORD_FACE, 26, P.WHITE),
}
MINI_PLAIN = (None, WORD_FACE, 24, P.tint(P.PARCHMENT, 0.6))
MINI_FRAME_COUNT = 14
MINI_BOX = (-320, -22, 640, 44)


def mini_text():
    body = ""
    for n in range(1, MINI_FRAME_COUNT + 1):
        label, face, size, fill = MINI_STYLES.get(n, MINI_PLAIN)
        body += frame(n, text_field("amtText", MINI_BOX, face, "+50", size=size, align="center", valign="middle",
                                    wrap="false", fill=fill, outline=P.OUTLINE, outline_width=max(5, size * 0.2)),
                      label)
    x, y, w, h = MINI_BOX
    return svg_document((x, y, w, h), body, "mini text: frame = style (table in floaters.py); amtText")


# ----------------------------------------------------------------------------- giant caption lines

GIANT_SIZE = 84
GIANT_BOX = (0, -56, 800, 112)
GIANT_LINES = {
    "GoldGiantTextMC": dict(top=P.GOLD_LIGHT, bottom=P.GOLD, sample="Tournament"),
    "SilverGiantTextMC": dict(top=P.WHITE, bottom=P.STONE, sample="Complete!"),
}


def giant_text(name):
    line = GIANT_LINES[name]
    gid = f"{name[0].lower()}gFace"
    grad = el("linearGradient", el("stop", offset="0.2", stop_color=line["top"])
              + el("stop", offset="0.85", stop_color=line["bottom"]), id=gid, x1="0", y1="0", x2="0", y2="1")
    txt = text_field("txt", GIANT_BOX, NUMBER_FACE, line["sample"], size=GIANT_SIZE, align="center",
                     valign="middle", wrap="false", fill=f"url(#{gid})", outline=P.OUTLINE, outline_width=9)
    x, y, w, h = GIANT_BOX
    return svg_document((x, y, w, h), el("defs", grad) + txt,
                        "giant caption line: txt centred on the 800-unit stage, registration point its left edge "
                        "at the line's middle")

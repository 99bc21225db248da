"""The character sheet's pages and the pieces laid over them: the Stats, Armour, Misc, Items (also
the Entourage page) and Settings boards, the trash can, the item card and the morning overlay.

Every page is drawn in 800 x 600 stage units with the stage origin as its registration point, so
the code lays it at (0, 0) and the top row of round buttons (y 60) stands over the sky above the
board. Text fields are filled by code; what they hold here shows only until code sets a text.

- StatSheetImage: medallions under the four large stat numbers (boxes 140 x 100 at x 92 / 237,
  y 250 / 372), the level badge under (725, 486), four bars (barGradient 200 long, frames
  BAR_COLOURS), the facts grid.
- EquipmentSheetImage: a window in the board where the knight stands (x 280..520, y 134..490), the armour
  list on the left, the weapon rack behind the four weapon buttons (550..712, 130..292).
- MiscSheetImage: the career list on the left, the paddock under the horse at (630, 450), and
  unseen marks inv0..inv7 (80 x 80, registration point the top-left corner) where jousting items'
  icons rest: five under the career list, three under the horse's description.
- BattleSheetImage: slot marks inv0..inv27 (frame 1 open, 2 locked), each 80 x 80 with its
  registration point at its top-left corner, where an icon rests; five in the top bar, 23 in the
  backpack.
- SettingsSheetImage: room on the left for the buttons at x 20 (y 132..568), settingsText.
- TrashCanMC (top-left corner, 86 x 59 at the stage's bottom right), InvItemInfoMC (top-left
  corner, 290 x 160), AssignFollowersMC (top-left corner, laid at (0, 25)).
"""

from . import gear, palette as P, things
from .svg import Art, circle_d, el, ellipse_d, frame, num, poly, rect_d, svg_document, text_field
from .widgets import BODY_FACE, HEADING_FACE, IRON, divider, meter, panel, rivets

STAGE = (0, 0, 800, 600)
BOARD = (10, 124, 780, 468)
INK = P.OUTLINE
FADED_INK = P.mix(P.OUTLINE, P.PARCHMENT, 0.35)
SLOT = 80
SLOT_COUNT = 28
TOP_BAR = 5
# Slot places: the top bar, then the backpack in rows of eight.
TOP_BAR_Y = 180
BACKPACK_Y = 298
SLOT_STEP = 80


def slot_places():
    places = [(24 + i * 90, TOP_BAR_Y) for i in range(TOP_BAR)]
    for k in range(SLOT_COUNT - TOP_BAR):
        places.append((24 + (k % 8) * SLOT_STEP, BACKPACK_Y + (k // 8) * SLOT_STEP))
    return places


def misc_slot_places():
    """The Misc page's places for jousting items: a row of five under the career list, and three
    under the horse's description (where the first item a knight is given lies)."""
    return [(34 + i * 84, 476) for i in range(5)] + [(488 + i * 100, 212) for i in range(3)]


# The Stats page: its bars (child, colour frame the code picks, label, row y) and facts.
STAT_BARS = [
    ("healthBar", "healthText", "Health", 212, "heart"),
    ("armourBar", "armourText", "Armour", 254, "shield"),
    ("staminaBar", "staminaText", "Stamina", 296, "potion"),
    ("xpBar", "xpText", "Experience", 338, "star"),
]
STAT_MEDALS = [("Strength", 92, 250, P.CRIMSON), ("Agility", 237, 250, P.GRASS), ("Wits", 92, 372, P.BLUE),
               ("Vitality", 237, 372, P.GOLD)]
STAT_FACTS = [
    ("goldText", 330, 400, 150, "coin", "0 gold"),
    ("starsText", 490, 400, 150, "star", "0"),
    ("luckText", 330, 436, 150, "clover", "0 luck"),
    ("repairQualityText", 490, 436, 150, "hammer", "100%"),
    ("hungerText", 330, 472, 150, "drumstick", "Full"),
    ("fatigueText", 490, 472, 150, "moon", "Rested"),
    ("fireworkAvoidText", 330, 508, 300, "bomb", "0% Firework avoidance"),
    ("critChanceText", 330, 544, 300, "burst", "0% Critical hit chance"),
]
ARMOUR_ROWS = [("capeText", "cape", "No Cape"), ("helmetText", "helmet", "No Helmet"),
               ("gauntletText", "gauntlet", "No Gauntlets"), ("shoulderguardText", "shoulderguard", "No Shoulderguards"),
               ("breastplateText", "breastplate", "No Breastplate"), ("bootText", "boot", "No Boots"),
               ("shieldText", "shield", "None")]
# The window ends above the sky's lower edge (y 504 on the 800-wide stage), so nothing of the screen
# beneath the sheet shows through it; the knight's lower legs stand behind the board below it.
KNIGHT_WINDOW = (280, 134, 240, 356)


def _icon(a, kind, x, y, s=0.42):
    draw = {
        "heart": things.heart, "potion": lambda a: things.stamina_potion(a, 1.0, s=1.15), "coin": lambda a: things.coin(a, r=22),
        "clover": things.clover, "hammer": things.hammer, "drumstick": things.drumstick,
        "moon": lambda a: things.moon(a, r=22), "bomb": things.bomb, "burst": things.burst,
        "star": lambda a: things.star(a, r=26), "shield": gear.shield, "cape": gear.cape, "helmet": gear.helmet,
        "gauntlet": gear.gauntlet, "shoulderguard": gear.shoulderguard, "breastplate": gear.breastplate,
        "boot": gear.boot,
    }[kind]
    return a.place(draw, x=x, y=y, s=s)


def board(a, window=None):
    """The page's wooden board with its parchment; `window` leaves a see-through opening."""
    x, y, w, h = BOARD
    out = [panel(a, x, y, w, h, rim=P.WOOD, border=9, r=16), rivets(a, x, y, w, h, 6, P.GOLD)]
    if window:
        wx, wy, ww, wh = window
        # The opening: a wooden frame, and nothing inside it (the sky and the knight show through).
        rim_d = rect_d(x, y, w, h, 16) + " " + rect_d(wx - 10, wy - 10, ww + 20, wh + 20, 18)
        out = [el("path", d=rim_d, fill=P.OUTLINE, fill_rule="evenodd", opacity=str(P.SHADOW_OPACITY),
                  transform=f"translate(0 {num(P.SHADOW_OFFSET)})"),
               el("path", d=rim_d, fill=P.WOOD, fill_rule="evenodd", stroke=P.OUTLINE,
                  stroke_width=num(P.PROP_STROKE), stroke_linejoin="round"),
               el("path", d=rect_d(x + 9, y + 9, wx - 19 - x - 9, h - 18, 8), fill=P.PARCHMENT),
               el("path", d=rect_d(wx + ww + 10, y + 9, x + w - 9 - wx - ww - 10, h - 18, 8), fill=P.PARCHMENT),
               a.line(rect_d(x + 9, y + 9, wx - 19 - x - 9, h - 18, 8), P.PARCHMENT_SHADE, 2.5),
               a.line(rect_d(wx + ww + 10, y + 9, x + w - 9 - wx - ww - 10, h - 18, 8), P.PARCHMENT_SHADE, 2.5),
               a.line(rect_d(wx, wy, ww, wh, 10), P.OUTLINE, P.PROP_STROKE),
               a.line(rect_d(wx - 4, wy - 4, ww + 8, wh + 8, 13), P.GOLD, 2.5),
               rivets(a, x, y, w, h, 6, P.GOLD)]
    return "".join(out)


def _heading(id_, box, content, size=22, align=None):
    return text_field(id_, box, HEADING_FACE, content, size=size, align=align, valign="middle", wrap="false")


def _label(text, x, y, size=15, anchor="start", fill=FADED_INK):
    return el("text", text, x=num(x), y=num(y), text_anchor=anchor, font_family="Albertus-Medium18",
              font_size=num(size), fill=fill)


def _medal(a, cx, top, colour, label):
    cy = top + 42
    return (a.circle(cx, cy, 44, P.tint(colour, 0.1), rim=4, sw=P.PROP_STROKE)
            + a.circle(cx, cy, 35, P.shade(colour, 0.35), rim=-3, sw=2)
            + a.line(circle_d(cx, cy, 39), P.GOLD, 2.5)
            + _label(label.upper(), cx, top - 10, 14, "middle", INK))


def stat_sheet():
    a = Art("st", stroke=P.PROP_STROKE)
    out = [board(a)]
    out.append(_heading("characterNameText", (34, 134, 470, 36), "Sir Knight", size=28))
    out.append(text_field("currentLevelText", (34, 170, 470, 24), BODY_FACE, "Level 1 Hedge Knight", size=16,
                          valign="middle", wrap="false", fill=FADED_INK))
    out.append(divider(a, 34, 300, 204))
    for label, cx, top, colour in STAT_MEDALS:
        out.append(_medal(a, cx, top, colour, label))
    # the right column: bars
    out.append(a.line("M318,130 L318,578", P.PARCHMENT_SHADE, 2.5))
    for bar, txt, label, y, icon in STAT_BARS:
        out.append(_icon(a, icon, 346, y + 8, 0.36))
        out.append(_label(label, 366, y + 14, 15, fill=INK))
        out.append(meter(a, bar, 468, y, pad=4, radius=7, rim=2, track_sw=P.PROP_STROKE * 0.7, ticks=False))
        tall = txt == "xpText"
        out.append(text_field(txt, (674, y - (8 if tall else 4), 98, 40 if tall else 24), BODY_FACE, "0 / 0",
                              size=13 if tall else 15, align="right", valign="middle",
                              wrap="false", fill=INK))
    out.append(divider(a, 330, 640, 382))
    for child, x, y, w, icon, sample in STAT_FACTS:
        out.append(_icon(a, icon, x + 12, y + 12, 0.34))
        out.append(text_field(child, (x + 30, y, w - 30, 26), BODY_FACE, sample, size=15, valign="middle",
                              wrap="false", fill=INK))
    # the level badge under the large level number
    cx, cy = 725, 536
    out.append(a.shape(poly([(cx - 52, cy - 56), (cx + 52, cy - 56), (cx + 52, cy + 10), (cx, cy + 52),
                             (cx - 52, cy + 10)]), P.BLUE, rim=4))
    out.append(a.line(poly([(cx - 43, cy - 47), (cx + 43, cy - 47), (cx + 43, cy + 6), (cx, cy + 41),
                            (cx - 43, cy + 6)]), P.GOLD, 2.5))
    out.append(_label("LEVEL", cx, cy - 64, 14, "middle", INK))
    out.append(a.place(lambda a: things.crown(a), x=cx, y=cy - 84, s=0.5))
    return svg_document(STAGE, "".join(out), "the Stats page, in stage units")


def equipment_sheet():
    a = Art("eq", stroke=P.PROP_STROKE)
    out = [board(a, window=KNIGHT_WINDOW)]
    for i, (child, kind, sample) in enumerate(ARMOUR_ROWS):
        y = 136 + i * 64
        out.append(a.circle(52, y + 28, 25, P.tint(P.PARCHMENT_SHADE, 0.3), rim=-2, sw=2))
        out.append(_icon(a, kind, 52, y + 28, 0.7))
        out.append(text_field(child, (86, y + 4, 176, 50), BODY_FACE, sample, size=15, valign="middle", fill=INK))
        if i < len(ARMOUR_ROWS) - 1:
            out.append(a.line(f"M30,{y + 61} L256,{y + 61}", P.PARCHMENT_SHADE, 1.5))
    # the weapon rack behind the four buttons
    out.append(a.shape(rect_d(540, 124, 182, 176, 12), P.WOOD_SHADE, rim=3))
    for bx, by in ((550, 130), (632, 130), (550, 212), (632, 212)):
        out.append(a.shape(rect_d(bx + 4, by + 4, 72, 72, 10), P.shade(P.WOOD_SHADE, 0.25), rim=-3, sw=2))
        out.append(a.place(lambda a: gear.sword(a, blade=P.shade(P.WOOD_SHADE, 0.45), guard=P.shade(P.WOOD_SHADE, 0.45),
                                                grip=P.shade(P.WOOD_SHADE, 0.45)), x=bx + 40, y=by + 40, s=0.9,
                           rot=45))
    out.append(a.line("M540,120 L722,120", P.GOLD, 3))
    out.append(_heading("weaponTextA", (532, 308, 244, 30), "Fists", size=20))
    out.append(text_field("weaponTextB", (532, 342, 244, 150), BODY_FACE, "5 total damage", size=15, fill=INK))
    out.append(a.place(lambda a: gear.sword(a), x=600, y=540, s=1.2, rot=-40))
    out.append(a.place(lambda a: gear.axe(a), x=700, y=540, s=1.2, rot=40))
    return svg_document(STAGE, "".join(out), "the Armour page, in stage units; the window shows the knight")


def misc_sheet():
    a = Art("mi", stroke=P.PROP_STROKE)
    out = [board(a)]
    out.append(_label("Career", 34, 160, 22, fill=INK))
    out.append(divider(a, 34, 440, 172))
    out.append(text_field("miscStatsText", (34, 182, 420, 396), BODY_FACE, "Achievements: 0 of 178", size=15,
                          fill=INK, wrap="false"))
    out.append(a.line("M462,130 L462,578", P.PARCHMENT_SHADE, 2.5))
    out.append(_heading("horseNameText", (478, 138, 300, 34), "You have no horse.", size=20))
    out.append(text_field("horseDescriptionText", (478, 174, 300, 90), BODY_FACE, "Visit the stables.", size=15,
                          fill=INK))
    # the paddock: a meadow with a fence, the horse stands on it at (630, 450)
    out.append(a.shape(ellipse_d(630, 470, 138, 40), P.GRASS, shade=P.FOREST, rim=5))
    for x in range(498, 770, 34):
        out.append(a.shape(rect_d(x, 396, 8, 64, 2), P.WOOD))
    out.append(a.shape(rect_d(490, 410, 280, 8, 3), P.WOOD))
    out.append(a.shape(rect_d(490, 434, 280, 8, 3), P.WOOD))
    out.append(a.place(lambda a: things.signpost(a), x=740, y=540, s=0.9))
    # Places for the jousting items' icons, drawn only when an item lies there: nothing marks them.
    for i, (x, y) in enumerate(misc_slot_places()):
        hit = el("rect", x="0", y="0", width=str(SLOT), height=str(SLOT), fill=P.OUTLINE, opacity="0")
        out.append(el("g", hit, id=f"inv{i}", transform=f"translate({num(x)} {num(y)})"))
    return svg_document(STAGE, "".join(out), "the Misc page, in stage units; the horse stands at (630, 450); "
                                              "inv0..inv7 unseen places for the jousting items")


def _slot_mark(a, i, x, y):
    hit = el("rect", x="0", y="0", width=str(SLOT), height=str(SLOT), fill=P.OUTLINE, opacity="0")
    hollow = rect_d(4, 4, SLOT - 8, SLOT - 8, 10)
    open_ = (hit + a.shape(hollow, P.shade(P.PARCHMENT_SHADE, 0.12), rim=-4, sw=2)
             + a.line(rect_d(10, 10, SLOT - 20, SLOT - 20, 7), P.tint(P.PARCHMENT, 0.3), 1.5, opacity=0.8))
    lock = (a.line("M32,38 L32,30 C32,20 48,20 48,30 L48,38", P.STONE_SHADE, 5)
            + a.shape(rect_d(27, 37, 26, 20, 4), P.GOLD) + a.dot(40, 45, 3, P.OUTLINE)
            + a.line("M40,46 L40,52", P.OUTLINE, 2.5))
    locked = (hit + a.shape(hollow, P.shade(P.STONE, 0.2), rim=-4, sw=2)
              + a.line("M12,20 L60,68 M20,12 L68,60", P.STONE_SHADE, 2, opacity=0.6) + lock)
    body = frame(1, open_, "open") + frame(2, locked, "locked")
    return el("g", "\n" + body, id=f"inv{i}", transform=f"translate({num(x)} {num(y)})")


def battle_sheet():
    a = Art("bs", stroke=P.PROP_STROKE)
    out = [board(a)]
    out.append(_heading("equippedItemsTextA", (34, 130, 440, 26), "Equipped items", size=20))
    out.append(text_field("equippedItemsTextB", (34, 154, 440, 18), BODY_FACE,
                          "Drag items here to equip them for battle.", size=13, valign="middle", wrap="false",
                          fill=FADED_INK))
    # the top bar's shelf
    out.append(a.shape(rect_d(16, 174, 462, 92, 14), P.WOOD, rim=3))
    out.append(a.line(rect_d(22, 178, 450, 84, 10), P.GOLD, 2))
    out.append(_heading("backpackTextA", (34, 268, 440, 26), "Backpack items", size=19))
    out.append(a.line("M28,294 L668,294", P.PARCHMENT_SHADE, 2))
    for i, (x, y) in enumerate(slot_places()):
        out.append(_slot_mark(a, i, x, y))
    return svg_document(STAGE, "".join(out), "the Items and Entourage page, in stage units; inv0..inv27 slot marks "
                                              "(registration point the top-left corner, frame 1 open, 2 locked)")


def settings_sheet():
    a = Art("se", stroke=P.PROP_STROKE)
    out = [board(a)]
    out.append(a.line("M236,130 L236,578", P.PARCHMENT_SHADE, 2.5))
    out.append(text_field("settingsText", (260, 130, 500, 60), HEADING_FACE, "Settings of the Realm", size=28,
                          valign="middle", wrap="false"))
    out.append(divider(a, 260, 760, 196))
    out.append(text_field("settingsHintText", (260, 208, 500, 80), BODY_FACE,
                          "Tap a switch on the left to change it. Your choices are kept for every knight.",
                          size=16, fill=FADED_INK))
    out.append(a.place(lambda a: things.gear_wheel(a), x=420, y=420, s=2.6))
    out.append(a.place(lambda a: things.gear_wheel(a, colour=P.GOLD), x=560, y=370, s=1.6))
    out.append(a.place(lambda a: things.feather(a), x=660, y=480, s=1.8, rot=20))
    return svg_document(STAGE, "".join(out), "the Settings page, in stage units; buttons stand at x 20")


TRASH_W, TRASH_H = 86, 59


def trash_can():
    a = Art("tc", stroke=P.PROP_STROKE)
    body = poly([(12, 16), (74, 16), (68, 58), (18, 58)])
    out = [a.shadow(body),
           a.shape(body, IRON, rim=4),
           a.line("M28,22 L30,54 M43,22 L43,54 M58,22 L56,54", P.shade(IRON, 0.35), 2.5),
           a.shape(rect_d(6, 6, 74, 11, 4), P.STONE, rim=2),
           a.shape(rect_d(34, 0, 18, 7, 3), P.STONE_SHADE),
           a.place(lambda a: things.coin(a, r=10), x=72, y=8)]
    return svg_document((-2, -5, TRASH_W + 6, TRASH_H + 10), "".join(out),
                        "the trash can, registration point its top-left corner (at (714, 541) on the stage)")


INFO_W, INFO_H = 290, 160


def inv_item_info():
    a = Art("ii", stroke=P.PROP_STROKE)
    out = [panel(a, 0, 0, INFO_W, INFO_H, rim=P.GOLD, border=6, r=12), rivets(a, 0, 0, INFO_W, INFO_H, 4),
           _heading("headingText", (14, 10, INFO_W - 28, 30), "Item", size=20),
           divider(a, 14, INFO_W - 14, 44),
           text_field("mainText", (14, 52, INFO_W - 28, INFO_H - 62), BODY_FACE, "What it does.", size=14, fill=INK)]
    return svg_document((-4, -4, INFO_W + 8, INFO_H + 12), "".join(out),
                        "the item card, registration point its top-left corner (at (497, 133))")


def assign_followers():
    a = Art("af", stroke=P.PROP_STROKE)
    # In its own units: laid at (0, 25), so the top bar's shelf (16, 174) is at (16, 149).
    shelf = rect_d(12, 147, 470, 96, 16)
    glow = "".join(el("path", d=rect_d(12 - k, 147 - k, 470 + 2 * k, 96 + 2 * k, 16 + k), fill="none",
                      stroke=P.GOLD_LIGHT, stroke_width=num(w), opacity=num(o))
                   for k, w, o in ((6, 5, 0.3), (3, 4, 0.5), (1, 3, 0.85)))
    sun = (a.place(lambda a: things.burst(a, colour=P.GOLD_LIGHT, r_out=34, r_in=22, n=12), x=560, y=186)
           + a.circle(560, 186, 20, P.GOLD, rim=3))
    arrow = a.place(lambda a: things.arrow(a, colour=P.GOLD), x=518, y=186, rot=180, s=0.6)
    out = [glow, a.line(shelf, P.GOLD, 3), sun, arrow,
           text_field("headingText", (596, 150, 180, 30), HEADING_FACE, "", size=20, valign="middle", wrap="false"),
           text_field("mainText", (596, 182, 180, 60), BODY_FACE, "", size=14, fill=INK)]
    return svg_document((-6, 115, 800, 150), "".join(out),
                        "the morning overlay, registration point its top-left corner (laid at (0, 25)): a glow "
                        "round the top bar and the rising sun")

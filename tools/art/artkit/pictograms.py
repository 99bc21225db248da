"""One pictogram per button name, on the 64-unit icon grid (registration point in the middle,
art within 4 units of the edge). The round button shows them through its icon child and the
inventory style's "roundIcons" set is this same family."""

from . import gear, items, things
from . import palette as P
from .svg import poly


def _p(fn, x=0, y=0, s=1.0, rot=0, flip=False, **kw):
    """A placed part: fn drawn at (x, y), scaled by s and turned by rot degrees."""
    return lambda a: a.place(fn, x=x, y=y, s=s, rot=rot, flip=flip, **kw)


def _all(*parts):
    return lambda a: "".join(p(a) for p in parts)


def _lines(x0, x1, ys):
    return lambda a: things.speed_lines(a, x0, x1, ys)


def _zzz(a):
    return things.zed(a, -4, 6, 6) + things.zed(a, 8, -6, 4.5) + things.zed(a, 17, -15, 3.2)


def _sparkles(*spots):
    return lambda a: "".join(things.sparkle(a, x, y, r) for x, y, r in spots)


def _slash(a):
    return a.outlined_line("M-22,-24 C-2,-20 14,-4 22,22", P.WHITE, 4)


def _charge_bolts(n):
    offsets = {1: [0], 2: [-10, 10], 3: [-15, 0, 15]}[n]
    scale = {1: 0.95, 2: 0.75, 3: 0.62}[n]
    return _all(*[_p(things.bolt, x=x, s=scale) for x in offsets])


SWORD = dict(length=1.0)

PICTOGRAMS = {
    # paging and answers
    "left": _p(things.arrow, flip=True),
    "right": _p(things.arrow),
    "down": _p(things.arrow, rot=90),
    "up": _p(things.arrow, rot=-90),
    "emptyButton": lambda a: "",
    "destroy": _p(things.bomb),
    "settings": _p(things.gear_wheel),
    "characterSheet": _p(gear.knight_bust),
    "yes": _p(things.tick),
    "no": _p(things.cross),
    # character sheet pages
    "stats": _p(things.barchart),
    "misc": _p(things.medal),
    "equipmentInv": _all(_p(gear.sword, x=10, y=-2, s=0.85, rot=30), _p(gear.breastplate, x=-6, y=4, s=0.78)),
    "battleInv": _all(_p(items.potion, x=8, y=2, s=0.8, liquid=P.CRIMSON, mark="plus"),
                      _p(items.potion, x=-10, y=6, s=0.7, liquid=P.GRASS, bottle="flask")),
    "entourageInv": _p(things.people),
    # appearance, currencies, leaving
    "paint": _all(_p(things.palette_board, x=-3, y=3, s=0.9), _p(things.brush, x=8, y=-4, s=0.75)),
    "randomize": _p(things.dice),
    "gold": _p(things.coin_stack),
    "stars": _all(_p(things.star, x=-4, y=3, s=0.85), _p(things.star, x=17, y=-15, s=0.35, colour=P.GOLD_LIGHT)),
    "add": _p(things.plus),
    "subtract": _p(things.minus),
    "exit": _p(things.door),
    # duel actions
    "rest": _all(_p(things.moon, x=-12, y=-10, r=12), _zzz),
    "moveBackward": _all(_p(gear.boot, x=8, y=2, s=0.75, flip=True), _p(things.arrow, x=-12, y=-18, s=0.5, flip=True)),
    "moveForward": _all(_p(gear.boot, x=-8, y=2, s=0.75), _p(things.arrow, x=12, y=-18, s=0.5)),
    "jump": _all(_p(gear.boot, x=-4, y=10, s=0.62, rot=-12),
                 lambda a: a.outlined_line("M-20,22 C-22,-6 0,-24 16,-18", P.BLUE, 4),
                 lambda a: a.shape(poly([(10, -26), (24, -16), (10, -10)]), P.BLUE, mode="flat")),
    "shove": _all(_p(things.open_hand, x=6), _lines(-30, -16, (-8, 4, 16))),
    "cleave": _all(_p(gear.axe, x=2, y=2, s=0.85, rot=-30), _slash),
    "taunt": _all(_p(things.speech), lambda a: a.shape(poly([(-14, -8), (-8, -14), (-4, -4)]), P.CRIMSON, mode="flat"),
                  lambda a: things.sparkle(a, 2, -6, 6, P.GOLD), lambda a: a.dot(13, -7, 3.5, P.OUTLINE)),
    "quickAttackMelee": _all(_p(gear.sword, x=6, y=-2, s=0.85, rot=60), _lines(-28, -12, (-8, 2, 12))),
    "quickAttackRanged": _all(_p(gear.arrow_up, x=6, rot=90, length=44), _lines(-28, -12, (-9, 9))),
    "normalAttackMelee": _p(gear.sword, rot=45),
    "normalAttackRanged": _p(gear.bow, rot=-45, arrow=True),
    "powerAttackMelee": _all(_p(things.burst, s=1.0, colour=P.GOLD_LIGHT), _p(gear.sword, rot=45, s=0.9)),
    "powerAttackRanged": _all(_p(things.flame, x=-12, y=12, s=0.5, rot=-135), _p(gear.arrow_up, rot=45, length=54)),
    "grapple": _p(things.rope),
    "block": _p(gear.shield),
    "jest": _p(things.jester_hat),
    "charge": _all(_p(gear.shield, x=8, s=0.8, device="boss"), _lines(-28, -12, (-12, 0, 12))),
    "switchWeaponMelee": _all(_p(things.circular_arrows), _p(gear.sword, rot=45, s=0.6)),
    "switchWeaponRanged": _all(_p(things.circular_arrows), _p(gear.bow, rot=-45, s=0.6)),
    "bash": _all(_p(things.burst, x=-8, y=-8, s=0.6, colour=P.GOLD_LIGHT), _p(gear.club, x=4, y=4, rot=-40, s=0.85)),
    "pointBlank": _all(_p(things.target, x=-4, y=4, s=0.9), _p(gear.arrow_up, x=8, y=-8, rot=-135, length=40)),
    "pushLuck": _p(things.clover),
    "rainmaker": _p(things.cloud),
    "chargeUpOne": _charge_bolts(1),
    "chargeUpTwo": _charge_bolts(2),
    "chargeUpThree": _charge_bolts(3),
    "yield": _p(things.flag),
    # contests and misdeeds
    "tournament": _p(things.trophy),
    "joust": _all(_p(gear.lance, x=-2, rot=-40), _p(gear.lance, x=2, rot=40, stripe=P.BLUE)),
    "quest": _p(things.scroll),
    "duel": _all(_p(gear.sword, rot=-40, s=0.9), _p(gear.sword, rot=40, s=0.9, guard=P.STONE)),
    "pitfight": _p(things.fist),
    "steal": _all(_p(things.sack, x=4), _lines(-28, -18, (-4, 6, 16))),
    # wares
    "buyHelmet": _p(gear.helmet),
    "buyBreastPlate": _p(gear.breastplate),
    "buyShoulderGuard": _p(gear.shoulderguard),
    "buyGauntlet": _p(gear.gauntlet),
    "buyBoot": _p(gear.boot),
    "buyCape": _p(gear.cape),
    "buyShield": _p(gear.shield, device="cross"),
    "buyClub": _p(gear.club, rot=40),
    "buyAxe": _p(gear.axe, rot=35),
    "buySword": _p(gear.sword, rot=45),
    "buyBow": _p(gear.bow, rot=-40, arrow=True),
    "buyPotion": _p(items.potion, liquid=P.CRIMSON, mark="heart"),
    "buyAmulet": _p(items.pendant, gem=P.CRIMSON),
    "buyFirework": _p(items.firework, style="candle", body=P.CRIMSON, band=P.GOLD_LIGHT, rot=20),
    "buyMisc": _p(items.ring, gem=P.HONOUR_GOOD, sparkles=True),
    "buyHorse": _p(gear.horse_head),
    # places and services
    "tavern": _p(things.tankard),
    "repair": _all(_p(things.anvil, y=12, s=0.85), _p(things.hammer, x=4, y=-10, s=0.7, rot=-35)),
    "sleep": _all(_p(things.bed, y=8), _p(things.moon, x=-14, y=-16, r=9), lambda a: things.zed(a, 12, -16, 5)),
    "meal": _p(things.drumstick),
    "adventure": _p(things.signpost),
    "fish": _p(things.fish),
    "enchantFire": _p(things.flame),
    "enchantIce": _p(things.snowflake),
    "castle": _p(things.castle),
    "haircut": _all(_p(things.scissors, x=-6),
                    lambda a: a.outlined_line("M12,-20 C24,-16 14,-6 22,0 C28,4 20,12 26,18", P.GOLD, 4),
                    lambda a: a.outlined_line("M18,-24 C28,-20 22,-12 28,-8", P.GOLD, 3)),
    "transmute": _all(_p(things.flask), _sparkles((18, -18, 5), (-19, -12, 4))),
    # stats
    "strength": _p(things.flexed_arm),
    "vitality": _p(things.heart),
    "agility": _p(things.feather),
    "wits": _p(things.book),
    # further places
    "dailyChallenge": _p(things.calendar),
    "armoury": _all(_p(gear.shield, x=-8, y=6, s=0.75), _p(gear.helmet, x=9, y=-4, s=0.62)),
    "enchant": _all(_p(gear.sword, rot=45, s=0.95, blade=P.tint(P.HONOUR_GOOD, 0.45)),
                    _sparkles((-16, -14, 6), (16, 12, 5), (18, -20, 4))),
    "nobleDeed": _all(_p(things.heart, y=6, s=0.8), _p(things.crown, y=-18, s=0.45)),
    "magicCup": _p(things.cups_and_ball),
}

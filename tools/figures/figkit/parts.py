"""Which drawing makes each part picture."""

from . import armour, body, faces, hair, weapons
from .common import picture

DRAW = {
    "hair": hair.hair, "facehair": hair.facehair, "features": faces.features, "eyes": faces.eyes,
    "mouth": faces.mouth, "helmet": armour.helmet, "breastplate": armour.breastplate, "belt": armour.belt,
    "boot": armour.boot, "gauntlet": armour.gauntlet, "greaves": armour.greaves, "shinguard": armour.shinguard,
    "shoulderguard": armour.shoulderguard, "shield": armour.shield, "cape": armour.cape, "weapon": weapons.weapon,
}


def bareskin(bone, texture):
    return picture(texture, lambda a: body.BARESKIN[bone](a))


def picture_of(kind, n, texture):
    return picture(texture, lambda a: DRAW[kind](a, n))

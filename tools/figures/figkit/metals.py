"""Grades of metal and cloth: a piece's grade (1 to 10) picks its metal, from iron grey through
steel, bronze, silver and gold to the enchanted colours, and how rich its silhouette grows."""

from .common import P

# name, metal, trim, glow (None: no enchantment)
GRADES = [
    ("iron", "#8d8e8f", "#6d6a64", None),
    ("dark iron", "#9aa0a6", P.WOOD, None),
    ("steel", "#b9c2cb", "#8a9199", None),
    ("bronze", "#c98a45", "#8e5a26", None),
    ("blued steel", "#7e9cc4", "#c0c8d0", None),
    ("silver", "#dfe3e8", P.GOLD, None),
    ("gilded steel", "#c7cdd4", P.GOLD, None),
    ("gold", "#e8b730", "#fff1a8", None),
    ("frost", "#9fe3f2", "#e8f9ff", "#5fd1e8"),
    ("arcane", "#b48ce6", P.GOLD, "#c45cf0"),
]


def metal(grade):
    """(metal, trim, glow) of a grade; grades outside 1..10 take the nearest."""
    g = max(1, min(10, grade))
    _, m, t, glow = GRADES[g - 1]
    return m, t, glow


def rich(grade, level):
    """Whether a grade has reached a level of detail: rivets 2, trim 4, engraving 6, gems 8, runes 9."""
    return grade >= level


LEATHER = "#9a6434"
LEATHER_DARK = "#6e4422"
CLOTH = ["#8a5a2b", "#4f7d3a", "#2f5d9f", "#b3262d", "#6a3d8c", "#2a2a36", "#234a8a", "#f1ead8", "#8c1d24",
         "#1c2340"]
GEM = [P.CRIMSON, "#2fae5a", P.BLUE, "#c45cf0"]

"""The sky family's colours and outline: the game's core palette and the rules for tints and shades.

Every picture the sky generator writes takes its colours from here, so a change of a core colour or
of the outline reaches every hour, weather and tile at once.
"""

OUTLINE = "#2b1d14"      # outlines, never pure black
STROKE = 3.0             # outline of props and scenery at 1x

PARCHMENT, PARCHMENT_SHADE = "#f3e2b3", "#d9c08a"
WOOD, WOOD_SHADE = "#8a5a2b", "#5e3b1a"
STONE, STONE_SHADE = "#9a968e", "#6d6a64"
BLUE = "#2f5d9f"
CRIMSON = "#b3262d"
GOLD, GOLD_LIGHT = "#e8b730", "#fff1a8"
FOREST, GRASS = "#3f7d3a", "#77b255"
NIGHT = "#1c2340"
SKY_BLUE = "#4a9fd8"
WARM_WHITE = "#fffbe8"


def rgb(colour):
    h = colour.lstrip("#")
    if len(h) != 6:
        raise ValueError(f"not a colour: {colour}")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexcolour(values):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in values)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return hexcolour(tuple(x + (y - x) * t for x, y in zip(rgb(a), rgb(b))))


def shade(colour, amount=0.28):
    """The one darker shade of a shape: towards the outline colour, so shades stay warm."""
    return mix(colour, OUTLINE, amount)


def tint(colour, amount=0.35):
    """A lighter face or highlight: towards a warm white."""
    return mix(colour, WARM_WHITE, amount)

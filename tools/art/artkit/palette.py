"""The game's palette and the rules that derive tints and shades from it.

The one palette of tools/: every generator (the art kit, the effects, the sky, the particle pictures
and the splash) takes its core colours from here, so a change of a core colour or of the outline
reaches every family at once. A generator keeps only the few colours of its own subject.
"""

OUTLINE = "#2b1d14"          # outlines and dark text, never pure black
ICON_STROKE = 2.0            # outline of an icon on the 64-unit grid
PROP_STROKE = 3.0            # outline of figures, props and frames at 1x
SHADOW_OPACITY = 0.3         # drop shadows: the outline colour, offset (0, 4)
SHADOW_OFFSET = 4.0

PARCHMENT, PARCHMENT_SHADE = "#f3e2b3", "#d9c08a"
WOOD, WOOD_SHADE = "#8a5a2b", "#5e3b1a"
STONE, STONE_SHADE = "#9a968e", "#6d6a64"
BLUE = "#2f5d9f"
CRIMSON = "#b3262d"
GOLD, GOLD_LIGHT = "#e8b730", "#fff1a8"
FOREST, GRASS = "#3f7d3a", "#77b255"
NIGHT = "#1c2340"
HONOUR_GOOD, HONOUR_EVIL = "#4a9fd8", "#7a2a8c"
SKY_BLUE = "#4a9fd8"
STAMINA = "#3b82d6"             # the blue potion: stamina wherever it has a picture
WHITE = "#ffffff"
WARM_WHITE = "#fffbe8"          # what tints lighten towards

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    if len(h) != 6:
        raise ValueError(f"not a colour: {hex_colour}")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexcolour(values):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in values)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = rgb(a), rgb(b)
    return hexcolour(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(colour, amount=0.28):
    """The one darker shade of a shape: towards the outline colour, so shades stay warm."""
    return mix(colour, OUTLINE, amount)


def tint(colour, amount=0.35):
    """A lighter face or highlight: towards a warm white."""
    return mix(colour, WARM_WHITE, amount)


def grey(colour):
    """The colour as a warm grey of the same lightness (for the greyed title logo)."""
    r, g, b = rgb(colour)
    y = 0.299 * r + 0.587 * g + 0.114 * b
    return hexcolour((y * 1.02, y, y * 0.96))

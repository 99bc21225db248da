"""The icon set clips: every picture on the 64-unit grid, registration point in the middle.

roundIcons has one frame per button name, labelled with the name. The item sets have frame n
showing item n; numbers without an item have an empty frame, so frame numbers stay item numbers."""

from . import items, pictograms
from .svg import Art, bounds_of, frame, svg_document

GRID = 64
MARGIN = 4
VIEW = (-GRID / 2, -GRID / 2, GRID, GRID)
SAFE = GRID / 2 - MARGIN


def fitted(draw, prefix, grow=1.0):
    """An icon drawn by draw(art), centred on the grid and scaled down (or up, at most `grow`
    times) so that it fills the grid less its margin, outlines included. Outlines keep their
    width at any scale, so the fit is refined on what the scaled drawing measures."""
    def at(x, y, s):
        return Art(prefix).place(lambda a: draw(a), x=x, y=y, s=s)

    x, y, s = 0.0, 0.0, 1.0
    for _ in range(3):
        box = bounds_of(at(x, y, s))
        if box is None:
            return ""
        x0, y0, x1, y1 = box
        room = min(2 * SAFE / max(x1 - x0, 1e-6), 2 * SAFE / max(y1 - y0, 1e-6))
        new_s = min(s * room, grow)
        # The art's own point that is now the box's centre lands on the grid's centre.
        px, py = ((x0 + x1) / 2 - x) / s, ((y0 + y1) / 2 - y) / s
        x, y, s = -new_s * px, -new_s * py, new_s
    return at(x, y, s)


def round_icons(button_names):
    missing = [n for n in button_names if n not in pictograms.PICTOGRAMS]
    if missing:
        raise SystemExit("no pictogram for the button names: " + ", ".join(missing))
    body = "".join(frame(i + 1, fitted(pictograms.PICTOGRAMS[name], f"i{i + 1}_", grow=1.12), name)
                   for i, name in enumerate(button_names))
    return svg_document(VIEW, body, "one pictogram per button name, each frame labelled with the name")


def _numbered(table, draw, prefix, comment):
    last = max(table)
    body = "".join(frame(n, fitted(lambda a: draw(a, n), f"{prefix}{n}_") if n in table else "")
                   for n in range(1, last + 1))
    return svg_document(VIEW, body, comment)


def battle_icons():
    return _numbered(items.BATTLE_ITEMS, items.battle_icon, "b",
                     "battle items: frame n is item n (potions 1-10, amulets 101-106, fireworks 201-210, worn 301-317)")


def entourage_icons():
    return _numbered(items.FOLLOWERS, items.follower_icon, "e", "followers: frame n is follower n")


def jousting_icons():
    return _numbered(items.JOUSTING_ITEMS, items.jousting_icon, "j", "jousting items: frame 1 is the lance")

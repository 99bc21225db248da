"""The town's clips: the follower medallions of the new-day panel (EntourageItemMC), shared with
the shops.

EntourageItemMC has frame n showing follower n on a round medallion, 256 units across with its
registration point in the middle; the town lays it at a quarter of its size, so the outlines are
drawn four times the icon width to read as the icons' at that size."""

from . import items
from . import palette as P
from .svg import Art, bounds_of, circle_d, frame, svg_document

MEDALLION = 128          # half the medallion's width
ITEM_STROKE = P.ICON_STROKE * 4
ITEM_VIEW = (-MEDALLION, -MEDALLION, 2 * MEDALLION, 2 * MEDALLION)


def _medallion(a):
    ring = a.circle(0, 0, MEDALLION - 6, P.GOLD, shade=P.shade(P.GOLD), rim=10)
    face = a.shape(circle_d(0, 0, MEDALLION - 24), P.tint(P.HONOUR_GOOD, 0.72), shade=P.tint(P.HONOUR_GOOD, 0.5),
                   rim=-12)
    return ring + face


def _bust_fitted(number, prefix):
    """The follower's bust scaled to fill the medallion's face, its feet cut by the ring."""
    look = items.FOLLOWERS[number]

    def at(x, y, s):
        return Art(prefix, stroke=ITEM_STROKE).place(lambda a: items.busts.bust(a, look), x=x, y=y, s=s)

    x0, y0, x1, y1 = bounds_of(at(0, 0, 1))
    s = min(176 / max(x1 - x0, 1e-6), 176 / max(y1 - y0, 1e-6))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return at(-cx * s, -cy * s + 6, s)


def entourage_item():
    last = max(items.FOLLOWERS)
    body = []
    for n in range(1, last + 1):
        if n not in items.FOLLOWERS:
            body.append(frame(n, ""))
            continue
        a = Art(f"ei{n}_", stroke=ITEM_STROKE)
        cid, clip = a.clip(circle_d(0, 0, MEDALLION - 24))
        bust = f'<g clip-path="url(#{cid})">{_bust_fitted(n, f"eb{n}_")}</g>'
        rim = a.line(circle_d(0, 0, MEDALLION - 24))
        body.append(frame(n, _medallion(a) + clip + bust + rim))
    return svg_document(ITEM_VIEW, "".join(body), "followers on medallions: frame n is follower n")

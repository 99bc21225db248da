"""The rain sheet laid over outdoor screens in the wet weathers: three frames of slanting streaks
over the 800 x 600 stage, drawn light on a clear ground (the screen lays it at 0.4 opacity and
plays the frames at 20 a second)."""

import random

from .svg import frame, num, svg_document


def _streaks(seed):
    rnd = random.Random(seed)
    out = []
    for _ in range(150):
        x, y = rnd.uniform(-80, 860), rnd.uniform(-60, 620)
        length = rnd.uniform(26, 54)
        dx, dy = length * 0.28, length
        width = rnd.choice((1.4, 1.8, 2.2))
        shade = rnd.choice(("#dfe9f2", "#c7d6e4", "#f4f8fb"))
        out.append(f'<path d="M{num(x)},{num(y)} L{num(x - dx)},{num(y + dy)}" stroke="{shade}" '
                   f'stroke-width="{num(width)}" stroke-linecap="round" opacity="0.85"/>')
    return "".join(out)


def weather_sheet():
    body = "".join(frame(n, _streaks(1200 + n), f"rain{n}") for n in (1, 2, 3))
    return svg_document((0, 0, 800, 600), body, "rain sheet: 3 frames of streaks over the stage, clear ground")

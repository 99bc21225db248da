"""The sky clip SkyMC: one frame per hour with its gradient and stars, and in every hour the children
the game steps: skyBG (1 haze, 2 the deep night), sunAndMoon (ten positions of the sun or the moon
per hour, frame hour x 10 + 1..10; the moon from frame 167 on) with the moon's 22 phases in its
child moon, and cloudPattern (one frame per weather number, coloured for the hour).

The registration point is the top-left corner. Each hour is drawn as one rectangle of exactly
0..WIDTH x 0..HEIGHT filled with a pattern that holds the art, so glows and clouds that reach past an
edge are cut there and the clip's measured bounds are the sky itself: the rasterised picture is
opaque to its edges.
"""

import math
import random

from artkit import palette as P
from svgtext import attrs, circle, document, framed, group, num, rect

WIDTH, HEIGHT = 1200, 720
HOURS = 24
SUN_MOON_FRAMES = 250
FIRST_MOON_FRAME = 167
MOON_PHASES = 22
MOON_RADIUS = 34
SUN_RADIUS = 44

# Per hour frame: sky top, middle, horizon; cloud face and shade; star strength (0..1).
HOUR_LOOK = {
    1: ("#121830", "#1c2340", "#2c3764", "#4a5585", "#2e3660", 1.0),
    2: ("#111729", "#1a213c", "#29335e", "#465181", "#2c345c", 1.0),
    3: ("#121830", "#1c2340", "#2c3764", "#4a5585", "#2e3660", 1.0),
    4: ("#151b36", "#1f2748", "#3a4472", "#525c8a", "#343c66", 0.9),
    5: ("#1f2750", "#3b4476", "#9a7090", "#8a7a9e", "#4e4870", 0.45),
    6: ("#35508c", "#7a86b4", "#f2aa70", "#ffd9bc", "#c98c9c", 0.0),
    7: ("#4c82c8", "#93b9de", "#f5d49c", "#fff0da", "#cdb4c6", 0.0),
    8: ("#4b8ed4", "#8fc0e6", "#d2e8f2", "#fdf8ec", "#c2d0e4", 0.0),
    9: ("#468cd6", "#89bfe8", "#c9e6f4", "#fdf8ec", "#c2d0e4", 0.0),
    10: ("#4289d6", "#84bcea", "#c2e3f6", "#fffaee", "#c0cfe6", 0.0),
    11: ("#3d85d4", "#7fb9ea", "#bde1f6", "#fffaee", "#bfcee6", 0.0),
    12: ("#3b83d3", "#7cb7ea", "#bbe0f6", "#fffaee", "#bfcee6", 0.0),
    13: ("#3f86d4", "#80baea", "#c0e2f4", "#fffaee", "#c0cfe6", 0.0),
    14: ("#458ad4", "#88bde6", "#cde5ee", "#fdf8ec", "#c4d0e0", 0.0),
    15: ("#4d8cd0", "#92bfe0", "#e2e6d6", "#fff8e6", "#cdd0d8", 0.0),
    16: ("#5389c8", "#9cbcd8", "#f0dcb0", "#fff2da", "#d6c4b6", 0.0),
    17: ("#4f78b8", "#a4aec4", "#f6bf78", "#ffe2b4", "#d09c86", 0.0),
    18: ("#3f5596", "#a07a9a", "#f28a4c", "#ffc491", "#b46e70", 0.0),
    19: ("#2e3474", "#7a4a7e", "#d85c58", "#e99a9a", "#7c4a6c", 0.15),
    20: ("#1f2554", "#3e3a6e", "#8a4a72", "#7e6690", "#463a62", 0.55),
    21: ("#171d3c", "#1c2340", "#3c3a6a", "#535a8a", "#343a66", 0.85),
    22: ("#141a34", "#1c2340", "#303866", "#4c5586", "#2f3661", 1.0),
    23: ("#121830", "#1c2340", "#2c3764", "#4a5585", "#2e3660", 1.0),
    24: ("#10162c", "#1a2140", "#2a3462", "#485383", "#2c345e", 1.0),
}

# Weather number: (frame label, how far the clouds go towards storm grey).
WEATHERS = {
    1: ("clear", 0.0), 2: ("fair", 0.0), 3: ("scattered", 0.0), 4: ("wisps", 0.0),
    5: ("puffy", 0.0), 6: ("towering", 0.05), 7: ("mackerel", 0.0), 8: ("broken", 0.05),
    9: ("cloudy", 0.12), 10: ("overcast", 0.22), 11: ("grey", 0.4), 12: ("lightRain", 0.5),
    13: ("heavyRain", 0.68), 14: ("storm", 0.85), 15: ("snow", 0.2), 16: ("rainbow", 0.0),
}
RAINBOW_HOURS = range(7, 18)
SNOW_TONE = "#e4e6f0"


STORM_SLATE = "#4e5568"


def storm_grey(face):
    return P.mix(face, STORM_SLATE, 0.7)


def cloud_colours(hour, weather):
    _, _, _, face, shade_colour, _ = HOUR_LOOK[hour]
    _, dark = WEATHERS[weather]
    if weather == 15:
        face = P.mix(face, SNOW_TONE, 0.45 if HOUR_LOOK[hour][5] < 0.5 else 0.15)
        shade_colour = P.mix(shade_colour, SNOW_TONE, 0.25)
    return P.mix(face, storm_grey(face), dark), P.mix(shade_colour, storm_grey(shade_colour), dark)


# ---- clouds: shapes in shared definitions, coloured by the <use> that shows them ----

def _lobes_puff(x, y, w, tall, rnd):
    """Circles of a flat-bottomed cumulus puff whose base runs from x - w/2 to x + w/2 at y."""
    n = max(3, int(w / 52))
    hb = w * 0.2
    lobes = []
    for i in range(n):
        t = i / (n - 1)
        r = w * (0.13 + 0.13 * math.sin(math.pi * t)) * rnd.uniform(0.88, 1.12)
        r *= 1 + (tall - 1) * math.sin(math.pi * t) ** 2
        cx = x - w / 2 + hb / 2 + t * (w - hb)
        lobes.append((cx, y - r * rnd.uniform(0.85, 1.0), r))
    if tall > 1.2:
        for i in range(1, n - 1):
            t = i / (n - 1)
            r = w * 0.15 * math.sin(math.pi * t) * tall * rnd.uniform(0.85, 1.1)
            if r > 12:
                cx = x - w / 2 + t * w + rnd.uniform(-10, 10)
                lobes.append((cx, y - w * 0.2 * tall - r * 0.9, r))
    base = (x - w / 2, y - hb, w, hb, hb / 2)
    return lobes, base


def _lobes_band(depth, rnd):
    """An overcast layer from above the top edge down to about depth, its lower edge scalloped."""
    lobes = []
    x = -30.0
    while x < WIDTH + 60:
        r = rnd.uniform(34, 62)
        lobes.append((x, depth - r * rnd.uniform(0.3, 0.7), r))
        x += r * rnd.uniform(1.1, 1.5)
    base = (-40, -40, WIDTH + 80, depth - 10 + 40, 0)
    return lobes, base


def _shape(lobes, base, inset=0.0, dx=0.0, dy=0.0, **kw):
    bx, by, bw, bh, brx = base
    parts = [circle(cx + dx, cy + dy, max(1.0, r - inset)) for cx, cy, r in lobes]
    ins = min(inset, bh / 2 - 1)
    parts.append(rect(bx + ins + dx, by + ins + dy, max(1.0, bw - 2 * ins), max(1.0, bh - 2 * ins),
                      rx=max(0.0, brx - ins) or None))
    return group("".join(parts), **kw)


def _cloud(lobes, base):
    """Outline, shade (currentColor) and face (inherited fill) of one cloud; light from the upper left."""
    outline = _shape(lobes, base, fill=P.OUTLINE, stroke=P.OUTLINE, stroke_width=2 * P.PROP_STROKE,
                     stroke_linejoin="round")
    shade_layer = _shape(lobes, base, fill="currentColor")
    face = _shape(lobes, base, inset=7, dx=-3, dy=-5.5)
    shine = group("".join(circle(cx - r * 0.35, cy - r * 0.4, r * 0.22) for cx, cy, r in lobes[:3] if r > 20),
                  fill=P.WARM_WHITE, opacity=0.35)
    return outline + shade_layer + face + shine


def _wisp(x, y, w, rnd):
    h = rnd.uniform(9, 15)
    parts = []
    for k in range(3):
        ox = rnd.uniform(-w * 0.15, w * 0.15)
        parts.append(f"<ellipse{attrs(cx=x + ox, cy=y + k * h * 1.4, rx=w * (0.5 - k * 0.12), ry=h * (1 - k * 0.2))}/>")
    return group("".join(parts), opacity=0.55)


def _bolt(x, y):
    pts = [(0, 0), (34, 0), (16, 58), (42, 58), (-6, 150), (6, 82), (-20, 82)]
    d = "M" + " L".join(f"{num(x + px)} {num(y + py)}" for px, py in pts) + " Z"
    return (f"<path{attrs(d=d, fill=P.GOLD_LIGHT, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE, stroke_linejoin='round')}/>"
            f"<path{attrs(d=d, fill='none', stroke=P.GOLD, stroke_width=1.5, transform='translate(3 4)', opacity=0.8)}/>")


def _pattern(weather):
    """The shapes of one weather's clouds, back to front."""
    rnd = random.Random(1000 + weather)
    puffs, bands, wisps, extra = [], [], [], ""
    if weather == 2:
        puffs = [(880, 180, 170, 1.0)]
        wisps = [(300, 120, 280)]
    elif weather == 3:
        puffs = [(220, 210, 180, 1.0), (640, 140, 140, 1.0), (1010, 270, 200, 1.0)]
    elif weather == 4:
        wisps = [(200, 90, 400), (660, 150, 480), (1030, 84, 320), (420, 240, 330), (920, 270, 300)]
    elif weather == 5:
        puffs = [(170, 240, 210, 1.1), (480, 160, 250, 1.0), (820, 300, 230, 1.1), (1080, 180, 210, 1.0),
                 (640, 420, 170, 1.0)]
    elif weather == 6:
        puffs = [(310, 430, 380, 1.35), (900, 400, 420, 1.45), (620, 170, 150, 1.0)]
    elif weather == 7:
        for row, y in enumerate((110, 190, 270)):
            for k in range(6):
                puffs.append((90 + k * 200 + row * 60 + rnd.uniform(-25, 25), y + rnd.uniform(-12, 12),
                              rnd.uniform(70, 105), 1.0))
    elif weather == 8:
        puffs = [(120, 150, 240, 1.0), (430, 230, 280, 1.1), (760, 140, 260, 1.0), (1080, 250, 290, 1.1),
                 (280, 380, 220, 1.0), (640, 360, 250, 1.0), (980, 420, 200, 1.0)]
    elif weather == 9:
        bands = [110]
        puffs = [(140, 250, 280, 1.0), (480, 220, 300, 1.1), (830, 260, 300, 1.0), (1120, 230, 260, 1.0),
                 (330, 400, 240, 1.0), (720, 420, 260, 1.0)]
    elif weather in (10, 11, 12):
        bands = [170 + (weather - 10) * 45]
        puffs = [(200, 300 + weather * 10, 300, 1.0), (620, 280 + weather * 10, 340, 1.0),
                 (1020, 310 + weather * 10, 320, 1.0)]
    elif weather in (13, 14):
        bands = [300 + (weather - 13) * 40]
        puffs = [(160, 430, 320, 1.0), (560, 460, 360, 1.0), (960, 440, 340, 1.0)]
        if weather == 14:
            extra = _bolt(760, 360)
    elif weather == 15:
        bands = [260]
        puffs = [(230, 360, 320, 1.0), (700, 380, 360, 1.0), (1090, 350, 300, 1.0)]
    elif weather == 16:
        puffs = [(150, 470, 220, 1.0), (1080, 500, 240, 1.0), (600, 140, 150, 1.0)]
    body = "".join(_wisp(x, y, w, rnd) for x, y, w in wisps)
    body += "".join(_cloud(*_lobes_band(d, rnd)) for d in bands)
    body += extra
    for x, y, w, tall in sorted(puffs, key=lambda p: p[1]):
        body += _cloud(*_lobes_puff(x, y, w, tall, rnd))
    return body


# ---- sun, moon and stars ----

def _moon_phase(k):
    """Phase k of 22 around the origin: 1 is the full moon, about 12 the new moon (a dark disc with
    a faint rim), waning before it (lit on the left) and waxing after it (lit on the right)."""
    r = MOON_RADIUS
    theta = 2 * math.pi * (k - 1) / MOON_PHASES
    lit = (1 + math.cos(theta)) / 2
    limb = 0 if theta <= math.pi else 1          # 0: the left side is lit
    gibbous = lit > 0.5
    term = limb if gibbous else 1 - limb
    rx = max(0.01, r * abs(math.cos(theta)))
    d = f"M0 {-r} A{r} {r} 0 0 {limb} 0 {r} A{num(rx)} {r} 0 0 {term} 0 {-r} Z"
    glow = circle(0, 0, r * 2.6, fill="url(#moonGlow)", opacity=0.25 + 0.75 * lit)
    dark = circle(0, 0, r, fill="#3b4470")
    craters = [(-10, -12, 7), (12, 4, 9), (-4, 16, 5), (16, -16, 4), (-20, 6, 4)]
    crater_svg = "".join(circle(x, y, cr) for x, y, cr in craters)
    lit_svg = ""
    if lit > 0.02:
        lit_svg = (f"<clipPath id=\"moonLit{k}\"><path d=\"{d}\"/></clipPath>"
                   f"<path{attrs(d=d, fill=P.PARCHMENT)}/>"
                   + group(circle(5, 6, r, fill="none", stroke=P.PARCHMENT_SHADE, stroke_width=9)
                           + group(crater_svg, fill=P.PARCHMENT_SHADE)
                           + circle(-12, -14, 6, fill=P.WARM_WHITE, opacity=0.7),
                           clip_path=f"url(#moonLit{k})"))
    rim = circle(0, 0, r, fill="none", stroke=P.OUTLINE, stroke_width=P.PROP_STROKE)
    return group(glow + dark + group(crater_svg, fill="#343c66") + lit_svg + rim, id=f"moonPhase{k}")


def _sun(x, y, warm):
    r = SUN_RADIUS * (1 + 0.18 * warm)
    face = P.mix(P.GOLD, "#f08a3a", warm)
    body = circle(x, y, r * 3.4, fill="url(#sunGlowLow)" if warm > 0.5 else "url(#sunGlow)")
    if warm < 0.55:
        rays = []
        for i in range(12):
            a = 2 * math.pi * i / 12 + 0.13
            c, s = math.cos(a), math.sin(a)
            r0, r1, hw = r + 9, r + 30, 0.13
            pts = [(x + r0 * math.cos(a - hw), y + r0 * math.sin(a - hw)), (x + r1 * c, y + r1 * s),
                   (x + r0 * math.cos(a + hw), y + r0 * math.sin(a + hw))]
            rays.append("M" + " L".join(f"{num(px)} {num(py)}" for px, py in pts) + " Z")
        body += f"<path{attrs(d=' '.join(rays), fill=P.tint(face, 0.2), stroke=P.OUTLINE, stroke_width=P.PROP_STROKE, stroke_linejoin='round')}/>"
    body += circle(x, y, r, fill=P.shade(face, 0.18))
    body += circle(x - r * 0.1, y - r * 0.1, r * 0.86, fill=face)
    body += f"<ellipse{attrs(cx=x - r * 0.38, cy=y - r * 0.4, rx=r * 0.24, ry=r * 0.15, fill=P.GOLD_LIGHT, transform=f'rotate(-35 {num(x - r * 0.38)} {num(y - r * 0.4)})')}/>"
    body += circle(x, y, r, fill="none", stroke=P.OUTLINE, stroke_width=P.PROP_STROKE)
    return body


def body_at(frame):
    """What frame `frame` of sunAndMoon shows: ("sun" | "moon" | None, x, y, warmth 0..1)."""
    hour, variant = (frame - 1) // 10, (frame - 1) % 10 + 1
    t = hour + (variant - 1) / 10 + 0.05
    if frame >= FIRST_MOON_FRAME or hour == 0:
        if hour == 0:
            t += 24
        u = (t - 16.6) / (25.2 - 16.6)
        x, y = 100 + 1000 * u, 640 - 500 * math.sin(math.pi * (0.06 + 0.88 * u))
        return "moon", x, y, min(1.0, max(0.0, (y - 380) / 260))
    if hour < 5:
        return None, 0, 0, 0
    u = (t - 5.3) / (16.7 - 5.3)
    x, y = 90 + 1020 * u, 660 - 560 * math.sin(math.pi * u)
    return "sun", x, y, min(1.0, max(0.0, (y - 360) / 260))


def _sun_and_moon(hour):
    """sunAndMoon as laid in hour frame `hour`: only that hour's ten frames are drawn (the game never
    shows another hour's frames there). The first hour frame also draws the unused frames 1..10 (hour
    0, the moon), so that the path sunAndMoon/moon is found in the first copy of the child."""
    frames = []
    for f in range(1, SUN_MOON_FRAMES + 1):
        h = (f - 1) // 10
        drawn = h == hour or (hour == 1 and h == 0)
        content = ""
        if drawn:
            kind, x, y, warm = body_at(f)
            if kind == "sun":
                content = _sun(x, y, warm)
            elif kind == "moon":
                phases = "".join(f'<g data-frame="{k}"><use href="#moonPhase{k}"/></g>' for k in range(1, MOON_PHASES + 1))
                scale = 1 + 0.2 * warm
                content = f'<g id="moon" transform="translate({num(x)} {num(y)}) scale({num(scale)})">{phases}</g>'
        frames.append(f'<g data-frame="{f}">{content}</g>' if content else f'<g data-frame="{f}"/>')
    return group("".join(frames), id="sunAndMoon")


def _stars(name, count, seed, top, bottom, sparkles):
    rnd = random.Random(seed)
    dots = []
    for _ in range(count):
        x, y = rnd.uniform(6, WIDTH - 6), top + (bottom - top) * rnd.random() ** 1.4
        dots.append(circle(x, y, rnd.choice((1.1, 1.4, 1.8, 2.3)), opacity=rnd.choice((0.55, 0.75, 1))))
    spark = []
    for _ in range(sparkles):
        x, y, s = rnd.uniform(40, WIDTH - 40), top + (bottom - top) * rnd.random() ** 1.3, rnd.uniform(5, 8)
        q = s * 0.28
        spark.append(f"M{num(x)} {num(y - s)} L{num(x + q)} {num(y - q)} L{num(x + s)} {num(y)} L{num(x + q)} {num(y + q)} "
                     f"L{num(x)} {num(y + s)} L{num(x - q)} {num(y + q)} L{num(x - s)} {num(y)} L{num(x - q)} {num(y - q)} Z")
    return group("".join(dots) + (f"<path d=\"{' '.join(spark)}\"/>" if spark else ""), id=name, fill=P.GOLD_LIGHT)


def _milky_way():
    rnd = random.Random(77)
    band = (f"<ellipse{attrs(cx=640, cy=250, rx=760, ry=80, fill=P.WARM_WHITE, opacity=0.035, transform='rotate(-16 640 250)')}/>"
            f"<ellipse{attrs(cx=640, cy=250, rx=600, ry=40, fill=P.WARM_WHITE, opacity=0.035, transform='rotate(-16 640 250)')}/>")
    dust = []
    for _ in range(140):
        u, v = rnd.uniform(-1, 1), rnd.gauss(0, 0.35)
        x, y = 640 + 700 * u, 250 + 60 * v
        a = math.radians(-16)
        px, py = 640 + (x - 640) * math.cos(a) - (y - 250) * math.sin(a), 250 + (x - 640) * math.sin(a) + (y - 250) * math.cos(a)
        dust.append(circle(px, py, rnd.choice((0.8, 1.0, 1.3)), opacity=rnd.choice((0.4, 0.6, 0.8))))
    return group(band + group("".join(dust), fill=P.GOLD_LIGHT), id="milkyWay")


def _shared_defs():
    glows = (
        '<radialGradient id="sunGlow"><stop offset="0.25" stop-color="#fff1a8" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#fff1a8" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="sunGlowLow"><stop offset="0.25" stop-color="#ffc07a" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ff9a5a" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="moonGlow"><stop offset="0.3" stop-color="#dfe6ff" stop-opacity="0.45"/>'
        '<stop offset="1" stop-color="#dfe6ff" stop-opacity="0"/></radialGradient>'
    )
    stars = _stars("stars", 110, 5, 8, HEIGHT * 0.72, 9) + _stars("starsDeep", 90, 6, 8, HEIGHT * 0.6, 6) + _milky_way()
    moons = "".join(_moon_phase(k) for k in range(1, MOON_PHASES + 1))
    clouds = "".join(group(_pattern(w), id=f"clouds{w}") for w in range(2, 17))
    return f"<defs>{glows}{stars}{moons}{clouds}</defs>"


def _rainbow():
    bands = [P.CRIMSON, "#e0742c", P.GOLD, P.GRASS, P.SKY_BLUE, "#7a2a8c"]
    cx, cy, r0, w = 640, 820, 560, 15
    arcs = "".join(f"<path{attrs(d=f'M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy}', stroke=c, stroke_width=w + 0.6)}/>"
                   for c, r in ((c, r0 - i * w) for i, c in enumerate(bands)))
    return group(arcs, fill="none", opacity=0.62)


def _hour_frame(hour):
    top, mid, low, _, _, stars = HOUR_LOOK[hour]
    haze = P.mix(low, P.WARM_WHITE, 0.35)
    defs = (f'<defs><linearGradient id="sky{hour}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.55" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{low}"/></linearGradient>'
            f'<linearGradient id="haze{hour}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{haze}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{haze}" stop-opacity="0.5"/></linearGradient></defs>')
    body = rect(0, 0, WIDTH, HEIGHT, fill=f"url(#sky{hour})")
    if stars > 0:
        body += f'<use href="#stars" opacity="{num(stars)}"/>'
    sky_bg = group(f'<g data-frame="1">{rect(0, HEIGHT * 0.5, WIDTH, HEIGHT * 0.5, fill=f"url(#haze{hour})")}</g>'
                   f'<g data-frame="2"><use href="#milkyWay"/><use href="#starsDeep" opacity="{num(max(stars, 0.6))}"/></g>',
                   id="skyBG")
    weather_frames = []
    for w in range(1, 17):
        label, _ = WEATHERS[w]
        inner = ""
        if w == 16 and hour in RAINBOW_HOURS:
            inner += _rainbow()
        if w > 1:
            face, shade_colour = cloud_colours(hour, w)
            inner += f'<use href="#clouds{w}" fill="{face}" color="{shade_colour}"/>'
        weather_frames.append(f'<g data-frame="{w}" data-label="{label}">{inner}</g>')
    clouds = group("".join(weather_frames), id="cloudPattern")
    # The pattern has the same id in every hour, so the children's paths (art/sunAndMoon, ...) are
    # the same in every frame and what the game sets on them holds whatever the hour.
    return f'<g data-frame="{hour}">{defs}{framed("art", 0, 0, WIDTH, HEIGHT, body + sky_bg + _sun_and_moon(hour) + clouds)}</g>'


def sky_clip():
    body = _shared_defs() + "\n" + "\n".join(_hour_frame(h) for h in range(1, HOURS + 1))
    return document((0, 0, WIDTH, HEIGHT), body)

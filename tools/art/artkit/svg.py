"""Small helpers that write SVG text for drawn clips (see docs/clips.md).

Art is a drawing context: it hands out ids that are unique within one file, knows the outline
width at the current scale (so a shape drawn at half size keeps the family's outline), and draws
shapes in the flat comic look: a base colour, one darker shade towards the lower right and a bold
outline.
"""

import math
import re
from xml.sax.saxutils import escape, quoteattr

from . import palette as P


def num(v):
    """A number as short SVG text: whole values without a point, others to two places."""
    r = round(float(v), 2)
    if r == int(r):
        return str(int(r))
    return f"{r:.2f}".rstrip("0").rstrip(".")


def attrs(**kw):
    """Keyword arguments as SVG attributes; '_' becomes '-', None is left out."""
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f"{name}={quoteattr(str(v))}")
    return (" " + " ".join(out)) if out else ""


def el(tag, body=None, **kw):
    if body is None:
        return f"<{tag}{attrs(**kw)}/>"
    return f"<{tag}{attrs(**kw)}>{body}</{tag}>"


def group(body, **kw):
    return el("g", body, **kw)


def poly(points, closed=True):
    if not points:
        return ""
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def ellipse_d(cx, cy, rx, ry):
    """Four quarter arcs, so that the path's points include its extremes (see bounds_of)."""
    a = f"A{num(rx)},{num(ry)} 0 0 1"
    return (f"M{num(cx - rx)},{num(cy)} {a} {num(cx)},{num(cy - ry)} {a} {num(cx + rx)},{num(cy)} "
            f"{a} {num(cx)},{num(cy + ry)} {a} {num(cx - rx)},{num(cy)} Z")


def rect_d(x, y, w, h, r=0):
    if r <= 0:
        return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)} "
            f"V{num(y + h - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)} H{num(x + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)} V{num(y + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)} Z")


def star_points(cx, cy, r_out, r_in, points=5, turn=-90.0):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star_d(cx, cy, r_out, r_in=None, points=5, turn=-90.0):
    return poly(star_points(cx, cy, r_out, r_out * 0.45 if r_in is None else r_in, points, turn))


def rotate_points(points, deg, cx=0, cy=0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


# ----------------------------------------------------------------------------- drawing context

# A rectangle around anything drawn: with a shape inside it and the even-odd rule, a clip that
# keeps everything outside the shape.
_FAR = "M-20000,-20000 H20000 V20000 H-20000 Z"

_PATH_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


class Matrix:
    """An affine map x' = a·x + c·y + e, y' = b·x + d·y + f."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def then(self, other):
        """This map followed by the map `self` lives in: self ∘ other (other applied first)."""
        a, b, c, d, e, f = self.a, self.b, self.c, self.d, self.e, self.f
        return Matrix(a * other.a + c * other.b, b * other.a + d * other.b,
                      a * other.c + c * other.d, b * other.c + d * other.d,
                      a * other.e + c * other.f + e, b * other.e + d * other.f + f)

    def point(self, x, y):
        return self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f

    @property
    def scale(self):
        return math.sqrt(abs(self.a * self.d - self.b * self.c))

    @property
    def flips(self):
        return self.a * self.d - self.b * self.c < 0

    @property
    def angle(self):
        return math.degrees(math.atan2(self.b, self.a))

    def identity(self):
        return (self.a, self.b, self.c, self.d, self.e, self.f) == (1, 0, 0, 1, 0, 0)

    @staticmethod
    def placing(x=0.0, y=0.0, s=1.0, rot=0.0, flip=False):
        r = math.radians(rot)
        cos, sin = math.cos(r), math.sin(r)
        sx = -s if flip else s
        return Matrix(cos * sx, sin * sx, -sin * s, cos * s, x, y)


def transform_path(d, m):
    """The path `d` with every coordinate mapped by m (arcs stay arcs under similarity maps)."""
    tokens = _PATH_TOKEN.findall(d)
    out = []
    i = 0
    cmd = None
    cx = cy = sx = sy = 0.0
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in "Zz":
                out.append("Z")
                cx, cy = sx, sy
                continue
        if cmd is None:
            raise ValueError(f"path does not start with a command: {d}")
        up = cmd.upper()
        n = _ARGS[up]
        args = [float(v) for v in tokens[i:i + n]]
        if len(args) != n:
            raise ValueError(f"path ends inside a command: {d}")
        i += n
        rel = cmd.islower()
        if up == "H":
            x, y = (cx + args[0] if rel else args[0]), cy
            up, args = "L", [x, y]
        elif up == "V":
            x, y = cx, (cy + args[0] if rel else args[0])
            up, args = "L", [x, y]
        elif rel and up != "A":
            args = [v + (cx if k % 2 == 0 else cy) for k, v in enumerate(args)]
        elif rel and up == "A":
            args = args[:5] + [args[5] + cx, args[6] + cy]
        if up == "A":
            rx, ry, rot, large, sweep, x, y = args
            px, py = m.point(x, y)
            out.append(f"A{num(rx * m.scale)},{num(ry * m.scale)} {num(rot + m.angle)} {int(large)} "
                       f"{int(sweep) ^ (1 if m.flips else 0)} {num(px)},{num(py)}")
            cx, cy = x, y
        else:
            mapped = []
            for k in range(0, len(args), 2):
                px, py = m.point(args[k], args[k + 1])
                mapped.append(f"{num(px)},{num(py)}")
            out.append(up + " ".join(mapped))
            cx, cy = args[-2], args[-1]
        if up == "M":
            sx, sy = cx, cy
            if cmd == "M":
                cmd = "L"
            elif cmd == "m":
                cmd = "l"
    return " ".join(_open_closed_paths_mid_edge(out))


def _open_closed_paths_mid_edge(parts):
    """Closed subpaths that begin with a straight edge begin again half-way along it.

    The outline then has no corner where the path starts, which cairo's stroke extents measure as
    a mitre (a star's point measured three units too tall); the drawing is the same."""
    out, sub = [], []

    def pts(part):
        return [tuple(map(float, p.split(","))) for p in part[1:].split(" ")]

    def fmt(p):
        return f"{num(p[0])},{num(p[1])}"

    def flush(closed):
        first = sub[1] if len(sub) > 2 and sub[0][0] == "M" else ""
        if closed and first[:1] == "L" and len(pts(first)) == 1:
            (x0, y0), (x1, y1) = pts(sub[0])[0], pts(first)[0]
            out.extend(["M" + fmt(((x0 + x1) / 2, (y0 + y1) / 2))] + sub[1:] + [f"L{fmt((x0, y0))}", "Z"])
        elif closed and first[:1] == "C" and len(pts(first)) == 3:
            # Split the first curve in two at its middle (de Casteljau) and start between the halves.
            p0 = pts(sub[0])[0]
            p1, p2, p3 = pts(first)
            mid = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)  # noqa: E731
            a1, bc, c2 = mid(p0, p1), mid(p1, p2), mid(p2, p3)
            b1, d2 = mid(a1, bc), mid(bc, c2)
            m = mid(b1, d2)
            out.extend(["M" + fmt(m), f"C{fmt(d2)} {fmt(c2)} {fmt(p3)}"] + sub[2:]
                       + [f"L{fmt(p0)}", f"C{fmt(a1)} {fmt(b1)} {fmt(m)}", "Z"])
        else:
            out.extend(sub + (["Z"] if closed else []))
        sub.clear()

    for p in parts:
        if p == "Z":
            flush(True)
        elif p[0] == "M" and sub:
            flush(False)
            sub.append(p)
        else:
            sub.append(p)
    flush(False)
    return out


def path_points(d):
    """Every point a path names (end and control points; an arc's end points)."""
    tokens = _PATH_TOKEN.findall(d)
    points = []
    i, cmd = 0, None
    cx = cy = 0.0
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i].upper()
            i += 1
            if cmd == "Z":
                continue
        n = _ARGS[cmd]
        args = [float(v) for v in tokens[i:i + n]]
        i += n
        if cmd == "A":
            points.extend(_arc_points(cx, cy, *args))
            cx, cy = args[5], args[6]
        elif cmd in "HV":
            raise ValueError("bounds_of wants paths written by transform_path")
        else:
            points.extend(zip(args[0::2], args[1::2]))
            cx, cy = args[-2], args[-1]
    return points


def _arc_points(x1, y1, rx, ry, phi, large, sweep, x2, y2, steps=24):
    """Points along an SVG arc (the end-point form converted to its centre, as SVG defines it)."""
    if rx == 0 or ry == 0 or (x1 == x2 and y1 == y2):
        return [(x2, y2)]
    rx, ry = abs(rx), abs(ry)
    p = math.radians(phi)
    cp, sp = math.cos(p), math.sin(p)
    dx, dy = (x1 - x2) / 2, (y1 - y2) / 2
    x1p, y1p = cp * dx + sp * dy, -sp * dx + cp * dy
    lam = (x1p / rx) ** 2 + (y1p / ry) ** 2
    if lam > 1:
        rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
    num_ = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p
    den = rx * rx * y1p * y1p + ry * ry * x1p * x1p
    co = math.sqrt(max(0.0, num_ / den)) if den else 0.0
    if bool(large) == bool(sweep):
        co = -co
    cxp, cyp = co * rx * y1p / ry, -co * ry * x1p / rx
    ccx = cp * cxp - sp * cyp + (x1 + x2) / 2
    ccy = sp * cxp + cp * cyp + (y1 + y2) / 2

    def angle(ux, uy, vx, vy):
        return math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)

    t1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry)
    dt = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry)
    if not sweep and dt > 0:
        dt -= 2 * math.pi
    elif sweep and dt < 0:
        dt += 2 * math.pi
    out = []
    for k in range(1, steps + 1):
        t = t1 + dt * k / steps
        out.append((ccx + rx * math.cos(t) * cp - ry * math.sin(t) * sp, ccy + rx * math.cos(t) * sp + ry * math.sin(t) * cp))
    return out


def bounds_of(fragment):
    """The extent (x0, y0, x1, y1) of the paths an SVG fragment draws, outlines included, without
    what only clips; None when it draws nothing. Written by Art, whose paths are all absolute."""
    from xml.etree import ElementTree as ET
    root = ET.fromstring(f"<g>{fragment}</g>")
    x0 = y0 = math.inf
    x1 = y1 = -math.inf

    def walk(node):
        nonlocal x0, y0, x1, y1
        if node.tag == "clipPath":
            return
        if node.tag == "path" and node.get("opacity") != "0":
            half = float(node.get("stroke-width", "0")) / 2 if node.get("stroke", "none") != "none" else 0.0
            for x, y in path_points(node.get("d", "")):
                x0, y0 = min(x0, x - half), min(y0, y - half)
                x1, y1 = max(x1, x + half), max(y1, y + half)
        for child in node:
            walk(child)

    walk(root)
    return None if x0 == math.inf else (x0, y0, x1, y1)


class Art:
    """A drawing context: ids unique per file (prefix), and the placement of what is drawn now.

    Placements (Art.place) are baked into the coordinates rather than written as transforms, so
    the measured bounds of a turned part stay tight, and outline widths stay the family's width at
    any scale. Widths and radii given to the drawing calls are in the caller's own units.
    """

    def __init__(self, prefix, stroke=P.ICON_STROKE, outline=P.OUTLINE):
        self.prefix = prefix
        self.count = 0
        self.base_stroke = stroke
        self.outline = outline
        self.m = Matrix()

    def uid(self):
        self.count += 1
        return f"{self.prefix}{self.count}"

    @property
    def scale(self):
        return self.m.scale

    @property
    def sw(self):
        """The family's outline width in the caller's units."""
        return self.base_stroke / self.scale

    def tp(self, d):
        return transform_path(d, self.m)

    def w(self, width):
        """A width in the caller's units as written."""
        return num(width * self.scale)

    def place(self, draw, x=0, y=0, s=1.0, rot=0, flip=False, **kw):
        """Draws `draw(self, **kw)` moved by (x, y), turned by rot degrees and scaled by s."""
        old = self.m
        self.m = old.then(Matrix.placing(x, y, s, rot, flip))
        try:
            return draw(self, **kw)
        finally:
            self.m = old

    # -- clipping

    def clip(self, d, evenodd=False):
        """A clip path of the shape d (in the caller's units): its id and the element to write."""
        cid = self.uid()
        return cid, el("clipPath", el("path", d=self.tp(d), clip_rule="evenodd" if evenodd else None), id=cid)

    # -- shapes

    def shape(self, d, fill, shade=None, rim=3.0, mode="rim", split=0.0, stroke=True, sw=None, gloss=None,
              opacity=None):
        """A filled shape with one darker shade and an outline.

        mode "rim": the shade is a crescent along the lower right (light comes from the upper left
        whatever the part's turn), `rim` units wide; a negative rim shades the upper left, for
        hollows. mode "half": the part's own right side from x = split is shaded. mode "flat": no
        shade. `gloss` is an optional path drawn as a light highlight stroke.
        """
        sw = self.sw if sw is None else sw
        dark = P.shade(fill) if shade is None else shade
        dd = self.tp(d)
        out = [el("path", d=dd, fill=fill)]
        # The shade is the shape itself, clipped: nothing drawn reaches past the shape, so the
        # clip's measured bounds (which ignore clipping) stay those of the art.
        if mode == "rim":
            cid = self.uid()
            k = rim * self.scale
            out.append(el("clipPath", el("path", d=f"{_FAR} {dd}", clip_rule="evenodd",
                                         transform=f"translate({num(-k)} {num(-k)})"), id=cid))
            out.append(el("path", d=dd, fill=dark, clip_path=f"url(#{cid})"))
        elif mode == "half":
            cid, clip = self.clip(poly([(split, -1000), (split + 2000, -1000), (split + 2000, 1000), (split, 1000)]))
            out.append(clip)
            out.append(el("path", d=dd, fill=dark, clip_path=f"url(#{cid})"))
        elif mode != "flat":
            raise ValueError(mode)
        if gloss:
            out.append(el("path", d=self.tp(gloss), fill="none", stroke=P.tint(fill, 0.6), stroke_width=self.w(sw * 1.3),
                          stroke_linecap="round", stroke_linejoin="round", opacity="0.85"))
        if stroke:
            out.append(el("path", d=dd, fill="none", stroke=self.outline, stroke_width=self.w(sw),
                          stroke_linejoin="round"))
        body = "".join(out)
        return group(body, opacity=opacity) if opacity is not None else body

    def fill(self, d, colour, opacity=None, clip=None):
        """A plain fill without outline."""
        return el("path", d=self.tp(d), fill=colour, opacity=opacity, clip_path=f"url(#{clip})" if clip else None)

    def circle(self, cx, cy, r, fill, **kw):
        return self.shape(circle_d(cx, cy, r), fill, **kw)

    def line(self, d, colour=None, width=None, cap="round", opacity=None, clip=None):
        """An open stroke: details, hatching, speed lines."""
        return el("path", d=self.tp(d), fill="none", stroke=colour or self.outline,
                  stroke_width=self.w(self.sw if width is None else width), stroke_linecap=cap,
                  stroke_linejoin="round", opacity=opacity, clip_path=f"url(#{clip})" if clip else None)

    def outlined_line(self, d, colour, width):
        """A thick coloured stroke with the outline around it (ropes, strings, flames' tongues)."""
        return self.line(d, self.outline, width + 2 * self.sw) + self.line(d, colour, width)

    def dot(self, cx, cy, r, colour, opacity=None):
        return self.fill(circle_d(cx, cy, r), colour, opacity=opacity)

    def shadow(self, d, dy=P.SHADOW_OFFSET, dx=0.0):
        return el("path", d=self.tp(d), fill=self.outline, opacity=str(P.SHADOW_OPACITY),
                  transform=f"translate({num(dx * self.scale)} {num(dy * self.scale)})")


def svg_document(view_box, body, comment=None):
    x, y, w, h = view_box
    head = f"<!-- {comment} -->\n" if comment else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{num(x)} {num(y)} {num(w)} {num(h)}">\n'
            f"{head}{body}\n</svg>\n")


def frame(n, body, label=None):
    return f'  <g data-frame="{n}"' + (f" data-label={quoteattr(label)}" if label else "") + f">{body}</g>\n"


def text_field(id_, box, face, content="", size=None, align=None, valign=None, wrap=None, fill=P.OUTLINE,
               outline=None, outline_width=None, transform_=None, opacity=None, decoration=None):
    """A text field that code fills in (its own text shows until code sets one). `decoration`
    ("underline") is drawn under the letters themselves, as long as the text is."""
    bx, by, bw, bh = box
    kw = dict(id=id_, data_box=f"{num(bx)} {num(by)} {num(bw)} {num(bh)}", data_align=align, data_valign=valign,
              data_face=face, data_size=None if size is None else num(size), data_wrap=wrap, fill=fill,
              transform=transform_, opacity=opacity, text_decoration=decoration)
    if outline:
        kw.update(stroke=outline, stroke_width=num(outline_width or 3), stroke_linejoin="round",
                  paint_order="stroke")
    return el("text", escape(content), **kw)

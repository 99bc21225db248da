"""Small helpers that write SVG text: numbers without noise, attributes, circles and documents."""

from xml.sax.saxutils import quoteattr


def num(x):
    """A number as SVG wants it: at most two decimals, no trailing zeros, never "-0"."""
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    """Keyword attributes as SVG text; a trailing underscore is dropped, other underscores become dashes."""
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        text = num(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else str(value)
        out.append(f"{name}={quoteattr(text)}")
    return (" " + " ".join(out)) if out else ""


def circle(cx, cy, r, **kw):
    return f"<circle{attrs(cx=cx, cy=cy, r=r, **kw)}/>"


def rect(x, y, w, h, **kw):
    return f"<rect{attrs(x=x, y=y, width=w, height=h, **kw)}/>"


def group(body, **kw):
    return f"<g{attrs(**kw)}>{body}</g>"


def document(view_box, body):
    x, y, w, h = view_box
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'viewBox="{num(x)} {num(y)} {num(w)} {num(h)}">\n{body}\n</svg>\n')


def framed(name, x, y, w, h, body):
    """body shown through one rectangle of exactly x, y, w, h: the art is cut at the rectangle's
    edges and measures as the rectangle (the runtime's bounds do not honour clip paths)."""
    pattern = (f'<pattern{attrs(id=name, patternUnits="userSpaceOnUse", x=x, y=y, width=w, height=h)}>'
               f'{body}</pattern>')
    # Pattern content is in user space relative to the tile's corner, so it is shifted back.
    if x or y:
        pattern = pattern.replace(f'>{body}</pattern>', f'><g transform="translate({num(-x)} {num(-y)})">{body}</g></pattern>', 1)
    return f"<defs>{pattern}</defs>" + rect(x, y, w, h, fill=f"url(#{name})")

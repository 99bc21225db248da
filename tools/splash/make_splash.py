#!/usr/bin/env python3
"""Draws the start-up splash: assets/bitmaps/splash.png (800 x 600) and splash@2x.png (1600 x 1200).

Parchment, a bold-outlined shield under a crown, two crossed jousting lances behind it and the
title on a ribbon in the game's heading face. The picture is written as SVG and rasterised with
rsvg-convert (Debian package librsvg2-bin) at both sizes, so the high-resolution one is as sharp.

The title uses font-family="Albertus-Bold50" exactly as a drawn clip does. rsvg-convert runs with
a private fontconfig file that adds assets/fonts and maps every face of assets/fonts/faces.txt to
its file's family and weight, the same rule the game's font registry loads, so the splash uses
the committed fonts on any machine.

Usage: tools/splash/make_splash.py [--out DIR] [--keep-svg]
Needs: python3 (standard library only), rsvg-convert, fc-scan and fc-match.
"""

import argparse
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parents[2]
FONT_DIR = ROOT / "assets" / "fonts"
TITLE_FACE = "Albertus-Bold50"

sys.dont_write_bytecode = True  # no __pycache__ in the shared art kit
sys.path.insert(0, str(ROOT / "tools" / "art"))
from artkit.palette import (  # noqa: E402  (the game's palette)
    BLUE, CRIMSON, GOLD, GOLD_LIGHT, OUTLINE, PARCHMENT, PARCHMENT_SHADE, STONE, STONE_SHADE, WOOD, WOOD_SHADE)

# The splash's own lights and shades of the heraldic colours.
BLUE_LIGHT, BLUE_SHADE = "#4676b8", "#234677"
CRIMSON_LIGHT, CRIMSON_SHADE = "#cf3f45", "#861c22"
GOLD_SHADE = "#b98a1c"

W, H = 800, 600


def fail(msg):
    print("make_splash: " + msg, file=sys.stderr)
    sys.exit(1)


# ----------------------------------------------------------------------------- fonts

def read_faces():
    faces = []
    for raw in (FONT_DIR / "faces.txt").read_text(encoding="utf-8").splitlines():
        f = raw.split()
        if not f or f[0].startswith("#") or f[0] == "default":
            continue
        faces.append((f[0], FONT_DIR / f[1], len(f) > 3 and f[3] == "bold"))
    return faces


def font_facts(path):
    out = subprocess.run(["fc-scan", "--format", "%{family[0]}|%{weight}|%{slant}\n", str(path)],
                         check=True, capture_output=True, text=True).stdout.splitlines()
    if not out:
        fail(f"fc-scan reads no font from {path}")
    family, weight, slant = out[0].split("|")
    return family, int(float(weight)), int(float(slant))


def write_fontconfig(tmp):
    rules = []
    for name, path, bold in read_faces():
        if not path.is_file():
            fail(f"face {name} wants {path}, which is missing")
        family, weight, slant = font_facts(path)
        embolden = '<edit name="embolden" mode="assign"><bool>true</bool></edit>' if bold and weight < 200 else ""
        rules.append(
            f'<match target="pattern"><test name="family" compare="eq"><string>{escape(name)}</string></test>'
            f'<edit name="family" mode="assign" binding="strong"><string>{escape(family)}</string></edit>'
            f'<edit name="weight" mode="assign" binding="strong"><int>{weight}</int></edit>'
            f'<edit name="slant" mode="assign" binding="strong"><int>{slant}</int></edit>{embolden}</match>')
    conf = tmp / "fonts.conf"
    conf.write_text(
        '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n'
        '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
        f"<dir>{escape(str(FONT_DIR))}</dir>\n<cachedir>{escape(str(tmp / 'cache'))}</cachedir>\n"
        + "\n".join(rules) + "\n</fontconfig>\n", encoding="utf-8")
    return conf


def check_title_face(env):
    wanted = {str(p) for n, p, _ in read_faces() if n == TITLE_FACE}
    got = subprocess.run(["fc-match", "-f", "%{file}", TITLE_FACE.replace("-", "\\-")],
                         check=True, capture_output=True, text=True, env=env).stdout.strip()
    if got not in wanted:
        fail(f"fontconfig serves {TITLE_FACE} with {got}, not {', '.join(sorted(wanted))}")


# ----------------------------------------------------------------------------- drawing

def star(cx, cy, r_out, r_in, points=5, turn=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def background():
    rnd = random.Random(7)  # the same speckles every run
    specks = []
    for _ in range(140):
        x, y = rnd.uniform(30, W - 30), rnd.uniform(30, H - 30)
        rx, ry = rnd.uniform(1.5, 6), rnd.uniform(1, 4)
        specks.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" '
                      f'transform="rotate({rnd.uniform(0, 180):.0f} {x:.1f} {y:.1f})"/>')
    return f"""
  <defs>
    <radialGradient id="glow" cx="400" cy="270" r="330" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{GOLD_LIGHT}" stop-opacity="0.75"/>
      <stop offset="1" stop-color="{GOLD_LIGHT}" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="{W}" height="{H}" fill="{PARCHMENT}"/>
  <rect width="{W}" height="{H}" fill="url(#glow)"/>
  <g fill="{PARCHMENT_SHADE}" opacity="0.45">{''.join(specks)}</g>
  <rect x="14" y="14" width="{W - 28}" height="{H - 28}" rx="12" fill="none" stroke="{PARCHMENT_SHADE}" stroke-width="10"/>
  <rect x="8" y="8" width="{W - 16}" height="{H - 16}" rx="16" fill="none" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="20" y="20" width="{W - 40}" height="{H - 40}" rx="9" fill="none" stroke="{OUTLINE}" stroke-width="2" opacity="0.6"/>
"""


def lance(stripe, pennant, pennant_shade):
    """A jousting lance lying along +x from its butt (0, 0) to its tip (L, 0)."""
    L = 760
    shaft_end = L - 70
    stripes = "".join(
        f'<path d="M{x},-20 L{x + 26},-20 L{x + 6},20 L{x - 20},20 Z"/>' for x in range(190, shaft_end, 52))
    return f"""
    <clipPath id="shaft-{stripe[1:]}"><path d="M150,-12 L{shaft_end},-6 L{shaft_end},6 L150,12 Z"/></clipPath>
    <path d="M40,-8 L150,-8 L150,8 L40,8 Z" fill="{WOOD}" stroke="{OUTLINE}" stroke-width="3"/>
    <path d="M40,2 L150,2 L150,8 L40,8 Z" fill="{WOOD_SHADE}"/>
    <path d="M150,-12 L{shaft_end},-6 L{shaft_end},6 L150,12 Z" fill="{GOLD_LIGHT}"/>
    <g clip-path="url(#shaft-{stripe[1:]})" fill="{stripe}">{stripes}</g>
    <path d="M150,4 L{shaft_end},2 L{shaft_end},6 L150,12 Z" fill="{OUTLINE}" opacity="0.22"/>
    <path d="M150,-12 L{shaft_end},-6 L{shaft_end},6 L150,12 Z" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
    <path d="M{shaft_end - 4},-9 L{L},0 L{shaft_end - 4},9 Z" fill="{STONE}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
    <path d="M{shaft_end - 1},0 L{L - 6},0 L{shaft_end - 1},6 Z" fill="{STONE_SHADE}"/>
    <path d="M{L - 128},6 Q{L - 160},34 {L - 268},58 L{L - 226},74 L{L - 270},104 Q{L - 196},84 {L - 192},6 Z"
          fill="{pennant}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
    <path d="M{L - 192},8 Q{L - 196},80 {L - 262},100 L{L - 236},82 Q{L - 190},60 {L - 178},9 Z" fill="{pennant_shade}"/>
    <path d="M{L - 192},6 L{L - 128},6" stroke="{OUTLINE}" stroke-width="3"/>
    <path d="M125,-11 L182,-40 Q192,0 182,40 L125,11 Z" fill="{STONE}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
    <path d="M125,2 L182,10 Q188,26 182,40 L125,11 Z" fill="{STONE_SHADE}"/>
    <ellipse cx="182" cy="0" rx="7" ry="40" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="3"/>
    <circle cx="36" cy="0" r="10" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="3"/>
"""


def lances():
    # Butts low at the sides, tips crossing above the shield.
    x0, y0, x1, y1 = 130, 575, 700, 50
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    scale = math.hypot(x1 - x0, y1 - y0) / 760
    left = lance(CRIMSON, BLUE, BLUE_SHADE)
    right = lance(BLUE, CRIMSON, CRIMSON_SHADE)
    return f"""
  <g transform="translate({x0},{y0}) rotate({angle:.2f}) scale({scale:.3f})">{left}</g>
  <g transform="translate({W - x0},{y0}) scale(-1,1) rotate({angle:.2f}) scale({scale:.3f})">{right}</g>
"""


SHIELD = "M280,140 Q400,118 520,140 L520,262 Q520,368 400,432 Q280,368 280,262 Z"
FIELD = "M298,157 Q400,138 502,157 L502,262 Q502,354 400,412 Q298,354 298,262 Z"


def shield():
    chevron = "M318,338 L400,262 L482,338 L482,372 L400,298 L318,372 Z"
    stars = "".join(
        f'<path d="{star(x, y, r, r * 0.45)}" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
        for x, y, r in ((352, 212, 26), (448, 212, 26), (400, 362, 20)))
    return f"""
  <path d="{SHIELD}" transform="translate(0,6)" fill="{OUTLINE}" opacity="0.3"/>
  <clipPath id="field"><path d="{FIELD}"/></clipPath>
  <clipPath id="rightHalf"><rect x="400" y="0" width="400" height="600"/></clipPath>
  <path d="{SHIELD}" fill="{GOLD}"/>
  <path d="{SHIELD}" fill="{GOLD_SHADE}" clip-path="url(#rightHalf)"/>
  <path d="M286,146 Q400,126 514,146" fill="none" stroke="{GOLD_LIGHT}" stroke-width="5" stroke-linecap="round"/>
  <path d="{FIELD}" fill="{BLUE}"/>
  <g clip-path="url(#field)">
    <path d="{FIELD}" fill="{BLUE_SHADE}" clip-path="url(#rightHalf)"/>
    <path d="M298,157 Q400,138 502,157 L502,180 Q400,160 298,180 Z" fill="{BLUE_LIGHT}"/>
    <path d="{chevron}" fill="{CRIMSON}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
    <path d="M400,298 L482,372 L482,350 L400,276 Z" fill="{CRIMSON_SHADE}"/>
    <path d="M318,338 L400,262 L400,272 L318,348 Z" fill="{CRIMSON_LIGHT}"/>
  </g>
  {stars}
  <path d="{FIELD}" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{SHIELD}" fill="none" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
  <circle cx="298" cy="160" r="5" fill="{GOLD_LIGHT}" stroke="{OUTLINE}" stroke-width="2"/>
  <circle cx="502" cy="160" r="5" fill="{GOLD_LIGHT}" stroke="{OUTLINE}" stroke-width="2"/>
  <circle cx="400" cy="410" r="5" fill="{GOLD_LIGHT}" stroke="{OUTLINE}" stroke-width="2"/>
"""


def crown():
    body = "M318,132 L306,62 L352,98 L400,40 L448,98 L494,62 L482,132 Z"
    return f"""
  <clipPath id="crownRight"><rect x="400" y="0" width="400" height="200"/></clipPath>
  <path d="{body}" transform="translate(0,5)" fill="{OUTLINE}" opacity="0.3"/>
  <path d="{body}" fill="{GOLD}"/>
  <path d="{body}" fill="{GOLD_SHADE}" clip-path="url(#crownRight)"/>
  <path d="M318,120 L310,72 L352,106 L400,52" fill="none" stroke="{GOLD_LIGHT}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>
  <path d="{body}" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <rect x="312" y="108" width="176" height="30" rx="7" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M400,111 L485,111 L485,135 L400,135 Z" fill="{GOLD_SHADE}"/>
  <rect x="312" y="108" width="176" height="30" rx="7" fill="none" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="356" cy="123" r="8" fill="{CRIMSON}" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M400,113 L410,123 L400,133 L390,123 Z" fill="{BLUE}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="444" cy="123" r="8" fill="{CRIMSON}" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="353" cy="120" r="2.5" fill="#ffffff" opacity="0.8"/>
  <circle cx="441" cy="120" r="2.5" fill="#ffffff" opacity="0.8"/>
  <circle cx="306" cy="60" r="10" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="400" cy="38" r="11" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="494" cy="60" r="10" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="303" cy="57" r="3" fill="{GOLD_LIGHT}"/>
  <circle cx="397" cy="35" r="3.5" fill="{GOLD_LIGHT}"/>
  <circle cx="491" cy="57" r="3" fill="{GOLD_LIGHT}"/>
"""


def sparkles():
    out = []
    for x, y, r in ((258, 84, 13), (545, 92, 11), (196, 352, 9), (606, 352, 9)):
        out.append(f'<path d="{star(x, y, r, r * 0.32, 4, -90)}" fill="{GOLD_LIGHT}" stroke="{OUTLINE}" '
                   f'stroke-width="2.5" stroke-linejoin="round"/>')
    return "\n  ".join(out)


def ribbon_and_title():
    band = "M150,452 Q400,420 650,452 L650,528 Q400,496 150,528 Z"
    left_tail = "M176,468 L84,474 L112,505 L84,540 L176,536 Z"
    right_tail = "M624,468 L716,474 L688,505 L716,540 L624,536 Z"
    title = escape("Galdimere")
    text_attrs = (f'x="400" y="504" text-anchor="middle" font-family="{TITLE_FACE}" font-size="76" '
                  f'letter-spacing="2"')
    return f"""
  <path d="{left_tail}" fill="{CRIMSON_SHADE}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="{right_tail}" fill="{CRIMSON_SHADE}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M150,528 L176,536 L176,520 Z" fill="{OUTLINE}" opacity="0.6"/>
  <path d="M650,528 L624,536 L624,520 Z" fill="{OUTLINE}" opacity="0.6"/>
  <path d="{band}" transform="translate(0,5)" fill="{OUTLINE}" opacity="0.3"/>
  <path d="{band}" fill="{CRIMSON}"/>
  <path d="M150,500 Q400,468 650,500 L650,528 Q400,496 150,528 Z" fill="{CRIMSON_SHADE}" opacity="0.55"/>
  <path d="M160,458 Q400,428 640,458" fill="none" stroke="{CRIMSON_LIGHT}" stroke-width="5" stroke-linecap="round"/>
  <path d="{band}" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <text {text_attrs} transform="translate(0,4)" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="12" stroke-linejoin="round" opacity="0.3">{title}</text>
  <text {text_attrs} fill="{GOLD}" stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round" paint-order="stroke">{title}</text>
  <text {text_attrs} fill="{GOLD_LIGHT}" clip-path="url(#titleTop)">{title}</text>
"""


def splash_svg():
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">
  <clipPath id="titleTop"><rect x="0" y="440" width="{W}" height="38"/></clipPath>
{background()}
{lances()}
  {sparkles()}
{shield()}
{crown()}
{ribbon_and_title()}
</svg>
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=Path, default=ROOT / "assets" / "bitmaps")
    ap.add_argument("--keep-svg", action="store_true", help="also write splash.svg beside the pictures")
    args = ap.parse_args()
    for tool in ("rsvg-convert", "fc-scan", "fc-match"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (Debian: librsvg2-bin, fontconfig)")
    args.out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as t:
        tmp = Path(t)
        env = dict(os.environ, FONTCONFIG_FILE=str(write_fontconfig(tmp)))
        check_title_face(env)
        svg = tmp / "splash.svg"
        svg.write_text(splash_svg(), encoding="utf-8")
        for name, scale in (("splash.png", 1), ("splash@2x.png", 2)):
            subprocess.run(["rsvg-convert", "-w", str(W * scale), "-h", str(H * scale), "-o",
                            str(args.out / name), str(svg)], check=True, env=env)
            print(f"wrote {args.out / name} ({W * scale} x {H * scale})")
        if args.keep_svg:
            shutil.copy(svg, args.out / "splash.svg")


if __name__ == "__main__":
    main()

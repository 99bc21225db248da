"""Checks of the art kit's geometry: placements baked into paths, measured extents, icon fitting."""

import math
import re
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import generate  # noqa: E402
from artkit import logo  # noqa: E402
from artkit import palette as P  # noqa: E402
from artkit.iconsets import SAFE, fitted  # noqa: E402
from artkit.svg import Art, Matrix, bounds_of, circle_d, path_points, rect_d, star_d, transform_path  # noqa: E402

PLACEMENTS = [
    ("moved", Matrix.placing(12, -7)),
    ("turned 45", Matrix.placing(0, 0, 1, 45)),
    ("halved and turned", Matrix.placing(3, 4, 0.5, -30)),
    ("mirrored and turned", Matrix.placing(-5, 2, 1.5, 40, flip=True)),
]


def close(p, q, eps=0.02):
    return abs(p[0] - q[0]) < eps and abs(p[1] - q[1]) < eps


class TransformPath(unittest.TestCase):
    def test_every_point_follows_the_placement(self):
        # Absolute, relative, H/V and curves; the closed polygon also starts again mid-edge.
        paths = ["M0,0 L10,0 L10,10 Z", "M-4,2 h6 v8 h-6 z", "M1,1 C4,-6 12,-6 14,2 Q18,8 10,12", "m2,3 l5,5 l-2,4"]
        for what, m in PLACEMENTS:
            for d in paths:
                moved = path_points(transform_path(d, m))
                expected = [m.point(*p) for p in path_points(transform_path(d, Matrix()))]
                for p in expected:
                    self.assertTrue(any(close(p, q) for q in moved), f"{what}: {d} lost {p}")

    def test_arcs_stay_on_their_circle_under_any_placement(self):
        for what, m in PLACEMENTS:
            centre = m.point(3, 4)
            r = 10 * m.scale
            for x, y in path_points(transform_path(circle_d(3, 4, 10), m)):
                self.assertAlmostEqual(math.hypot(x - centre[0], y - centre[1]), r, delta=0.02, msg=what)

    def test_a_circle_reaches_its_extremes(self):
        pts = path_points(transform_path(circle_d(3, 4, 10), Matrix()))
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.assertEqual((round(min(xs), 2), round(max(xs), 2), round(min(ys), 2), round(max(ys), 2)),
                         (-7, 13, -6, 14))

    def test_closed_paths_start_again_where_they_have_no_corner(self):
        # cairo measures the outline's corner where a closed path starts as a mitre; the paths
        # start half-way along their first edge, or in the middle of their first curve, instead.
        cases = [
            ("star from a point", star_d(0, 0, 10), None, [(0, -10), (9.51, -3.09)]),
            ("curve from a corner", "M0,0 C0,-10 10,-10 10,0 L5,8 Z", (5, -7.5), [(0, 0), (10, 0), (5, 8)]),
        ]
        for what, d, start, corners in cases:
            out = transform_path(d, Matrix())
            first = tuple(float(v) for v in re.match(r"M([-\d.]+),([-\d.]+)", out).groups())
            if start is None:
                self.assertLess(math.hypot(*first), 9.9, what)
            else:
                self.assertTrue(close(first, start), f"{what}: starts at {first}")
            self.assertTrue(out.endswith("Z"), what)
            for p in corners:
                self.assertTrue(any(close(p, q) for q in path_points(out)), f"{what} lost {p}")


class Bounds(unittest.TestCase):
    def test_a_shaded_shape_measures_its_outline_and_not_its_clips(self):
        a = Art("t")
        box = bounds_of(a.shape(rect_d(-10, -5, 20, 10), P.GOLD) + a.shape(rect_d(0, 0, 4, 4), P.BLUE, mode="half"))
        self.assertEqual(tuple(round(v, 2) for v in box), (-11, -6, 11, 6))

    def test_nothing_drawn_has_no_bounds(self):
        self.assertIsNone(bounds_of(""))
        a = Art("t")
        cid, clip = a.clip(rect_d(0, 0, 10, 10))
        self.assertIsNone(bounds_of(clip))


class Fitting(unittest.TestCase):
    def measure(self, draw, grow=1.0):
        svg = fitted(draw, "f", grow)
        return bounds_of(svg), set(re.findall(r'stroke="#2b1d14" stroke-width="([\d.]+)"', svg))

    def test_icons_are_centred_and_kept_within_the_margin_with_their_outline_width(self):
        cases = [
            ("too big", lambda a: a.shape(star_d(30, 10, 60), P.GOLD), 1.0, None),
            ("small stays small", lambda a: a.shape(rect_d(5, 5, 10, 20), P.GOLD), 1.0, (12, 22)),
            ("small may grow", lambda a: a.shape(rect_d(5, 5, 10, 20), P.GOLD), 10.0, None),
            ("turned part", lambda a: a.place(lambda a: a.shape(rect_d(-4, -40, 8, 80), P.GOLD), rot=30), 1.0, None),
        ]
        for what, draw, grow, size in cases:
            (x0, y0, x1, y1), widths = self.measure(draw, grow)
            self.assertEqual(widths, {"2"}, what)
            self.assertAlmostEqual((x0 + x1) / 2, 0, delta=0.05, msg=what)
            self.assertAlmostEqual((y0 + y1) / 2, 0, delta=0.05, msg=what)
            if size is None:
                self.assertAlmostEqual(max(x1 - x0, y1 - y0), 2 * SAFE, delta=0.1, msg=what)
            else:
                self.assertEqual((round(x1 - x0, 2), round(y1 - y0, 2)), size, what)


class GreyLogo(unittest.TestCase):
    def test_every_colour_of_the_grey_logo_is_grey(self):
        for colour in set(re.findall(r"#[0-9a-fA-F]{3,8}\b|rgb\([^)]*\)", logo.grey_logo())):
            self.assertRegex(colour, r"^#[0-9a-f]{6}$")
            r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
            # A warm grey: red a little above green, blue a little below, nothing more.
            self.assertTrue(r >= g >= b and r - b <= 0.07 * r + 1, colour)


class ButtonNames(unittest.TestCase):
    def names(self, text):
        with tempfile.TemporaryDirectory() as t:
            header = Path(t) / "ButtonName.h"
            header.write_text(text, encoding="utf-8")
            return generate.button_names(header)

    def test_names_are_read_in_declaration_order(self):
        text = ('static constexpr std::string_view LEFT = "left";\n'
                '    static  constexpr std::string_view   BUY_POTIONS="buyPotion" ;\n'
                'static std::optional<std::string_view> valueOf(std::string_view constantName);\n')
        self.assertEqual(self.names(text), ["left", "buyPotion"])

    def test_a_header_without_names_or_with_a_name_twice_stops_the_generator(self):
        for text in ("struct ButtonName {};\n",
                     'static constexpr std::string_view A = "a";\nstatic constexpr std::string_view B = "a";\n'):
            with self.assertRaises(SystemExit):
                self.names(text)


class TipBubbles(unittest.TestCase):
    def test_the_rings_of_a_frames_callers_stay_clear_of_its_bubble(self):
        from artkit import widgets
        reach = widgets.RING_R + 20  # the ring's halo and runes
        for n, (label, spec) in enumerate(widgets.BUBBLE_LAYOUTS, start=1):
            bx, by, bw, bh = spec["box"]
            for x, y in widgets.RING_SPOTS[n]:
                nx, ny = min(max(x, bx), bx + bw), min(max(y, by), by + bh)
                self.assertGreater(math.hypot(x - nx, y - ny), reach, f"frame {n} {label}: ring at {(x, y)}")


if __name__ == "__main__":
    unittest.main()

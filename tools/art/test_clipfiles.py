"""Checks of the generators' shared ending: writing the clips, and checking the committed ones."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from artkit import clipfiles  # noqa: E402

CLIPS = {"OneMC": "<svg>one</svg>", "TwoMC": "<svg>två</svg>", "ThreeMC": "<svg>three</svg>"}


def run(clips, out, check):
    stdout, stderr = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(stdout), contextlib.redirect_stderr(stderr):
        code = clipfiles.write_or_check(clips, out, check, "test: out of date")
    return code, stdout.getvalue(), stderr.getvalue()


class WriteOrCheck(unittest.TestCase):
    def test_writes_every_clip_then_checks_clean(self):
        with tempfile.TemporaryDirectory() as d:
            out = Path(d) / "new" / "clips"
            code, said, errors = run(CLIPS, out, check=False)
            self.assertEqual((code, errors), (0, ""))
            self.assertEqual(said.splitlines(), [f"wrote {out / n}.svg (0 KiB)" for n in CLIPS])
            for name, svg in CLIPS.items():
                self.assertEqual((out / f"{name}.svg").read_text(encoding="utf-8"), svg)
            self.assertEqual(run(CLIPS, out, check=True), (0, "", ""))

    def test_check_names_missing_and_changed_clips_in_order_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as d:
            out = Path(d)
            (out / "OneMC.svg").write_text("<svg>old</svg>", encoding="utf-8")
            (out / "TwoMC.svg").write_text(CLIPS["TwoMC"], encoding="utf-8")
            code, said, errors = run(CLIPS, out, check=True)
            self.assertEqual((code, said, errors), (1, "", "test: out of date: OneMC, ThreeMC\n"))
            self.assertEqual((out / "OneMC.svg").read_text(encoding="utf-8"), "<svg>old</svg>")
            self.assertFalse((out / "ThreeMC.svg").exists())

    def test_check_of_a_missing_folder_fails_without_making_it(self):
        with tempfile.TemporaryDirectory() as d:
            out = Path(d) / "absent"
            code, _, errors = run(CLIPS, out, check=True)
            self.assertEqual((code, errors), (1, "test: out of date: OneMC, TwoMC, ThreeMC\n"))
            self.assertFalse(out.exists())


class CommandLine(unittest.TestCase):
    def test_clips_are_made_only_after_the_arguments_are_read(self):
        made = []

        def make():
            made.append(True)
            return {}

        with contextlib.redirect_stdout(io.StringIO()), self.assertRaises(SystemExit):
            clipfiles.main("Makes nothing.\n", make, "x", ["--help"])
        self.assertEqual(made, [])
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(clipfiles.main("Makes nothing.\n", make, "x", ["--check", "--out", d]), 0)
        self.assertEqual(made, [True])

    def test_default_folder_is_the_checkouts_clips(self):
        self.assertEqual(clipfiles.CLIPS_FOLDER, Path(__file__).resolve().parents[2] / "assets" / "clips")


if __name__ == "__main__":
    unittest.main()

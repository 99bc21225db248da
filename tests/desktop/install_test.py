#!/usr/bin/env python3
"""`cmake --install` into a temporary prefix lays the game out as a desktop program, and the installed
game runs from there on its own assets: the source tree's are turned off for the run
(GLD_NO_SOURCE_ASSETS), never moved, since other tests read them meanwhile.

    install_test.py BUILD_DIR BUILT_EXE
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from desktop_support import game_env, png_colours, temp_dir  # noqa: E402

APP_ID = "org.galdimere.Galdimere"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]

CHECK = """\
# The installed game starts, reads its tomes and draws its clips.
wait 700
expect tomeOfKnowledge.getBattleItemInfo(1).itemName == "Small Healing Potion"
call currentMenu.navMenuTo("CharacterSheetMenu", "MainMenu")
wait 1200
expect platform.buttons == ["buttonSound", "buttonMusic", "buttonParticles", "buttonWeatherFX", "buttonDynamicBattleMenu", "buttonMainMenu"]
shot sheet.png
"""


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=120, **kw)


def main():
    build, built_exe = sys.argv[1], os.path.abspath(sys.argv[2])
    prefix = temp_dir("gld-install-")
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)
            print("FAILED:", what)

    try:
        r = run(["cmake", "--install", build, "--prefix", prefix])
        check(r.returncode == 0, "cmake --install: " + r.stderr)
        exe = os.path.join(prefix, "bin", "galdimere")
        share = os.path.join(prefix, "share")
        check(os.access(exe, os.X_OK), "bin/galdimere")
        check(os.path.isfile(os.path.join(share, "galdimere", "manifest", "clips.txt")), "share/galdimere assets")
        desktop = os.path.join(share, "applications", APP_ID + ".desktop")
        metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
        check(os.path.isfile(desktop), "the desktop entry")
        check(os.path.isfile(metainfo), "the metainfo")
        for s in SIZES:
            check(os.path.isfile(os.path.join(share, "icons", "hicolor", f"{s}x{s}", "apps", APP_ID + ".png")),
                  f"the {s} px icon")
        check(os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg")),
              "the scalable icon")
        if shutil.which("desktop-file-validate"):
            r = run(["desktop-file-validate", desktop])
            check(r.returncode == 0 and not r.stdout.strip(), "desktop-file-validate: " + r.stdout)
        if shutil.which("appstreamcli"):
            r = run(["appstreamcli", "validate", "--no-net", "--explain", metainfo])
            check(r.returncode == 0, "appstreamcli validate: " + r.stdout)

        # The installed game, started elsewhere, with the source tree's assets out of reach.
        work = os.path.join(prefix, "work")
        os.makedirs(work)
        with open(os.path.join(work, "check.txt"), "w") as f:
            f.write(CHECK)
        env = game_env(GLD_NO_SOURCE_ASSETS="1")
        r = run([exe, "--headless", "--script", "check.txt"], cwd=work, env=env)
        check(r.returncode == 0, "the installed game's check script: " + r.stderr[-3000:])
        check("missing" not in r.stderr, "nothing reported missing: " + r.stderr[-3000:])
        shot = os.path.join(work, "sheet.png")
        check(os.path.isfile(shot) and png_colours(shot) > 50, "the sheet drawn from its clips")

        # A launcher that passes a file along: ignored with a trace, the game starts all the same.
        r = run([exe, "--headless", "/home/someone/notes.txt"], cwd=work, env=env)
        check(r.returncode == 0 and "ignoring the argument \"/home/someone/notes.txt\"" in r.stderr,
              "an unexpected argument is ignored: " + r.stderr[-2000:])

        # No assets anywhere: one clear message naming the folders tried, exit code 1.
        r = run([built_exe, "--headless"], cwd=work, env=env)
        check(r.returncode == 1 and "Folders tried" in r.stderr and "beside the program" in r.stderr,
              "the built game without its source tree's assets: " + r.stderr)
        r = run([exe, "--headless"], cwd=work, env=game_env(GLD_ASSET_DIR=os.path.join(prefix, "nowhere")))
        check(r.returncode == 1 and os.path.join(prefix, "nowhere") in r.stderr and "Traceback" not in r.stderr,
              "a wrong GLD_ASSET_DIR: " + r.stderr)
        os.chmod(os.path.join(share, "galdimere", "manifest", "clips.txt"), 0)
        if os.geteuid() != 0:  # root reads anything
            r = run([exe, "--headless"], cwd=work, env=env)
            check(r.returncode == 1, "unreadable assets: " + r.stderr)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    if failures:
        sys.exit(1)
    print("installed and ran from", prefix)


if __name__ == "__main__":
    main()

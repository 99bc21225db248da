#!/usr/bin/env python3
"""A window session under Xvfb, driven by xdotool so that real SDL events come in, is recorded with
--record and played back headless: the replay reaches the same screens and the same knight's record
(the recording ends with those expectations) and sees the same input (the touches and the wheel that
bubbled to the stage).

    record_replay_test.py GAME_EXE
"""
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from desktop_support import Xvfb, game_env, temp_dir  # noqa: E402


def window_env(display):
    """The windowed game's environment. Under the leak checker, the system's GL driver (loaded for the
    window and unloaded at exit) leaves allocations no suppression can name, so leaks are checked in
    the headless replay only."""
    env = game_env(DISPLAY=display)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    return env


def xdo(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True,
                          text=True, timeout=20)


def main():
    exe = os.path.abspath(sys.argv[1])
    if not shutil.which("xdotool") or not shutil.which("Xvfb"):
        print("xdotool and Xvfb are needed")
        sys.exit(77)
    work = temp_dir("gld-record-")
    rec = os.path.join(work, "session.txt")
    try:
        with Xvfb() as x:
            game = subprocess.Popen([exe, "--record", rec, "--data-dir", os.path.join(work, "data"), "--seed", "99"],
                                    cwd=work, env=window_env(x.display), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            found = xdo(x.display, "search", "--sync", "--name", "^Galdimere$")
            if found.returncode != 0:
                game.kill()
                sys.exit("no game window: " + found.stderr + game.stderr.read())
            win = found.stdout.split()[0]
            time.sleep(1.5)  # past start-up, to the splash screen
            steps = [
                ["mousemove", "--window", win, "400", "300"], ["click", "1"],
                ["mousemove", "--window", win, "100", "100"], ["mousedown", "1"],
                ["mousemove", "--window", win, "200", "150"], ["mousemove", "--window", win, "300", "200"],
                ["mouseup", "1"],
                ["click", "4"], ["click", "5"], ["click", "4"],
                ["type", "--delay", "30", "Sir #1"], ["key", "Return"], ["key", "Escape"],
                ["windowsize", win, "1000", "700"],
                ["mousemove", "--window", win, "500", "350"], ["click", "1"],
            ]
            for s in steps:
                r = xdo(x.display, *s)
                if r.returncode != 0:
                    game.kill()
                    sys.exit(f"xdotool {' '.join(s)}: {r.stderr}")
                time.sleep(0.12)
            time.sleep(0.5)
            game.send_signal(signal.SIGTERM)  # ends a window session as closing it does
            _, err = game.communicate(timeout=30)
            if game.returncode != 0:
                sys.exit(f"the recorded game ended with {game.returncode}: {err[-2000:]}")
        script = open(rec).read()
        # The system's text input runs only while a text field has the focus; the splash screen has
        # none, so the typed name arrives as its key presses alone.
        for want in ["# args: --seed 99 --window 800x600", "touch-down 400 300", "touch-up 400 300",
                     "touch-move 300 200", "touch-up 300 200", "wheel 1", "wheel -1", "key S", "key Space", 'key "Left Shift"',
                     "key Return", "key Escape", "app resize 1000 700", "expect currentMenuName ==",
                     "expect myCharacterObject == null"]:
            if want not in script:
                sys.exit(f"the recording lacks {want!r}:\n{script}")
        # Played back: its own expectations hold, and the stage saw the same wheel.
        with open(rec, "a") as f:
            f.write("events mouseWheel\n")
        r = subprocess.run([exe, "--headless", "--script", rec], cwd=work, env=game_env(), capture_output=True,
                           text=True, timeout=120)
        if r.returncode != 0:
            sys.exit(f"the replay ended with {r.returncode}: {r.stderr[-3000:]}\n{script}")
        if "events mouseWheel = [1,-1,1]" not in r.stdout:
            sys.exit("the replay's wheel: " + r.stdout)
        print(script)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

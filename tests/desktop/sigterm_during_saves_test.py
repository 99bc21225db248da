#!/usr/bin/env python3
"""SIGTERM in the middle of a loop of saves ends the game cleanly (as closing its window does), and
every knight on disk and in the saved-knights index loads afterwards.

    sigterm_during_saves_test.py GAME_EXE
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from desktop_support import game_env, temp_dir  # noqa: E402

KNIGHTS = 3000


def main():
    exe = os.path.abspath(sys.argv[1])
    work = temp_dir("gld-sigterm-")
    data = os.path.join(work, "data")
    try:
        with open(os.path.join(work, "saves.txt"), "w") as f:
            f.write("wait 700\ncall amf.loadSettings()\n")
            for n in range(1, KNIGHTS + 1):
                f.write(f'call CharacterObject(true, "Knight {n}", 1, false)\n'
                        f"call myCharacterObject.addGold({n})\ncall amf.saveCharacter()\nframes 1\n")
        game = subprocess.Popen([exe, "--headless", "--data-dir", data, "--script", "saves.txt"], cwd=work,
                                env=game_env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 60
        while len(glob.glob(os.path.join(data, "GLDM_Char*.record"))) < 20:
            if game.poll() is not None or time.monotonic() > deadline:
                sys.exit("the save loop did not get going: " + game.stderr.read()[-2000:])
            time.sleep(0.01)
        game.send_signal(signal.SIGTERM)
        _, err = game.communicate(timeout=30)
        if game.returncode != 5 or "asked to stop" not in err:
            sys.exit(f"SIGTERM: wanted a clean stop with exit code 5, found {game.returncode}: {err[-2000:]}")
        saved = sorted(int(os.path.basename(p)[len("GLDM_Char"):-len(".record")])
                       for p in glob.glob(os.path.join(data, "GLDM_Char*.record")))
        if len(saved) >= KNIGHTS:
            sys.exit("the signal came after the loop had ended; make the loop longer")
        leftovers = [p for p in os.listdir(data) if ".tmp" in p]
        # Every knight on disk loads with his own gold, and the index lists exactly them.
        with open(os.path.join(work, "check.txt"), "w") as f:
            f.write("wait 700\ncall amf.loadSettings()\n")
            f.write(f"expect mySavedCharacters.length == {len(saved)}\n")
            for i, cid in enumerate(saved):
                f.write(f"expect mySavedCharacters[{i}][0] == {cid}\n"
                        f"call amf.loadCharacter({cid})\nframes 1\n"
                        f"expect myCharacterObject.gold == {cid}\n")
        r = subprocess.run([exe, "--headless", "--data-dir", data, "--script", "check.txt"], cwd=work,
                           env=game_env(), capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            sys.exit("a knight did not load after the signal: " + r.stderr[-3000:])
        print(f"stopped after {len(saved)} knights; all load; temporary files left: {leftovers}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures what the game's window costs while its screen stands still, and how many frames it draws.

    DISPLAY=:N bench/window/measure_idle.py build/app/galdimere [--settle S] [--seconds S]

Runs the game twice in a window (under Xvfb, say): with idle frames skipped, and with the old loop
(GLD_ALWAYS_REDRAW=1, a frame drawn on every pass). Each run settles for a few seconds (start-up,
the splash screen's timers), then the CPU time the process spends over the next seconds is read from
/proc, and the game's own count of ticks and frames drawn over the same stretch (GLD_FRAME_STATS,
printed at exit, taken as the difference of a run that ends at the start of the stretch).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime


def run(exe, env, seconds, sample=None):
    """Runs the game for `seconds`; with sample=(a, b) also returns the CPU seconds between a and b."""
    env = dict(env, GLD_RUN_SECONDS=str(seconds), GLD_FRAME_STATS="1")
    with tempfile.TemporaryDirectory() as data:
        p = subprocess.Popen([exe, "--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        used = None
        if sample:
            time.sleep(sample[0])
            c0, t0 = cpu_seconds(p.pid), time.monotonic()
            time.sleep(sample[1] - sample[0])
            used = (cpu_seconds(p.pid) - c0) / (time.monotonic() - t0)
        _, err = p.communicate(timeout=seconds + 60)
    stats = [l for l in err.splitlines() if " ticks, " in l and "frames drawn" in l]
    if not stats:
        sys.exit("no frame statistics from the game:\n" + err)
    words = stats[-1].split()
    return int(words[1]), int(words[3]), used


def measure(exe, env, settle, seconds, label):
    ticks0, frames0, _ = run(exe, env, settle)
    ticks1, frames1, cpu = run(exe, env, settle + seconds, (settle + 0.5, settle + seconds - 0.5))
    ticks, frames = ticks1 - ticks0, frames1 - frames0
    print(f"{label}: {cpu * 100:.1f} % of a core; over {seconds:g} s still: {ticks} ticks, {frames} frames drawn "
          f"({frames / seconds:.1f} a second)")
    return cpu


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("--settle", type=float, default=4)
    ap.add_argument("--seconds", type=float, default=10)
    a = ap.parse_args()
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    new = measure(a.exe, dict(env, GLD_ALWAYS_REDRAW="0"), a.settle, a.seconds, "idle frames skipped")
    old = measure(a.exe, dict(env, GLD_ALWAYS_REDRAW="1"), a.settle, a.seconds, "every pass drawn  ")
    print(f"CPU time per still second: {old / max(new, 1e-9):.1f} times less")


if __name__ == "__main__":
    main()

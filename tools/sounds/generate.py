#!/usr/bin/env python3
"""Galdimere's sound generator: synthesises every sound id from the recipes in recipes/*.json
and writes assets/sounds/<id>.ogg for music (stereo, 44,100 Hz, Ogg Vorbis by oggenc) and
<id>.wav for effects (mono, 22,050 Hz, 16-bit). Standard library and oggenc only.

    tools/sounds/generate.py                 # every sound, into assets/sounds
    tools/sounds/generate.py --only harp Town --out /tmp/s
    tools/sounds/generate.py --report        # durations and levels, no files written
    tools/sounds/generate.py --check         # renders nothing: names the files out of date

Each recipe file holds one family: its loudness target, optional templates (layer lists whose
"=expression" strings are filled from parameters) and its sounds, given one by one or as series
of ids that share a template and ramp or jitter its parameters. Noise is seeded from the id, so
the output is byte-identical from run to run and one recipe's change leaves the others alone.
"""
import argparse
import ast
import hashlib
import json
import math
import operator
import os
import random
import re
import subprocess
import sys
import wave
import zlib
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth  # noqa: E402


HERE = os.path.dirname(os.path.abspath(__file__))
RECIPES = os.path.join(HERE, "recipes")
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sounds"))
PEAK_LIMIT = 0.89  # -1 dBFS
WINDOW_S = 0.3     # loudness: RMS of the loudest 300 ms


# ---------------------------------------------------------------------------------------------
# Parameter expressions: "=f*1.5" in a template is evaluated with the sound's parameters.
_OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv,
        ast.Pow: operator.pow, ast.Mod: operator.mod}
_FUNCS = {"min": min, "max": max, "abs": abs, "round": round, "int": int,
          "pick": lambda i, *xs: xs[int(i) % len(xs)]}


def _eval(node, env):
    if isinstance(node, ast.Expression):
        return _eval(node.body, env)
    if isinstance(node, ast.Constant) and isinstance(node.value, (int, float, str)):
        return node.value
    if isinstance(node, ast.Name):
        if node.id not in env:
            raise KeyError("unknown parameter " + node.id)
        return env[node.id]
    if isinstance(node, ast.BinOp) and type(node.op) in _OPS:
        return _OPS[type(node.op)](_eval(node.left, env), _eval(node.right, env))
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
        return -_eval(node.operand, env)
    if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in _FUNCS:
        return _FUNCS[node.func.id](*[_eval(a, env) for a in node.args])
    if isinstance(node, ast.List):
        return [_eval(e, env) for e in node.elts]
    raise ValueError("unsupported expression")


def fill(obj, env):
    if isinstance(obj, str) and obj.startswith("="):
        return _eval(ast.parse(obj[1:], mode="eval"), env)
    if isinstance(obj, list):
        return [fill(x, env) for x in obj]
    if isinstance(obj, dict):
        return {k: fill(v, env) for k, v in obj.items()}
    return obj


# ---------------------------------------------------------------------------------------------
# Recipes


def load_recipes():
    """Returns {id: (family, kind, level_db, desc)} in file order."""
    out = {}
    for name in sorted(os.listdir(RECIPES)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(RECIPES, name), encoding="utf-8") as f:
            fam = json.load(f)
        family = fam["family"]
        kind = fam.get("kind", "effect")
        level = fam["level"]
        templates = fam.get("templates", {})

        def resolve(desc, extra=None):
            desc = dict(desc)
            params = dict(fam.get("params", {}))
            params.update(desc.pop("params", {}))
            if extra:
                params.update(extra)
            if "template" in desc:
                base = templates[desc.pop("template")]
                merged = dict(base)
                merged.update(desc)
                desc = merged
            return fill(desc, params)

        for sid, desc in fam.get("sounds", {}).items():
            if sid in out:
                raise ValueError("sound " + sid + " defined twice")
            lvl = desc.get("level", level)
            out[sid] = (family, desc.get("kind", kind), lvl, resolve(desc))
        for series in fam.get("series", []):
            ids = series["ids"]
            n = len(ids)
            jrng = random.Random(zlib.crc32(("series:" + ids[0]).encode()))
            for i, sid in enumerate(ids):
                if sid in out:
                    raise ValueError("sound " + sid + " defined twice")
                extra = {"i": i, "n": n}
                u = i / (n - 1) if n > 1 else 0.0
                for p, (lo, hi) in series.get("ramp", {}).items():
                    extra[p] = lo + (hi - lo) * u
                for p, (lo, hi) in series.get("jitter", {}).items():
                    extra[p] = lo + (hi - lo) * jrng.random()
                each = series.get("each", [])
                if i < len(each):
                    extra.update(each[i])
                desc = {k: v for k, v in series.items() if k not in ("ids", "ramp", "jitter", "each", "level")}
                desc.setdefault("params", {})
                desc["params"] = dict(desc["params"])
                out[sid] = (family, series.get("kind", kind), series.get("level", level), resolve(desc, extra))
    return out


# ---------------------------------------------------------------------------------------------
# Layers


def _scale(v, k):
    if isinstance(v, (int, float)):
        return v * k
    if isinstance(v, list):
        if v and isinstance(v[0], list):
            return [[t, x * k] for t, x in v]
        return [x * k for x in v]
    return v


def render_layer(L, rng):
    kind = L["type"]
    dur = float(L.get("dur", 0.3))
    n = max(1, int(dur * synth.RATE))
    env = L.get("env")
    if kind == "tone":
        curve, const = synth.sweep(L["freq"], n)
        x = synth.oscillator(n, const if curve is None else curve, L.get("wave", "sine"), rng,
                             vibrato=L.get("vibrato"), jitter=L.get("jitter", 0.0))
    elif kind == "noise":
        x = synth.noise(n, rng, L.get("color", "white"))
    elif kind == "pluck":
        x = synth.pluck(L["freq"], dur, rng, L.get("decay", 1.0), L.get("bright", 0.5), L.get("pick", 0.0))
    elif kind == "modal":
        f0 = L["freq"]
        x = [0.0] * n
        for ratio, amp, decay in L["partials"]:
            f = f0 * ratio
            if f >= synth.RATE * 0.45:
                continue
            w = synth.TWO_PI * f / synth.RATE
            k = math.exp(-1.0 / (decay * synth.RATE))
            g = amp
            ph = rng.random() * synth.TWO_PI
            for i in range(n):
                x[i] += g * math.sin(w * i + ph)
                g *= k
        strike = L.get("strike", 0.0)
        if strike:
            m = min(n, int(0.012 * synth.RATE))
            click = synth.noise(m, rng)
            click = synth.apply_filter(click, L.get("strike_filter", {"type": "bp", "freq": f0 * 2, "q": 0.8}))
            for i in range(m):
                x[i] += strike * click[i] * (1 - i / m) ** 2
    elif kind == "voice":
        curve, const = synth.sweep(L["pitch"], n)
        src = synth.oscillator(n, const if curve is None else curve, L.get("wave", "pulse"), rng,
                               vibrato=L.get("vibrato"), jitter=L.get("jitter", 0.02))
        breath = L.get("breath", 0.15)
        if breath:
            nz = synth.noise(n, rng)
            src = [(1 - breath) * s + breath * 1.2 * z for s, z in zip(src, nz)]
        growl = L.get("growl", 0.0)
        if growl:  # rough, creaky amplitude flutter
            rate = L.get("growl_rate", 38.0)
            w = synth.TWO_PI * rate / synth.RATE
            src = [s * (1 - growl * 0.5 * (1 + math.sin(w * i + 0.7 * math.sin(w * 0.37 * i))))
                   for i, s in enumerate(src)]
        x = synth.formant_filter(src, synth.vowel_track(L.get("vowel", "a"), n, L.get("shift", 1.0)))
    elif kind in ("scatter", "seq"):
        sub = L["layer"]
        vary = L.get("vary", {})
        if kind == "scatter":
            t0, t1 = L.get("window", [0.0, dur])
            shape = L.get("density", 1.0)  # >1 crowds the events towards the start
            times = sorted(t0 + (t1 - t0) * (rng.random() ** shape) for _ in range(int(L["count"])))
        else:
            times = L["times"]
        gains = L.get("gains")
        x = [0.0] * n
        for j, t in enumerate(times):
            s = dict(sub)
            for p, (lo, hi) in vary.items():
                k = lo + (hi - lo) * rng.random()
                if p == "gain":
                    s["gain"] = s.get("gain", 1.0) * k
                elif p in s:
                    s[p] = _scale(s[p], k)
            g = gains[j % len(gains)] if gains else 1.0
            synth.mix_into(x, render_layer(s, rng), int(t * synth.RATE), g)
        env = None if "env" not in L else env
    elif kind == "group":
        x = [0.0] * n
        for sub in L["layers"]:
            synth.mix_into(x, render_layer(sub, rng), int(sub.get("at", 0.0) * synth.RATE), 1.0)
    else:
        raise ValueError("unknown layer type " + kind)
    x = synth.apply_filter(x, L.get("filter"))
    if env:
        e = synth.envelope(len(x), env)
        x = [a * b for a, b in zip(x, e)]
    am = L.get("tremolo")
    if am:
        w = synth.TWO_PI * am[0] / synth.RATE
        x = [v * (1 - am[1] * 0.5 * (1 + math.sin(w * i))) for i, v in enumerate(x)]
    g = L.get("gain", 1.0)
    if g != 1.0:
        x = [v * g for v in x]
    return x


def render_effect(desc, rng):
    out = [0.0]
    for L in desc["layers"]:
        synth.mix_into(out, render_layer(L, rng), int(L.get("at", 0.0) * synth.RATE), 1.0)
    return post(out, desc.get("post", {}))


def post(out, p):
    out = synth.apply_filter(out, p.get("filter"))
    if "reverb" in p:
        r = p["reverb"]
        out = synth.reverb(out, r.get("amount", 0.3), r.get("room", 0.8), r.get("tail", 0.8))
    if "loop" in p:
        lp = p["loop"]
        out = [0.0] * int(LEAD_S * synth.RATE) + out
        out = synth.wrap_loop(out, int(lp["length"] * synth.RATE), int(lp.get("crossfade", 0) * synth.RATE))
        out = synth.seam_dip(out, SEAM_IN_S, SEAM_OUT_S["effect"])
    elif "length" in p:
        length = int(p["length"] * synth.RATE)
        out = out[:length] + [0.0] * max(0, length - len(out))
    if "loop" not in p:
        fin, fout = p.get("fade", [0.002, 0.02])
        out = synth.fade_ends(trim(out), fin, fout)
    return out


def trim(x, floor=1e-4):
    """Drops the silent tail of a one-shot sound."""
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0:
        return x
    end = len(x)
    while end > 1 and abs(x[end - 1]) < floor * peak:
        end -= 1
    return x[:end + int(0.01 * synth.RATE)]


# ---------------------------------------------------------------------------------------------
# Music: melodies and chords written as scale degrees in a mode, over a step grid.
MODES = {
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "aeolian": [0, 2, 3, 5, 7, 8, 10],
}
_NOTE = re.compile(r"^([#b]?)([1-7])([',]*)$")


def degree_to_midi(deg, octave, mode, tonic):
    scale = MODES[mode]
    octave += deg // 7
    deg %= 7
    return tonic + 12 * octave + scale[deg]


def parse_notes(text, mode, tonic, octave):
    """Tokens: a degree 1-7 with optional # or b and ' (up) or , (down) octave marks, "-" holds the
    previous note one more step, "." rests. "|" marks bars and is ignored. Returns
    [(step, steps, midi)]."""
    notes = []
    step = 0
    for tok in text.replace("|", " ").split():
        if tok == "-":
            if notes and notes[-1][0] + notes[-1][1] == step:
                s, d, m = notes[-1]
                notes[-1] = (s, d + 1, m)
            step += 1
            continue
        if tok == ".":
            step += 1
            continue
        m = _NOTE.match(tok)
        if not m:
            raise ValueError("bad note " + tok)
        acc, deg, marks = m.groups()
        midi = degree_to_midi(int(deg) - 1, octave + marks.count("'") - marks.count(","), mode, tonic)
        midi += 1 if acc == "#" else -1 if acc == "b" else 0
        notes.append((step, 1, midi))
        step += 1
    return notes, step


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def instrument_note(inst, f, dur, rng, vel=1.0):
    """One note of an instrument, dur in seconds of the written note; returns samples (with tail)."""
    if inst in ("lute", "harp", "harpsichord", "bass", "piano"):
        decay, bright, pick, tail = {
            "lute": (1.1, 0.5, 0.18, 0.5),
            "harp": (2.4, 0.72, 0.0, 1.2),
            "harpsichord": (1.4, 0.95, 0.11, 0.5),
            "bass": (1.6, 0.3, 0.0, 0.4),
            "piano": (2.2, 0.45, 0.12, 0.8),
        }[inst]
        x = synth.pluck(f, dur + tail, rng, decay, bright, pick)
        nr = int(0.08 * synth.RATE)
        n = len(x)
        for i in range(max(0, n - nr), n):
            x[i] *= (n - i) / nr
        return [v * vel for v in x]
    n = int((dur + 0.08) * synth.RATE)
    if inst == "reed":
        x = synth.oscillator(n, f, "reed", rng, vibrato=[5.5, 0.10])
        x = synth.biquad(x, "lp", min(f * 3.5, 4500), 0.9)
        e = synth.envelope(n, {"a": 0.03, "r": 0.09})
    elif inst == "recorder":
        x = synth.oscillator(n, f, "hollow", rng, vibrato=[5.0, 0.08])
        br = synth.biquad(synth.noise(n, rng), "bp", f * 2, 2.0)
        x = [a + 0.08 * b for a, b in zip(x, br)]
        e = synth.envelope(n, {"a": 0.04, "r": 0.08})
    elif inst == "fiddle":
        x = synth.oscillator(n, f, "saw", rng, vibrato=[6.0, 0.16])
        x = synth.biquad(x, "lp", min(f * 4.0, 5000), 0.8)
        e = synth.envelope(n, {"a": 0.07, "r": 0.12})
    elif inst == "brass":
        x = synth.oscillator(n, f, "brass", rng, vibrato=[5.0, 0.05])
        x = synth.biquad(x, "lp", [[0, f * 1.5], [min(0.9, 0.06 / max(dur, 0.06)), f * 5], [1, f * 3.5]], 0.8)
        e = synth.envelope(n, {"a": 0.025, "r": 0.07})
    elif inst == "drone":
        x = synth.oscillator(n, f, "reed", rng)
        x = synth.biquad(x, "lp", f * 2.5, 0.7)
        e = synth.envelope(n, {"a": 0.15, "r": 0.2})
    elif inst in ("bell", "glock"):
        parts = [[1, 1, 1.2], [2.76, 0.4, 0.5], [5.4, 0.2, 0.25], [8.93, 0.08, 0.12]] if inst == "bell" \
            else [[1, 1, 0.9], [3.9, 0.35, 0.3], [9.1, 0.12, 0.1]]
        n = int((dur + 1.0) * synth.RATE)
        return render_layer({"type": "modal", "freq": f, "dur": n / synth.RATE, "partials": parts,
                             "strike": 0.3, "gain": vel}, rng)
    else:
        raise ValueError("unknown instrument " + inst)
    return [a * b * vel for a, b in zip(x, e)]


DRUMS = {
    "B": {"type": "group", "dur": 0.35, "layers": [
        {"type": "tone", "freq": [120, 48], "dur": 0.35, "env": {"a": 0.002, "decay": 0.12}},
        {"type": "noise", "dur": 0.03, "env": {"a": 0.001, "decay": 0.008}, "gain": 0.3,
         "filter": {"type": "lp", "freq": 1500}}]},
    "S": {"type": "group", "dur": 0.3, "layers": [
        {"type": "noise", "dur": 0.3, "env": {"a": 0.001, "decay": 0.07}, "gain": 0.7,
         "filter": {"type": "bp", "freq": 1700, "q": 0.7}},
        {"type": "tone", "freq": [220, 170], "dur": 0.15, "env": {"a": 0.001, "decay": 0.05}, "gain": 0.6}]},
    "t": {"type": "group", "dur": 0.15, "layers": [
        {"type": "noise", "dur": 0.15, "env": {"a": 0.001, "decay": 0.035}, "gain": 0.5,
         "filter": {"type": "hp", "freq": 6000}}]},
    "k": {"type": "modal", "freq": 760, "dur": 0.15, "partials": [[1, 1, 0.04], [2.3, 0.4, 0.02]],
          "strike": 0.3, "gain": 0.7},
    "x": {"type": "noise", "dur": 0.12, "env": {"a": 0.001, "decay": 0.025},
          "filter": {"type": "bp", "freq": 1200, "q": 1.2}},
}


def chord_tones(deg, mode, tonic, octave):
    return [degree_to_midi(deg - 1 + k, octave, mode, tonic) for k in (0, 2, 4)]


# Where each voice sits in the stereo picture unless a part says otherwise (-1 left .. 1 right).
PANS = {"lute": -0.35, "harp": -0.3, "harpsichord": -0.3, "piano": -0.2, "bass": 0.0, "reed": 0.1,
        "recorder": 0.25, "fiddle": 0.3, "brass": -0.1, "drone": 0.0, "bell": 0.35, "glock": 0.35}
# A loop's join: the sound starts LEAD_S late, so the join falls in the ring of its last notes, and
# eases through zero there, fading in over SEAM_IN_S and out over SEAM_OUT_S. A lossy encoder
# spreads its error over a block of about 46 ms, so the music's fade out spans more than one block
# (its decoded last sample then lands within -60 dBFS of zero too); effects are stored exactly.
LEAD_S = 0.03
SEAM_IN_S = 0.01
SEAM_OUT_S = {"music": 0.1, "effect": 0.01}
EDGE_PAD_S = 0.02  # digital silence before and after a jingle, for the same reason
NOTE_TAKES = 2   # renderings kept per note: repeats alternate between them


def shift_notes(text, shift):
    """Moves every written degree `shift` steps along the mode (a sequence: the tune on another degree)."""
    if not shift:
        return text
    out = []
    for tok in text.replace("|", " ").split():
        m = _NOTE.match(tok)
        if not m:
            out.append(tok)
            continue
        acc, deg, marks = m.groups()
        d = int(deg) - 1 + shift
        octs = marks.count("'") - marks.count(",") + d // 7
        out.append(acc + str(d % 7 + 1) + ("'" * octs if octs > 0 else "," * -octs))
    return " ".join(out)


def section_parts(desc, entry):
    """The parts of one entry of a music recipe's form: a named section, optionally varied (`vary`:
    overrides per part index, `double`: a copy of a part with overrides played beside it, `drop`:
    part indexes left out, `add`: further parts, `shift`: every melody and chord moved along the
    mode; a part's own `shift` moves it alone, a doubled tune in thirds for one)."""
    if isinstance(entry, str):
        entry = {"section": entry}
    parts = [dict(p) for p in desc["sections"][entry["section"]]]
    doubled = [dict(parts[int(k)], **over) for k, over in entry.get("double", {}).items()]
    for k, over in entry.get("vary", {}).items():
        parts[int(k)].update(over)
    drop = set(entry.get("drop", []))
    parts = [p for i, p in enumerate(parts) if i not in drop] + doubled + [dict(p) for p in entry.get("add", [])]
    for p in parts:
        shift = entry.get("shift", 0) + p.pop("shift", 0)
        if not shift:
            continue
        if "notes" in p:
            text = p["notes"] if isinstance(p["notes"], str) else " ".join(p["notes"])
            p["notes"] = shift_notes(text, shift)
        elif "chords" in p:
            text = p["chords"] if isinstance(p["chords"], str) else " ".join(p["chords"])
            p["chords"] = " ".join(str((int(c) - 1 + shift) % 7 + 1) for c in text.replace("|", " ").split())
    return parts, entry.get("steps")


class NoteCache:
    """Renders each (instrument, pitch, length) a few times and hands the takes out in turn: a long
    theme repeats its notes, and re-rendering every one would only cost time."""

    def __init__(self, rng):
        self.rng = rng
        self.takes = {}
        self.turn = {}

    def note(self, inst, midi, dur, vel):
        key = (inst, midi, round(dur, 4))
        takes = self.takes.setdefault(key, [])
        k = self.turn.get(key, 0)
        self.turn[key] = k + 1
        if len(takes) < NOTE_TAKES:
            takes.append(instrument_note(inst, hz(midi), dur, self.rng, 1.0))
        return takes[k % len(takes)], vel


def section_events(parts, mode, tonic, step_s, rng, cache, steps=None):
    """(events, steps): events are (start s, samples, gain, pan) of one section."""
    events = []
    total_steps = 0
    cyclic = []
    for part in parts:
        gain = part.get("gain", 0.5)
        octave = part.get("octave", 0)
        inst = part.get("instrument", "lute")
        pan = part.get("pan", PANS.get(inst, 0.0))

        def add(t, midi, dur, vel, inst=inst, pan=pan):
            x, g = cache.note(inst, midi, dur, vel)
            events.append((t, x, g, pan))

        if "notes" in part:
            text = part["notes"] if isinstance(part["notes"], str) else " ".join(part["notes"])
            notes, n = parse_notes(text, mode, tonic, octave)
            total_steps = max(total_steps, n)
            legato = part.get("legato", 0.95)
            for s, d, m in notes:
                add(s * step_s, m, d * step_s * legato, gain)
        elif "chords" in part:
            per = part.get("steps_per_chord", 8)
            text = part["chords"] if isinstance(part["chords"], str) else " ".join(part["chords"])
            chords = [int(c) for c in text.replace("|", " ").split()]
            total_steps = max(total_steps, len(chords) * per)
            style = part.get("style", "arp")
            for ci, deg in enumerate(chords):
                base = ci * per
                tones = chord_tones(deg, mode, tonic, octave)
                if style == "arp":
                    order = part.get("order", [0, 1, 2, 1])
                    for k in range(per):
                        o = order[k % len(order)]
                        add((base + k) * step_s, tones[o % 3] + (12 if o >= 3 else 0), step_s, gain)
                elif style == "strum":
                    for h in part.get("hits", [0, per // 2]):
                        for j, m in enumerate(tones):
                            add((base + h) * step_s + 0.018 * j, m, step_s * 2, gain * 0.7)
                elif style == "bass":
                    add(base * step_s, tones[0] - 12, step_s * per / 2, gain)
                    add((base + per // 2) * step_s, tones[2] - 12, step_s * per / 2, gain * 0.8)
                elif style in ("drone", "block"):
                    for m in ([tones[0], tones[2]] if style == "drone" else tones):
                        add(base * step_s, m, step_s * per, gain * 0.6)
                else:
                    raise ValueError("unknown chord style " + style)
        elif "rhythm" in part:
            cyclic.append(part)
        else:
            raise ValueError("a part needs notes, chords or rhythm")
    if steps:
        total_steps = steps
    for part in cyclic:
        toks = part["rhythm"].replace("|", " ").split()
        gain = part.get("gain", 0.5)
        for s in range(part.get("from", 0), part.get("until", total_steps)):
            t = toks[s % len(toks)]
            if t == ".":
                continue
            # Lower-case "b" and "s" are soft strokes of "B" and "S".
            drum = DRUMS[t] if t in DRUMS else DRUMS[t.upper()]
            v = gain * (1.0 if t in DRUMS else 0.6)
            events.append((s * step_s + rng.uniform(-0.003, 0.003) if s else 0.0, render_layer(drum, rng), v,
                           part.get("pan", 0.0)))
    return events, total_steps


def render_music(desc, rng, track=False):
    """A piece written in sections: `form` lists the sections in playing order (a plain `parts` list
    is a one-section piece). Returns one list of samples per channel. A loop's last notes ring on
    into its start, as they would in the next run, and the join eases through zero; a piece that
    does not loop (a jingle) ends on its tonic and rings out. A music `track` renders in stereo and
    is made ready for the lossy encoder (its join eases out longer, a jingle gets silent edges);
    the instrument notes among the effects render in mono."""
    mode = desc["mode"]
    tonic = desc["tonic"]
    step_s = 60.0 / desc["bpm"] * desc.get("step", 0.5)
    loop = desc.get("loop", True)
    rate = synth.RATE
    if "form" in desc:
        form = desc["form"]
    else:
        desc = dict(desc, sections={"A": desc["parts"]})
        form = [{"section": "A", "steps": desc.get("steps")}]
    cache = NoteCache(rng)
    lead = LEAD_S if loop else 0.0
    events = []
    at_steps = 0
    for entry in form:
        parts, steps = section_parts(desc, entry)
        evs, n = section_events(parts, mode, tonic, step_s, rng, cache, steps)
        t0 = at_steps * step_s + lead
        events.extend((t0 + t, x, g, p) for t, x, g, p in evs)
        at_steps += n
    length = int(round(at_steps * step_s * rate))
    stereo = track
    chans = [[0.0] * length for _ in range(2 if stereo else 1)]
    for t, x, g, p in events:
        at = max(0, int(t * rate))
        if stereo:
            gl, gr = synth.pan_gains(p)
            synth.mix_into(chans[0], x, at, g * gl)
            synth.mix_into(chans[1], x, at, g * gr)
        else:
            synth.mix_into(chans[0], x, at, g)
    if desc.get("reverb"):
        # A slightly different room on each side keeps the stereo reverb wide.
        chans = [synth.reverb(c, desc["reverb"], 0.9 + 0.04 * i, 1.2) for i, c in enumerate(chans)]
    if loop:
        fout = SEAM_OUT_S["music" if track else "effect"]
        return [synth.seam_dip(synth.wrap_loop(c, length), SEAM_IN_S, fout) for c in chans]
    tail = int(desc.get("tail", 1.2) * rate)
    fout = min(0.5, desc.get("tail", 1.2) * 0.6)
    pad = [0.0] * (int(EDGE_PAD_S * rate) if track else 0)
    return [pad + synth.fade_ends(c[:length + tail] + [0.0] * max(0, length + tail - len(c)), 0.002, fout) + pad
            for c in chans]


# ---------------------------------------------------------------------------------------------
# Levels and output
#
# Music (the "music" and "jingle" kinds) renders at 44,100 Hz in stereo and is stored as Ogg Vorbis,
# encoded by oggenc (Debian: vorbis-tools); effects render at 22,050 Hz mono into 16-bit WAV. A
# music recipe's `level` is the RMS of the whole track, an effect's the RMS of its loudest 300 ms.
MUSIC_KINDS = ("music", "jingle")
MUSIC_PEAK = 0.84  # -1.5 dBFS: room for the encoder's ripple
OGG_QUALITY = 5
STAMPS = "sounds.sum"


def is_music(kind):
    return kind in MUSIC_KINDS


def _db(ms):
    return 10 * math.log10(ms) if ms > 0 else -120.0


def loudness(chans):
    """dBFS RMS of the loudest WINDOW_S window (the whole sound when shorter), over every channel."""
    n = len(chans[0])
    w = min(n, int(WINDOW_S * synth.RATE))
    if w == 0:
        return -120.0
    acc = [0.0] * (n + 1)  # running sum of the mean square over the channels
    k = 1.0 / len(chans)
    total = 0.0
    for i, frame in enumerate(zip(*chans)):
        total += sum(v * v for v in frame) * k
        acc[i + 1] = total
    hop = max(1, int(0.01 * synth.RATE))
    best = max(acc[start + w] - acc[start] for start in range(0, n - w + 1, hop))
    return _db(best / w)


def track_loudness(chans):
    """dBFS RMS of the whole sound over every channel."""
    n = sum(len(c) for c in chans)
    return _db(sum(v * v for c in chans for v in c) / n) if n else -120.0


def peak_of(chans):
    return max((abs(v) for c in chans for v in c), default=0.0)


def soft_limit(chans, ceiling, knee=0.6):
    """Rounds off the few peaks above knee * ceiling so that none passes the ceiling."""
    t = knee * ceiling
    r = ceiling - t

    def f(v):
        a = abs(v)
        if a <= t:
            return v
        return math.copysign(t + r * math.tanh((a - t) / r), v)

    return [[f(v) for v in c] for c in chans]


def normalise(chans, target_db, music):
    """Scales a sound to its level, never past its peak ceiling. Music, which must sit at one level,
    has its few high peaks rounded off instead of the whole track turned down."""
    if peak_of(chans) == 0:
        return chans
    ceiling = MUSIC_PEAK if music else PEAK_LIMIT
    for _ in range(3 if music else 1):
        g = 10 ** ((target_db - (track_loudness(chans) if music else loudness(chans))) / 20.0)
        chans = [[v * g for v in c] for c in chans]
        peak = peak_of(chans)
        if peak <= ceiling:
            break
        if not music:
            return [[v * ceiling / peak for v in c] for c in chans]
        chans = soft_limit(chans, ceiling)
    return chans


def to_pcm(chans):
    n = len(chans)
    out = bytearray(2 * n * len(chans[0]))
    j = 0
    for frame in zip(*chans):
        for v in frame:
            s = int(round(v * 32767.0))
            s = 32767 if s > 32767 else -32768 if s < -32768 else s
            out[j] = s & 0xFF
            out[j + 1] = (s >> 8) & 0xFF
            j += 2
    return bytes(out)


def build(sid, entry):
    family, kind, level, desc = entry
    music = is_music(kind)
    synth.set_rate(synth.MUSIC_RATE if music else synth.EFFECT_RATE)
    rng = random.Random(zlib.crc32(sid.encode("utf-8")))
    if desc.get("type") == "music":
        x = render_music(desc, rng, track=music)
    else:
        x = [render_effect(desc, rng)]
    return sid, family, kind, normalise(x, level, music)


def write_wav(path, chans):
    with wave.open(path, "wb") as w:
        w.setnchannels(len(chans))
        w.setsampwidth(2)
        w.setframerate(synth.RATE)
        w.writeframes(to_pcm(chans))


def file_name(sid, kind):
    return sid + (".ogg" if is_music(kind) else ".wav")


def write_sound(out_dir, sid, kind, chans):
    path = os.path.join(out_dir, file_name(sid, kind))
    tmp = path + ".tmp.wav"
    write_wav(tmp, chans)
    if is_music(kind):
        # A serial number drawn from the id keeps the encoded file the same from run to run.
        enc = path + ".tmp.ogg"
        subprocess.run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "-s", str(zlib.crc32(sid.encode()) & 0x7FFFFFFF),
                        "-o", enc, tmp], check=True)
        os.remove(tmp)
        tmp = enc
    os.replace(tmp, path)
    other = os.path.join(out_dir, sid + (".wav" if is_music(kind) else ".ogg"))
    if os.path.exists(other):
        os.remove(other)


def _job(args):
    sid, entry, out_dir, write = args
    sid, family, kind, x = build(sid, entry)
    if write:
        write_sound(out_dir, sid, kind, x)
    peak = peak_of(x)
    return (sid, family, kind, len(x[0]) / synth.RATE, 20 * math.log10(peak) if peak else -120.0, loudness(x),
            track_loudness(x), len(x))


# ---------------------------------------------------------------------------------------------
# Stamps: what each committed file was made from, so --check can tell, without rendering anything,
# a file whose recipe or generator changed since it was made, or that was changed by hand.


def _sha(data):
    return hashlib.sha256(data).hexdigest()[:16]


def generator_digest():
    parts = []
    for name in ("generate.py", "synth.py"):
        with open(os.path.join(HERE, name), "rb") as f:
            parts.append(f.read())
    return _sha(b"\0".join(parts))


def recipe_digest(sid, entry, gen):
    family, kind, level, desc = entry
    text = json.dumps([sid, family, kind, level, desc, gen], sort_keys=True, separators=(",", ":"))
    return _sha(text.encode("utf-8"))


def file_digest(path):
    with open(path, "rb") as f:
        return _sha(f.read())


def read_stamps(out_dir):
    stamps = {}
    path = os.path.join(out_dir, STAMPS)
    if not os.path.exists(path):
        return stamps
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 4 and not line.startswith("#"):
                stamps[fields[0]] = (fields[1], fields[2], fields[3])
    return stamps


def write_stamps(out_dir, recipes, ids):
    stamps = read_stamps(out_dir)
    gen = generator_digest()
    for sid in ids:
        name = file_name(sid, recipes[sid][1])
        stamps[sid] = (name, recipe_digest(sid, recipes[sid], gen), file_digest(os.path.join(out_dir, name)))
    with open(os.path.join(out_dir, STAMPS), "w", encoding="utf-8") as f:
        f.write("# Written by tools/sounds/generate.py: id, file, digest of its recipe and generator, digest of the file\n")
        for sid in sorted(stamps):
            if sid in recipes:
                f.write("%s %s %s %s\n" % ((sid,) + stamps[sid]))


def check(out_dir, recipes):
    """Names every sound whose file is missing, changed by hand, or older than its recipe; and every
    file in out_dir that no recipe makes. True when there is nothing to name."""
    stamps = read_stamps(out_dir)
    gen = generator_digest()
    problems = []
    expected = {STAMPS}
    for sid, entry in recipes.items():
        name = file_name(sid, entry[1])
        expected.add(name)
        path = os.path.join(out_dir, name)
        if not os.path.exists(path):
            problems.append(name + ": missing")
        elif sid not in stamps or stamps[sid][0] != name or stamps[sid][1] != recipe_digest(sid, entry, gen):
            problems.append(name + ": its recipe or the generator changed since it was made")
        elif stamps[sid][2] != file_digest(path):
            problems.append(name + ": differs from what the generator wrote")
    for name in sorted(os.listdir(out_dir)):
        if name not in expected:
            problems.append(name + ": no recipe makes it")
    for p in problems:
        print("sounds: " + p)
    return not problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--report", action="store_true", help="print levels without writing files")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit 1 naming every file that is missing, stray or out of date")
    args = ap.parse_args()
    recipes = load_recipes()
    if args.check:
        if not check(args.out, recipes):
            sys.exit("sounds: out of date (run tools/sounds/generate.py)")
        return
    ids = args.only or list(recipes)
    missing = [i for i in ids if i not in recipes]
    if missing:
        sys.exit("no recipe for: " + ", ".join(missing))
    if not args.report:
        os.makedirs(args.out, exist_ok=True)
    jobs = [(i, recipes[i], args.out, not args.report) for i in ids]
    # Longest first keeps the pool busy.
    jobs.sort(key=lambda j: 0 if is_music(j[1][1]) else 1)
    with Pool(max(1, args.jobs)) as pool:
        results = pool.map(_job, jobs, chunksize=1)
    if not args.report:
        write_stamps(args.out, recipes, ids)
    results.sort(key=lambda r: (r[1], r[0]))
    for sid, family, kind, dur, peak, loud, whole, ch in results:
        print(f"{family:12s} {kind:8s} {sid:34s} {dur:6.2f} s {ch} ch  peak {peak:6.1f}  loudest 300 ms {loud:6.1f}"
              f"  whole {whole:6.1f} dBFS")
    print(f"{len(results)} sounds" + ("" if args.report else " written to " + args.out))


if __name__ == "__main__":
    main()

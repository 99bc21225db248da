#!/usr/bin/env python3
"""Galdimere's sound generator: synthesises every sound id from the recipes in recipes/*.json
and writes assets/sounds/<id>.wav (mono, 22,050 Hz, 16-bit). Standard library only.

    tools/sounds/generate.py                 # every sound, into assets/sounds
    tools/sounds/generate.py --only harp Town --out /tmp/s
    tools/sounds/generate.py --report        # durations and levels, no files written

Each recipe file holds one family: its loudness target, optional templates (layer lists whose
"=expression" strings are filled from parameters) and its sounds, given one by one or as series
of ids that share a template and ramp or jitter its parameters. Noise is seeded from the id, so
the output is byte-identical from run to run and one recipe's change leaves the others alone.
"""
import argparse
import ast
import json
import math
import operator
import os
import random
import re
import sys
import wave
import zlib
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth  # noqa: E402
from synth import RATE  # noqa: E402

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
    n = max(1, int(dur * RATE))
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
            if f >= RATE * 0.45:
                continue
            w = synth.TWO_PI * f / RATE
            k = math.exp(-1.0 / (decay * RATE))
            g = amp
            ph = rng.random() * synth.TWO_PI
            for i in range(n):
                x[i] += g * math.sin(w * i + ph)
                g *= k
        strike = L.get("strike", 0.0)
        if strike:
            m = min(n, int(0.012 * RATE))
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
            w = synth.TWO_PI * rate / RATE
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
            synth.mix_into(x, render_layer(s, rng), int(t * RATE), g)
        env = None if "env" not in L else env
    elif kind == "group":
        x = [0.0] * n
        for sub in L["layers"]:
            synth.mix_into(x, render_layer(sub, rng), int(sub.get("at", 0.0) * RATE), 1.0)
    else:
        raise ValueError("unknown layer type " + kind)
    x = synth.apply_filter(x, L.get("filter"))
    if env:
        e = synth.envelope(len(x), env)
        x = [a * b for a, b in zip(x, e)]
    am = L.get("tremolo")
    if am:
        w = synth.TWO_PI * am[0] / RATE
        x = [v * (1 - am[1] * 0.5 * (1 + math.sin(w * i))) for i, v in enumerate(x)]
    g = L.get("gain", 1.0)
    if g != 1.0:
        x = [v * g for v in x]
    return x


def render_effect(desc, rng):
    out = [0.0]
    for L in desc["layers"]:
        synth.mix_into(out, render_layer(L, rng), int(L.get("at", 0.0) * RATE), 1.0)
    return post(out, desc.get("post", {}))


def post(out, p):
    out = synth.apply_filter(out, p.get("filter"))
    if "reverb" in p:
        r = p["reverb"]
        out = synth.reverb(out, r.get("amount", 0.3), r.get("room", 0.8), r.get("tail", 0.8))
    if "loop" in p:
        lp = p["loop"]
        out = synth.wrap_loop(out, int(lp["length"] * RATE), int(lp.get("crossfade", 0) * RATE))
    elif "length" in p:
        length = int(p["length"] * RATE)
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
    return x[:end + int(0.01 * RATE)]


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
        nr = int(0.08 * RATE)
        n = len(x)
        for i in range(max(0, n - nr), n):
            x[i] *= (n - i) / nr
        return [v * vel for v in x]
    n = int((dur + 0.08) * RATE)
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
        n = int((dur + 1.0) * RATE)
        return render_layer({"type": "modal", "freq": f, "dur": n / RATE, "partials": parts,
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


def render_music(desc, rng):
    mode = desc["mode"]
    tonic = desc["tonic"]
    step_s = 60.0 / desc["bpm"] * desc.get("step", 0.5)
    events = []  # (start_s, samples)
    total_steps = 0
    cyclic = []
    for part in desc["parts"]:
        gain = part.get("gain", 0.5)
        octave = part.get("octave", 0)
        inst = part.get("instrument", "lute")
        if "notes" in part:
            text = part["notes"] if isinstance(part["notes"], str) else " ".join(part["notes"])
            notes, steps = parse_notes(text, mode, tonic, octave)
            total_steps = max(total_steps, steps)
            legato = part.get("legato", 0.95)
            for s, d, m in notes:
                events.append((s * step_s, instrument_note(inst, hz(m), d * step_s * legato, rng, gain)))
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
                        m = tones[order[k % len(order)] % 3] + (12 if order[k % len(order)] >= 3 else 0)
                        events.append(((base + k) * step_s, instrument_note(inst, hz(m), step_s, rng, gain)))
                elif style == "strum":
                    hits = part.get("hits", [0, per // 2])
                    for h in hits:
                        for j, m in enumerate(tones):
                            events.append(((base + h) * step_s + 0.018 * j,
                                           instrument_note(inst, hz(m), step_s * 2, rng, gain * 0.7)))
                elif style == "bass":
                    events.append((base * step_s, instrument_note(inst, hz(tones[0] - 12), step_s * per / 2, rng, gain)))
                    events.append(((base + per // 2) * step_s,
                                   instrument_note(inst, hz(tones[2] - 12), step_s * per / 2, rng, gain * 0.8)))
                elif style in ("drone", "block"):
                    picks = [tones[0], tones[2]] if style == "drone" else tones
                    for m in picks:
                        events.append((base * step_s, instrument_note(inst, hz(m), step_s * per, rng, gain * 0.6)))
                else:
                    raise ValueError("unknown chord style " + style)
        elif "rhythm" in part:
            cyclic.append(part)
        else:
            raise ValueError("a part needs notes, chords or rhythm")
    if "steps" in desc:
        total_steps = desc["steps"]
    for part in cyclic:
        toks = part["rhythm"].replace("|", " ").split()
        gain = part.get("gain", 0.5)
        stop = part.get("until", total_steps)
        for s in range(part.get("from", 0), stop):
            t = toks[s % len(toks)]
            if t == ".":
                continue
            # Lower-case "b" and "s" are soft strokes of "B" and "S".
            drum = DRUMS[t] if t in DRUMS else DRUMS[t.upper()]
            v = gain * (1.0 if t in DRUMS else 0.6)
            events.append((s * step_s + rng.uniform(-0.003, 0.003) if s else 0.0,
                           [x * v for x in render_layer(drum, rng)]))
    length = int(round(total_steps * step_s * RATE))
    out = [0.0] * length
    for t, x in events:
        synth.mix_into(out, x, max(0, int(t * RATE)), 1.0)
    if desc.get("reverb"):
        out = synth.reverb(out, desc["reverb"], 0.9, 1.2)
    if desc.get("loop", True):
        return synth.wrap_loop(out, length)
    tail = int(desc.get("tail", 1.2) * RATE)
    out = out[:length + tail] + [0.0] * max(0, length + tail - len(out))
    return synth.fade_ends(out, 0.002, min(0.5, desc.get("tail", 1.2) * 0.6))


# ---------------------------------------------------------------------------------------------
# Levels and output


def loudness(x):
    """dBFS RMS of the loudest WINDOW_S window (the whole sound when shorter)."""
    n = len(x)
    w = min(n, int(WINDOW_S * RATE))
    if w == 0:
        return -120.0
    sq = [v * v for v in x]
    acc = sum(sq[:w])
    best = acc
    hop = max(1, int(0.01 * RATE))
    for start in range(hop, n - w + 1, hop):
        acc = sum(sq[start:start + w])
        best = max(best, acc)
    rms = math.sqrt(best / w)
    return 20 * math.log10(rms) if rms > 0 else -120.0


def normalise(x, target_db):
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0:
        return x
    g = 10 ** ((target_db - loudness(x)) / 20.0)
    g = min(g, PEAK_LIMIT / peak)
    return [v * g for v in x]


def to_pcm(x):
    out = bytearray(2 * len(x))
    for i, v in enumerate(x):
        s = int(round(v * 32767.0))
        s = 32767 if s > 32767 else -32768 if s < -32768 else s
        out[2 * i] = s & 0xFF
        out[2 * i + 1] = (s >> 8) & 0xFF
    return bytes(out)


def build(sid, entry):
    family, kind, level, desc = entry
    rng = random.Random(zlib.crc32(sid.encode("utf-8")))
    x = render_music(desc, rng) if desc.get("type") == "music" else render_effect(desc, rng)
    x = normalise(x, level)
    return sid, family, kind, x


def _job(args):
    sid, entry, out_dir, write = args
    sid, family, kind, x = build(sid, entry)
    if write:
        path = os.path.join(out_dir, sid + ".wav")
        tmp = path + ".tmp"
        with wave.open(tmp, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(to_pcm(x))
        os.replace(tmp, path)
    peak = max((abs(v) for v in x), default=0.0)
    return sid, family, kind, len(x) / RATE, 20 * math.log10(peak) if peak else -120.0, loudness(x)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--report", action="store_true", help="print levels without writing files")
    args = ap.parse_args()
    recipes = load_recipes()
    ids = args.only or list(recipes)
    missing = [i for i in ids if i not in recipes]
    if missing:
        sys.exit("no recipe for: " + ", ".join(missing))
    if not args.report:
        os.makedirs(args.out, exist_ok=True)
    jobs = [(i, recipes[i], args.out, not args.report) for i in ids]
    # Longest first keeps the pool busy.
    jobs.sort(key=lambda j: 0 if j[1][3].get("type") == "music" else 1)
    with Pool(max(1, args.jobs)) as pool:
        results = pool.map(_job, jobs, chunksize=1)
    results.sort(key=lambda r: (r[1], r[0]))
    for sid, family, kind, dur, peak, loud in results:
        print(f"{family:12s} {kind:8s} {sid:34s} {dur:6.2f} s  peak {peak:6.1f} dBFS  loud {loud:6.1f} dBFS")
    print(f"{len(results)} sounds" + ("" if args.report else " written to " + args.out))


if __name__ == "__main__":
    main()

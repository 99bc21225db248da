"""Sound synthesis primitives for the Galdimere sound generator (standard library only).

Everything works on lists of floats at RATE samples per second, one list per channel. Each
primitive renders one layer described by a dict of parameters; the recipes in recipes/*.json are
built from them. Effects render at 22,050 Hz, music at 44,100 Hz (set_rate before rendering).
"""
import math

RATE = 22050
EFFECT_RATE = 22050
MUSIC_RATE = 44100
TWO_PI = 2.0 * math.pi


def set_rate(rate):
    """Every primitive renders at `rate` from now on (one process renders one sound at a time)."""
    global RATE
    RATE = rate


# ---------------------------------------------------------------------------------------------
# Wavetables: one band-limited cycle per (shape, harmonic count), so no oscillator aliases.
_TABLE = 2048
_tables = {}


def _harmonic_amps(shape, n):
    amps = []
    for k in range(1, n + 1):
        if shape == "sine":
            a = 1.0 if k == 1 else 0.0
        elif shape == "saw":
            a = 1.0 / k
        elif shape == "square":
            a = 1.0 / k if k % 2 else 0.0
        elif shape == "triangle":
            a = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1) if k % 2 else 0.0
        elif shape == "reed":  # strong low partials with a nasal bump around the 3rd to 5th
            a = (1.0 / k) * (1.6 if 3 <= k <= 5 else 1.0)
        elif shape == "pulse":  # narrow pulse: flat spectrum falling gently (glottal-like)
            a = 1.0 / (k ** 0.7)
        elif shape == "hollow":  # recorder / flute: fundamental with weak odd partials
            a = {1: 1.0, 2: 0.12, 3: 0.18, 4: 0.04, 5: 0.05}.get(k, 0.0)
        elif shape == "brass":
            a = 1.0 / (k ** 0.85)
        else:
            raise ValueError("unknown wave shape " + shape)
        amps.append(a)
    return amps


def wavetable(shape, max_freq):
    n = max(1, int((RATE * 0.45) // max(max_freq, 1.0)))
    n = min(n, 64)
    if shape == "sine":
        n = 1
    key = (shape, n)
    t = _tables.get(key)
    if t is None:
        amps = _harmonic_amps(shape, n)
        t = [0.0] * _TABLE
        for k, a in enumerate(amps, start=1):
            if a == 0.0:
                continue
            w = TWO_PI * k / _TABLE
            for i in range(_TABLE):
                t[i] += a * math.sin(w * i)
        peak = max(abs(x) for x in t) or 1.0
        t = [x / peak for x in t]
        t.append(t[0])
        _tables[key] = t
    return t


# ---------------------------------------------------------------------------------------------
# Envelopes


def envelope(n, env):
    """Amplitude per sample. env: a (attack s), decay (exp time constant s, percussive) or
    sustain until r (release s) before the end; optional hold (s) before the decay."""
    a = max(env.get("a", 0.003), 1.0 / RATE)
    r = env.get("r", 0.01)
    decay = env.get("decay")
    hold = env.get("hold", 0.0)
    na = int(a * RATE)
    nh = int(hold * RATE)
    nr = max(1, int(r * RATE))
    out = [0.0] * n
    k = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
    g = 1.0
    for i in range(n):
        if i < na:
            v = i / na
        elif i < na + nh or decay is None:
            v = 1.0
        else:
            g *= k
            v = g
        if i >= n - nr:
            v *= (n - i) / nr
        out[i] = v
    return out


def sweep(desc, n):
    """A value per sample from a number, a [start, end] pair (exponential glide) or a list of
    [t, value] points (t from 0 to 1, linear between points)."""
    if isinstance(desc, (int, float)):
        return None, float(desc)
    if len(desc) == 2 and all(isinstance(x, (int, float)) for x in desc):
        a, b = float(desc[0]), float(desc[1])
        if a > 0 and b > 0:
            la, lb = math.log(a), math.log(b)
            return [math.exp(la + (lb - la) * i / max(n - 1, 1)) for i in range(n)], None
        return [a + (b - a) * i / max(n - 1, 1) for i in range(n)], None
    pts = sorted((float(t), float(v)) for t, v in desc)
    out = [0.0] * n
    j = 0
    for i in range(n):
        t = i / max(n - 1, 1)
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        if j + 1 < len(pts):
            t0, v0 = pts[j]
            t1, v1 = pts[j + 1]
            u = (t - t0) / (t1 - t0) if t1 > t0 else 0.0
            out[i] = v0 + (v1 - v0) * max(0.0, min(1.0, u))
        else:
            out[i] = pts[-1][1]
    return out, None


# ---------------------------------------------------------------------------------------------
# Filters (RBJ biquads), with the cutoff optionally swept; coefficients refresh every 32 samples.


def _biquad_coeffs(kind, f, q):
    f = max(20.0, min(f, RATE * 0.45))
    w = TWO_PI * f / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * max(q, 0.05))
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError("unknown filter " + kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707):
    n = len(x)
    curve, const = sweep(freq, n)
    y = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    c = _biquad_coeffs(kind, const if curve is None else curve[0], q)
    for i in range(n):
        if curve is not None and i % 32 == 0:
            c = _biquad_coeffs(kind, curve[i], q)
        b0, b1, b2, a1, a2 = c
        xi = x[i]
        yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, xi, y1, yi
        y[i] = yi
    return y


def apply_filter(x, desc):
    if not desc:
        return x
    if isinstance(desc, list):
        for s in desc:
            x = apply_filter(x, s)
        return x
    return biquad(x, desc["type"], desc["freq"], desc.get("q", 0.707))


# ---------------------------------------------------------------------------------------------
# Sources


def noise(n, rng, color="white"):
    r = rng.random
    if color == "white":
        return [2.0 * r() - 1.0 for _ in range(n)]
    out = [0.0] * n
    if color == "brown":
        v = 0.0
        for i in range(n):
            v = 0.98 * v + 0.2 * (2.0 * r() - 1.0)
            out[i] = v
        return out
    # pink (Paul Kellet's economy filter)
    b0 = b1 = b2 = 0.0
    for i in range(n):
        w = 2.0 * r() - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.2
    return out


def oscillator(n, freqs, shape, rng=None, phase=0.0, vibrato=None, jitter=0.0):
    """freqs: a number or a per-sample list of Hz."""
    const = isinstance(freqs, (int, float))
    top = freqs if const else max(freqs)
    if vibrato:
        top *= 2 ** (vibrato[1] / 12.0)
    t = wavetable(shape, top)
    out = [0.0] * n
    ph = phase * _TABLE
    scale = _TABLE / RATE
    vr = TWO_PI * vibrato[0] / RATE if vibrato else 0.0
    vd = vibrato[1] / 12.0 if vibrato else 0.0
    jit = 1.0
    for i in range(n):
        f = freqs if const else freqs[i]
        if vibrato:
            f *= 2 ** (vd * math.sin(vr * i))
        if jitter and rng is not None and i % 64 == 0:
            jit = 1.0 + jitter * (2.0 * rng.random() - 1.0)
        ph += f * jit * scale
        if ph >= _TABLE:
            ph -= _TABLE * int(ph / _TABLE)
        k = int(ph)
        fr = ph - k
        out[i] = t[k] + (t[k + 1] - t[k]) * fr
    return out


def pluck(freq, dur, rng, decay=1.0, bright=0.5, pick=0.0):
    """Karplus-Strong string with fractional-delay tuning. decay: seconds to fall 60 dB."""
    n = int(dur * RATE)
    delay = RATE / freq
    size = int(delay) + 4
    # Excitation: noise smoothed by brightness, one period long.
    exc = noise(size, rng)
    a = 0.15 + 0.85 * bright
    v = 0.0
    for i in range(size):
        v += a * (exc[i] - v)
        exc[i] = v
    if pick:  # pick position comb: removes harmonics near a node
        d = max(1, int(delay * pick))
        exc = [exc[i] - (exc[i - d] if i >= d else 0.0) for i in range(size)]
    mean = sum(exc) / size
    buf = [x - mean for x in exc] + [0.0] * n
    g = 10 ** (-3.0 / (freq * max(decay, 0.01)))
    start = size
    d = delay - 0.5
    di = int(d)
    fr = d - di
    out = [0.0] * n
    for i in range(n):
        j = start + i
        p = j - di
        s1 = buf[p] * (1 - fr) + buf[p - 1] * fr
        s2 = buf[p - 1] * (1 - fr) + buf[p - 2] * fr
        y = g * 0.5 * (s1 + s2)
        buf[j] = y
        out[i] = y
    return out


# ---------------------------------------------------------------------------------------------
# Vowel formants (F1, F2, F3 in Hz, relative gains) for comic voices.
VOWELS = {
    "a": (730, 1090, 2440), "e": (530, 1840, 2480), "i": (300, 2200, 2950), "o": (570, 840, 2410),
    "u": (320, 870, 2240), "uh": (640, 1190, 2390), "ae": (660, 1720, 2410), "er": (490, 1350, 1690),
    "m": (250, 1000, 2200), "h": (700, 1200, 2500),
}
FORMANT_GAIN = (1.0, 0.55, 0.3)
FORMANT_Q = (6.0, 9.0, 12.0)


def vowel_track(desc, n, shift):
    """desc: a vowel name or a list of [t, vowel] points; returns three per-sample lists."""
    if isinstance(desc, str):
        desc = [[0, desc], [1, desc]]
    tracks = []
    for k in range(3):
        pts = [[t, VOWELS[v][k] * shift] for t, v in desc]
        if len(pts) == 1:
            pts.append([1, pts[0][1]])
        curve, const = sweep(pts, n)
        tracks.append(curve if curve is not None else [const] * n)
    return tracks


def formant_filter(x, tracks):
    n = len(x)
    out = [0.0] * n
    for k in range(3):
        q = FORMANT_Q[k]
        gain = FORMANT_GAIN[k]
        tr = tracks[k]
        x1 = x2 = y1 = y2 = 0.0
        c = _biquad_coeffs("bp", tr[0], q)
        for i in range(n):
            if i % 32 == 0:
                c = _biquad_coeffs("bp", tr[i], q)
            b0, b1, b2, a1, a2 = c
            xi = x[i]
            yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, xi, y1, yi
            out[i] += gain * yi
    return out


# ---------------------------------------------------------------------------------------------
# Effects on a finished buffer


def reverb(x, amount=0.25, room=0.8, tail=1.0):
    """A small Schroeder room: four combs in parallel then two all-passes; wet mixed in."""
    n = len(x) + int(tail * RATE)
    src = x + [0.0] * (n - len(x))
    wet = [0.0] * n
    for d, fb in ((1116, 0.84), (1188, 0.83), (1277, 0.82), (1356, 0.81)):
        d = int(d * RATE / 44100 * room + 1)
        buf = [0.0] * d
        fb *= 0.97
        lp = 0.0
        idx = 0
        for i in range(n):
            y = buf[idx]
            lp = y * 0.6 + lp * 0.4
            buf[idx] = src[i] + lp * fb
            idx += 1
            if idx == d:
                idx = 0
            wet[i] += y
    for d in (556, 441):
        d = int(d * RATE / 44100 + 1)
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            y = -wet[i] + b
            buf[idx] = wet[i] + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
            wet[i] = y
    return [src[i] + amount * 0.25 * wet[i] for i in range(n)]


def mix_into(dst, src, at, gain=1.0):
    """Adds src into dst from sample `at`, growing dst when src runs past its end."""
    end = at + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[at + i] += v * gain


def wrap_loop(x, length, crossfade=0):
    """Makes x loop at `length` samples. Without a crossfade everything past the end (the decay of
    the last notes) folds back onto the start, as it would sound in the next run. With one (for
    noise beds) the extra samples past the end fade into the start with equal power."""
    out = x[:length] + [0.0] * max(0, length - len(x))
    tail = x[length:]
    if crossfade:
        f = min(crossfade, len(tail), length)
        for i in range(f):
            u = i / f
            out[i] = out[i] * math.sin(0.5 * math.pi * u) + tail[i] * math.cos(0.5 * math.pi * u)
        return out
    for i, v in enumerate(tail):
        out[i % length] += v
    return out


def fade_ends(x, fin=0.002, fout=0.01):
    n = len(x)
    a = max(1, int(fin * RATE))
    b = max(1, int(fout * RATE))
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def seam_dip(x, fade_in, fade_out):
    """Eases a loop down to silence over its last `fade_out` seconds and up again over its first
    `fade_in`, so the join and the very first start meet at zero."""
    n = len(x)
    a = min(max(1, int(fade_in * RATE)), n // 2)
    b = min(max(1, int(fade_out * RATE)), n // 2)
    for i in range(a):
        x[i] *= math.sin(0.5 * math.pi * i / a) ** 2
    for i in range(b):
        x[n - 1 - i] *= math.sin(0.5 * math.pi * i / b) ** 2
    return x


def pan_gains(pan):
    """Equal-power gains (left, right) for a pan from -1 (left) to 1 (right)."""
    a = (max(-1.0, min(1.0, pan)) + 1.0) * 0.25 * math.pi
    return math.cos(a) * math.sqrt(2.0), math.sin(a) * math.sqrt(2.0)

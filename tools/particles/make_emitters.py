#!/usr/bin/env python3
"""Galdimere's emitter configurations: writes assets/particles/<name>.pex, one Particle Designer
document per entry of emitters.json (beside this file), each entry giving only what differs from
the table's defaults. Standard library only; the documents are committed.

    tools/particles/make_emitters.py                 # every configuration, into assets/particles
    tools/particles/make_emitters.py --out /tmp/pex  # elsewhere
    tools/particles/make_emitters.py --check         # exit 1 when a committed file differs

The documents use the keys and spellings Particle Designer writes (including its
FinishParticleSizeVariance and particleLifespanVariance), OpenGL blend factors, and name their
particle picture (particle<N>.png in the same folder) without embedding it.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "emitters.json")
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "particles"))

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771
BLENDS = {"normal": (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), "add": (GL_SRC_ALPHA, GL_ONE)}
TYPES = {"gravity": 0, "radial": 1}


def num(v):
    s = ("%.4f" % float(v)).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def document(name, e):
    def value(key, v):
        return '  <%s value="%s"/>' % (key, num(v))

    def point(key, xy):
        return '  <%s x="%s" y="%s"/>' % (key, num(xy[0]), num(xy[1]))

    def colour(key, c):
        return '  <%s red="%s" green="%s" blue="%s" alpha="%s"/>' % (key, num(c[0]), num(c[1]), num(c[2]), num(c[3]))

    src, dst = BLENDS[e["blend"]]
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- Galdimere emitter "%s", written by tools/particles/make_emitters.py from emitters.json: edit the data, not this file. -->' % name,
        "<particleEmitterConfig>",
        '  <texture name="particle%d.png"/>' % e["picture"],
        point("sourcePosition", (0, 0)),
        point("sourcePositionVariance", e["sourceVar"]),
        value("speed", e["speed"]),
        value("speedVariance", e["speedVar"]),
        value("particleLifeSpan", e["life"]),
        value("particleLifespanVariance", e["lifeVar"]),
        value("angle", e["angle"]),
        value("angleVariance", e["angleVar"]),
        point("gravity", e["gravity"]),
        value("radialAcceleration", e["radial"]),
        value("tangentialAcceleration", e["tangential"]),
        value("radialAccelVariance", e["radialVar"]),
        value("tangentialAccelVariance", e["tangentialVar"]),
        colour("startColor", e["color"]),
        colour("startColorVariance", e["colorVar"]),
        colour("finishColor", e["endColor"]),
        colour("finishColorVariance", e["endColorVar"]),
        value("maxParticles", e["max"]),
        value("startParticleSize", e["size"]),
        value("startParticleSizeVariance", e["sizeVar"]),
        value("finishParticleSize", e["endSize"]),
        value("FinishParticleSizeVariance", e["endSizeVar"]),
        value("duration", e["duration"]),
        value("emitterType", TYPES[e["type"]]),
        value("maxRadius", e["maxRadius"]),
        value("maxRadiusVariance", e["maxRadiusVar"]),
        value("minRadius", e["minRadius"]),
        value("minRadiusVariance", e["minRadiusVar"]),
        value("rotatePerSecond", e["turn"]),
        value("rotatePerSecondVariance", e["turnVar"]),
        value("blendFuncSource", src),
        value("blendFuncDestination", dst),
        value("rotationStart", e["spin"]),
        value("rotationStartVariance", e["spinVar"]),
        value("rotationEnd", e["endSpin"]),
        value("rotationEndVariance", e["endSpinVar"]),
    ]
    if "rate" in e:
        lines.append(value("emissionRate", e["rate"]))
    lines.append("</particleEmitterConfig>")
    return "\n".join(lines) + "\n"


def build():
    with open(DATA) as fh:
        data = json.load(fh)
    defaults = data["defaults"]
    out = {}
    for name, entry in data["emitters"].items():
        unknown = set(entry) - set(defaults) - {"rate"}
        if unknown:
            sys.exit("%s: unknown keys %s" % (name, ", ".join(sorted(unknown))))
        e = dict(defaults)
        e.update(entry)
        if e["blend"] not in BLENDS or e["type"] not in TYPES or not 1 <= e["picture"] <= 42:
            sys.exit("%s: bad blend, type or picture" % name)
        out[name] = document(name, e)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    docs = build()
    if args.check:
        stale = []
        for name, text in docs.items():
            path = os.path.join(args.out, name + ".pex")
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(name)
        if stale:
            print("out of date: " + ", ".join(stale))
            return 1
        print("%d emitter configurations are up to date" % len(docs))
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, text in docs.items():
        with open(os.path.join(args.out, name + ".pex"), "w") as fh:
            fh.write(text)
    print("%d emitter configurations written to %s" % (len(docs), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

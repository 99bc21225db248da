"""Writes a skeleton file: compact, one armature or movement a line, the same text on every run."""

import json


def _dump(v):
    return json.dumps(v, separators=(",", ":"), ensure_ascii=True)


def skeleton_file(textures, armatures, frame_rate=60):
    lines = ['{"format":"gld-skeleton","version":1,"frameRate":%d,' % frame_rate,
             '"textures":' + _dump(textures) + ',', '"armatures":[']
    for i, arm in enumerate(armatures):
        head = {k: v for k, v in arm.items() if k != "movements"}
        text = _dump(head)[:-1]
        moves = arm.get("movements")
        if moves:
            text += ',"movements":[\n' + ",\n".join(_dump(m) for m in moves) + "]"
        text += "}"
        lines.append(text + ("," if i + 1 < len(armatures) else ""))
    lines.append("]}")
    return "\n".join(lines) + "\n"

#!/usr/bin/env python3
"""Writes the framework demo's sample folder: its configuration and the assets it names.

Run again after changing it; the files are committed so the demo runs without Python."""
import json
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.join(HERE, "sample", "lib")


def write(rel, data):
    path = os.path.join(LIB, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


def png(width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<data>
  <application name="Galdimere framework demo" version="1.0" force_mobile_profile="false"/>
  <facebook appId=""/>
  <analytics tracking_id=""/>
  <value name="debug_mode" value="false"/>
  <value name="motto" value="Never joust on a full stomach"/>
  <asset id="knights" label="Knights" url="lib/xml/knights.xml"/>
  <asset id="banners" label="Banners" url="lib/clips/banners.svg" type="swf"/>
  <asset id="tourney" label="Tourney" url="lib/json/tourney.json"/>
  <asset id="heralds" label="Heralds" url="lib/zip/heralds.zip"/>
  <asset id="epilogue" label="Epilogue" url="lib/xml/epilogue.xml" postload="true"/>
</data>
"""

KNIGHTS = ["Sir Wobbleton", "Dame Pelleas", "Sir Rustbucket", "Lady Greaves", "Sir Dozealot", "Dame Hauberk",
           "Sir Vexley", "Lady Tilt", "Sir Lancelittle", "Dame Gorget", "Sir Pommel", "Lady Caparison"]


def knights_xml():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<knights>"]
    for i, name in enumerate(KNIGHTS * 4):
        lines.append(f'  <knight id="{i}" name="{name}" lance="{3 + i % 5}" courage="{(i * 37) % 100}" '
                     f'motto="Onwards, mostly, unless it rains on the {i}th day"/>')
    lines.append("</knights>")
    return "\n".join(lines) + "\n"


BANNERS = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 80">
  <symbol id="BannerRed" viewBox="0 0 60 80"><path d="M0 0h60v60l-30 20-30-20z" fill="#b0302a"/></symbol>
  <symbol id="BannerBlue" viewBox="0 0 60 80"><path d="M0 0h60v60l-30 20-30-20z" fill="#2a50b0"/></symbol>
  <symbol id="Shield" viewBox="0 0 60 80"><path d="M5 5h50v35q0 25-25 35q-25-10-25-35z" fill="#c8a030"/></symbol>
</svg>
"""


def main():
    write("xml/config.xml", CONFIG)
    write("xml/knights.xml", knights_xml())
    write("xml/epilogue.xml", "<epilogue>And they all jousted happily ever after.</epilogue>\n")
    write("clips/banners.svg", BANNERS)
    tourney = {"name": "The Soggy Meadow Tourney", "rounds": 3,
               "prizes": [{"place": 1, "gold": 500}, {"place": 2, "gold": 200}, {"place": 3, "gold": 50}]}
    write("json/tourney.json", json.dumps(tourney, indent=2) + "\n")
    path = os.path.join(LIB, "zip", "heralds.zip")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, rgb in [("heralds/red.png", (176, 48, 42)), ("heralds/blue.png", (42, 80, 176)),
                          ("heralds/gold.png", (200, 160, 48))]:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, png(32, 32, rgb))


if __name__ == "__main__":
    main()

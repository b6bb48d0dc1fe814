"""docs/contact/: one contact sheet per build, a row per level, one picture per round with its
number and answer, for looking at the content round by round. Made from the generated resource
folders (res/ and variants/), so it shows what the game ships.

The riddle build has no pictures: its sheet shows each riddle's text. The zoom-in build shows
the whole picture with the detail square the round starts on outlined."""

import json
import os
import tempfile
from xml.sax.saxutils import escape

from common import RES, ROOT, VARIANTS
from magick import CLEAN, FONT, FONT_BOLD, run

DOCS = os.path.join(ROOT, "docs", "contact")
THUMB = 128

# Build name: resource path (first folder wins), as the game is started with.
BUILDS = {
    "default": [RES],
    "zoom": [os.path.join(VARIANTS, "zoom"), RES],
    "four": [os.path.join(VARIANTS, "four"), RES],
    "riddle": [os.path.join(VARIANTS, "riddle"), RES],
    "emoji": [os.path.join(VARIANTS, "emoji"), RES],
    "arabic": [os.path.join(VARIANTS, "arabic"), RES],
    "french": [os.path.join(VARIANTS, "french"), RES],
}


def find(folders, name):
    for folder in folders:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return path
    raise SystemExit(f"contact: {name} is in none of {folders}")


def gametype(folders):
    with open(find(folders, "dat/cfgex.jsn"), encoding="utf-8-sig") as f:
        return json.load(f)["gametype"]["default"]


def shaped_caption(text, out):
    """A caption of Arabic text: librsvg sets it with Pango, which joins the letters and runs
    them right to left (ImageMagick's own text does neither)."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{THUMB}" height="22">'
           f'<rect width="100%" height="100%" fill="white"/>'
           f'<text x="{THUMB // 2}" y="16" text-anchor="middle" font-family="Noto Sans Arabic" '
           f'font-weight="bold" font-size="12" fill="#1D1D1D">{escape(text)}</text></svg>')
    with open(out + ".svg", "w", encoding="utf-8") as f:
        f.write(svg)
    run(["rsvg-convert", out + ".svg", "--output", out])
    return [out]


def tile(folders, kind, level, n, entry, out):
    """One round's tile: the picture (or the riddle) with the round's answer under it."""
    answer = entry["answer"]
    arabic = any("\u0600" <= c <= "\u06ff" for c in answer)
    font = FONT_BOLD
    stem = f"level/{level}/{n}"
    if kind == "riddle":
        picture = ["-size", f"{THUMB}x{THUMB}", "-background", "#FFF6DD", "-fill", "#3A2E22",
                   "-font", FONT, "-pointsize", "11", "-gravity", "center", f"caption:{entry['riddle']}"]
    elif kind == "zoomin":
        s = THUMB / 400
        x, y, side = entry["x"] * s, entry["y"] * s, entry["s"] * s
        picture = [find(folders, stem + "_f" + entry["ftype"]), "-resize", f"{THUMB}x{THUMB}!",
                   "-fill", "none", "-stroke", "#FF2060", "-strokewidth", "2",
                   "-draw", f"rectangle {x:.1f},{y:.1f} {x + side:.1f},{y + side:.1f}"]
    else:
        picture = [find(folders, stem + entry["ftype"]), "-resize", f"{THUMB}x{THUMB}!"]
    if arabic:
        caption = shaped_caption(f"{level}.{n}  {answer}", out[:-4] + "_caption.png")
    else:
        caption = ["-size", f"{THUMB}x22", "-background", "white", "-stroke", "none", "-fill", "#1D1D1D",
                   "-font", font,
                   "-pointsize", "12", "-gravity", "center", f"label:{level}.{n}  {answer}"]
    run(["convert", "(", *picture, ")", "(", *caption, ")",
         "-append", "-bordercolor", "white", "-border", "3", *CLEAN, out])


def sheet(name, folders):
    kind = gametype(folders)
    with open(find(folders, "dat/levels.jsn"), encoding="utf-8-sig") as f:
        levels = json.load(f)
    os.makedirs(DOCS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        rows = []
        for level in range(1, len(levels) + 1):
            tiles = []
            for n, entry in enumerate(levels[str(level)], 1):
                out = os.path.join(tmp, f"{level}_{n}.png")
                tile(folders, kind, level, n, entry, out)
                tiles.append(out)
            row = os.path.join(tmp, f"row{level}.png")
            run(["convert", *tiles, "+append", "-background", "white", *CLEAN, row])
            rows.append(row)
        total = sum(len(v) for v in levels.values())
        title = f"{name}: {total} rounds in {len(levels)} levels (a row per level)"
        run(["convert", "(", "-size", "800x36", "-background", "white", "-fill", "#1D1D1D", "-font",
             FONT_BOLD, "-pointsize", "20", "-gravity", "west", f"label:{title}", ")",
             *rows, "-background", "white", "-gravity", "west", "-append",
             "-quality", "80", "-sampling-factor", "4:2:0", *CLEAN, os.path.join(DOCS, name + ".jpg")])


def generate(names=None):
    """The sheets of the builds named (default: every build whose folder is there)."""
    for name in names or [n for n, folders in BUILDS.items() if os.path.isdir(folders[0])]:
        sheet(name, BUILDS[name])

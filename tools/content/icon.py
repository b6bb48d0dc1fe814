"""The game's icon. data/wordpic.svg is the scalable one, drawn by hand; this draws the same
picture with ImageMagick (whose SVG reader needs delegates Debian's build may lack) at 256 pixels
and scales it to the PNG sizes the desktop's icon theme wants
(data/icons/hicolor/NxN/apps/wordpic.png) and to res/icon.png, the window's icon."""

import os

from common import RES
from magick import FONT_BOLD, convert

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZES = [16, 24, 32, 48, 64, 128, 256]
# Every size as 8-bit RGBA, even where no pixel is see-through: icon themes and docks expect the
# alpha channel, and ImageMagick would otherwise drop it.
RGBA = ["-depth", "8", "-define", "png:color-type=6"]

# The SVG's shapes, in its 256-unit square.
DRAW = [
    ("fill", "#2f6fd0", "roundrectangle 8,8 247,247 48,48"),
    ("fill", "#ffffff", "roundrectangle 48,36 207,147 14,14"),
    ("fill", "#9be07a", "roundrectangle 60,48 195,135 6,6"),
    ("fill", "#ffd84a", "circle 168,72 181,72"),
    ("fill", "#3f9b4a", "polygon 60,136 104,84 136,116 154,98 196,136"),
    ("fill", "#fff3c4", "roundrectangle 40,168 91,223 10,10"),
    ("fill", "#fff3c4", "roundrectangle 102,168 153,223 10,10"),
    ("fill", "#fff3c4", "roundrectangle 164,168 215,223 10,10"),
]
LETTERS = [("W", 66), ("O", 128), ("R", 190)]


def draw(out):
    # The sky's gradient, cut to the rounded square: the gradient needs an alpha channel of its
    # own, or the cut leaves the corners opaque black.
    args = ["-size", "256x256", "gradient:#5ec8f5-#2f6fd0", "-alpha", "set",
            "(", "-size", "256x256", "xc:none", "-fill", "white", "-draw",
            "roundrectangle 8,8 247,247 48,48", ")", "-compose", "DstIn", "-composite",
            "-compose", "Over"]
    for _, color, shape in DRAW[1:]:
        args += ["-fill", color, "-draw", shape]
    args += ["-font", FONT_BOLD, "-pointsize", "38", "-fill", "#1d3f7a", "-gravity", "NorthWest"]
    for letter, centre in LETTERS:
        args += ["-annotate", f"+{centre - 14}+{174}", letter]
    convert(*args, *RGBA, out=out)


def generate():
    big = os.path.join(ROOT, "data", "icons", "hicolor", "256x256", "apps", "wordpic.png")
    draw(big)
    for size in SIZES[:-1]:
        out = os.path.join(ROOT, "data", "icons", "hicolor", f"{size}x{size}", "apps", "wordpic.png")
        convert(big, "-resize", f"{size}x{size}", *RGBA, out=out)
    convert(big, *RGBA, out=os.path.join(RES, "icon.png"))

"""variants/emoji: the emoji game, a picture game whose pictures are emoji rebuses (two emoji
that read as the answer: rain + bow = RAINBOW). The emoji are the colour bitmaps of Noto Color
Emoji (Debian package fonts-noto-color-emoji, SIL Open Font License 1.1), taken from the font's
CBDT table with fontTools and placed on the level's backdrop."""

import os
import shutil
import tempfile

import data
import pictures
from common import write_json, write_text
from magick import FONT_BOLD, convert

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
LICENCE = "/usr/share/doc/fonts-noto-color-emoji/copyright"

# Answer, type text, and the emoji (code points) that spell it.
ROUNDS = [
    [
        ("RAINBOW", "Sky", (0x1F327, 0x1F380)),
        ("STARFISH", "Sea", (0x2B50, 0x1F41F)),
        ("SNOWMAN", "Winter", (0x2744, 0x1F468)),
        ("HOT DOG", "Food", (0x1F525, 0x1F436)),
        ("POPCORN", "Food", (0x1F4A5, 0x1F33D)),
        ("CUPCAKE", "Food", (0x2615, 0x1F382)),
    ],
    [
        ("HONEYMOON", "Holiday", (0x1F36F, 0x1F319)),
        ("BOOKWORM", "Reader", (0x1F4DA, 0x1FAB1)),
        ("SEAHORSE", "Sea", (0x1F30A, 0x1F434)),
        ("CATFISH", "Fish", (0x1F431, 0x1F41F)),
        ("EARRING", "Jewel", (0x1F442, 0x1F48D)),
        ("PINEAPPLE", "Fruit", (0x1F332, 0x1F34E)),
    ],
]

EMOJI_SIZE = 150  # each emoji on the 400-pixel picture
PLUS_COLOUR = "#7A8699"


def emoji_png(font, code_point, out):
    """Writes the emoji's colour bitmap (the font's largest strike) as a PNG file."""
    glyph = font.getBestCmap().get(code_point)
    strikes = font["CBDT"].strikeData
    bitmap = strikes[-1].get(glyph) if glyph else None
    if bitmap is None:
        raise SystemExit(f"emoji: U+{code_point:04X} is not in {FONT}")
    with open(out, "wb") as f:
        f.write(bitmap.imageData)


def rebus(font, code_points, level, out, tmp):
    """The emoji side by side with a plus between them, on the level's backdrop."""
    inner, outer = pictures.BACKDROPS[(level - 1) % len(pictures.BACKDROPS)]
    args = ["-size", "400x400", f"radial-gradient:{inner}-{outer}"]
    gap = 400 / (len(code_points) + 1)
    for i, cp in enumerate(code_points):
        png = os.path.join(tmp, f"{cp:x}.png")
        emoji_png(font, cp, png)
        x = round(gap * (i + 1) - EMOJI_SIZE / 2) + (-30 if i == 0 else 30)
        args += ["(", png, "-filter", "Lanczos", "-resize", f"{EMOJI_SIZE}x{EMOJI_SIZE}", ")",
                 "-gravity", "northwest", "-geometry", f"+{x}+{200 - EMOJI_SIZE // 2}", "-composite"]
    args += ["-gravity", "center", "-font", FONT_BOLD, "-pointsize", "64", "-fill", PLUS_COLOUR,
             "-annotate", "+0+0", "+", "-quality", "82", "-sampling-factor", "4:2:0"]
    convert(*args, out=out)


def write_licence(folder, rows):
    lines = ["Round pictures of the emoji game", "",
             "Every picture below puts emoji of Noto Color Emoji (Debian package",
             "fonts-noto-color-emoji) on a backdrop, resized. The emoji font is licensed under the",
             "SIL Open Font License, version 1.1; see COPYING in this folder for the package's",
             "copyright file, which holds the licence's text. The font lives in",
             "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf.", ""]
    lines += [f"{pic:<16} {' + '.join(f'U+{cp:04X}' for cp in cps)}" for pic, cps in rows]
    write_text(os.path.join(folder, "SOURCES.txt"), "\n".join(lines) + "\n")
    shutil.copyfile(LICENCE, os.path.join(folder, "COPYING"))


def generate(folder):
    from fontTools.ttLib import TTFont  # Debian's python3-fonttools

    font = TTFont(FONT)
    levels, rows = {}, []
    with tempfile.TemporaryDirectory() as tmp:
        for L, items in enumerate(ROUNDS, 1):
            entries = []
            for n, (answer, type_, code_points) in enumerate(items, 1):
                picture = f"level/{L}/{n}.jpg"
                rebus(font, code_points, L, os.path.join(folder, picture), tmp)
                entries.append({"answer": answer, "ftype": ".jpg", "type": type_})
                rows.append((picture, code_points))
            levels[str(L)] = entries
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_licence(os.path.join(folder, "level"), rows)
    write_json(os.path.join(folder, "dat", "cfgex.jsn"), data.config(gametype="emoji"))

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

# Answer, type text, and the emoji (code points) that spell it, read left to right. The first
# level's rebuses name what they show; later ones ask for a second thought.
ROUNDS = [
    [
        ("CHERRY PIE", "Food", (0x1F352, 0x1F967)),
        ("APPLE PIE", "Food", (0x1F34E, 0x1F967)),
        ("TREE FROG", "Animal", (0x1F333, 0x1F438)),
        ("BUS STOP", "Street", (0x1F68C, 0x1F6D1)),
        ("DOG HOUSE", "Pets", (0x1F436, 0x1F3E0)),
        ("CORN DOG", "Food", (0x1F33D, 0x1F436)),
        ("FIRE TRUCK", "Vehicle", (0x1F525, 0x1F69A)),
        ("SEA LION", "Animal", (0x1F30A, 0x1F981)),
        ("KEY RING", "Thing", (0x1F511, 0x1F48D)),
        ("CUPCAKE", "Food", (0x2615, 0x1F382)),
    ],
    [
        ("RAINBOW", "Sky", (0x1F327, 0x1F380)),
        ("SNOWMAN", "Winter", (0x2744, 0x1F468)),
        ("HOT DOG", "Food", (0x1F525, 0x1F436)),
        ("POPCORN", "Food", (0x1F4A5, 0x1F33D)),
        ("CATFISH", "Fish", (0x1F431, 0x1F41F)),
        ("EARRING", "Jewel", (0x1F442, 0x1F48D)),
        ("TOOLBOX", "Tools", (0x1F527, 0x1F4E6)),
        ("MAILBOX", "Post", (0x2709, 0x1F4E6)),
        ("FIREMAN", "Job", (0x1F525, 0x1F468)),
        ("BEDBUG", "Insect", (0x1F6CF, 0x1F41B)),
    ],
    [
        ("KEYHOLE", "Door", (0x1F511, 0x1F573)),
        ("PANCAKE", "Food", (0x1F373, 0x1F382)),
        ("FIREFLY", "Insect", (0x1F525, 0x1FAB0)),
        ("BOW TIE", "Clothes", (0x1F380, 0x1F454)),
        ("LADYBUG", "Insect", (0x1F469, 0x1F41B)),
        ("HATBOX", "Thing", (0x1F3A9, 0x1F4E6)),
        ("FISH CAKE", "Food", (0x1F41F, 0x1F382)),
        ("BELL PEPPER", "Vegetable", (0x1F514, 0x1F336)),
        ("EARPLUG", "Thing", (0x1F442, 0x1F50C)),
        ("HOT TUB", "Bath", (0x1F525, 0x1F6C1)),
    ],
    [
        ("MOON CAKE", "Food", (0x1F319, 0x1F382)),
        ("FISHNET", "Fishing", (0x1F41F, 0x1F945)),
        ("DOG SLED", "Winter", (0x1F436, 0x1F6F7)),
        ("SUNFISH", "Fish", (0x2600, 0x1F41F)),
        ("PIGPEN", "Farm", (0x1F437, 0x1F58A)),
        ("CATWALK", "Fashion", (0x1F431, 0x1F6B6)),
        ("CARPOOL", "Travel", (0x1F697, 0x1F3B1)),
        ("FIRE ANT", "Insect", (0x1F525, 0x1F41C)),
        ("BEAR HUG", "Friends", (0x1F43B, 0x1F917)),
        ("SNAIL MAIL", "Post", (0x1F40C, 0x2709)),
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

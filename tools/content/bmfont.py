"""fonts/title.fnt: a bitmap font in the BMFont text format (cream letters, navy outline, a warm
gradient), drawn glyph by glyph with ImageMagick and packed into one page."""

import os
import subprocess
import tempfile

from magick import CLEAN, FONT_BOLD, size_of

CHARS = "".join(chr(c) for c in range(32, 127))
POINTS = 52
PAD = 5  # room for the outline around each glyph
PAGE_W, PAGE_H = 1024, 512


def measure(text):
    """Width and height of a one-line label of the text."""
    text = "".join("\\" + c if c in "\\@%" else c for c in text)
    probe = subprocess.run(["convert", "-background", "none", "-font", FONT_BOLD, "-pointsize", str(POINTS),
                            f"label:{text}", "-format", "%w %h", "info:"],
                           check=True, capture_output=True, text=True).stdout.split()
    return int(probe[0]), int(probe[1])


def glyph(char, out):
    """Draws one glyph; gives its advance width and the line height."""
    if char == " ":  # a label of one blank has no size: measure it between two letters
        w = measure("x x")[0] - measure("xx")[0]
        h = measure("x")[1]
    else:
        w, h = measure(char)
    W, H = w + 2 * PAD, h + 2 * PAD
    annotate = char.replace("%", "%%").replace("\\", "\\\\")
    subprocess.run([
        "convert", "-size", f"{W}x{H}", "xc:none", "-font", FONT_BOLD, "-pointsize", str(POINTS),
        "-gravity", "northwest",
        "-stroke", "#172A55", "-strokewidth", "9", "-fill", "#172A55", "-annotate", f"+{PAD}+{PAD}", annotate,
        "(", "-size", f"{W}x{H}", "xc:none", "-font", FONT_BOLD, "-pointsize", str(POINTS), "-gravity",
        "northwest", "-stroke", "none", "-fill", "white", "-annotate", f"+{PAD}+{PAD}", annotate,
        "(", "-size", f"{W}x{H}", "gradient:#FFF6C8-#FFB628", ")", "-compose", "SrcIn", "-composite", ")",
        "-compose", "Over", "-composite", *CLEAN, out], check=True)
    return w, h


def generate(res):
    folder = os.path.join(res, "fonts")
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        placed = []
        x = y = 0
        row_h = 0
        line_h = 0
        for i, char in enumerate(CHARS):
            out = os.path.join(tmp, f"{i}.png")
            advance, line_h = glyph(char, out)
            gw, gh = size_of(out)
            if x + gw > PAGE_W:
                x, y = 0, y + row_h + 2
                row_h = 0
            placed.append((char, out, x, y, gw, gh, advance))
            x += gw + 2
            row_h = max(row_h, gh)
        if y + row_h > PAGE_H:
            raise SystemExit("bmfont: glyphs do not fit on one page")
        page = "title_0.png"
        args = ["convert", "-size", f"{PAGE_W}x{PAGE_H}", "xc:none"]
        for _, out, gx, gy, *_ in placed:
            args += [out, "-geometry", f"+{gx}+{gy}", "-composite"]
        subprocess.run(args + [*CLEAN, os.path.join(folder, page)], check=True)
    base = round(line_h * 0.80)
    lines = [
        f'info face="DejaVu Sans Bold" size={POINTS} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
        f'smooth=1 aa=1 padding={PAD},{PAD},{PAD},{PAD} spacing=2,2 outline=0',
        f"common lineHeight={line_h} base={base} scaleW={PAGE_W} scaleH={PAGE_H} pages=1 packed=0",
        f'page id=0 file="{page}"',
        f"chars count={len(placed)}",
    ]
    for char, _, gx, gy, gw, gh, advance in placed:
        lines.append(f"char id={ord(char):<4} x={gx:<5} y={gy:<5} width={gw:<5} height={gh:<5} "
                     f"xoffset={-PAD:<5} yoffset={-PAD:<5} xadvance={advance:<5} page=0  chnl=15")
    lines.append("kernings count=0")
    with open(os.path.join(folder, "title.fnt"), "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")

"""Round pictures: a Tux Paint stamp on a soft backdrop, square, with a drop shadow."""

import os

import subprocess

from magick import STAMPS, convert, run, size_of

SCRATCH = os.path.join(os.environ.get("TMPDIR", "/tmp"), "wordpic-content-stamps")

# Backdrop colours per level: centre and edge of a radial gradient.
BACKDROPS = [
    ("#FFFFFF", "#CDEBFA"), ("#FFFFFF", "#FFE2C2"), ("#FFFFFF", "#D7F5D0"),
    ("#FFFFFF", "#F3D9F7"), ("#FFFFFF", "#FFF1B8"), ("#FFFFFF", "#D5E0FA"),
]


def stamp_path(stamp):
    return os.path.join(STAMPS, stamp)


def trimmed(stamp, crop=None):
    """The stamp without its transparent margin (and cut to crop, "WxH+X+Y", when given),
    written once into a scratch folder."""
    out = os.path.join(SCRATCH, stamp.replace("/", "_"))
    if crop:
        out = out.replace(".png", "_" + crop.replace("+", "_") + ".png")
    out = out.replace(".svg", ".png")
    if not os.path.exists(out):
        os.makedirs(SCRATCH, exist_ok=True)
        source = stamp_path(stamp)
        if source.endswith(".svg"):
            # A drawing: rendered large, so that it stays sharp at the size shown.
            drawn = out[:-4] + "_drawn.png"
            run(["rsvg-convert", "--keep-aspect-ratio", "--width", "900", "--height", "900",
                 source, "--output", drawn])
            source = drawn
        args = [source]
        if crop:
            args += ["-crop", crop, "+repage"]
        if drawing := stamp.endswith(".svg"):
            # Drawings often lie on a white card of their own: it goes with the white around it.
            args += ["-background", "white", "-flatten"]
        if drawing or opaque(source):
            # A picture drawn on white: the white around the subject becomes transparent (from
            # the corners inwards), so that it stands on the backdrop like a stamp.
            args += ["-alpha", "set", "-bordercolor", "white", "-border", "1", "-fuzz", "6%",
                     "-fill", "none", "-draw", "color 0,0 floodfill", "-shave", "1x1"]
        convert(*args, "-trim", "+repage", out=out)
    return out


def opaque(path):
    """True when the picture has no transparent pixel."""
    text = subprocess.run(["identify", "-format", "%[opaque]", path], check=True,
                          capture_output=True, text=True).stdout
    return text.strip().lower() == "true"


def fitted_size(path, box, max_upscale=1.7):
    """Width and height of the picture scaled to fit box, enlarged at most max_upscale times."""
    w, h = size_of(path)
    scale = min(box / w, box / h, max_upscale)
    return max(1, round(w * scale)), max(1, round(h * scale))


def compose(stamp, out, level, size=400, fill=0.8, quality=85, crop=None, backdrop=None, upscale=3.7):
    """The stamp centred on the level's backdrop, size x size pixels."""
    inner, outer = backdrop or BACKDROPS[(level - 1) % len(BACKDROPS)]
    src = trimmed(stamp, crop)
    w, h = fitted_size(src, round(size * fill), max_upscale=upscale * size / 400)
    shadow = max(2, size // 100)
    args = [
        "-size", f"{size}x{size}", f"radial-gradient:{inner}-{outer}",
        "(", src, "-filter", "Lanczos", "-resize", f"{w}x{h}!",
        "(", "+clone", "-background", "#00000060", "-shadow", f"45x{shadow}+{shadow}+{shadow * 2}", ")",
        "+swap", "-background", "none", "-layers", "merge", "+repage", ")",
        "-gravity", "center", "-composite",
    ]
    if out.endswith(".jpg"):
        args += ["-quality", str(quality), "-sampling-factor", "4:2:0"]
    convert(*args, out=out)

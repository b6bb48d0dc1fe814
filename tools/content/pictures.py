"""Round pictures: a Tux Paint stamp on a soft backdrop, square, with a drop shadow."""

import os

from magick import STAMPS, convert, size_of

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
    if not os.path.exists(out):
        os.makedirs(SCRATCH, exist_ok=True)
        args = [stamp_path(stamp)]
        if crop:
            args += ["-crop", crop, "+repage"]
        convert(*args, "-trim", "+repage", out=out)
    return out


def fitted_size(path, box, max_upscale=1.7):
    """Width and height of the picture scaled to fit box, enlarged at most max_upscale times."""
    w, h = size_of(path)
    scale = min(box / w, box / h, max_upscale)
    return max(1, round(w * scale)), max(1, round(h * scale))


def compose(stamp, out, level, size=400, fill=0.8, quality=85, crop=None, backdrop=None, upscale=2.0):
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

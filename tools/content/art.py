"""ui/: the art kit, drawn with ImageMagick in one palette so that every screen looks like the
same game: a sky-blue backdrop, cream panels, navy answer tiles, cream letter keys and round
candy-coloured buttons with white icons."""

import os

from magick import FONT, FONT_BOLD, convert, run

SKY_TOP, SKY_BOTTOM = "#63CDF5", "#2B63C9"
CREAM, CREAM_EDGE = "#FFF8E7", "#E2CFA3"
NAVY, NAVY_EDGE = "#27407A", "#172A55"
INK = "#3A2E22"
RED, RED_EDGE = "#F2594B", "#B8352A"
AMBER, AMBER_EDGE = "#FFB628", "#C98200"
GREEN, GREEN_EDGE = "#4CB84F", "#2E7D32"
BLUE, BLUE_EDGE = "#3D8BF2", "#2260B8"
GREY, GREY_EDGE = "#9AA7B8", "#6B7787"
FB, FB_EDGE = "#4267B2", "#2D4A85"
TW, TW_EDGE = "#1DA1F2", "#0D77B8"


def path(res, name):
    return os.path.join(res, "ui", name)


# ---- shapes --------------------------------------------------------------------------------

def tile(out, w, h, face, edge, radius, depth=6, border=None, shadow=True):
    """A rounded tile with a darker lower edge (a pressed-in 3D look) and a soft drop shadow."""
    pad = 6 if shadow else 0
    W, H = w + 2 * pad, h + 2 * pad
    args = ["-size", f"{W}x{H}", "xc:none"]
    if shadow:
        args += ["-fill", "#0000003A", "-draw",
                 f"roundrectangle {pad},{pad + 3} {pad + w - 1},{pad + h - 1 + 3} {radius},{radius}",
                 "-blur", "0x2.5"]
    args += ["-fill", edge, "-draw", f"roundrectangle {pad},{pad} {pad + w - 1},{pad + h - 1} {radius},{radius}",
             "-fill", face, "-draw",
             f"roundrectangle {pad},{pad} {pad + w - 1},{pad + h - 1 - depth} {radius},{radius}",
             "-fill", "#FFFFFF40", "-draw",
             f"roundrectangle {pad + 4},{pad + 3} {pad + w - 5},{pad + (h - depth) // 2} {radius - 2},{radius - 2}"]
    if border:
        args += ["-fill", "none", "-stroke", border, "-strokewidth", "2", "-draw",
                 f"roundrectangle {pad + 1},{pad + 1} {pad + w - 2},{pad + h - 2} {radius},{radius}"]
    convert(*args, out=out)


def pressed(src, out):
    """The pressed look of a button: a little darker and one pixel lower."""
    convert(src, "-modulate", "88,100,100", "-page", "+0+2", "-background", "none", "-flatten", out=out)


def circle_button(out, d, face, edge, icon=None, icon_scale=0.55):
    """A round button of diameter d with a white icon in its middle."""
    pad = 6
    S = d + 2 * pad
    c = S / 2
    r = d / 2
    args = ["-size", f"{S}x{S}", "xc:none",
            "-fill", "#0000003A", "-draw", f"circle {c},{c + 4} {c + r},{c + 4}", "-blur", "0x2.5",
            "-fill", edge, "-draw", f"circle {c},{c + 2} {c + r},{c + 2}",
            "-fill", face, "-draw", f"circle {c},{c - 1} {c + r - 1},{c - 1}",
            "-fill", "#FFFFFF38", "-draw", f"ellipse {c},{c - r * 0.45} {r * 0.7},{r * 0.35} 0,360",
            "-fill", "none", "-stroke", "#FFFFFFB0", "-strokewidth", "3",
            "-draw", f"circle {c},{c - 1} {c + r - 3},{c - 1}", "-stroke", "none"]
    if icon:
        isz = round(d * icon_scale)
        args += ["(", *icon(isz), ")", "-gravity", "center", "-geometry", "+0-1", "-composite"]
    convert(*args, out=out)


def glyph(char, font=FONT_BOLD, color="white", fill=0.9):
    """An icon made of one font glyph, centred in a square."""
    def make(size):
        return ["-size", f"{size}x{size}", "-background", "none", "-fill", color, "-font", font,
                "-gravity", "center", f"label:{char}", "-trim", "+repage",
                "-resize", f"{round(size * fill)}x{round(size * fill)}", "-gravity", "center",
                "-extent", f"{size}x{size}"]
    return make


def drawn(draw_fn, color="white"):
    """An icon drawn with ImageMagick primitives on a 100 x 100 grid, scaled to the size asked."""
    def make(size):
        return ["-size", "200x200", "xc:none", "-fill", color, "-stroke", "none", *draw_fn(),
                "-resize", f"{size}x{size}"]
    return make


def icon_bulb():
    return ["-draw", "circle 100,80 100,30",
            "-draw", "polygon 72,110 128,110 120,140 80,140",
            "-draw", "roundrectangle 78,146 122,160 5,5",
            "-draw", "roundrectangle 84,166 116,180 5,5",
            "-fill", "none", "-stroke", "#FFB628", "-strokewidth", "9",
            "-draw", "path 'M 86,92 Q 100,60 114,92'"]


def icon_skip():
    return ["-draw", "polygon 30,45 100,100 30,155", "-draw", "polygon 100,45 170,100 100,155"]


def icon_remove():
    return ["-fill", "none", "-stroke", "white", "-strokewidth", "14",
            "-draw", "roundrectangle 28,28 172,172 24,24",
            "-strokewidth", "20", "-draw", "line 68,68 132,132", "-draw", "line 132,68 68,132"]


def icon_speaker(on=True):
    base = ["-draw", "polygon 25,75 60,75 105,35 105,165 60,125 25,125"]
    if on:
        return base + ["-fill", "none", "-stroke", "white", "-strokewidth", "13",
                       "-draw", "arc 80,60 150,140 -55,55", "-draw", "arc 70,30 185,170 -55,55"]
    return base + ["-stroke", "white", "-strokewidth", "14",
                   "-draw", "line 125,70 180,130", "-draw", "line 180,70 125,130"]


def icon_bell(on=True):
    shape = ["-draw", "path 'M 100,25 C 55,25 50,70 50,105 L 35,145 L 165,145 L 150,105 C 150,70 145,25 100,25 Z'",
             "-draw", "circle 100,162 100,148"]
    if on:
        return shape
    return shape + ["-stroke", "#F2594B", "-strokewidth", "16", "-draw", "line 30,30 170,170"]


def icon_apps():
    return ["-draw", "roundrectangle 30,30 90,90 12,12", "-draw", "roundrectangle 110,30 170,90 12,12",
            "-draw", "roundrectangle 30,110 90,170 12,12", "-draw", "roundrectangle 110,110 170,170 12,12"]


def icon_share():
    return ["-draw", "circle 145,50 145,25", "-draw", "circle 55,100 55,75", "-draw", "circle 145,150 145,125",
            "-stroke", "white", "-strokewidth", "14", "-draw", "line 145,50 55,100", "-draw", "line 55,100 145,150"]


def icon_play():
    return ["-draw", "polygon 60,35 165,100 60,165"]


def icon_bird():
    return ["-draw", "path 'M 175,55 C 165,60 158,62 150,63 C 158,57 163,50 165,42 C 157,47 149,50 140,52 "
            "C 125,36 98,40 90,62 C 88,68 88,74 90,80 C 62,79 38,66 22,46 C 12,64 18,84 34,96 "
            "C 28,96 23,94 18,92 C 18,110 31,125 48,130 C 42,132 36,132 30,131 C 36,147 52,158 69,158 "
            "C 52,172 30,178 12,176 C 98,226 190,160 176,72 C 182,67 186,61 175,55 Z'"]


# ---- the kit ---------------------------------------------------------------------------------

def backgrounds(res):
    """768 x 1136 so that every content size (640..768 wide, 960..1136 tall) is covered."""
    dots = ["-fill", "#FFFFFF14"]
    for i in range(60):
        x = (i * 137) % 768
        y = (i * 251) % 1136
        r = 6 + (i * 7) % 26
        dots += ["-draw", f"circle {x},{y} {x + r},{y}"]
    convert("-size", "768x1136", f"gradient:{SKY_TOP}-{SKY_BOTTOM}", *dots,
            "-quality", "88", out=path(res, "bg_main.jpg"))
    convert("-size", "768x1136", "gradient:#FFD36B-#F08A24", *dots,
            "-quality", "88", out=path(res, "bg_info.jpg"))


def panels(res):
    # Nine-slice popup panel: 120 x 120, corners of 40.
    convert("-size", "120x120", "xc:none",
            "-fill", "#00000040", "-draw", "roundrectangle 2,6 117,117 34,34", "-blur", "0x2",
            "-fill", CREAM_EDGE, "-draw", "roundrectangle 4,4 115,113 32,32",
            "-fill", CREAM, "-draw", "roundrectangle 8,8 111,107 28,28",
            out=path(res, "panel.png"))
    # The answer grid's panel: lighter, flatter.
    convert("-size", "90x90", "xc:none",
            "-fill", "#00000030", "-draw", "roundrectangle 1,4 88,88 26,26", "-blur", "0x2",
            "-fill", "#FFFFFFE6", "-draw", "roundrectangle 3,2 86,85 24,24",
            out=path(res, "panel_grid.png"))
    # The key pad's panel: translucent navy.
    convert("-size", "90x90", "xc:none",
            "-fill", "#17306A70", "-draw", "roundrectangle 2,2 87,87 26,26",
            out=path(res, "panel_keys.png"))
    # Title ribbon of popups.
    convert("-size", "480x100", "xc:none",
            "-fill", RED_EDGE, "-draw", "polygon 0,30 60,30 60,96 30,96 45,63",
            "-draw", "polygon 480,30 420,30 420,96 450,96 435,63",
            "-fill", "#00000030", "-draw", "roundrectangle 40,10 440,86 14,14",
            "-fill", RED, "-draw", "roundrectangle 40,4 440,80 14,14",
            "-fill", "#FFFFFF30", "-draw", "roundrectangle 48,10 432,40 10,10",
            out=path(res, "ribbon.png"))
    # The type-hint bar (stretched sideways by the game).
    convert("-size", "420x54", "xc:none", "-fill", "#00000030", "-draw", "roundrectangle 0,4 419,53 27,27",
            "-fill", AMBER, "-draw", "roundrectangle 0,0 419,49 25,25",
            "-fill", "#FFFFFF40", "-draw", "roundrectangle 10,4 409,22 10,10",
            out=path(res, "bar_type.png"))
    # White card behind the round picture.
    convert("-size", "436x436", "xc:none", "-fill", "#00000040", "-draw", "roundrectangle 4,10 431,433 26,26",
            "-blur", "0x4", "-fill", "white", "-draw", "roundrectangle 4,4 431,427 24,24",
            out=path(res, "frame.png"))
    # The zoom-in game's frame: a white ring laid over the picture area (the picture shows inside).
    convert("-size", "436x436", "xc:none", "-fill", "none", "-stroke", "#00000030", "-strokewidth", "10",
            "-draw", "roundrectangle 9,13 426,428 22,22", "-blur", "0x2",
            "-stroke", "white", "-strokewidth", "10", "-draw", "roundrectangle 9,9 426,426 22,22",
            out=path(res, "frame_ring.png"))
    # The card behind the four-picture clue (433 + margins).
    convert("-size", "469x469", "xc:none", "-fill", "#00000040", "-draw", "roundrectangle 4,10 464,466 26,26",
            "-blur", "0x4", "-fill", "white", "-draw", "roundrectangle 4,4 464,460 24,24",
            out=path(res, "frame_four.png"))
    # The riddle card's quotation mark.
    convert("-size", "90x90", "xc:none", "-font", FONT_BOLD, "-pointsize", "150", "-fill", AMBER,
            "-gravity", "center", "-annotate", "+0+40", "\u201C", out=path(res, "quote.png"))
    # Cross-promotion bar background.
    convert("-size", "640x112", "xc:none", "-fill", "#0E2A5E90", "-draw", "roundrectangle 0,0 639,111 20,20",
            out=path(res, "bg_ads.png"))
    # Round information plate of the main menu.
    convert("-size", "460x190", "xc:none", "-fill", "#0000002A", "-draw", "roundrectangle 2,8 457,189 40,40",
            "-blur", "0x3", "-fill", "#FFFFFFE8", "-draw", "roundrectangle 4,4 455,181 38,38",
            out=path(res, "bg_roundinfo.png"))


def tiles(res):
    tile(path(res, "key.png"), 78, 84, CREAM, CREAM_EDGE, 14, depth=7)
    pressed(path(res, "key.png"), path(res, "key_down.png"))
    tile(path(res, "grid.png"), 62, 62, NAVY, NAVY_EDGE, 12, depth=5, shadow=False)
    pressed(path(res, "grid.png"), path(res, "grid_down.png"))
    # Badge behind the hint counters and the level-up reward.
    convert("-size", "48x48", "xc:none", "-fill", "#00000040", "-draw", "circle 24,26 24,3",
            "-fill", "white", "-draw", "circle 24,23 24,1", "-fill", RED, "-draw", "circle 24,23 24,4",
            out=path(res, "badge.png"))


def buttons(res):
    hint = [("btn_remove", RED, RED_EDGE, drawn(icon_remove)),
            ("btn_reveal", AMBER, AMBER_EDGE, drawn(icon_bulb)),
            ("btn_skip", GREEN, GREEN_EDGE, drawn(icon_skip))]
    for name, face, edge, icon in hint:
        circle_button(path(res, name + ".png"), 96, face, edge, icon)
        pressed(path(res, name + ".png"), path(res, name + "_down.png"))
    small = [("btn_back", BLUE, BLUE_EDGE, glyph("❮", fill=0.8)),
             ("btn_back_rtl", BLUE, BLUE_EDGE, glyph("❯", fill=0.8)),
             ("btn_share", GREEN, GREEN_EDGE, drawn(icon_share)),
             ("btn_facebook", FB, FB_EDGE, glyph("f", fill=0.95)),
             ("btn_twitter", TW, TW_EDGE, drawn(icon_bird)),
             ("btn_email", AMBER, AMBER_EDGE, glyph("✉", font=FONT, fill=0.95)),
             ("btn_hi", RED, RED_EDGE, drawn(icon_apps)),
             ("btn_setting", BLUE, BLUE_EDGE, glyph("⚙", font=FONT, fill=1.0)),
             ("btn_restart", AMBER, AMBER_EDGE, glyph("↻", font=FONT_BOLD, fill=0.95)),
             ("btn_sound_on", GREEN, GREEN_EDGE, drawn(lambda: icon_speaker(True))),
             ("btn_sound_off", GREY, GREY_EDGE, drawn(lambda: icon_speaker(False))),
             ("btn_bell_on", GREEN, GREEN_EDGE, drawn(lambda: icon_bell(True))),
             ("btn_bell_off", GREY, GREY_EDGE, drawn(lambda: icon_bell(False))),
             ("btn_close", RED, RED_EDGE, glyph("✕", fill=0.75)),
             ("btn_info", BLUE, BLUE_EDGE, glyph("i", fill=0.85)),
             ("btn_wiki", NAVY, NAVY_EDGE, glyph("?", fill=0.85))]
    for name, face, edge, icon in small:
        circle_button(path(res, name + ".png"), 72, face, edge, icon)
        pressed(path(res, name + ".png"), path(res, name + "_down.png"))
    # Wide buttons that carry a label.
    wide = [("btn_green", GREEN, GREEN_EDGE), ("btn_orange", AMBER, AMBER_EDGE),
            ("btn_blue", BLUE, BLUE_EDGE), ("btn_red", RED, RED_EDGE), ("btn_fb_wide", FB, FB_EDGE),
            ("btn_tw_wide", TW, TW_EDGE)]
    for name, face, edge in wide:
        tile(path(res, name + ".png"), 300, 92, face, edge, 40, depth=8)
        pressed(path(res, name + ".png"), path(res, name + "_down.png"))
    # Instagram's wide button: a warm gradient face.
    tile(path(res, "btn_ig_wide.png"), 300, 92, "#C13584", "#7A1F55", 40, depth=8)
    convert(path(res, "btn_ig_wide.png"), "(", "-size", "312x104", "gradient:#F77737-#833AB4", ")",
            "-compose", "SrcAtop", "-define", "compose:args=60", "-composite", out=path(res, "btn_ig_wide.png"))
    pressed(path(res, "btn_ig_wide.png"), path(res, "btn_ig_wide_down.png"))
    # The big play button of the main menu.
    circle_button(path(res, "btn_play.png"), 200, GREEN, GREEN_EDGE, drawn(icon_play), icon_scale=0.5)
    pressed(path(res, "btn_play.png"), path(res, "btn_play_down.png"))


def star(res, out, size):
    import math
    pts = []
    for i in range(10):
        r = size * (0.48 if i % 2 == 0 else 0.22)
        a = math.pi / 2 + i * math.pi / 5
        pts.append(f"{size / 2 + r * math.cos(a):.1f},{size / 2 - r * math.sin(a) + size * 0.03:.1f}")
    poly = "polygon " + " ".join(pts)
    convert("-size", f"{size}x{size}", "gradient:#FFF59A-#FFB300",
            "(", "-size", f"{size}x{size}", "xc:black", "-fill", "white", "-draw", poly, ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite",
            out=out + ".part.png")
    # Outline under the gradient face.
    convert("-size", f"{size}x{size}", "xc:none", "-fill", "#00000038", "-draw", poly, "-blur", "0x4",
            "-fill", "#D98200", "-stroke", "#D98200", "-strokewidth", str(max(3, size // 20)), "-draw", poly,
            out + ".part.png", "-composite", out=out)
    os.remove(out + ".part.png")


def admin_mark(res):
    """The faint footer mark of the settings screen (the developer console's tap target)."""
    convert(path(res, "logo.png"), "-resize", "200x75", "-channel", "A", "-evaluate", "multiply", "0.35",
            "+channel", out=path(res, "admin.png"))


def icon_sheet(res):
    """ui/icons.png and its descriptor ui/icons.jsn: the hint icons and a star, one frame each."""
    import json
    names = ["remove", "reveal", "skip", "star"]
    sources = [path(res, "btn_remove.png"), path(res, "btn_reveal.png"), path(res, "btn_skip.png"),
               path(res, "star_small.png")]
    frames, x = [], 0
    args = ["-size", "400x108", "xc:none"]
    from magick import size_of
    for src in sources:
        w, h = size_of(src)
        args += [src, "-geometry", f"+{x}+0", "-composite"]
        frames.append({"x": x, "y": 0, "width": w, "height": h})
        x += w + 2
    convert(*args, out=path(res, "icons.png"))
    with open(path(res, "icons.jsn"), "w", encoding="utf-8") as f:
        json.dump({"options": {"frames": frames, "sheetContentWidth": 400, "sheetContentHeight": 108},
                   "names": {n: i + 1 for i, n in enumerate(names)}}, f, indent=1)
        f.write("\n")


def logo(res):
    """The game's name in fat cream letters with a navy outline, and a small star."""
    convert("-size", "560x210", "xc:none", "-font", FONT_BOLD, "-pointsize", "118", "-gravity", "center",
            "-fill", "#00000050", "-annotate", "+4+10", "wordpic", "-blur", "0x3",
            "-stroke", NAVY, "-strokewidth", "22", "-fill", NAVY, "-annotate", "+0+0", "wordpic",
            "-stroke", "none", "-fill", "#FFF3C4", "-annotate", "+0+0", "wordpic",
            "-fill", "#FFB628", "-annotate", "+0+0", "         ",
            out=path(res, "logo.png"))


def masks(res):
    """White shows, black hides; sizes are multiples of 4 with a black border."""
    convert("-size", "640x112", "xc:black", "-fill", "white", "-draw", "roundrectangle 4,4 635,107 18,18",
            out=os.path.join(res, "ads_mask.png"))
    convert("-size", "400x400", "xc:black", "-fill", "white", "-draw", "roundrectangle 4,4 395,395 22,22",
            out=os.path.join(res, "guessimage_mask.png"))


def share_picture(res):
    """The picture attached to shares that are not about one round."""
    convert("-size", "600x600", f"gradient:{SKY_TOP}-{SKY_BOTTOM}",
            path(res, "logo.png"), "-gravity", "center", "-geometry", "+0-120", "-composite",
            path(res, "star.png"), "-gravity", "center", "-geometry", "+0+110", "-composite",
            "-font", FONT_BOLD, "-pointsize", "40", "-fill", "white", "-gravity", "south",
            "-annotate", "+0+40", "Guess the word!", "-quality", "88",
            out=os.path.join(res, "share", "wordpic.jpg"))


def generate(res):
    backgrounds(res)
    panels(res)
    tiles(res)
    buttons(res)
    star(res, path(res, "star.png"), 180)
    star(res, path(res, "star_small.png"), 64)
    logo(res)
    admin_mark(res)
    icon_sheet(res)
    masks(res)
    share_picture(res)

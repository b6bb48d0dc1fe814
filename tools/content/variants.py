"""variants/: resource folders for the other builds. Each is used in front of res/ on the
resource path (wordpic --res variants/riddle --res res), so it holds only what differs: its
configuration, its catalogue, its pictures and the layouts whose elements differ."""

import os
import shutil
import tempfile

import catalogue
import data
import emoji
import layouts
import pictures
import variant_content as content
from common import write_json
from levels import write_sources
from magick import convert

ARABIC_LETTERS = "ابتثجحخدذرزسشصضطظعغفقكلمنهوي"
ARABIC_EXTRA = "ةىأإآءؤئ"
ARABIC_DIGITS = "١٢٣٤٥٦٧٨٩٠"


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)


def zoom(folder):
    """Zoom-in: the detail picture level/L/N.jpg (the square cut from a three times larger
    rendering, so it stays sharp when enlarged) and the whole picture level/L/N_f.jpg."""
    levels, sources = {}, []
    with tempfile.TemporaryDirectory() as tmp:
        for L, items in enumerate(content.ZOOM, 1):
            entries = []
            for n, (answer, stamp, type_, (x, y, s)) in enumerate(items, 1):
                big = os.path.join(tmp, "big.png")
                pictures.compose(stamp, big, L, size=1200)
                base = os.path.join(folder, "level", str(L), str(n))
                convert(big, "-resize", "400x400", "-quality", "85", out=base + "_f.jpg")
                convert(big, "-crop", f"{3 * s}x{3 * s}+{3 * x}+{3 * y}", "+repage", "-resize", "400x400",
                        "-quality", "85", out=base + ".jpg")
                entries.append({"answer": answer, "ftype": ".jpg", "type": type_, "x": x, "y": y, "s": s})
                sources.append((f"level/{L}/{n}.jpg, {n}_f.jpg", stamp))
            levels[str(L)] = entries
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_sources(os.path.join(folder, "level"), sources, "Round pictures of the zoom-in game")
    write_json(os.path.join(folder, "dat", "cfgex.jsn"), data.config(gametype="zoomin"))


def four(folder):
    """Four pictures: four single pictures level/L/N_1..4.jpg and the combined picture level/L/N.jpg,
    two 200-unit squares a row with 11-unit margins and gap (433 x 433)."""
    levels, sources = {}, []
    for L, items in enumerate(content.FOUR, 1):
        entries = []
        for n, (answer, stamps) in enumerate(items, 1):
            base = os.path.join(folder, "level", str(L), str(n))
            singles = []
            for i, stamp in enumerate(stamps, 1):
                single = f"{base}_{i}.jpg"
                pictures.compose(stamp, single, L + i, size=400, upscale=3.5)
                singles.append(single)
            args = ["-size", "433x433", "xc:white"]
            for single, (x, y) in zip(singles, [(11, 11), (222, 11), (11, 222), (222, 222)]):
                args += ["(", single, "-resize", "200x200", ")", "-geometry", f"+{x}+{y}", "-composite"]
            convert(*args, "-quality", "85", out=base + ".jpg")
            entries.append({"answer": answer, "ftype": ".jpg", "type": "Category"})
            sources += [(f"level/{L}/{n}_{i}.jpg", s) for i, s in enumerate(stamps, 1)]
        levels[str(L)] = entries
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_sources(os.path.join(folder, "level"), sources,
                  "Round pictures of the four-picture game (level/L/N.jpg combines N_1 to N_4)")
    write_json(os.path.join(folder, "dat", "cfgex.jsn"), data.config(gametype="4pic"))


def riddle(folder):
    levels = {str(L): [{"answer": a, "riddle": r, "type": "Riddle"} for a, r in items]
              for L, items in enumerate(content.RIDDLE, 1)}
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_json(os.path.join(folder, "dat", "cfgex.jsn"), data.config(gametype="riddle"))


def arabic(folder):
    """The Arabic build: Arabic answers for the default game's pictures (which it takes from res/),
    right-to-left layouts with Arabic captions, Arabic digits."""
    levels = {}
    for L, answers in enumerate(content.ARABIC, 1):
        entries = []
        for n, answer in enumerate(answers, 1):
            type_ = catalogue.LEVELS[L - 1][n - 1][2]
            entries.append({"answer": answer, "ftype": ".jpg", "type": content.ARABIC_TYPES.get(type_, "")})
        levels[str(L)] = entries
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_json(os.path.join(folder, "dat", "cfgex.jsn"),
               data.config(lang="arabic", guess_letters=ARABIC_LETTERS, choice_letters=ARABIC_EXTRA,
                           number_letters=ARABIC_DIGITS, app_name="كلمة وصورة"))


BUILDS = {"zoom": zoom, "four": four, "riddle": riddle, "arabic": arabic, "emoji": emoji.generate}

# The layouts each variant replaces: (language, game type, files; None for all).
LAYOUTS = {
    "zoom": ("en", "zoom", {"scn_guess.tui"}),
    "four": ("en", "four", {"scn_guess.tui"}),
    "riddle": ("en", "riddle", {"scn_guess.tui", "pop_complete.tui"}),
    "arabic": ("arabic", "picture", None),
    "emoji": ("en", "picture", set()),  # the default game's layouts
}


def generate_layouts(root, names=None):
    for name in names or BUILDS:
        language, kind, files = LAYOUTS[name]
        layouts.generate(os.path.join(root, name), language=language, kind=kind, only=files)


def generate(root, names=None):
    for name in names or BUILDS:
        folder = os.path.join(root, name)
        fresh(folder)
        BUILDS[name](folder)
        generate_layouts(root, [name])

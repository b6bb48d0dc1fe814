"""variants/: resource folders for the other builds. Each is used in front of res/ on the
resource path (wordpic --res variants/riddle --res res), so it holds only what differs: its
configuration, its catalogue, its pictures and the layouts whose elements differ."""

import os
import shutil
import subprocess
import tempfile

import catalogue
import data
import emoji
import layouts
import pictures
import variant_content as content
from common import RES, write_json
from levels import source_of, write_sources
from magick import convert

ARABIC_LETTERS = "ابتثجحخدذرزسشصضطظعغفقكلمنهوي"
ARABIC_EXTRA = "ةىأإآءؤئ"
ARABIC_DIGITS = "١٢٣٤٥٦٧٨٩٠"


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)


def detail_square(picture, side):
    """The square of `side` pixels (of the 400-pixel picture) with the most drawn detail: the
    picture's edges summed over cells of 10 pixels, the best window of cells first found."""
    cells, cell = 40, 10
    text = subprocess.run(["convert", picture, "-colorspace", "gray", "-edge", "1", "-filter", "box",
                           "-resize", f"{cells}x{cells}!", "-depth", "8", "gray:-"],
                          check=True, capture_output=True).stdout
    grid = [[text[y * cells + x] for x in range(cells)] for y in range(cells)]
    k = side // cell
    best, where = -1, (0, 0)
    for y in range(cells - k + 1):
        for x in range(cells - k + 1):
            total = sum(sum(row[x:x + k]) for row in grid[y:y + k])
            if total > best:
                best, where = total, (x, y)
    return where[0] * cell, where[1] * cell, side


def zoom(folder):
    """Zoom-in: the detail picture level/L/N.jpg (the square cut from a three times larger
    rendering, so it stays sharp when enlarged) and the whole picture level/L/N_f.jpg."""
    levels, sources = {}, []
    with tempfile.TemporaryDirectory() as tmp:
        for L, answers in enumerate(content.ZOOM, 1):
            entries = []
            for n, answer in enumerate(answers, 1):
                _, picture, type_, options = catalogue.by_answer(answer)
                big = os.path.join(tmp, "big.png")
                pictures.compose(source_of(picture)[1], big, L, size=1200, **options)
                base = os.path.join(folder, "level", str(L), str(n))
                convert(big, "-resize", "400x400", "-quality", "85", out=base + "_f.jpg")
                x, y, s = detail_square(base + "_f.jpg", content.ZOOM_SIDES[L - 1])
                convert(big, "-crop", f"{3 * s}x{3 * s}+{3 * x}+{3 * y}", "+repage", "-resize", "400x400",
                        "-quality", "85", out=base + ".jpg")
                entries.append({"answer": answer, "ftype": ".jpg", "type": type_, "x": x, "y": y, "s": s})
                sources.append((f"level/{L}/{n}.jpg, {n}_f.jpg", picture))
            levels[str(L)] = entries
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_sources(os.path.join(folder, "level"), sources, "Round pictures of the zoom-in game")
    write_json(os.path.join(folder, "dat", "cfgex.jsn"), data.config(gametype="zoomin"))


def four_picture(name):
    """A picture of the four-picture game: a round of the default game by answer, or a path."""
    if "/" in name:
        return name, {}
    _, picture, _, options = catalogue.by_answer(name)
    return picture, options


def four(folder):
    """Four pictures: four single pictures level/L/N_1..4.jpg and the combined picture level/L/N.jpg,
    two 200-unit squares a row with 11-unit margins and gap (433 x 433)."""
    levels, sources = {}, []
    for L, items in enumerate(content.FOUR, 1):
        entries = []
        for n, (answer, names) in enumerate(items, 1):
            base = os.path.join(folder, "level", str(L), str(n))
            singles = []
            for i, name in enumerate(names, 1):
                picture, options = four_picture(name)
                single = f"{base}_{i}.jpg"
                pictures.compose(source_of(picture)[1], single, L + i, size=400, **options)
                singles.append(single)
                sources.append((f"level/{L}/{n}_{i}.jpg", picture))
            args = ["-size", "433x433", "xc:white"]
            for single, (x, y) in zip(singles, [(11, 11), (222, 11), (11, 222), (222, 222)]):
                args += ["(", single, "-resize", "200x200", ")", "-geometry", f"+{x}+{y}", "-composite"]
            convert(*args, "-quality", "85", out=base + ".jpg")
            entries.append({"answer": answer, "ftype": ".jpg", "type": "Category"})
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


# Letters as the French grid shows them: accents and the cedilla dropped, ligatures spelt out.
FRENCH_FOLDS = {**dict.fromkeys("ÀÂÄ", "A"), **dict.fromkeys("ÉÈÊË", "E"), **dict.fromkeys("ÎÏ", "I"),
                **dict.fromkeys("ÔÖ", "O"), **dict.fromkeys("ÙÛÜ", "U"), "Ÿ": "Y", "Ç": "C", "Œ": "OE",
                "Æ": "AE"}


def folded(name):
    """A French name as grid cells: folded letters; an apostrophe or a hyphen parts two words."""
    for mark in "'’-":
        name = name.replace(mark, " ")
    return "".join(FRENCH_FOLDS.get(c, c) for c in " ".join(name.split()))


def letter_pool(frequencies):
    """A decoy alphabet in which each letter comes as often as its frequency says (at least once)."""
    return "".join(letter * max(1, round(share / 100)) for letter, share in frequencies.items())


def french(folder):
    """The French build: French answers for rounds of the default game, on copies of their
    pictures, in levels of 12; French layouts and texts; decoys in French letter frequencies."""
    names = content.FRENCH
    if len(names) % 12:
        raise SystemExit(f"french: {len(names)} rounds do not fill levels of 12")
    levels, sources = {}, []
    for i, (answer, name) in enumerate(names):
        L, n = i // 12 + 1, i % 12 + 1
        res_level, res_index = catalogue.position_of(answer)
        _, picture, type_, _ = catalogue.by_answer(answer)
        out = os.path.join(folder, "level", str(L), f"{n}.jpg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        shutil.copyfile(os.path.join(RES, "level", str(res_level), f"{res_index}.jpg"), out)
        levels.setdefault(str(L), []).append(
            {"answer": folded(name), "ftype": ".jpg", "type": content.FRENCH_TYPES[type_]})
        sources.append((f"level/{L}/{n}.jpg", picture))
    write_json(os.path.join(folder, "dat", "levels.jsn"), levels)
    write_sources(os.path.join(folder, "level"), sources,
                  "Round pictures of the French build (copies of the default game's)")
    write_json(os.path.join(folder, "dat", "cfgex.jsn"),
               data.config(lang="fr", guess_letters=letter_pool(content.FRENCH_LETTER_FREQUENCY),
                           app_name="Mot en image"))


BUILDS = {"zoom": zoom, "four": four, "riddle": riddle, "arabic": arabic, "emoji": emoji.generate,
          "french": french}

# The layouts each variant replaces: (language, game type, files; None for all).
LAYOUTS = {
    "zoom": ("en", "zoom", {"scn_guess.tui"}),
    "four": ("en", "four", {"scn_guess.tui"}),
    "riddle": ("en", "riddle", {"scn_guess.tui", "pop_complete.tui"}),
    "arabic": ("arabic", "picture", None),
    "emoji": ("en", "picture", set()),  # the default game's layouts
    "french": ("fr", "picture", None),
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

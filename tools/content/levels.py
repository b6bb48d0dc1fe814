"""dat/levels.jsn and level/: the catalogue and its pictures, with the licences of the picture
sources and a list of where every picture came from."""

import os
import shutil

import catalogue
import pictures
from common import write_json, write_text

# Each picture source: its folder, the Debian package, its licence in a few words and the
# package's copyright file (copied next to the pictures).
SOURCES = {
    "tuxpaint": ("/usr/share/tuxpaint/stamps/", "tuxpaint-stamps-default",
                 "the GNU General Public License, version 2 or later",
                 "/usr/share/doc/tuxpaint-stamps-default/copyright"),
    "openclipart": ("/usr/share/openclipart/svg/", "openclipart-svg",
                    "public domain (Creative Commons Public Domain Dedication)",
                    "/usr/share/doc/openclipart-svg/copyright"),
}


def source_of(picture):
    """The source name and the full path of a catalogue picture ("oc:" marks Open Clip Art)."""
    if picture.startswith("oc:"):
        return "openclipart", SOURCES["openclipart"][0] + picture[3:]
    return "tuxpaint", SOURCES["tuxpaint"][0] + picture


def round_entry(answer, type_, ftype=".jpg"):
    e = {"answer": answer, "ftype": ftype, "type": type_}
    desc, wiki = catalogue.DESCRIPTIONS.get(answer, (None, None))
    if desc:
        e["desc"] = desc
    if wiki:
        e["link"] = catalogue.WIKI + wiki
    return e


def write_sources(folder, rows, title):
    """rows: (picture path below res/, source picture) pairs, the source as the catalogue names it."""
    used = sorted({source_of(picture)[0] for _, picture in rows})
    lines = [title, "",
             "Every picture below is made from a picture of a Debian package, placed on a backdrop",
             "and resized. The packages and their licences:", ""]
    for name in used:
        folder_, package, licence, _ = SOURCES[name]
        lines.append(f"  {package} ({folder_}): {licence}; see COPYING.{name}")
    lines += ["", "Drawings of openclipart-svg are marked \"oc:\" and named below its folder (drawn at the",
              "size shown); the others are Tux Paint stamps, named below theirs.", ""] if "openclipart" in used else [""]
    lines += [f"{pic:<22} {picture}" for pic, picture in rows]
    write_text(os.path.join(folder, "SOURCES.txt"), "\n".join(lines) + "\n")
    for old in ("COPYING", *(f"COPYING.{n}" for n in SOURCES)):
        path = os.path.join(folder, old)
        if os.path.exists(path):
            os.remove(path)
    for name in used:
        shutil.copyfile(SOURCES[name][3], os.path.join(folder, f"COPYING.{name}"))


def check_unique(levels):
    """No answer and no source picture twice, no word longer than a grid row."""
    answers, pictures_ = {}, {}
    for L, items in enumerate(levels, 1):
        for n, (answer, picture, *_rest) in enumerate(items, 1):
            where = f"level {L}, round {n}"
            for seen, key in ((answers, answer.replace(" ", "")), (pictures_, picture)):
                if key in seen:
                    raise SystemExit(f"levels: {key} of {where} is also used by {seen[key]}")
                seen[key] = where
            if any(len(word) > 7 for word in answer.split()):
                raise SystemExit(f"levels: {answer} of {where} has a word longer than a grid row")


def generate(res):
    check_unique(catalogue.LEVELS)
    shutil.rmtree(os.path.join(res, "level"), ignore_errors=True)
    levels, sources = {}, []
    for L, items in enumerate(catalogue.LEVELS, 1):
        entries = []
        for n, (answer, picture, type_, options) in enumerate(items, 1):
            out = f"level/{L}/{n}.jpg"
            pictures.compose(source_of(picture)[1], os.path.join(res, out), L, **options)
            entries.append(round_entry(answer, type_))
            sources.append((out, picture))
        levels[str(L)] = entries
    write_json(os.path.join(res, "dat", "levels.jsn"), levels)
    write_sources(os.path.join(res, "level"), sources, "Round pictures of the default game")
    return sum(len(v) for v in levels.values())

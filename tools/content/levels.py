"""dat/levels.jsn and level/: the catalogue and its pictures, with the stamps' licence and a list
of where every picture came from."""

import os
import shutil

import catalogue
import pictures
from common import write_json, write_text

LICENCE = "/usr/share/doc/tuxpaint-stamps-default/copyright"


def round_entry(answer, type_, desc, wiki, ftype=".jpg"):
    e = {"answer": answer, "ftype": ftype, "type": type_, "desc": desc}
    if wiki:
        e["link"] = catalogue.WIKI + wiki
    return e


def unpack(item):
    answer, stamp, type_, desc, wiki = item[:5]
    options = item[5] if len(item) > 5 else {}
    return answer, stamp, type_, desc, wiki, options


def write_sources(folder, rows, title):
    """rows: (picture path below res/, stamp path) pairs."""
    lines = [title, "",
             "Every picture below is made from a stamp of the Tux Paint stamps collection",
             "(Debian package tuxpaint-stamps-default), placed on a backdrop and resized. The stamps",
             "are licensed under the GNU General Public License, version 2 or later; see COPYING in",
             "this folder for the package's copyright file. Stamps live in /usr/share/tuxpaint/stamps/.",
             ""]
    lines += [f"{pic:<22} {stamp}" for pic, stamp in rows]
    write_text(os.path.join(folder, "SOURCES.txt"), "\n".join(lines) + "\n")
    shutil.copyfile(LICENCE, os.path.join(folder, "COPYING"))


def generate(res):
    levels, sources = {}, []
    for L, items in enumerate(catalogue.LEVELS, 1):
        entries = []
        for n, item in enumerate(items, 1):
            answer, stamp, type_, desc, wiki, options = unpack(item)
            picture = f"level/{L}/{n}.jpg"
            pictures.compose(stamp, os.path.join(res, picture), L, **options)
            entries.append(round_entry(answer, type_, desc, wiki))
            sources.append((picture, stamp))
        levels[str(L)] = entries
    write_json(os.path.join(res, "dat", "levels.jsn"), levels)
    write_sources(os.path.join(res, "level"), sources, "Round pictures of the default game")
    return sum(len(v) for v in levels.values())

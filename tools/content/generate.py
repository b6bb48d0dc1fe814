"""Regenerates the sample game's resources: res/ (the default game) and variants/.

Run tools/content/generate (it checks that the tools are installed first)."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import bmfont  # noqa: E402
import contact  # noqa: E402
import data  # noqa: E402
import fonts  # noqa: E402
import icon  # noqa: E402
import lang  # noqa: E402
import layouts  # noqa: E402
import levels  # noqa: E402
import sounds  # noqa: E402
import variants  # noqa: E402
from common import RES, VARIANTS  # noqa: E402

STEPS = ["levels", "data", "lang", "art", "fonts", "bmfont", "layouts", "sounds", "variants", "icon",
         "contact"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("steps", nargs="*", help="steps to run, of " + ", ".join(STEPS) + " (default: all)")
    parser.add_argument("--variant", action="append", choices=sorted(variants.BUILDS),
                        help="with the variants step: only this variant (repeatable)")
    args = parser.parse_args()
    unknown = [s for s in args.steps if s not in STEPS]
    if unknown:
        parser.error("unknown step " + ", ".join(unknown))
    steps = args.steps or STEPS
    total = None
    if "levels" in steps:
        total = levels.generate(RES)
    if "data" in steps:
        if total is None:
            total = sum(len(items) for items in levels.catalogue.LEVELS)
        data.generate(RES, total)
    if "lang" in steps:
        lang.generate(RES)
    if "art" in steps:
        art.generate(RES)
    if "fonts" in steps:
        fonts.generate(RES)
    if "bmfont" in steps:
        bmfont.generate(RES)
    if "layouts" in steps:
        layouts.generate(RES)
        if "variants" not in steps:
            variants.generate_layouts(VARIANTS, args.variant)
    if "sounds" in steps:
        sounds.generate(RES)
    if "variants" in steps:
        variants.generate(VARIANTS, args.variant)
    if "icon" in steps:
        icon.generate()
    if "contact" in steps:
        contact.generate()


if __name__ == "__main__":
    main()

"""fonts/: the TrueType fonts the labels are drawn with, copied from Debian's font packages with
their licences: DejaVu Sans for Latin text, Noto Sans Arabic for Arabic text."""

import os
import shutil

FILES = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf": "DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf": "DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf": "NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf": "NotoSansArabic-Bold.ttf",
    "/usr/share/doc/fonts-dejavu-core/copyright": "LICENSE-DejaVu.txt",
    "/usr/share/doc/fonts-noto-core/copyright": "LICENSE-Noto.txt",
}


def generate(res):
    folder = os.path.join(res, "fonts")
    os.makedirs(folder, exist_ok=True)
    for src, name in FILES.items():
        shutil.copyfile(src, os.path.join(folder, name))

"""Small helpers around ImageMagick and sox so that every generator writes files the same way:
no timestamps or other metadata, so that a rerun gives the same bytes."""

import os
import subprocess

STAMPS = "/usr/share/tuxpaint/stamps"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Written into every PNG and JPEG: no creation dates, no comments.
CLEAN = ["-strip", "-define", "png:exclude-chunks=date,time,tIME"]


def run(args):
    subprocess.run(args, check=True)


def convert(*args, out):
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    run(["convert", *[str(a) for a in args], *CLEAN, out])


def size_of(path):
    text = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout
    w, h = text.split()
    return int(w), int(h)

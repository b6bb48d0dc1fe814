"""Paths and JSON writing shared by every generator step."""

import json
import os

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(TOOLS))
RES = os.path.join(ROOT, "res")
VARIANTS = os.path.join(ROOT, "variants")


def write_json(path, value):
    """Writes value as UTF-8 JSON, one member a line at the top level, ending in a line feed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

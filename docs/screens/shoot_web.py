#!/usr/bin/env python3
"""Takes the browser build's pictures of docs/screens/ from the page in headless Chromium, played
with real clicks and keys as a player would: the main menu, a guess screen, a solved round and
the Arabic build's guess screen. Run from the repository after scripts/web-build and
scripts/web-build --res variants/arabic --res res --out build/web-arabic."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

import test_browser  # noqa: E402

OUT = os.path.join(ROOT, "docs", "screens")


def save(run, name):
    data = run.page.screenshot(jpeg_quality=88, scale=0.5, size=test_browser.CONTENT)
    with open(os.path.join(OUT, f"{name}.jpg"), "wb") as out:
        out.write(data)


def main():
    run = test_browser.PageRun("build/web")
    try:
        run.start()
        run.run("wait 500")
        save(run, "web-menu")
        run.click("btn_start")
        run.run("wait 2500")
        save(run, "web-guess")
        for letter in run.dump()["settings"]["roundObj"]["answernospace"]:
            run.page.type_letter(letter.lower())
        run.run("wait 1500")
        save(run, "web-solved")
    finally:
        run.close()
    run = test_browser.PageRun("build/web-arabic")
    try:
        run.start()
        run.run("wait 500")
        run.click("btn_start")
        run.run("wait 2500")
        save(run, "web-arabic")
    finally:
        run.close()


if __name__ == "__main__":
    main()

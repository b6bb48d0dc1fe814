"""A rough preview of a layout file drawn with ImageMagick, for looking at layouts while the
generator runs on a machine without the game. The game's own renderer (wordpic show) is the
reference; this one knows groups, sprites, sheet frames, nine-slice images (stretched whole),
rects, buttons, labels and bitmap-font labels (drawn with DejaVu), and ignores the rest.

python3 preview.py RES LAYOUT OUT.png [--size WxH] [--res DIR ...] [--hide ID,...]"""

import argparse
import json
import os
import subprocess

from magick import FONT, FONT_BOLD, size_of


class Previewer:
    def __init__(self, folders, hide):
        self.folders = folders
        self.hide = set(hide)
        self.ops = []

    def find(self, name):
        for f in self.folders:
            p = os.path.join(f, name)
            if os.path.exists(p):
                return p
        raise FileNotFoundError(name)

    def load(self, name):
        with open(self.find(name), encoding="utf-8-sig") as f:
            return json.load(f)

    @staticmethod
    def size_of_triple(t, W, H):
        w, h, mode = (t + [0, 0, 0])[:3] if t else (100, 100, 1)
        if mode == 0:
            return w, h
        if mode == 1:
            return w * W / 100, h * H / 100
        if mode == 2:
            return W - w, H - h
        if mode == 3:
            return w * W / 100, h
        if mode == 4:
            return w, h * H / 100
        return None

    @staticmethod
    def point(pos, W, H):
        x, y, mode = (pos + [0, 0, 0])[:3] if pos else (0, 0, 0)
        if len(pos or []) == 2:
            mode = 1
        return {0: (x, H - y), 1: (x, y), 2: (W - x, y), 3: (W - x, H - y), 4: (x * W / 100, H - y * H / 100),
                5: (x, H - y)}.get(mode, (x, y))

    def image(self, picture):
        if isinstance(picture, str):
            return self.find(picture), None
        sheet, frame = picture
        if not sheet:
            return self.find(frame), None
        desc = self.load(sheet)
        f = desc["options"]["frames"][desc["names"][frame] - 1]
        return self.find(sheet[:-4] + ".png"), f"{f['width']}x{f['height']}+{f['x']}+{f['y']}"

    def node(self, n, box, scale):
        """box: parent's absolute top-left and size (x, y, W, H)."""
        if n.get("id") in self.hide:
            return
        t = n.get("type")
        px, py, W, H = box
        sx, sy = (n.get("scale") or [1, 1])
        s = (scale[0] * sx, scale[1] * sy)
        img = crop = None
        if t in ("group", "tui"):
            size = self.size_of_triple(n.get("boxsize") or n.get("contentsize"), W, H)
            w, h = size if size else (W, H)
        elif t == "sprite":
            img, crop = self.image(n["image"])
            w, h = (int(v) for v in crop.split("+")[0].split("x")) if crop else size_of(img)
        elif t == "button":
            img = self.find(n["imagedefault"][1])
            w, h = size_of(img)
        elif t == "scale9sprite":
            img = self.find(n["image"][1])
            w, h = self.size_of_triple(n.get("boxsize") or n.get("contentsize") or [100, 100, 1], W, H)
        elif t == "rect":
            w, h = self.size_of_triple(n.get("boxsize") or n.get("contentsize") or [100, 100, 1], W, H)
        elif t == "label":
            w, h = (n.get("boxsize") or [0, 0])[:2]
        elif t == "labelbmf":
            w, h = 0, 0
        else:
            return
        ax, ay = n.get("anchor") or [0, 0]
        x0, y0 = self.point(n.get("pos"), W / scale[0], H / scale[1])
        ax_abs = px + x0 * scale[0]
        ay_abs = py + y0 * scale[1]
        left = ax_abs - ax * w * s[0]
        topy = ay_abs - (1 - ay) * h * s[1]
        dw, dh = max(1, round(w * s[0])), max(1, round(h * s[1]))
        alpha = n.get("alpha", 1)
        if img:
            src = [img] + (["-crop", crop, "+repage"] if crop else [])
            self.ops += ["(", *src, "-resize", f"{dw}x{dh}!", "-channel", "A", "-evaluate", "multiply",
                         str(alpha), "+channel", ")", "-geometry", f"+{round(left)}+{round(topy)}", "-composite"]
        if t == "rect":
            r, g, b = n["color"][:3]
            self.ops += ["-fill", f"rgba({r},{g},{b},{alpha})", "-draw",
                         f"rectangle {left},{topy} {left + dw},{topy + dh}"]
        if t in ("label", "labelbmf"):
            text = str(n.get("text") or " ")
            size = (n.get("fontsize") or 20) * s[1]
            color = n.get("color") or [255, 255, 255, 255]
            font = FONT if n.get("font") == "HelveticaNeue" else FONT_BOLD
            fill = f"rgba({color[0]},{color[1]},{color[2]},{color[3] / 255 * alpha})"
            if t == "labelbmf":
                fill, size = "#FFD45A", 52 * s[1]
            grav = {0: "west", "left": "west", 2: "east", "right": "east"}.get(n.get("halign"), "center")
            if n.get("wrap") and dw > 1:
                txt = ["-size", f"{dw}x", "-gravity", grav, f"caption:{text}"]
            else:
                txt = [f"label:{text}"]
            cx, cy = left + dw / 2, topy + dh / 2
            if grav == "west":
                cx = left
            if grav == "east":
                cx = left + dw
            self.labels.append((txt, font, size, fill, grav, cx, cy))
        kids = n.get("children") if t in ("group", "button", "sprite") else None
        if t == "tui":
            kids = [self.load(n["tui"])]
        for c in kids or []:
            self.node(c, (left, topy, w * s[0], h * s[1]), s)

    def render(self, layout, W, H, out):
        self.labels = []
        self.node(self.load(layout), (0, 0, W, H), (1, 1))
        cmd = ["convert", "-size", f"{W}x{H}", "xc:#808080"]
        # Images in tree order, then every label on top (close enough for a preview).
        cmd += self.ops
        subprocess.run(cmd + [out], check=True)
        for txt, font, size, fill, grav, cx, cy in self.labels:
            if txt[-1].split(":", 1)[1].strip() == "":
                continue
            tmp = out + ".label.png"
            subprocess.run(["convert", "-background", "none", "-fill", fill, "-font", font, "-pointsize",
                            str(size), *txt, tmp], check=True)
            w, h = size_of(tmp)
            x = cx - (0 if grav == "west" else w if grav == "east" else w / 2)
            subprocess.run(["convert", out, tmp, "-geometry", f"+{round(x)}+{round(cy - h / 2)}", "-composite",
                            out], check=True)
            os.remove(tmp)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("layout")
    p.add_argument("out")
    p.add_argument("--res", action="append", default=[])
    p.add_argument("--size", default="640x1136")
    p.add_argument("--hide", default="")
    a = p.parse_args()
    W, H = (int(v) for v in a.size.split("x"))
    Previewer(a.res or ["res"], [h for h in a.hide.split(",") if h]).render(a.layout, W, H, a.out)


if __name__ == "__main__":
    main()

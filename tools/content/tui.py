"""Builders for layout nodes, so that the layout generators read like the screens they describe.

Positions: top(x, y) measures from the top-left corner, y downward; bottom(x, y) from the
bottom-left corner, y upward; pct(x, y) in percent of the parent from the bottom-left corner.
Anchors are [ax, ay] with ay 0 at the bottom edge and 1 at the top edge."""

FONT = "HelveticaNeue-Bold"
FONT_TEXT = "HelveticaNeue"
CENTER = [0.5, 0.5]

WHITE = [255, 255, 255, 255]
INK = [58, 46, 34, 255]
NAVY = [39, 64, 122, 255]
SOFT = [120, 100, 80, 255]


def top(x, y):
    return [x, y, 1]


def bottom(x, y):
    return [x, y, 0]


def pct(x, y):
    return [x, y, 4]


def top_right(x, y):
    return [x, y, 2]


def node(kind, id_, pos=None, anchor=None, **extra):
    n = {"type": kind, "id": id_}
    if pos is not None:
        n["pos"] = pos
    if anchor is not None:
        n["anchor"] = anchor
    for k, v in extra.items():
        if v is not None:
            n[k] = v
    return n


def group(id_, pos=None, anchor=None, size=None, children=None, **extra):
    return node("group", id_, pos, anchor, boxsize=size, children=children or [], **extra)


def sprite(id_, image, pos, anchor=CENTER, **extra):
    return node("sprite", id_, pos, anchor, image=image, **extra)


def sheet(id_, frame, pos, anchor=CENTER, **extra):
    return node("sprite", id_, pos, anchor, image=["ui/icons.jsn", frame], **extra)


def nine(id_, image, imagesize, insets, pos, size, anchor=CENTER, **extra):
    l, t, r, b = insets
    return node("scale9sprite", id_, pos, anchor, image=["", image], imagesize=imagesize,
                insetleft=l, insettop=t, insetright=r, insetbottom=b, boxsize=size, **extra)


def panel(id_, pos, w, h, anchor=CENTER, **extra):
    return nine(id_, "ui/panel.png", [120, 120], [40, 40, 40, 40], pos, [w, h, 0], anchor, **extra)


def button(id_, image, pos, anchor=CENTER, children=None, down=True, **extra):
    n = node("button", id_, pos, anchor, imagedefault=["", image], **extra)
    if down:
        n["imageover"] = ["", image.replace(".png", "_down.png")]
    if children:
        n["children"] = children
    return n


def label(id_, text, pos, w, h, size=30, color=WHITE, anchor=CENTER, font=FONT, halign=None,
          valign=None, wrap=None, **extra):
    return node("label", id_, pos, anchor, text=text, boxsize=[w, h], fontsize=size, color=color,
                font=font, halign=halign, valign=valign, wrap=wrap, **extra)


def bmf(id_, text, pos, font="fonts/title.fnt", **extra):
    return node("labelbmf", id_, pos, CENTER, font=font, text=text, **extra)


def wide_button(id_, image, pos, text, size=34, anchor=CENTER, text_id=None, **extra):
    """A wide button with its caption as a label child (so that a build can translate it)."""
    # Button images are 312 x 104 (300 x 92 and the shadow); the caption sits on the face.
    return button(id_, image, pos, anchor, children=[
        label(text_id or id_ + "_text", text, top(156, 48), 280, 70, size=size)], **extra)


def column(children, width=640):
    """A full-height group of the design width, centred on the screen, so that wider screens
    (tablets up to 768 units) keep the layout in the middle."""
    return group("grp_column", pct(50, 0), [0.5, 0], [width, 100, 4], children)


def screen(background, children):
    return group("root", children=[sprite("spr_background", background, pct(50, 50)), column(children)])

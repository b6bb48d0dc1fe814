"""The layout files of the default game: the three screens and the six popups."""

import os

from common import write_json
from tui import (CENTER, FONT_TEXT, INK, NAVY, SOFT, WHITE, bmf, bottom, button, column, group, label,
                 nine, panel, pct, screen, sheet, sprite, top, wide_button)

KEY_PITCH = 86
GRID_PITCH = 70
PICTURE = 400

# The guess screen's middle band runs from below the top bar to above the key pad; the picture
# and the answer grid sit in it at fixed shares of its height, so taller screens spread them out.
TOP_BAR = 92
BOTTOM_BLOCK = 300


def keys():
    """The 14 letter keys, two rows of seven, measured from the bottom of the screen."""
    items = []
    x0 = (640 - 6 * KEY_PITCH) / 2
    for k in range(1, 15):
        row, col = divmod(k - 1, 7)
        x = x0 + col * KEY_PITCH
        y = 240 - row * 92
        items.append(button(f"btn_key{k}", "ui/key.png", bottom(x, y)))
        items.append(label(f"lbl_key{k}", "A", bottom(x, y + 3), 70, 70, size=46, color=INK))
    return items


def grid_cells(pitch_y=65, tiles=True, label_prefix="lbl_grid"):
    """The 14 cells of the answer grid in the coordinates of "bg_grids"; the game moves each
    cell to its slot, so these places only matter before the first round is shown."""
    items = []
    x1 = (640 - 7 * GRID_PITCH) / 2 + 35
    for c in range(1, 15):
        row, col = divmod(c - 1, 7)
        pos = top(x1 + col * GRID_PITCH, pitch_y * (row + 1))
        if tiles:
            items.append(button(f"btn_grid{c}", "ui/grid.png", pos))
        items.append(label(f"{label_prefix}{c}", " ", pos, 62, 62, size=40))
    return items


def hint_button(id_, counter_id, image, pos):
    """A round hint button with its counter on a badge at its upper right."""
    return button(id_, image, pos, children=[
        sprite(id_ + "_badge", "ui/badge.png", top(86, 22)),
        label(counter_id, "3", top(86, 21), 44, 40, size=24)])


def top_bar(title_id="lbl_level", title="Level 1", back=True, round_label=True):
    items = []
    if back:
        items.append(button("btn_back", "ui/btn_back.png", top(52, 50)))
    items.append(label(title_id, title, top(320, 48), 360, 60, size=40))
    if round_label:
        items.append(sprite("spr_roundstar", "ui/star_small.png", top(590, 48), scale=[1.25, 1.25]))
        items.append(label("lbl_round", "1", top(590, 52), 70, 40, size=26, color=NAVY))
    return items


def picture_block(extra=None):
    """The round picture on its white card, the hint buttons to its right and the share buttons to
    its left. Placed by its centre at 62% of the middle band's height from its bottom."""
    side_left, side_right = 53, 579
    c = PICTURE / 2 + 18
    children = [
        sprite("spr_image", "ui/frame.png", top(320, c)),
        group("grp_image", top(320, c), CENTER, [PICTURE, PICTURE, 0]),
        hint_button("btn_reveal", "lbl_reveal", "ui/btn_reveal.png", top(side_right, c - 140)),
        hint_button("btn_remove", "lbl_remove", "ui/btn_remove.png", top(side_right, c)),
        hint_button("btn_skip", "lbl_skip", "ui/btn_skip.png", top(side_right, c + 140)),
        button("btn_share", "ui/btn_share.png", top(side_left, c - 150)),
        button("btn_facebook", "ui/btn_facebook.png", top(side_left, c - 50)),
        button("btn_twitter", "ui/btn_twitter.png", top(side_left, c + 50)),
        button("btn_email", "ui/btn_email.png", top(side_left, c + 150)),
        sprite("bg_hint", "ui/bar_type.png", top(320, c + PICTURE / 2 - 6)),
        label("lbl_type", " ", top(320, c + PICTURE / 2 - 8), 400, 44, size=28, color=WHITE),
    ]
    return group("grp_picture", pct(50, 62.3), CENTER, [640, PICTURE + 36, 0], children + (extra or []))


def grid_block():
    return group("bg_grids", pct(50, 28.3), [0.5, 1], [640, 170, 0], [
        nine("spr_gridpanel", "ui/panel_grid.png", [90, 90], [30, 30, 30, 30], top(320, 97), [600, 140, 0]),
        *grid_cells(),
        label("lbl_griddash", "-", top(320, 65), 40, 62, size=44, color=NAVY),
    ])


def guess_screen(picture_extra=None, middle_extra=None):
    middle = group("grp_middle", top(0, TOP_BAR), [0, 1], [0, TOP_BAR + BOTTOM_BLOCK, 2],
                   [picture_block(picture_extra), grid_block(), *(middle_extra or [])])
    pad = nine("bg_keys", "ui/panel_keys.png", [90, 90], [30, 30, 30, 30], bottom(320, 194),
               [624, 196, 0])
    return screen("ui/bg_main.jpg", [*top_bar(), middle, pad, group("grp_keys", children=keys())])


def main_menu():
    alldone = group("bg_alldone", pct(50, 55), CENTER, [560, 470, 0], [
        panel("spr_alldonepanel", top(280, 235), 560, 470),
        sprite("spr_alldonestar", "ui/star.png", top(280, 20), scale=[0.7, 0.7]),
        label("lbl_alldonecontent", "You solved every picture!", top(280, 170), 480, 150, size=34,
              color=INK, wrap=True),
        label("lbl_alldonecontent_desc", " ", top(280, 265), 480, 50, size=26, color=SOFT),
        wide_button("btn_sharealldone", "ui/btn_green.png", top(280, 345), "Share"),
        button("btn_alldonefacebook", "ui/btn_facebook.png", top(180, 430)),
        button("btn_alldonetwitter", "ui/btn_twitter.png", top(280, 430)),
        button("btn_alldoneemail", "ui/btn_email.png", top(380, 430)),
    ])
    info = group("grp_roundinfo", pct(50, 66.7), CENTER, [460, 190, 0], [
        sprite("bg_roundinfo", "ui/bg_roundinfo.png", top(230, 95)),
        label("lbl_level", "Level 1", top(230, 70), 400, 60, size=44, color=NAVY),
        label("lbl_beat", " ", top(230, 132), 420, 40, size=24, color=SOFT),
        sprite("spr_star", "ui/star.png", top(440, 10), scale=[0.62, 0.62]),
        label("lbl_round", "1", top(440, 16), 90, 50, size=36, color=NAVY),
    ])
    bar = [
        sprite("bg_ads", "ui/bg_ads.png", bottom(320, 60)),
        group("grp_xadbar_content", bottom(320, 60), CENTER, [640, 112, 0]),
        button("btn_xadmore", "ui/btn_hi.png", bottom(600, 116), scale=[0.6, 0.6]),
    ]
    social = [button("btn_facebook", "ui/btn_facebook.png", bottom(220, 250)),
              button("btn_twitter", "ui/btn_twitter.png", bottom(320, 250)),
              button("btn_email", "ui/btn_email.png", bottom(420, 250))]
    tools = [button("btn_setting", "ui/btn_setting.png", bottom(170, 160)),
             button("btn_sound_turnon", "ui/btn_sound_on.png", bottom(270, 160)),
             button("btn_sound_turnoff", "ui/btn_sound_off.png", bottom(270, 160)),
             button("btn_restart", "ui/btn_restart.png", bottom(370, 160)),
             button("btn_hi", "ui/btn_hi.png", bottom(470, 160))]
    return screen("ui/bg_main.jpg", [
        label("lbl_version", "Version 1.0.0", top(90, 24), 170, 30, size=18, color=WHITE, halign="left"),
        button("btn_info", "ui/btn_info.png", top(590, 50)),
        sprite("spr_logo", "ui/logo.png", top(320, 122), scale=[0.78, 0.78]),
        info,
        button("btn_start", "ui/btn_play.png", pct(50, 41.7)),
        alldone, *social, *tools, *bar,
    ])


def settings_screen():
    rows = []
    for i, (caption_id, caption, on_id, off_id, on_img, off_img) in enumerate([
            ("lbl_sound", "Sound", "btn_soundon", "btn_soundoff", "btn_sound_on", "btn_sound_off"),
            ("lbl_notifications", "Reminders", "btn_notificationson", "btn_notificationsoff",
             "btn_bell_on", "btn_bell_off"),
            ("lbl_restart", "Restart", "btn_restart", None, "btn_restart", None)]):
        y = 70 + i * 100
        rows.append(label(caption_id, caption, top(50, y), 330, 60, size=36, color=INK, anchor=[0, 0.5],
                          halign="left"))
        rows.append(button(on_id, f"ui/{on_img}.png", top(450, y)))
        if off_id:
            rows.append(button(off_id, f"ui/{off_img}.png", top(450, y)))
    switches = group("grp_switches", top(320, 130), [0.5, 1], [560, 320, 0], [
        panel("spr_switchpanel", top(280, 160), 560, 320), *rows])
    about = group("grp_about", top(320, 475), [0.5, 1], [560, 330, 0], [
        panel("spr_aboutpanel", top(280, 165), 560, 330),
        label("lbl_content", " ", top(280, 165), 500, 290, size=26, color=INK, font=FONT_TEXT, wrap=True,
              halign="left"),
    ])
    return screen("ui/bg_main.jpg", [
        sprite("spr_ribbon", "ui/ribbon.png", top(320, 44)),
        label("lbl_setting", "Settings", top(320, 38), 380, 60, size=40),
        button("btn_back", "ui/btn_back.png", top(52, 50)),
        switches, about,
        wide_button("btn_hi", "ui/btn_blue.png", bottom(320, 170), "More games"),
        button("btn_admin", "ui/admin.png", bottom(320, 60), down=False),
    ])


def popup(children, w=600, h=760, title=None, title_id="lbl_title", close=False):
    """A centred popup panel with a ribbon title."""
    items = [panel("spr_panel", top(w / 2, h / 2), w, h)]
    if title is not None:
        items += [sprite("spr_ribbon", "ui/ribbon.png", top(w / 2, 10)),
                  label(title_id, title, top(w / 2, 4), 360, 60, size=38)]
    if close:
        items.append(button("btn_close", "ui/btn_close.png", top(w - 24, 24)))
    return group("root", children=[column([group("grp_panel", pct(50, 50), CENTER, [w, h, 0],
                                                 items + children)])])


def share_row(y, ids=("btn_share", "btn_facebook", "btn_twitter", "btn_email"), w=600):
    step = 100
    x0 = w / 2 - step * (len(ids) - 1) / 2
    images = {"btn_share": "btn_share", "btn_facebook": "btn_facebook", "btn_twitter": "btn_twitter",
              "btn_email": "btn_email", "btn_wiki": "btn_wiki"}
    return [button(id_, f"ui/{images[id_]}.png", top(x0 + i * step, y)) for i, id_ in enumerate(ids)]


def pop_complete(answer_grid=True):
    body = [
        sprite("spr_picframe", "ui/frame.png", top(300, 235), scale=[0.62, 0.62]),
        group("grp_image", top(300, 235), CENTER, [PICTURE, PICTURE, 0], scale=[0.62, 0.62]),
        sprite("spr_star", "ui/star.png", top(505, 110), scale=[0.6, 0.6]),
        label("lbl_stage", "1", top(505, 116), 90, 50, size=34, color=NAVY),
    ]
    if answer_grid:
        body.append(group("bg_grids", top(300, 380), [0.5, 1], [640, 140, 0], grid_cells(60)))
    else:
        body.append(label("lbl_answer", " ", top(300, 450), 560, 80, size=52, color=NAVY))
    body += [
        label("lbl_desc", " ", top(300, 570), 540, 100, size=24, color=INK, font=FONT_TEXT, wrap=True),
        *share_row(655, ("btn_wiki", "btn_share", "btn_facebook", "btn_twitter", "btn_email")),
        wide_button("btn_continue", "ui/btn_green.png", top(300, 755), "Continue"),
    ]
    return popup(body, h=820, title="Well done!")


def pop_levelup(bmf_title=True):
    reward = [
        sprite("bg_add", "ui/badge.png", top(360, 300), scale=[1.6, 1.6]),
        label("lbl_add", "+1", top(360, 300), 80, 50, size=30),
        sheet("spr_add_remove", "remove", top(280, 300)),
        sheet("spr_add_reveal", "reveal", top(280, 300)),
        sheet("spr_add_remove_move", "remove", top(280, 300)),
        sheet("spr_add_reveal_move", "reveal", top(280, 300)),
    ]
    body = []
    if bmf_title:
        body.append(bmf("bmf_title", "LEVEL UP!", top(300, 70)))
    else:
        body.append(label("lbl_title", " ", top(300, 70), 500, 80, size=56, color=NAVY))
    body += [
        label("lbl_desc", "A new set of pictures is waiting", top(300, 135), 520, 50, size=26, color=SOFT),
        sprite("spr_levelstar", "ui/star.png", top(300, 220), scale=[0.55, 0.55]),
        label("lbl_level_old", "Level 1", top(300, 220), 400, 60, size=44, color=NAVY),
        label("lbl_level", "Level 2", top(300, 220), 400, 60, size=44, color=NAVY),
        label("lbl_excellent", "Excellent!", top(300, 300), 400, 60, size=40, color=[229, 57, 53, 255]),
        *reward,
        *share_row(400),
        wide_button("btn_continue", "ui/btn_green.png", top(300, 490), "Continue"),
    ]
    return popup(body, h=560)


HINTS = {
    "remove": ("Remove letters", "Take away letters that are not in the answer."),
    "reveal": ("Reveal a letter", "Put one right letter into the grid for good."),
    "skip": ("Skip picture", "Go on to the next picture."),
}


def pop_buy(kind):
    title, text = HINTS[kind]
    body = [
        sheet("spr_icon", kind, top(300, 150), scale=[1.3, 1.3]),
        label("lbl_desc", text, top(300, 250), 500, 80, size=28, color=INK, font=FONT_TEXT, wrap=True),
        wide_button("btn_watch", "ui/btn_orange.png", top(300, 345), "Watch a video"),
        label("lbl_watch", "Watch to the end to earn one", top(300, 410), 500, 40, size=22, color=SOFT),
    ]
    h = 560
    if kind == "skip":
        body += [
            sprite("spr_free", "ui/badge.png", top(110, 500), scale=[2.2, 2.2]),
            label("lbl_free", "FREE", top(110, 500), 100, 40, size=22),
            label("lbl_shareto", "Share on Facebook for a free skip", top(350, 470), 380, 40, size=22,
                  color=SOFT),
            wide_button("btn_facebook", "ui/btn_fb_wide.png", top(350, 525), "Facebook", size=30),
        ]
        h = 720
    body.append(wide_button("btn_cancel", "ui/btn_red.png", top(300, h - 70), "No thanks"))
    return popup(body, h=h, title=title, close=True)


def pop_share():
    body = [
        label("lbl_shareto", "Share with", top(300, 60), 500, 60, size=38, color=NAVY),
        wide_button("btn_sharefacebook", "ui/btn_fb_wide.png", top(300, 150), "Facebook"),
        wide_button("btn_sharetwitter", "ui/btn_tw_wide.png", top(300, 260), "Twitter"),
        wide_button("btn_shareinstagram", "ui/btn_ig_wide.png", top(300, 370), "Instagram"),
        wide_button("btn_cancel", "ui/btn_red.png", top(300, 490), "Cancel"),
    ]
    return popup(body, h=570)


LAYOUTS = {
    "scn_guess.tui": guess_screen,
    "scn_mainmenu.tui": main_menu,
    "scn_info.tui": settings_screen,
    "pop_complete.tui": pop_complete,
    "pop_levelup.tui": pop_levelup,
    "pop_buyremove.tui": lambda: pop_buy("remove"),
    "pop_buyreveal.tui": lambda: pop_buy("reveal"),
    "pop_buyskip.tui": lambda: pop_buy("skip"),
    "pop_share.tui": pop_share,
}


def generate(res):
    for name, build in LAYOUTS.items():
        write_json(os.path.join(res, name), build())

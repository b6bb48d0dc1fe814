"""The layout files: the three screens and the six popups, for the default game and, with other
arguments, for the variant games (zoom-in, four pictures, riddle) and the Arabic build."""

import os

from common import write_json
from tui import (CENTER, FONT_TEXT, INK, NAVY, SOFT, WHITE, bmf, bottom, button, group, label, nine,
                 node, panel, pct, screen, sheet, sprite, top, wide_button)

KEY_PITCH = 86
GRID_PITCH = 70
PICTURE = 400
RED_TEXT = [229, 57, 53, 255]

# The guess screen's middle band runs from below the top bar to above the key pad; the clue and
# the answer grid sit in it at fixed shares of its height, so taller screens spread them out.
TOP_BAR = 92
BOTTOM_BLOCK = 300

# Captions that the layouts carry themselves (the screens fill the other texts at run time).
CAPTIONS = {
    "en": {
        "level": "Level 1", "level2": "Level 2", "version": "Version 1.0.0", "share": "Share",
        "alldone": "You solved every picture!", "sound": "Sound", "reminders": "Reminders",
        "restart": "Restart", "settings": "Settings", "more": "More games", "welldone": "Well done!",
        "continue": "Continue", "levelup": "LEVEL UP!", "levelup_desc": "A new set of pictures is waiting",
        "excellent": "Excellent!", "watch": "Watch a video", "watch_note": "Watch to the end to earn one",
        "free": "FREE", "free_desc": "Share on Facebook for a free skip", "facebook": "Facebook",
        "twitter": "Twitter", "instagram": "Instagram", "no_thanks": "No thanks", "cancel": "Cancel",
        "share_with": "Share with", "next": "Next",
        "remove": ("Remove letters", "Take away letters that are not in the answer."),
        "reveal": ("Reveal a letter", "Put one right letter into the grid."),
        "skip": ("Skip picture", "Go on to the next picture."),
    },
    "fr": {
        "level": "Niveau 1", "level2": "Niveau 2", "version": "Version 1.0.0", "share": "Partager",
        "alldone": "Vous avez trouvé toutes les images !", "sound": "Son", "reminders": "Rappels",
        "restart": "Recommencer", "settings": "Réglages", "more": "Autres jeux", "welldone": "Bravo !",
        "continue": "Continuer", "levelup": "NIVEAU SUIVANT !", "levelup_desc": "De nouvelles images vous attendent",
        "excellent": "Excellent !", "watch": "Voir une vidéo", "watch_note": "Regardez-la jusqu'au bout pour en gagner un",
        "free": "GRATUIT", "free_desc": "Partagez sur Facebook pour passer une image", "facebook": "Facebook",
        "twitter": "Twitter", "instagram": "Instagram", "no_thanks": "Non merci", "cancel": "Annuler",
        "share_with": "Partager avec", "next": "Suivant",
        "remove": ("Retirer des lettres", "Enlève des lettres qui ne sont pas dans la réponse."),
        "reveal": ("Révéler une lettre", "Place une bonne lettre dans la grille."),
        "skip": ("Passer l'image", "Passe à l'image suivante."),
    },
    "arabic": {
        "level": "المستوى", "level2": "المستوى", "version": "الإصدار ١٫٠٫٠", "share": "شارك",
        "alldone": " ", "sound": "الصوت", "reminders": "التذكيرات", "restart": "البدء من جديد",
        "settings": "الإعدادات", "more": "ألعاب أخرى", "welldone": "أحسنت!", "continue": "متابعة",
        "levelup": "مستوى جديد!", "levelup_desc": "صور جديدة بانتظارك", "excellent": "ممتاز!",
        "watch": "شاهد فيديو", "watch_note": "شاهده حتى النهاية لتربح تلميحاً", "free": "مجاناً",
        "free_desc": "شارك على فيسبوك لتحصل على تخطٍّ مجاني", "facebook": "فيسبوك", "twitter": "تويتر",
        "instagram": "إنستغرام", "no_thanks": "لا، شكراً", "cancel": "إلغاء", "share_with": "شارك عبر",
        "next": "التالي",
        "remove": ("حذف حروف", "احذف الحروف التي ليست في الجواب."),
        "reveal": ("كشف حرف", "ضع حرفاً صحيحاً في الشبكة."),
        "skip": ("تخطي الصورة", "انتقل إلى الصورة التالية."),
    },
}


class Layouts:
    def __init__(self, language="en", kind="picture"):
        self.c = CAPTIONS[language]
        self.arabic = language == "arabic"
        self.kind = kind

    # ---- shared pieces -------------------------------------------------------------------

    def back_image(self):
        """The back arrow points the way the reading goes back: left, or right in Arabic."""
        return "ui/btn_back_rtl.png" if self.arabic else "ui/btn_back.png"

    @staticmethod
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

    @staticmethod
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

    @staticmethod
    def hint_button(id_, counter_id, image, pos):
        """A round hint button with its counter on a badge at its upper right."""
        return button(id_, image, pos, children=[
            sprite(id_ + "_badge", "ui/badge.png", top(86, 22)),
            label(counter_id, "3", top(86, 21), 44, 40, size=24)])

    def top_bar(self):
        return [
            button("btn_back", self.back_image(), top(52, 50)),
            label("lbl_level", self.c["level"], top(320, 48), 360, 60, size=40),
            sprite("spr_roundstar", "ui/star_small.png", top(588, 48), scale=[1.25, 1.25]),
            label("lbl_round", "1", top(588, 52), 70, 40, size=26, color=NAVY),
        ]

    def side_buttons(self, c, hints_x=579, share_x=53, shares=("btn_share", "btn_facebook", "btn_twitter", "btn_email")):
        """Hint buttons in a column right of the clue, share buttons in a column left of it
        (mirrored in the Arabic build). c: the vertical centre of the clue."""
        if self.arabic:
            hints_x, share_x = 640 - hints_x, 640 - share_x
        first = c - 50 * (len(shares) - 1)
        return [
            self.hint_button("btn_reveal", "lbl_reveal", "ui/btn_reveal.png", top(hints_x, c - 140)),
            self.hint_button("btn_remove", "lbl_remove", "ui/btn_remove.png", top(hints_x, c)),
            self.hint_button("btn_skip", "lbl_skip", "ui/btn_skip.png", top(hints_x, c + 140)),
            *[button(id_, f"ui/{id_}.png", top(share_x, first + 100 * i)) for i, id_ in enumerate(shares)],
        ]

    @staticmethod
    def type_bar(y):
        return [sprite("bg_hint", "ui/bar_type.png", top(320, y)),
                label("lbl_type", " ", top(320, y - 2), 400, 44, size=28, color=WHITE)]

    # ---- the clue block of each game type ----------------------------------------------

    def clue_picture(self):
        c = PICTURE / 2 + 18
        return [sprite("spr_image", "ui/frame.png", top(320, c)),
                group("grp_image", top(320, c), CENTER, [PICTURE, PICTURE, 0]),
                *self.side_buttons(c), *self.type_bar(c + PICTURE / 2 - 6)]

    def clue_zoom(self):
        c = PICTURE / 2 + 18
        area = group("grp_imagearea", top(320, c), CENTER, [PICTURE, PICTURE, 0], [
            group("grp_imagecontent", top(0, 0), [0, 1], [PICTURE, PICTURE, 0], [
                group("grp_image", top(0, 0), [0, 1], [PICTURE, PICTURE, 0])]),
        ])
        # The completion panel hides the hint and share buttons it knows (not Twitter or e-mail),
        # so the zoom-in game shares through the chooser and Facebook only.
        return [sprite("spr_image", "ui/frame.png", top(320, c)), area,
                sprite("spr_frame", "ui/frame_ring.png", top(320, c)),
                *self.side_buttons(c, shares=("btn_share", "btn_facebook"))]

    def clue_four(self):
        size = 433  # two 200-unit pictures a row with 11-unit margins and gap
        c = size / 2 + 8
        singles = []
        for i, (qx, qy) in enumerate([(111, 111), (322, 111), (111, 322), (322, 322)], 1):
            singles.append(group(f"image{i}", top(qx, qy), CENTER, [size, size, 0], scale=[0.5, 0.5]))
        block = group("grp_fourpics", top(320, c), CENTER, [size, size, 0], [
            sprite("spr_image", "ui/frame_four.png", top(size / 2, size / 2)),
            group("grp_image", top(0, 0), [0, 1], [size, size, 0]),
            *singles,
        ], scale=[0.92, 0.92])
        return [block, *self.side_buttons(c, hints_x=582, share_x=50)]

    def clue_riddle(self):
        # The riddle stands on a card; the hint buttons sit in a row below it (in the riddle game
        # they nudge up and down, so a row keeps them clear of each other).
        card_h = 260
        items = [
            nine("spr_riddlecard", "ui/panel.png", [120, 120], [40, 40, 40, 40], top(320, card_h / 2 + 10),
                 [580, card_h, 0]),
            sprite("spr_image", "ui/quote.png", top(86, 50)),
            label("lbl_riddle", " ", top(320, card_h / 2 + 10), 500, card_h - 60, size=34, color=INK,
                  wrap=True),
        ]
        row_y = card_h + 76
        xs = [80, 195, 310, 440, 550]
        if self.arabic:
            xs = [640 - x for x in xs]
        items += [
            self.hint_button("btn_reveal", "lbl_reveal", "ui/btn_reveal.png", top(xs[0], row_y)),
            self.hint_button("btn_remove", "lbl_remove", "ui/btn_remove.png", top(xs[1], row_y)),
            self.hint_button("btn_skip", "lbl_skip", "ui/btn_skip.png", top(xs[2], row_y)),
            button("btn_share", "ui/btn_share.png", top(xs[3], row_y)),
            button("btn_twitter", "ui/btn_twitter.png", top(xs[4], row_y)),
        ]
        return items

    # ---- screens -------------------------------------------------------------------------

    def guess_screen(self):
        clue = {"picture": self.clue_picture, "zoom": self.clue_zoom, "four": self.clue_four,
                "riddle": self.clue_riddle}[self.kind]()
        height = {"picture": PICTURE + 36, "zoom": PICTURE + 36, "four": 420, "riddle": 400}[self.kind]
        block = group("grp_clue", pct(50, 62.3 if self.kind != "riddle" else 61), CENTER,
                      [640, height, 0], clue)
        grid = group("bg_grids", pct(50, 28.3), [0.5, 1], [640, 170, 0], [
            nine("spr_gridpanel", "ui/panel_grid.png", [90, 90], [30, 30, 30, 30], top(320, 97), [600, 140, 0]),
            *self.grid_cells(),
            label("lbl_griddash", "-", top(320, 65), 40, 62, size=44, color=NAVY),
        ])
        middle = group("grp_middle", top(0, TOP_BAR), [0, 1], [0, TOP_BAR + BOTTOM_BLOCK, 2], [block, grid])
        pad = nine("bg_keys", "ui/panel_keys.png", [90, 90], [30, 30, 30, 30], bottom(320, 194),
                   [624, 196, 0])
        items = [*self.top_bar(), middle, pad, group("grp_keys", children=self.keys())]
        if self.kind == "zoom":
            items += self.zoom_panel()
        return screen("ui/bg_main.jpg", items)

    def zoom_panel(self):
        """The completion panel of the zoom-in game. The game slides it up to just below the whole
        picture, sets its height to the room left there and puts its buttons half way down that
        room. Its card starts lower, leaving the top of the room to the answer grid, which the
        game moves there and shows in white: the grid spells the answer, so this layout has no
        answer banner (an Arabic one would need it, its grid letters are hidden)."""
        eat = group("grp_eattouch", children=[
            node("rect", "rect_eattouch", pct(50, 50), CENTER, color=[0, 0, 0], alpha=0.01, touchable=True)])
        card_top, card_h = 130, 700  # the card runs on below the screen's edge
        panel_group = group("bg_next", pct(50, 0), CENTER, [640, 300, 0], [
            nine("spr_nextpanel", "ui/panel.png", [120, 120], [40, 40, 40, 40], top(320, card_top + card_h / 2),
                 [636, card_h, 0]),
            wide_button("btn_guesscontinue", "ui/btn_green.png", top(380 if not self.arabic else 260, 150),
                        self.c["next"]),
            button("btn_guessshare", "ui/btn_share.png", top(120 if not self.arabic else 520, 150)),
        ])
        if not self.arabic:
            return [eat, panel_group]
        banner = group("bg_answer", bottom(320, 300), CENTER, [400, 90, 0], [
            sprite("spr_answerribbon", "ui/ribbon.png", top(200, 45)),
            label("lbl_answer", " ", top(200, 51), 380, 60, size=38)])
        return [eat, panel_group, banner]

    def main_menu(self):
        alldone = group("bg_alldone", pct(50, 57), CENTER, [560, 500, 0], [
            panel("spr_alldonepanel", top(280, 250), 560, 500),
            sprite("spr_alldonestar", "ui/star.png", top(280, 20), scale=[0.7, 0.7]),
            label("lbl_alldonecontent", self.c["alldone"], top(280, 170), 480, 150, size=34, color=INK,
                  wrap=True),
            label("lbl_alldonecontent_desc", " ", top(280, 265), 480, 50, size=26, color=SOFT),
            wide_button("btn_sharealldone", "ui/btn_green.png", top(280, 345), self.c["share"]),
            button("btn_alldonefacebook", "ui/btn_facebook.png", top(180, 430)),
            button("btn_alldonetwitter", "ui/btn_twitter.png", top(280, 430)),
            button("btn_alldoneemail", "ui/btn_email.png", top(380, 430)),
        ])
        star_x = 440 if not self.arabic else 20
        info = group("grp_roundinfo", pct(50, 66.7), CENTER, [460, 190, 0], [
            sprite("bg_roundinfo", "ui/bg_roundinfo.png", top(230, 95)),
            label("lbl_level", self.c["level"], top(230, 62), 400, 60, size=44, color=NAVY),
            label("lbl_beat", " ", top(230, 122), 420, 36, size=24, color=SOFT),
            label("lbl_beatdesc", " ", top(230, 154), 420, 30, size=20, color=SOFT),
            sprite("spr_star", "ui/star.png", top(star_x, 10), scale=[0.62, 0.62]),
            label("lbl_round", "1", top(star_x, 16), 90, 50, size=36, color=NAVY),
        ])
        bar = [
            sprite("bg_ads", "ui/bg_ads.png", bottom(320, 60)),
            group("grp_xadbar_content", bottom(320, 60), CENTER, [640, 112, 0]),
            button("btn_xadmore", "ui/btn_hi.png", bottom(610, 112), scale=[0.6, 0.6]),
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
            label("lbl_version", self.c["version"], top(90, 24), 170, 30, size=18, color=WHITE, halign="left"),
            button("btn_info", "ui/btn_info.png", top(590, 50)),
            sprite("spr_logo", "ui/logo.png", top(320, 122), scale=[0.78, 0.78]),
            info,
            button("btn_start", "ui/btn_play.png", pct(50, 41.7)),
            alldone, *social, *tools, *bar,
        ])

    def settings_screen(self):
        rows = []
        caption_x, switch_x, align, anchor = (50, 470, "left", [0, 0.5])
        if self.arabic:
            caption_x, switch_x, align, anchor = (510, 90, "right", [1, 0.5])
        for i, (caption_id, caption, on_id, off_id, on_img, off_img) in enumerate([
                ("lbl_sound", self.c["sound"], "btn_soundon", "btn_soundoff", "btn_sound_on", "btn_sound_off"),
                ("lbl_notifications", self.c["reminders"], "btn_notificationson", "btn_notificationsoff",
                 "btn_bell_on", "btn_bell_off"),
                ("lbl_restart", self.c["restart"], "btn_restart", None, "btn_restart", None)]):
            y = 60 + i * 100  # three rows of 100 centred in the panel's 320
            rows.append(label(caption_id, caption, top(caption_x, y), 330, 60, size=36, color=INK, anchor=anchor,
                              halign=align))
            rows.append(button(on_id, f"ui/{on_img}.png", top(switch_x, y)))
            if off_id:
                rows.append(button(off_id, f"ui/{off_img}.png", top(switch_x, y)))
        switches = group("grp_switches", top(320, 130), [0.5, 1], [560, 320, 0], [
            panel("spr_switchpanel", top(280, 160), 560, 320), *rows])
        # The Arabic build draws the information text at size 30 in the label's box, and its
        # font's lines are tall: that box needs a taller panel to hold the whole text.
        about_h = 400 if self.arabic else 270
        about = group("grp_about", top(320, 470), [0.5, 1], [560, about_h, 0], [
            panel("spr_aboutpanel", top(280, about_h // 2), 560, about_h),
            label("lbl_content", " ", top(280, about_h // 2), 510, about_h - 40, size=24, color=INK,
                  font=FONT_TEXT, wrap=True, halign="right" if self.arabic else "left"),
        ])
        return screen("ui/bg_main.jpg", [
            sprite("spr_ribbon", "ui/ribbon.png", top(320, 44)),
            label("lbl_setting", self.c["settings"], top(320, 38), 380, 60, size=40),
            button("btn_back", self.back_image(), top(52, 50)),
            switches, about,
            wide_button("btn_hi", "ui/btn_blue.png", bottom(320, 165), self.c["more"]),
            button("btn_admin", "ui/admin.png", bottom(320, 60), down=False),
        ])

    # ---- popups --------------------------------------------------------------------------

    def popup(self, children, w=600, h=760, title=None, close=False):
        """A centred popup panel, with a ribbon title when given and a close button in the corner
        where the reading starts (top left in the Arabic build)."""
        items = [panel("spr_panel", top(w / 2, h / 2), w, h)]
        if title is not None:
            items += [sprite("spr_ribbon", "ui/ribbon.png", top(w / 2, 10)),
                      label("lbl_title", title, top(w / 2, 4), 360, 60, size=38)]
        if close:
            items.append(button("btn_close", "ui/btn_close.png", top(40 if self.arabic else w - 40, 62)))
        column = group("grp_column", pct(50, 0), [0.5, 0], [640, 100, 4],
                       [group("grp_panel", pct(50, 50), CENTER, [w, h, 0], items + children)])
        return group("root", children=[column])

    @staticmethod
    def share_row(y, ids, w=600):
        step = 100
        x0 = w / 2 - step * (len(ids) - 1) / 2
        return [button(id_, f"ui/{id_}.png", top(x0 + i * step, y)) for i, id_ in enumerate(ids)]

    def pop_complete(self):
        body = []
        if self.kind == "riddle":
            body += [nine("spr_riddlecard", "ui/panel_grid.png", [90, 90], [30, 30, 30, 30], top(300, 230),
                          [520, 250, 0]),
                     label("lbl_riddle", " ", top(300, 230), 470, 220, size=28, color=INK, wrap=True)]
        else:
            body += [sprite("spr_picframe", "ui/frame.png", top(300, 235), scale=[0.62, 0.62]),
                     group("grp_image", top(300, 235), CENTER, [PICTURE, PICTURE, 0], scale=[0.62, 0.62])]
        body += [sprite("spr_star", "ui/star.png", top(520, 118), scale=[0.55, 0.55]),
                 label("lbl_stage", "1", top(520, 124), 90, 50, size=32, color=NAVY)]
        if self.arabic:
            # The grid copy always runs left to right; an Arabic answer reads right to left, so the
            # Arabic build shows the answer as one label instead.
            body.append(label("lbl_answer", " ", top(300, 440), 560, 80, size=52, color=NAVY))
        else:
            body.append(group("bg_grids", top(300, 380), [0.5, 1], [640, 140, 0], self.grid_cells(60)))
        body += [
            label("lbl_desc", " ", top(300, 570), 540, 100, size=24, color=INK, font=FONT_TEXT, wrap=True),
            *self.share_row(655, ("btn_wiki", "btn_share", "btn_facebook", "btn_twitter", "btn_email")),
            wide_button("btn_continue", "ui/btn_green.png", top(300, 755), self.c["continue"]),
        ]
        return self.popup(body, h=820, title=self.c["welldone"])

    def pop_levelup(self):
        body = []
        if self.arabic:
            body.append(label("lbl_title", self.c["levelup"], top(300, 70), 500, 80, size=56, color=NAVY))
        else:
            body.append(bmf("bmf_title", self.c["levelup"], top(300, 70)))
        body += [
            label("lbl_desc", self.c["levelup_desc"], top(300, 135), 520, 50, size=26, color=SOFT),
            sprite("spr_levelribbon", "ui/ribbon.png", top(300, 215)),
            label("lbl_level_old", self.c["level"], top(300, 211), 360, 60, size=40),
            label("lbl_level", self.c["level2"], top(300, 211), 360, 60, size=40),
            label("lbl_excellent", self.c["excellent"], top(300, 310), 400, 60, size=40, color=RED_TEXT),
            sheet("spr_add_remove", "remove", top(260, 310)),
            sheet("spr_add_reveal", "reveal", top(260, 310)),
            sprite("bg_add", "ui/badge.png", top(350, 310), scale=[1.7, 1.7]),
            label("lbl_add", "+1", top(350, 310), 80, 50, size=30),
            sheet("spr_add_remove_move", "remove", top(260, 310)),
            sheet("spr_add_reveal_move", "reveal", top(260, 310)),
            *self.share_row(410, ("btn_share", "btn_facebook", "btn_twitter", "btn_email")),
            wide_button("btn_continue", "ui/btn_green.png", top(300, 500), self.c["continue"]),
        ]
        return self.popup(body, h=570)

    def pop_buy(self, kind):
        title, text = self.c[kind]
        body = [
            sheet("spr_icon", kind, top(300, 150), scale=[1.3, 1.3]),
            label("lbl_desc", text, top(300, 250), 500, 80, size=28, color=INK, font=FONT_TEXT, wrap=True),
            wide_button("btn_watch", "ui/btn_orange.png", top(300, 345), self.c["watch"]),
            label("lbl_watch", self.c["watch_note"], top(300, 410), 500, 40, size=22, color=SOFT),
        ]
        h = 560
        if kind == "skip":
            body += [
                label("lbl_shareto", self.c["free_desc"], top(300, 470), 520, 40, size=22, color=SOFT),
                sprite("spr_free", "ui/badge.png", top(470 if self.arabic else 130, 535), scale=[2.0, 2.0]),
                label("lbl_free", self.c["free"], top(470 if self.arabic else 130, 535), 96, 40, size=18),
                wide_button("btn_facebook", "ui/btn_fb_wide.png", top(250 if self.arabic else 350, 535),
                            self.c["facebook"], size=30),
            ]
            h = 720
        body.append(wide_button("btn_cancel", "ui/btn_red.png", top(300, h - 70), self.c["no_thanks"]))
        return self.popup(body, h=h, title=title, close=True)

    def pop_share(self):
        body = [
            label("lbl_shareto", self.c["share_with"], top(300, 60), 500, 60, size=38, color=NAVY),
            wide_button("btn_sharefacebook", "ui/btn_fb_wide.png", top(300, 150), self.c["facebook"]),
            wide_button("btn_sharetwitter", "ui/btn_tw_wide.png", top(300, 260), self.c["twitter"]),
            wide_button("btn_shareinstagram", "ui/btn_ig_wide.png", top(300, 370), self.c["instagram"]),
            wide_button("btn_cancel", "ui/btn_red.png", top(300, 490), self.c["cancel"]),
        ]
        return self.popup(body, h=570)

    def all(self):
        return {
            "scn_guess.tui": self.guess_screen,
            "scn_mainmenu.tui": self.main_menu,
            "scn_info.tui": self.settings_screen,
            "pop_complete.tui": self.pop_complete,
            "pop_levelup.tui": self.pop_levelup,
            "pop_buyremove.tui": lambda: self.pop_buy("remove"),
            "pop_buyreveal.tui": lambda: self.pop_buy("reveal"),
            "pop_buyskip.tui": lambda: self.pop_buy("skip"),
            "pop_share.tui": self.pop_share,
        }


def generate(folder, language="en", kind="picture", only=None):
    """Writes the layouts into a resource folder; only: the file names to write (default all)."""
    for name, build in Layouts(language, kind).all().items():
        if only is None or name in only:
            write_json(os.path.join(folder, name), build())

"""dat/: the build configuration, the default settings and the beat table."""

import math
import os

from common import write_json

STORES = ("apple", "google", "amazon")


def entry(kind, default, apple=None, google=None, amazon=None):
    """One configuration value: its type, its default and a member for every store target.
    A store member of "" stands for the default."""
    values = {"apple": apple, "google": google, "amazon": amazon}
    e = {"type": kind, "default": default}
    for store in STORES:
        v = values[store]
        e[store] = "" if v is None else v
    return e


def flag(default, **stores):
    """A "bool" entry; values are the texts "true" and "false"."""
    as_text = lambda v: None if v is None else ("true" if v else "false")
    return entry("bool", as_text(default), **{k: as_text(v) for k, v in stores.items()})


def config(gametype="picture", lang="", guess_letters="ABCDEFGHIJKLMNOPQRSTUVWXYZ",
           choice_letters="", number_letters="1234567890", app_name="Wordpic",
           grid_cell_y=65, default_answer=""):
    return {
        "gametype": entry("string", gametype),
        "lang": entry("string", lang),
        "guess_letters": entry("string", guess_letters),
        "choice_letters": entry("string", choice_letters),
        "number_letters": entry("string", number_letters),
        "notification": flag(True),
        "debugnotification": flag(False),
        "gridCellY": entry("number", grid_cell_y),
        "defaultAnswer": entry("string", default_answer),
        "designColor": entry("string", "light"),
        "appName": entry("string", app_name),
        "version": entry("string", "1.0.0"),
        "ver": entry("string", "1.0"),
        "enableAds": flag(True),
        "Admob_AppId": entry("string", "", apple="ca-app-pub-0000000000000000/1000000001",
                             google="ca-app-pub-0000000000000000/2000000002",
                             amazon="ca-app-pub-0000000000000000/3000000003"),
        "Vungle_AppId": entry("string", "", apple="wordpic_test_ios", google="wordpic_test_android",
                              amazon="wordpic_test_amazon"),
        "ChartBoost_AppId": entry("string", "", apple="5f0000000000000000000001",
                                  google="5f0000000000000000000002",
                                  amazon="5f0000000000000000000003"),
        "ChartBoost_AppSignature": entry("string", "",
                                         apple="0000000000000000000000000000000000000001",
                                         google="0000000000000000000000000000000000000002",
                                         amazon="0000000000000000000000000000000000000003"),
        "xadbar_cid": entry("number", 1),
        # The game's web services are a studio's own: the sample names none, so it asks nobody
        # (tests and QA runs point at their servers with --config NAME=VALUE).
        "xadbarUrl": entry("string", ""),
        "enabledAnalytics": flag(True),
        "flurryAnalyticsId": entry("string", "", apple="TESTFLURRYIOS0000001",
                                   google="TESTFLURRYAND0000002", amazon="TESTFLURRYAMZ0000003"),
        "enabledUpdateCheck": flag(True),
        "updateCheckUrl": entry("string", ""),
        "update_CID": entry("number", 1),
        "enabledReminderCheck": flag(True, amazon=False),
        "iOSAppId": entry("string", "1000000001"),
        "PackageName": entry("string", "org.wordpic.sample", amazon="org.wordpic.sample.amazon"),
        "androidAppPackageName": entry("string", "org.wordpic.sample",
                                       amazon="org.wordpic.sample.amazon"),
        "enabledInstagram": flag(False, apple=True),
        "fbAppID": entry("string", "100000000000001"),
        "shareImageUrl": entry("string", ""),
        "shortUrl": entry("string", ""),
        "settings_compressed": flag(True),
        "debug": flag(False),
        "debugprint": flag(False),
        "debuglog": flag(False),
        "errorprint": flag(True),
        "errorlog": flag(True),
        "debugfps": flag(False),
        "debuglabel": flag(False),
        "debugdisabledaudio": flag(False),
        "simulatorpretendios": flag(False),
    }


def default_settings():
    return {
        "round": 1,
        "remove": 3,
        "reveal": 3,
        "skip": 1,
        "isSkipShare": 0,
        "maxlevel": 1,
        "maxrate": 0,
        "removeRewardsNum": 1,
        "revealRewardsNum": 1,
        "Settings.Sound": 1,
        "Settings.Music": 1,
        "notification": True,
        "u_update_mins": 60,
        "u_cb_start": 2,
        "u_cb_level": 5,
        "u_am_game": 1,
        "u_vungle_mins": 0,
    }


def beat_table(length):
    """Share of players beaten after k rounds: rises steeply at first, then flattens towards
    (never reaching) everyone."""
    return [round(0.999 - 0.95 * math.exp(-3.2 * k / length), 4) for k in range(1, length + 1)]


def generate(res, total_rounds, **config_args):
    write_json(os.path.join(res, "dat", "cfgex.jsn"), config(**config_args))
    write_json(os.path.join(res, "dat", "defsettings.jsn"), default_settings())
    write_json(os.path.join(res, "dat", "percent.jsn"), beat_table(max(100, total_rounds)))

"""audio/: the sound effects, synthesised with sox and encoded with lame. Each is short, starts
and ends softly (fades) and is normalised to the same peak so that no effect shouts."""

import os
import subprocess
import tempfile

PEAK_DB = -3

# name: list of sox synth notes (duration seconds, sox synth arguments), played one after another.
EFFECTS = {
    "click": [(0.05, ["sine", "1400-900"])],
    "key": [(0.07, ["triangle", "880-660"])],
    "grid": [(0.07, ["triangle", "520-700"])],
    "remove": [(0.09, ["sine", "900-300"]), (0.09, ["sine", "700-250"])],
    "pop": [(0.09, ["sine", "300-1100"])],
    "wrong": [(0.14, ["square", "220"]), (0.22, ["square", "165"])],
    "levelup": [(0.10, ["triangle", "523.25"]), (0.10, ["triangle", "659.25"]),
                (0.10, ["triangle", "783.99"]), (0.30, ["triangle", "1046.5"])],
}


def render(name, notes, out):
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, (duration, synth) in enumerate(notes):
            part = os.path.join(tmp, f"{i}.wav")
            fade = min(0.01, duration / 4)
            subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", part, "synth", str(duration),
                            *synth, "fade", "q", str(fade), str(duration), str(duration * 0.6)],
                           check=True)
            parts.append(part)
        wav = os.path.join(tmp, name + ".wav")
        subprocess.run(["sox", "-R", *parts, wav, "reverb", "20", "50", "40", "gain", "-n", str(PEAK_DB)],
                       check=True)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["lame", "--quiet", "-b", "96", "--noreplaygain", "--add-id3v2", "--tt", name,
                        wav, out], check=True)


def generate(res):
    for name, notes in EFFECTS.items():
        render(name, notes, os.path.join(res, "audio", f"s_{name}.mp3"))

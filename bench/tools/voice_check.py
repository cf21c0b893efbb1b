#!/usr/bin/env python3
"""How clearly the pack's voices say their words, measured by a speech recogniser.

Each clip of a bank word, a letter or a number from 0 to 20 is decoded by pocketsphinx (Debian's
pocketsphinx and pocketsphinx-en-us packages: a tool of this measure, not of the game) with a grammar
that allows exactly one of all those words, so the recogniser has to choose the clip's word out of the
whole set. It prints the share it chose right for words, letters and numbers, and the letters and
numbers it got wrong. A recogniser is a proxy for a child's ear, not a test: nothing fails here.

    bench/tools/voice_check.py [--pack build/assets] [--words N]
    bench/tools/voice_check.py --spellings   # which spelling of each letter and number flite says best
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODEL = "/usr/share/pocketsphinx/model/en-us"
NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
                "nineteen", "twenty"]
LETTERS = [chr(c) for c in range(ord("a"), ord("z") + 1)]


def bank_words():
    text = open(os.path.join(ROOT, "assetgen", "WordBankTable.h"), encoding="utf-8").read()
    return re.findall(r'BankWord\{"([^"]+)"', text)


def dictionary_words():
    words = set()
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8", errors="replace") as f:
        for line in f:
            head = line.split(" ", 1)[0]
            words.add(re.sub(r"\(\d+\)$", "", head))
    return words


# Spellings flite may say a letter or a short number by; --spellings speaks each through the pack's own
# voice pipeline (assetgen --say) at the three variant pitches and ranks them by the recogniser.
SPELLINGS = {
    "a": ["ay", "a", "aye", "eigh", "A."], "b": ["bee", "b", "be", "bea"], "c": ["see", "c", "sea"],
    "d": ["dee", "d", "dea", "deee"], "e": ["ee", "e", "eee", "eeh"], "f": ["eff", "f", "ef"],
    "g": ["jee", "g", "gee", "jeeh"], "h": ["aitch", "h", "aych"], "i": ["eye", "i", "aye"],
    "j": ["jay", "j", "jae"], "k": ["kay", "k", "kaye", "cay"], "l": ["ell", "l", "el"],
    "m": ["em", "m", "emm"], "n": ["en", "n", "enn"], "o": ["oh", "o", "owe", "ohh"],
    "p": ["pee", "p", "pea"], "q": ["cue", "q", "queue", "kew"], "r": ["ar", "r", "are", "arr"],
    "s": ["ess", "s", "es"], "t": ["tee", "t", "tea"], "u": ["you", "u", "yoo", "yew"],
    "v": ["vee", "v", "vea", "veee"], "w": ["double you", "w", "dubble you"], "x": ["ex", "x", "ecks"],
    "y": ["why", "y", "wye"], "z": ["zee", "z", "zeee"],
    "one": ["one", "won", "wun"], "two": ["two", "too", "tew", "tooo"], "four": ["four", "for", "fore", "foar"],
    "eight": ["eight", "ate", "ayt"], "three": ["three", "thuree"], "five": ["five", "fyve"],
}


def decode(tmp, pack_dir, stems, choices):
    with open(os.path.join(tmp, "words.gram"), "w", encoding="utf-8") as g:
        g.write("#JSGF V1.0;\ngrammar words;\npublic <word> = " + " | ".join(choices) + ";\n")
    with open(os.path.join(tmp, "ctl"), "w", encoding="utf-8") as ctl:
        for stem in stems:
            ctl.write(stem + "\n")
    subprocess.run(["pocketsphinx_batch", "-adcin", "yes", "-adchdr", "44", "-cepdir", pack_dir,
                    "-cepext", ".wav", "-ctl", os.path.join(tmp, "ctl"), "-jsgf", os.path.join(tmp, "words.gram"),
                    "-hmm", os.path.join(MODEL, "en-us"), "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
                    "-hyp", os.path.join(tmp, "out.hyp"), "-logfn", os.devnull], check=True)
    heard = {}
    with open(os.path.join(tmp, "out.hyp"), encoding="utf-8") as h:
        for line in h:
            m = re.match(r"^(.*?)\s*\((\S+)\s+-?\d+\)\s*$", line)
            if m:
                heard[os.path.basename(m.group(2))] = m.group(1).strip()
    return heard


def rank_spellings(choices):
    assetgen = os.path.join(ROOT, "build", "assetgen", "assetgen")
    with tempfile.TemporaryDirectory() as tmp:
        texts, owners = [], []
        for target, spellings in SPELLINGS.items():
            for spelling in spellings:
                for ending in (".", "!", "?"):
                    texts.append(spelling.rstrip(".") + ending)
                    owners.append((target, spelling))
        subprocess.run([assetgen, "--say", tmp] + texts, check=True)
        heard = decode(tmp, tmp, ["say_%d" % i for i in range(len(texts))], choices)
        scores = {}
        for i, (target, spelling) in enumerate(owners):
            key = (target, spelling)
            scores[key] = scores.get(key, 0) + (heard.get("say_%d" % i) == target)
        for target, spellings in SPELLINGS.items():
            ranked = sorted(spellings, key=lambda sp: -scores[(target, sp)])
            print("%-6s " % target + "  ".join("%s:%d/3" % (sp, scores[(target, sp)]) for sp in ranked))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pack", default=os.path.join(ROOT, "build", "assets"))
    parser.add_argument("--words", type=int, default=0, help="check only every Nth bank word (0: all)")
    parser.add_argument("--spellings", action="store_true", help="rank spellings of letters and numbers")
    args = parser.parse_args()
    if not os.path.exists("/usr/bin/pocketsphinx_batch") or not os.path.isdir(MODEL):
        sys.exit("voice_check: needs Debian's pocketsphinx and pocketsphinx-en-us "
                 "(apt-get install pocketsphinx pocketsphinx-en-us)")
    catalogue = json.load(open(os.path.join(args.pack, "catalogue.json"), encoding="utf-8"))
    files = {e["key"]: e["file"] for e in catalogue["entries"] if e.get("type") == "sound" and "file" in e}
    known = dictionary_words()

    # (key, expected word, group)
    clips = []
    words = [w for w in bank_words() if w.lower() in known and w.lower() not in NUMBER_WORDS]
    if args.words > 1:
        words = words[::args.words]
    for w in words:
        clips.append(("v_" + w.lower(), w.lower(), "words"))
    for letter in LETTERS:
        for suffix in ("", "1", "2"):
            clips.append(("v_" + letter + suffix, letter, "letters"))
    for n, said in enumerate(NUMBER_WORDS):
        for variant in ((0, 1, 2) if n <= 9 else (0,)):
            clips.append(("v_n%d_%d" % (n, variant), said, "numbers"))
    clips = [c for c in clips if c[0] in files]
    choices = sorted(set(words) | set(LETTERS) | set(NUMBER_WORDS))
    if args.spellings:
        rank_spellings(choices)
        return

    with tempfile.TemporaryDirectory() as tmp:
        stems = [os.path.splitext(files[key])[0] for key, _, _ in clips]
        heard = decode(tmp, args.pack, stems, choices)

    totals = {}
    misses = {"letters": {}, "numbers": {}}
    for key, expected, group in clips:
        stem = os.path.splitext(os.path.basename(files[key]))[0]
        got = heard.get(stem, "")
        right, count = totals.get(group, (0, 0))
        totals[group] = (right + (got == expected), count + 1)
        if got != expected and group in misses:
            misses[group].setdefault(expected, []).append(got or "-")
    for group in ("words", "letters", "numbers"):
        right, count = totals.get(group, (0, 0))
        share = 100.0 * right / count if count else 0.0
        print("%-8s %5.1f %%  (%d of %d)" % (group, share, right, count))
    for group in ("letters", "numbers"):
        wrong = ", ".join("%s heard as %s" % (k, "/".join(v)) for k, v in sorted(misses[group].items()))
        print("%s wrong: %s" % (group, wrong or "none"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The MeCab dictionaries Debian has, side by side on the reading tables.

For each dictionary: the share of the tables' words it reads as the table
does (its own readings alone, without our bus dictionary, numbers or rules:
names of the development and held-out sets, kanji numerals with counters,
words with and without okurigana), its size on disk, and the time MeCab takes
to start with it and read one line (median of several runs).

    bench/reading_dictionaries.py [TABLES_DIR]

A dictionary that is not installed is left out; install mecab-naist-jdic or
unidic-mecab to compare them.
"""
import csv
import glob
import os
import statistics
import subprocess
import sys
import time

# Folder, the feature field holding the pronunciation.
DICTIONARIES = [
    ("IPA (mecab-ipadic-utf8)", "/var/lib/mecab/dic/ipadic-utf8", 8),
    ("NAIST-jdic (mecab-naist-jdic)", "/var/lib/mecab/dic/naist-jdic", 8),
    ("UniDic (unidic-mecab)", "/var/lib/mecab/dic/unidic", 9),
]

VOWELS = {
    "a": "アカガサザタダナハバパマヤラワァャ",
    "i": "イキギシジチヂニヒビピミリィ",
    "u": "ウクグスズツヅヌフブプムユルゥュ",
    "e": "エケゲセゼテデネヘベペメレェ",
    "o": "オコゴソゾトドノホボポモヨロヲォョ",
}


def vowel(c):
    return next((v for v, kana in VOWELS.items() if c in kana), None)


def spoken(kana):
    """Katakana with long vowels marked as the voice needs them, so that
    spellings (トウキョウ) and pronunciations (トーキョー) compare alike."""
    kana = "".join(chr(ord(c) + 0x60) if "ぁ" <= c <= "ゖ" else c for c in kana)
    kana = kana.replace("ヅ", "ズ").replace("ヂ", "ジ").replace("ヲ", "オ").replace("・", "")
    out = ""
    for c in kana:
        v = vowel(out[-1]) if out else None
        out += "ー" if (c == "ウ" and v is not None and v in "ou") or (c == "イ" and v == "e") or (c == "オ" and v == "o") else c
    return out


def rows(path):
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line and not line.startswith("#") and "," in line:
            text, reading = line.rsplit(",", 1)
            yield text, reading


def readings(folder, field, texts):
    """Each text's pronunciation, word by word from MeCab's default output
    (UniDic's dicrc keeps its own format, so no -F)."""
    out = subprocess.run(["mecab", "-r", "/dev/null", "-d", folder], input="".join(t + "\n" for t in texts),
                         capture_output=True, text=True, check=True).stdout
    result, current = [], ""
    for line in out.split("\n"):
        if line == "EOS":
            result.append(current)
            current = ""
        elif "\t" in line:
            features = next(csv.reader([line.split("\t", 1)[1]]))
            pron = features[field] if len(features) > field else ""
            current += "" if pron in ("*", "") else pron
    return result


def startup(folder, runs=7):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        subprocess.run(["mecab", "-r", "/dev/null", "-d", folder], input="次は、市役所前です。\n",
                       capture_output=True, text=True, check=True)
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000


def size(folder):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(folder) for f in files) / 2**20


def main():
    tables = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "readings")
    sets = {
        "names (dev)": sorted(glob.glob(os.path.join(tables, "dev", "*.csv"))),
        "names (held-out)": sorted(glob.glob(os.path.join(tables, "heldout", "*.csv"))),
        "numbers": [os.path.join(tables, "words-numbers.csv")],
        "okurigana": [os.path.join(tables, "words-okurigana.csv")],
    }
    words = {name: [r for p in paths for r in rows(p)] for name, paths in sets.items()}
    print("dictionary\t" + "\t".join(words) + "\tsize on disk\tstart and one line")
    for label, folder, field in DICTIONARIES:
        if not os.path.exists(os.path.join(folder, "sys.dic")):
            print(f"{label}\tnot installed")
            continue
        cells = []
        for name, pairs in words.items():
            got = readings(folder, field, [t for t, _ in pairs])
            right = sum(spoken(g) == spoken(r) for g, (_, r) in zip(got, pairs))
            cells.append(f"{right}/{len(pairs)} ({100 * right / len(pairs):.1f}%)")
        print(f"{label}\t" + "\t".join(cells) + f"\t{size(folder):.0f} MB\t{startup(folder):.0f} ms")


if __name__ == "__main__":
    main()

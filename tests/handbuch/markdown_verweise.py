#!/usr/bin/env python3
"""Checks the relative links of the Markdown documents (README.md, NEWS, docs/**/*.md):
every [text](ziel) and ![bild](ziel) names a file or folder of the checkout, and
every "#anker" a heading of that Markdown file (GitHub's anchors) or an id of
that HTML page. Addresses with a scheme (https:, mailto:) are not followed.

Usage: markdown_verweise.py [QUELLBAUM]
"""
import glob
import os
import re
import sys
from urllib.parse import unquote

VERWEIS = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def ohne_code(text):
    """The text without fenced blocks and inline code, line numbers kept."""
    zeilen, im_block = [], False
    for z in text.split("\n"):
        if z.lstrip().startswith("```"):
            im_block = not im_block
            zeilen.append("")
            continue
        zeilen.append("" if im_block else re.sub(r"`[^`]*`", "", z))
    return zeilen


def anker_md(pfad):
    """GitHub's anchors of the headings: lower case, no punctuation, blanks as '-'."""
    anker, gezaehlt = set(), {}
    for z in ohne_code_titel(pfad):
        a = re.sub(r"[^\w\- ]", "", z.lower()).replace(" ", "-")
        n = gezaehlt.get(a, 0)
        gezaehlt[a] = n + 1
        anker.add(a if n == 0 else f"{a}-{n}")
    return anker


def ohne_code_titel(pfad):
    im_block = False
    for z in open(pfad, encoding="utf-8").read().split("\n"):
        if z.lstrip().startswith("```"):
            im_block = not im_block
        elif not im_block and re.match(r"#{1,6} ", z):
            yield z.lstrip("#").strip().replace("`", "")


def anker_html(pfad):
    return set(re.findall(r'\bid="([^"]+)"', open(pfad, encoding="utf-8").read()))


def main():
    wurzel = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
    dateien = [os.path.join(wurzel, "README.md"), os.path.join(wurzel, "NEWS")]
    dateien += sorted(glob.glob(os.path.join(wurzel, "docs", "**", "*.md"), recursive=True))
    fehler = 0
    for datei in (d for d in dateien if os.path.exists(d)):
        for nr, z in enumerate(ohne_code(open(datei, encoding="utf-8").read()), 1):
            for ziel in VERWEIS.findall(z):
                if re.match(r"[a-z][a-z0-9+.-]*:", ziel):
                    continue
                pfad, _, anker = unquote(ziel).partition("#")
                ziel_datei = os.path.normpath(os.path.join(os.path.dirname(datei), pfad)) if pfad else datei
                wo = f"{os.path.relpath(datei, wurzel)}:{nr}: {ziel}"
                if not os.path.exists(ziel_datei):
                    print(f"{wo}: keine solche Datei", file=sys.stderr)
                    fehler += 1
                elif anker:
                    if ziel_datei.endswith(".md"):
                        bekannt = anker_md(ziel_datei)
                    elif ziel_datei.endswith(".html"):
                        bekannt = anker_html(ziel_datei)
                    else:
                        bekannt = set()
                    if anker not in bekannt:
                        print(f"{wo}: kein Anker '{anker}'", file=sys.stderr)
                        fehler += 1
    if fehler:
        print(f"{fehler} Verweise gehen ins Leere.", file=sys.stderr)
        return 1
    print("Verweise der Markdown-Dokumente: in Ordnung.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the handbook (docs/handbuch) as it is read offline and installed:

  verweise  every href and src inside the handbook names a file of its folder,
            every "#anker" (also "seite.html#anker") an id of its page; no
            address leaves the folder; the ids the window's F1 opens exist;
            every picture has a German alt text and the size the PNG has.
  deutsch   the text a reader sees is German: no common English UI word.

Usage: handbuch_pruefen.py verweise|deutsch [ORDNER]
"""
import os
import re
import struct
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

# The sections the window and the page open by F1 / "Hilfe": their ids are an
# interface, so a renamed one is a broken help button.
F1_ANKER = ["tabelle", "jahr", "obergrenze", "rechtskreis", "prozent", "von-bis",
            "gehe-zu", "nachweis", "drucken", "liste", "seite", "cli"]

# Words that give away an English text in a UI handbook; none of them is also
# a German word. Checked in the visible text outside <code>, <pre> and <kbd>.
ENGLISCH = {"the", "and", "of", "to", "with", "for", "is", "are", "this", "that", "you", "your",
            "file", "files", "save", "print", "open", "close", "cancel", "settings", "click",
            "button", "table", "page", "error", "warning", "help", "select", "copy", "paste",
            "preview", "row", "column", "amount", "tax", "class", "year", "yes", "enter",
            "screenshot", "window", "list", "export", "download", "upload", "chooser"}


class Seite(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = []
        self.verweise = []  # (tag, attribute, value, line)
        self.bilder = []    # (src, alt, width, height, line)
        self.lang = None
        self.text = []
        self._roh = 0       # depth inside code/pre/kbd/script/style

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        zeile = self.getpos()[0]
        if tag == "html":
            self.lang = a.get("lang")
        if "id" in a:
            self.ids.append(a["id"])
        for name in ("href", "src", "action", "poster", "data"):
            if a.get(name) is not None:
                self.verweise.append((tag, name, a[name], zeile))
        if tag == "img":
            self.bilder.append((a.get("src"), a.get("alt"), a.get("width"), a.get("height"), zeile))
        if tag in ("code", "pre", "kbd", "script", "style"):
            self._roh += 1

    def handle_endtag(self, tag):
        if tag in ("code", "pre", "kbd", "script", "style") and self._roh:
            self._roh -= 1

    def handle_data(self, data):
        if not self._roh:
            self.text.append(data)


def lies(pfad):
    p = Seite()
    with open(pfad, encoding="utf-8") as f:
        p.feed(f.read())
    p.close()
    return p


def png_groesse(pfad):
    with open(pfad, "rb") as f:
        kopf = f.read(24)
    if kopf[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", kopf[16:24])


def seiten(ordner):
    return sorted(os.path.join(w, d) for w, _, ds in os.walk(ordner) for d in ds if d.endswith(".html"))


def pruefe_verweise(ordner):
    fehler = []
    ordner = os.path.realpath(ordner)
    gelesen = {}

    def seite(pfad):
        if pfad not in gelesen:
            gelesen[pfad] = lies(pfad)
        return gelesen[pfad]

    start = os.path.join(ordner, "index.html")
    if not os.path.isfile(start):
        return [f"{start} fehlt"]
    for pfad in seiten(ordner):
        s = seite(pfad)
        name = os.path.relpath(pfad, ordner)
        if s.lang != "de":
            fehler.append(f'{name}: <html lang="de"> fehlt (lang={s.lang!r})')
        doppelt = sorted({i for i in s.ids if s.ids.count(i) > 1})
        if doppelt:
            fehler.append(f"{name}: ids doppelt: {', '.join(doppelt)}")
        for tag, attr, wert, zeile in s.verweise:
            ort = f"{name}:{zeile}: <{tag} {attr}=\"{wert}\">"
            teile = urlsplit(wert)
            if teile.scheme or teile.netloc or wert.startswith("//"):
                fehler.append(f"{ort} führt aus dem Ordner (ohne Netz nicht erreichbar)")
                continue
            ziel = pfad
            if teile.path:
                ziel = os.path.realpath(os.path.join(os.path.dirname(pfad), unquote(teile.path)))
                if not ziel.startswith(ordner + os.sep):
                    fehler.append(f"{ort} führt aus dem Ordner")
                    continue
                if not os.path.isfile(ziel):
                    fehler.append(f"{ort}: Datei fehlt")
                    continue
            if teile.fragment:
                if not ziel.endswith(".html"):
                    fehler.append(f"{ort}: Anker in einer Datei, die keine Seite ist")
                elif unquote(teile.fragment) not in seite(ziel).ids:
                    fehler.append(f"{ort}: Anker fehlt")
        for src, alt, breite, hoehe, zeile in s.bilder:
            ort = f"{name}:{zeile}: <img src=\"{src}\">"
            if not alt or not alt.strip():
                fehler.append(f"{ort} ohne Alternativtext")
            datei = os.path.join(os.path.dirname(pfad), unquote(src or ""))
            if src and os.path.isfile(datei):
                groesse = png_groesse(datei)
                if groesse and (breite, hoehe) != (str(groesse[0]), str(groesse[1])):
                    fehler.append(f"{ort}: width/height {breite}×{hoehe}, das Bild ist {groesse[0]}×{groesse[1]}")
    fehlend = [a for a in F1_ANKER if a not in seite(start).ids]
    if fehlend:
        fehler.append(f"index.html: Abschnitte für F1 fehlen: {', '.join(fehlend)}")
    # Every file of the folder is reached, so the install carries no leftovers.
    erreicht = {os.path.realpath(p) for p in gelesen}
    for pfad, s in gelesen.items():
        for _, _, wert, _ in s.verweise:
            teile = urlsplit(wert)
            if teile.path and not teile.scheme:
                erreicht.add(os.path.realpath(os.path.join(os.path.dirname(pfad), unquote(teile.path))))
    for w, _, ds in os.walk(ordner):
        for d in ds:
            p = os.path.realpath(os.path.join(w, d))
            if p not in erreicht:
                fehler.append(f"{os.path.relpath(p, ordner)}: von keiner Seite verwendet")
    return fehler


def pruefe_deutsch(ordner):
    fehler = []
    for pfad in seiten(ordner):
        s = lies(pfad)
        text = " ".join(s.text)
        # Alternative texts are read out as well.
        text += " " + " ".join(alt or "" for _, alt, _, _, _ in s.bilder)
        woerter = re.findall(r"[A-Za-zÄÖÜäöüß]+", text)
        englisch = sorted({w for w in woerter if w.lower() in ENGLISCH})
        if englisch:
            fehler.append(f"{os.path.relpath(pfad, ordner)}: englische Wörter: {', '.join(englisch)}")
        if not re.search(r"[äöüßÄÖÜ]", text):
            fehler.append(f"{os.path.relpath(pfad, ordner)}: kein Umlaut im Text – ist das Deutsch?")
    return fehler


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[1] not in ("verweise", "deutsch"):
        print(__doc__, file=sys.stderr)
        return 64
    ordner = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "../../docs/handbuch")
    fehler = (pruefe_verweise if sys.argv[1] == "verweise" else pruefe_deutsch)(ordner)
    for f in fehler:
        print(f, file=sys.stderr)
    if not fehler:
        print(f"Handbuch ({sys.argv[1]}): in Ordnung.")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The handbook's checker finds what it is there to find: each fault in a
small made-up handbook, one at a time."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import handbuch_pruefen as hp  # noqa: E402

# A 1×1 PNG: the smallest picture whose size the checker can read.
PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                    "1f15c4890000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082")
ANKER = "".join(f'<h2 id="{a}">Abschnitt über {a}</h2>' for a in hp.F1_ANKER)


def handbuch(rumpf, lang="de"):
    ordner = tempfile.mkdtemp(prefix="handbuch-")
    os.mkdir(os.path.join(ordner, "bilder"))
    with open(os.path.join(ordner, "bilder/bild.png"), "wb") as f:
        f.write(PNG)
    with open(os.path.join(ordner, "index.html"), "w", encoding="utf-8") as f:
        f.write(f'<!doctype html><html lang="{lang}"><body>{ANKER}'
                f'<img src="bilder/bild.png" alt="Ein Bild" width="1" height="1">{rumpf}</body></html>')
    return ordner


class Pruefer(unittest.TestCase):
    def fehler(self, art, rumpf, **kw):
        ordner = handbuch(rumpf, **kw)
        self.addCleanup(shutil.rmtree, ordner)
        return "\n".join((hp.pruefe_verweise if art == "verweise" else hp.pruefe_deutsch)(ordner))

    def test_ein_gutes_handbuch_hat_keinen_fehler(self):
        self.assertEqual(self.fehler("verweise", '<a href="#jahr">Jahr</a> <a href="index.html#cli">Befehlszeile</a>'), "")
        self.assertEqual(self.fehler("deutsch", "<p>Die Tabelle für Steuerklasse 1/4 <code>--help</code></p>"), "")

    def test_verweise(self):
        faelle = [
            ('<a href="fehlt.html">x</a>', "Datei fehlt"),
            ('<a href="#gibtsnicht">x</a>', "Anker fehlt"),
            ('<a href="index.html#gibtsnicht">x</a>', "Anker fehlt"),
            ('<img src="bilder/fehlt.png" alt="Bild">', "Datei fehlt"),
            ('<a href="https://example.org/">x</a>', "führt aus dem Ordner"),
            ('<link rel="stylesheet" href="//example.org/a.css">', "führt aus dem Ordner"),
            ('<a href="../etwas.html">x</a>', "führt aus dem Ordner"),
            ('<p id="jahr">doppelt</p>', "ids doppelt: jahr"),
            ('<img src="bilder/bild.png" alt="">', "ohne Alternativtext"),
            ('<img src="bilder/bild.png" alt="Bild" width="2" height="1">', "das Bild ist 1×1"),
        ]
        for rumpf, meldung in faelle:
            with self.subTest(rumpf=rumpf):
                self.assertIn(meldung, self.fehler("verweise", rumpf))
        self.assertIn('lang="de"', self.fehler("verweise", "", lang="en"))

    def test_ein_fehlender_f1_anker(self):
        ordner = handbuch("")
        self.addCleanup(shutil.rmtree, ordner)
        pfad = os.path.join(ordner, "index.html")
        with open(pfad, encoding="utf-8") as f:
            text = f.read().replace('id="gehe-zu"', 'id="gehezu"')
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(text)
        self.assertIn("Abschnitte für F1 fehlen: gehe-zu", "\n".join(hp.pruefe_verweise(ordner)))

    def test_eine_unbenutzte_datei(self):
        ordner = handbuch("")
        self.addCleanup(shutil.rmtree, ordner)
        open(os.path.join(ordner, "bilder/alt.png"), "wb").close()
        self.assertIn("bilder/alt.png: von keiner Seite verwendet", "\n".join(hp.pruefe_verweise(ordner)))

    def test_englisch(self):
        self.assertIn("englische Wörter: Click, Save", self.fehler("deutsch", "<p>Click „Save“ für die Datei</p>"))
        self.assertIn("englische Wörter: Print", self.fehler("deutsch", '<img src="bilder/bild.png" alt="Print dialog">'))


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The PDF/A and PDF/UA checker finds what it is there to find: the CLI's
start-up table passes, and each fault put into a copy of it breaks the rule
that stands for it and no other.

Usage: pdfa_pruefung_test.py --cli "BEFEHL" | --pdf DATEI [unittest options]
"""
import copy
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

# No __pycache__ in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import pdfa_pruefung as pp  # noqa: E402

PROBE = None


def probe_lesen(argv):
    """The start-up table, read once: from the file given, or made by the CLI."""
    global PROBE
    if shutil.which(pp.QPDF) is None:
        print(f"{pp.QPDF} fehlt (scripts/install-deps.sh test)")
        sys.exit(77)
    if argv[:1] == ["--pdf"]:
        PROBE = pp.Pdf.lesen(argv[1])
    elif argv[:1] == ["--cli"]:
        ordner = tempfile.mkdtemp(prefix="mindestnetto-pdfa-test-")
        try:
            befehl = [os.path.abspath(t) if "/" in t and os.path.exists(t) else t for t in shlex.split(argv[1])]
            subprocess.run(befehl + ["--pdf", "start.pdf"], cwd=ordner, check=True)
            PROBE = pp.Pdf.lesen(os.path.join(ordner, "start.pdf"))
        finally:
            shutil.rmtree(ordner, ignore_errors=True)
    else:
        sys.exit(__doc__.strip())
    return argv[2:]


# Where each fault goes: the objects of the start-up table, found by what they are.
def katalog(p):
    return p.dic(p.trailer["/Root"])


def seite1(p):
    return pp.seiten_von(p)[0][1]


def inhalt1(p):
    return p.obj(seite1(p)["/Contents"])


def schrift(p):
    return p.dic(pp.seiten_von(p)[0][2]["/Font"]["/F1"])


def element(p, typ, mit=None):
    return next(d for d in p.objekte.values()
                if isinstance(d, dict) and d.get("/S") == typ and (mit is None or mit in d))


def xmp(p):
    return p.obj(katalog(p)["/Metadata"])


def ersetze(strom, alt, neu):
    daten, n = re.subn(alt, neu, strom.daten, count=1, flags=re.S)
    assert n == 1, f"{alt!r} nicht gefunden"
    strom.daten = daten


def setze(d, schluessel, wert):
    d[schluessel] = wert


# Fault, what it does to a copy of the file, and the rules it breaks (by the
# start of their names). Each rule's clause is the one the checker names.
FEHLER = [
    ("/Lang fehlt", lambda p: katalog(p).pop("/Lang"), ["ISO 19005-2 6.7.4"]),
    ("Marked false", lambda p: setze(katalog(p), "/MarkInfo", {"/Marked": False}), ["ISO 19005-2 6.7.2.2"]),
    ("DisplayDocTitle fehlt", lambda p: katalog(p).pop("/ViewerPreferences"), ["ISO 14289-1 7.1: ViewerPreferences"]),
    ("ohne OutputIntent", lambda p: katalog(p).pop("/OutputIntents"), ["ISO 19005-2 6.2.3"]),
    ("ICC-Profil für CMYK", lambda p: setattr(
        p.obj(katalog(p)["/OutputIntents"][0]["/DestOutputProfile"]), "daten",
        p.obj(katalog(p)["/OutputIntents"][0]["/DestOutputProfile"]).daten[:16] + b"CMYK"
        + p.obj(katalog(p)["/OutputIntents"][0]["/DestOutputProfile"]).daten[20:]), ["ISO 19005-2 6.2.3"]),
    ("JavaScript beim Öffnen", lambda p: setze(katalog(p), "/OpenAction", {"/S": "/JavaScript", "/JS": "u:1"}),
     ["ISO 19005-2 6.5.1"]),
    ("ohne Trailer-ID", lambda p: p.trailer.pop("/ID"), ["ISO 19005-2 6.1.3: trailer ID"]),
    ("Transparenz", lambda p: setze(seite1(p), "/Resources",
                                    dict(seite1(p)["/Resources"], **{"/ExtGState": {"/G": {"/ca": 0.5}}})),
     ["ISO 19005-2 6.2.10"]),
    ("Schrift nicht eingebettet", lambda p: p.dic(schrift(p)["/FontDescriptor"]).pop("/FontFile2"),
     ["ISO 19005-2 6.2.11.4.1", "ISO 19005-2 6.2.11.5", "ISO 19005-2 6.2.11.6", "ISO 19005-2 6.2.11.8"]),
    ("falsche Breite der 2", lambda p: schrift(p)["/Widths"].__setitem__(ord("2") - schrift(p)["/FirstChar"],
                                                                         schrift(p)["/Widths"][ord("2") - schrift(p)["/FirstChar"]] + 5),
     ["ISO 19005-2 6.2.11.5"]),
    # Code 1 has no glyph and lies below FirstChar: no glyph, no width, no Unicode.
    (".notdef gezeigt", lambda p: ersetze(inhalt1(p), rb"\)Tj", b"\x01)Tj"),
     ["ISO 19005-2 6.2.11.5", "ISO 19005-2 6.2.11.8", "ISO 19005-2 6.2.11.7.2"]),
    ("Stufe B", lambda p: ersetze(xmp(p), rb"conformance>A<", b"conformance>B<"), ["ISO 19005-2 6.6.4"]),
    ("pdfuaid ohne Erweiterungsschema", lambda p: ersetze(
        xmp(p), rb"<rdf:Description[^>]*pdfaExtension.*?</rdf:Description>\s*", b""), ["ISO 19005-2 6.6.2.3"]),
    ("anderer Titel in Info", lambda p: setze(p.dic(p.trailer["/Info"]), "/Title", "u:Ein anderer Titel"),
     ["ISO 19005-1 6.7.3"]),
    ("eine Zelle ohne Markierung", lambda p: ersetze(inhalt1(p), rb"/TD<</MCID \d+>>BDC", b"/Span<<>>BDC"),
     ["ISO 14289-1 7.1: content outside tags", "every page has /StructParents", "every MCID"]),
    ("Artifact in einer Zelle", lambda p: ersetze(inhalt1(p), rb"(/TD<</MCID \d+>>BDC)", rb"\1 /Artifact BMC EMC"),
     ["ISO 14289-1 7.1: content outside tags"]),
    ("eine Zelle ohne Element", lambda p: element(p, "/TD", "/K").pop("/K"),
     ["every page has /StructParents", "every MCID"]),
    ("falsche StructParents", lambda p: setze(seite1(p), "/StructParents", 99), ["every page has /StructParents"]),
    ("TH ohne Scope", lambda p: element(p, "/TH").pop("/A"), ["ISO 14289-1 7.5"]),
    ("P statt TD", lambda p: setze(element(p, "/TD"), "/S", "/P"), ["ISO 14289-1 7.2"]),
    ("unbekannter Strukturtyp", lambda p: setze(element(p, "/TD"), "/S", "/Zelle"),
     ["ISO 19005-2 6.7.3.4", "ISO 14289-1 7.2"]),
]


class Pruefer(unittest.TestCase):
    def gebrochen(self, pdf):
        return sorted({name for name, _ in pp.pruefe(pdf)[0]})

    def test_die_starttabelle_erfuellt_alle_regeln(self):
        self.assertEqual(pp.pruefe(PROBE)[0], [])

    def test_jeder_fehler_bricht_seine_regeln(self):
        for name, fehler, regeln in FEHLER:
            with self.subTest(name):
                pdf = copy.deepcopy(PROBE)
                fehler(pdf)
                gebrochen = self.gebrochen(pdf)
                self.assertEqual([r for r in regeln if not any(g.startswith(r) for g in gebrochen)], [],
                                 f"nicht gebrochen; gebrochen sind {gebrochen}")
                self.assertEqual([g for g in gebrochen if not any(g.startswith(r) for r in regeln)], [],
                                 "auch gebrochen")


if __name__ == "__main__":
    rest = probe_lesen(sys.argv[1:])
    unittest.main(argv=[sys.argv[0]] + rest)

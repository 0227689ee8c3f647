#!/usr/bin/python3
"""Checks the files the PDF embeds (data/pdf/) against their scripts and
against what the print layout and the ICC and sRGB standards expect.

    einbettung_pruefen.py teilmenge    the font subset, its licence and measures
    einbettung_pruefen.py farbprofil   the sRGB profile

Exit status 77 (skipped) when fontTools is missing for "teilmenge".
"""
import ctypes
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

WURZEL = pathlib.Path(__file__).resolve().parent.parent.parent
DATEN = WURZEL / "data/pdf"
fehler = []


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)


def gleich_neu_gemacht(befehl, paare):
    """Runs a script into a temporary folder and compares its files with the
    committed ones, byte for byte."""
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        subprocess.run([sys.executable, *befehl(tmp)], check=True)
        for neu, alt in paare(tmp):
            pruefe(neu.read_bytes() == alt.read_bytes(),
                   f"{alt.relative_to(WURZEL)} ist nicht, was das Skript heute macht")


def metrik():
    """kBreiten and kWinAnsiSonder of src/print/DruckschriftMetrik.h, made
    from the Liberation Sans 1.07.4 file the print layout measures with."""
    text = (WURZEL / "src/print/DruckschriftMetrik.h").read_text()
    breiten = [int(z) for z in re.search(r"kBreiten\{(.*?)\};", text, re.S).group(1).replace(",", " ").split()]
    sonder = {int(c, 16): int(cp, 16) for cp, c in re.findall(r"\{0x([0-9A-F]{4}), 0x([0-9A-F]{2})\}", text)}
    assert len(breiten) == 256 and len(sonder) == 27
    return breiten, sonder


def teilmenge():
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        print("übersprungen: /usr/bin/python3 kann fontTools nicht laden (Paket python3-fonttools)")
        return 77

    gleich_neu_gemacht(
        lambda tmp: [WURZEL / "scripts/pdf-schrift.py", "--daten", tmp, "--kopf", tmp / "SchriftMasse.h"],
        lambda tmp: [(tmp / "MindestnettoSans.ttf", DATEN / "MindestnettoSans.ttf"),
                     (tmp / "OFL.txt", DATEN / "OFL.txt"),
                     (tmp / "SchriftMasse.h", WURZEL / "src/pdf/SchriftMasse.h")])

    font = TTFont(DATEN / "MindestnettoSans.ttf")
    pruefe(set(font.keys()) - {"GlyphOrder"}
           == {"head", "hhea", "hmtx", "loca", "glyf", "maxp", "cmap", "name", "OS/2", "post"},
           f"Tabellen: {sorted(font.keys())}")
    pruefe([(t.platformID, t.platEncID) for t in font["cmap"].tables] == [(3, 1)], "cmap nicht nur (3,1)")
    cmap = font["cmap"].getcmap(3, 1).cmap

    # Every WinAnsi character: codes 32..126 and 160..255 are their Unicode
    # code points (Latin-1), 0x80..0x9F those of kWinAnsiSonder.
    breiten, sonder = metrik()
    zeichen = {c: c for c in [*range(32, 127), *range(160, 256)]} | sonder
    pruefe(len(zeichen) == 218, f"{len(zeichen)} WinAnsi-Zeichen statt 218")
    for code, cp in sorted(zeichen.items()):
        glyphe = cmap.get(cp)
        if glyphe is None:
            fehler.append(f"keine Glyphe für U+{cp:04X} (WinAnsi 0x{code:02X})")
            continue
        breite = font["hmtx"][glyphe][0]
        pruefe(breite == breiten[code], f"U+{cp:04X}: Breite {breite}, der Druck misst {breiten[code]}")
    pruefe(set(cmap) == set(zeichen.values()), f"Zeichen außerhalb von WinAnsi: {sorted(set(cmap) - set(zeichen.values()))}")

    # Nothing but .notdef, the characters' glyphs and the parts of composites.
    glyf = font["glyf"]
    gebraucht = {".notdef", *cmap.values()}
    for g in list(gebraucht):
        gebraucht |= set(glyf[g].getComponentNames(glyf))
    pruefe(set(font.getGlyphOrder()) == gebraucht, "Glyphen ohne Zeichen in der Teilmenge")
    pruefe(glyf[".notdef"].numberOfContours != 0, ".notdef ohne Umriss")
    pruefe(all(not hasattr(glyf[g], "program") or not glyf[g].program.getBytecode() for g in font.getGlyphOrder()),
           "Glyphen mit Hinting-Befehlen")

    # Renamed: the OFL reserves "Liberation" for the original.
    namen = {n.nameID: n.toUnicode() for n in font["name"].names}
    for nid in (1, 3, 4, 6, 16):
        pruefe("Liberation" not in namen.get(nid, ""), f"name {nid}: {namen.get(nid)!r}")
    pruefe(namen.get(1) == "Mindestnetto Sans" and namen.get(6) == "MindestnettoSans", "Name nicht Mindestnetto Sans")
    for nid in (0, 7, 13, 14):
        pruefe(nid in namen, f"name {nid} (Copyright, Marke, Lizenz) fehlt")
    return 0


# ICC's sRGB profiles: the primaries' XYZ adapted to D50, four places.
SRGB_D50 = {"rXYZ": (0.4361, 0.2225, 0.0139), "gXYZ": (0.3851, 0.7169, 0.0971), "bXYZ": (0.1431, 0.0606, 0.7141)}
D50 = (0.9642, 1.0, 0.8249)


def lcms_abweichung(profil):
    """The largest colour difference (CIE76, Lab) between the profile and
    Little CMS's own sRGB over a grid of 8-bit colours."""
    lcms = ctypes.CDLL("liblcms2.so.2")
    for f in ("cmsOpenProfileFromMem", "cmsCreate_sRGBProfile", "cmsCreateLab4Profile", "cmsCreateTransform"):
        getattr(lcms, f).restype = ctypes.c_void_p
    lcms.cmsOpenProfileFromMem.argtypes = [ctypes.c_char_p, ctypes.c_uint32]
    lcms.cmsCreateLab4Profile.argtypes = [ctypes.c_void_p]
    lcms.cmsCreateTransform.argtypes = [ctypes.c_void_p, ctypes.c_uint32] * 2 + [ctypes.c_uint32] * 2
    lcms.cmsDoTransform.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
    for f in ("cmsDeleteTransform", "cmsCloseProfile"):
        getattr(lcms, f).argtypes = [ctypes.c_void_p]
    TYPE_RGB_8 = (4 << 16) | (3 << 3) | 1  # lcms2.h: PT_RGB, 3 channels, 1 byte
    TYPE_LAB_DBL = (1 << 22) | (10 << 16) | (3 << 3)  # lcms2.h: float, PT_Lab, 3 channels
    INTENT_RELATIVE_COLORIMETRIC = 1

    eigen = lcms.cmsOpenProfileFromMem(profil, len(profil))
    if not eigen:
        return None
    srgb, lab = lcms.cmsCreate_sRGBProfile(), lcms.cmsCreateLab4Profile(None)
    farben = [(r, g, b) for r in range(0, 256, 17) for g in range(0, 256, 17) for b in range(0, 256, 17)]
    ein = (ctypes.c_uint8 * (3 * len(farben)))(*[k for f in farben for k in f])
    aus = []
    for quelle in (eigen, srgb):
        t = lcms.cmsCreateTransform(quelle, TYPE_RGB_8, lab, TYPE_LAB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)
        werte = (ctypes.c_double * (3 * len(farben)))()
        lcms.cmsDoTransform(t, ein, werte, len(farben))
        lcms.cmsDeleteTransform(t)
        aus.append(list(werte))
    for p in (eigen, srgb, lab):
        lcms.cmsCloseProfile(p)
    return max(sum((aus[0][3 * i + k] - aus[1][3 * i + k]) ** 2 for k in range(3)) ** 0.5 for i in range(len(farben)))


def farbprofil():
    gleich_neu_gemacht(lambda tmp: [WURZEL / "scripts/pdf-farbprofil.py", tmp / "sRGB.icc"],
                       lambda tmp: [(tmp / "sRGB.icc", DATEN / "sRGB.icc")])

    p = (DATEN / "sRGB.icc").read_bytes()
    # ICC.1:2001 (v2): the header and the tags a display profile must have.
    pruefe(struct.unpack(">I", p[0:4])[0] == len(p) and len(p) % 4 == 0, "Größe im Kopf")
    pruefe(p[8] == 2, f"Version {p[8]} statt 2")
    pruefe(p[12:24] == b"mntrRGB XYZ " and p[36:40] == b"acsp", "Klasse, Farbraum, PCS oder Signatur")
    festkomma = lambda b: tuple(v / 65536 for v in struct.unpack(">3i", b))
    pruefe(all(abs(a - b) < 1e-4 for a, b in zip(festkomma(p[68:80]), D50)), "Lichtart nicht D50")
    marken = {}
    for i in range(struct.unpack(">I", p[128:132])[0]):
        sig, ort, laenge = struct.unpack(">4sII", p[132 + 12 * i:144 + 12 * i])
        marken[sig.decode()] = p[ort:ort + laenge]
    pruefe(set(marken) == {"desc", "cprt", "wtpt", "rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"},
           f"Marken: {sorted(marken)}")
    pruefe(marken["desc"][12:30] == b"sRGB IEC61966-2.1\0", "Beschreibung nicht sRGB IEC61966-2.1")
    pruefe(all(abs(a - b) < 1e-4 for a, b in zip(festkomma(marken["wtpt"][8:20]), D50)), "Weißpunkt nicht D50")
    for name, soll in SRGB_D50.items():
        ist = festkomma(marken[name][8:20])
        pruefe(all(abs(a - b) < 5e-4 for a, b in zip(ist, soll)), f"{name}: {ist} statt {soll}")
    pruefe(marken["rTRC"] == marken["gTRC"] == marken["bTRC"] and marken["rTRC"][:4] == b"curv",
           "drei verschiedene Tonkurven")

    abweichung = lcms_abweichung(p)
    pruefe(abweichung is not None, "Little CMS öffnet das Profil nicht")
    # Far below the 1.0 an eye can tell apart.
    pruefe(abweichung is None or abweichung < 0.05, f"Abstand zu Little CMS' sRGB: Delta E {abweichung}")
    return 0


if __name__ == "__main__":
    status = {"teilmenge": teilmenge, "farbprofil": farbprofil}[sys.argv[1]]()
    for f in fehler:
        print(f, file=sys.stderr)
    if status == 0 and not fehler:
        print("in Ordnung")
    sys.exit(status or (1 if fehler else 0))

#!/usr/bin/python3
"""Writes the sRGB profile of the PDF's output intent: an ICC v2 display
profile (class mntr, RGB to PCS XYZ) with the sRGB primaries adapted to D50
by the Bradford transform, white point D50 and one sRGB tone curve shared by
the three channels.

    /usr/bin/python3 scripts/pdf-farbprofil.py [FILE]

writes FILE (default data/pdf/sRGB.icc). Same bytes on every run: the date is
fixed, nothing depends on the machine.
"""
import pathlib
import struct
import sys

WURZEL = pathlib.Path(__file__).resolve().parent.parent
BESCHREIBUNG = "sRGB IEC61966-2.1"
COPYRIGHT = "No copyright, use freely"
DATUM = (2026, 1, 1, 0, 0, 0)

# IEC 61966-2-1: the primaries' and D65's chromaticities (x, y).
PRIMAERFARBEN = [(0.64, 0.33), (0.30, 0.60), (0.15, 0.06)]
D65 = (0.3127, 0.3290)
# The PCS illuminant of ICC.1 as XYZ.
D50 = (0.9642, 1.0, 0.8249)
BRADFORD = [[0.8951, 0.2664, -0.1614], [-0.7502, 1.7135, 0.0367], [0.0389, -0.0685, 1.0296]]
KURVENPUNKTE = 1024


def xyz(x, y):
    return [x / y, 1.0, (1 - x - y) / y]


def mal(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def inverse(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


def farbwerte():
    """The columns of RGB -> XYZ (D50): one XYZ per primary."""
    p = [xyz(x, y) for x, y in PRIMAERFARBEN]
    spalten = [[p[j][i] for j in range(3)] for i in range(3)]
    weiss = xyz(*D65)
    s = [sum(inverse(spalten)[i][k] * weiss[k] for k in range(3)) for i in range(3)]
    rgb_xyz = [[spalten[i][j] * s[j] for j in range(3)] for i in range(3)]
    quelle = [sum(BRADFORD[i][k] * weiss[k] for k in range(3)) for i in range(3)]
    ziel = [sum(BRADFORD[i][k] * D50[k] for k in range(3)) for i in range(3)]
    skala = [[ziel[i] / quelle[i] if i == j else 0.0 for j in range(3)] for i in range(3)]
    anpassung = mal(inverse(BRADFORD), mal(skala, BRADFORD))
    m = mal(anpassung, rgb_xyz)
    return [[m[i][j] for i in range(3)] for j in range(3)]


def gerundet(spalten):
    """The columns in s15Fixed16, rounded so that each row adds up to D50's
    own value: RGB white lands on the PCS white exactly."""
    werte = [[c[i] * 65536 for i in range(3)] for c in spalten]
    ganz = [[int(v // 1) for v in c] for c in werte]
    for i in range(3):
        fehlt = round(D50[i] * 65536) - sum(c[i] for c in ganz)
        for j in sorted(range(3), key=lambda j: werte[j][i] - ganz[j][i], reverse=True)[:fehlt]:
            ganz[j][i] += 1
    return ganz


def xyz_typ(werte):
    return b"XYZ \0\0\0\0" + struct.pack(">3i", *werte)


def kurve():
    def srgb(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    punkte = [round(65535 * srgb(i / (KURVENPUNKTE - 1))) for i in range(KURVENPUNKTE)]
    return b"curv\0\0\0\0" + struct.pack(">I", len(punkte)) + struct.pack(f">{len(punkte)}H", *punkte)


def desc(text):
    ascii = text.encode("ascii") + b"\0"
    # No Unicode and no ScriptCode description: empty, as ICC.1:2001 allows.
    return (b"desc\0\0\0\0" + struct.pack(">I", len(ascii)) + ascii + struct.pack(">II", 0, 0)
            + struct.pack(">HB", 0, 0) + bytes(67))


def text(t):
    return b"text\0\0\0\0" + t.encode("ascii") + b"\0"


def profil():
    r, g, b = gerundet(farbwerte())
    trc = kurve()
    marken = [("desc", desc(BESCHREIBUNG)), ("cprt", text(COPYRIGHT)), ("wtpt", xyz_typ([round(v * 65536) for v in D50])),
              ("rXYZ", xyz_typ(r)), ("gXYZ", xyz_typ(g)), ("bXYZ", xyz_typ(b)),
              ("rTRC", trc), ("gTRC", trc), ("bTRC", trc)]
    tabelle_laenge = 4 + 12 * len(marken)
    versatz = 128 + tabelle_laenge
    eintraege, daten, schon = [], b"", {}
    for name, inhalt in marken:
        if inhalt not in schon:
            daten += b"\0" * (-len(daten) % 4)
            schon[inhalt] = versatz + len(daten)
            daten += inhalt
        eintraege.append(name.encode("ascii") + struct.pack(">II", schon[inhalt], len(inhalt)))
    daten += b"\0" * (-len(daten) % 4)
    groesse = 128 + tabelle_laenge + len(daten)
    kopf = (struct.pack(">I", groesse) + bytes(4) + bytes([2, 0x10, 0, 0]) + b"mntr" + b"RGB " + b"XYZ "
            + struct.pack(">6H", *DATUM) + b"acsp" + bytes(4) + struct.pack(">I", 0) + bytes(8) + bytes(8)
            + struct.pack(">I", 0) + struct.pack(">3i", *[round(v * 65536) for v in D50]) + bytes(4) + bytes(44))
    assert len(kopf) == 128
    return kopf + struct.pack(">I", len(marken)) + b"".join(eintraege) + daten


def main():
    ziel = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else WURZEL / "data/pdf/sRGB.icc"
    ziel.parent.mkdir(parents=True, exist_ok=True)
    ziel.write_bytes(profil())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks mindestnetto-cli --liste against the table, over random persons.

Makes PERSONEN random persons (every year set, ceiling, legal area and tax
class, percentages below and above the floor, amounts at and between the
brackets' edges), runs --liste on them, and checks for each person:
- "gerundet bis" and "Mindestnettobetrag" are the cells of mindestnetto-cli
  --csv for the person's choices, in the row whose "Entgelt bis" is the first
  not below the person's Vollzeitbrutto;
- "Aufstockung 20 %" and "Aufstockung" follow the rule, computed here with
  exact decimals: 20 % of the Regelarbeitsentgelt rounded half up to the cent,
  and the larger of it and Mindestnettobetrag - Teilzeitnetto.

Usage: liste-pruefen.py CLI [PERSONEN] [SAAT]
"""
import csv
import io
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal

cli = sys.argv[1].split()
personen = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
zufall = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261213)



def texte(option):
    """The texts the CLI takes for --option: those it names when it refuses another."""
    meldung = subprocess.run(cli + ["--" + option, "?"], capture_output=True).stderr.decode().strip()
    if ": möglich sind " not in meldung:
        sys.exit(f"--{option} '?' nennt keine Auswahl: {meldung}")
    return meldung.split(": möglich sind ", 1)[1].split(", ")


JAHRE = texte("jahr")
GRENZEN = texte("obergrenze")
GEBIETE = texte("rechtskreis")
PROZENTE = ["70", "85", "100", "50"]
KLASSEN = ["1", "2", "3", "4", "5", "6", "I", "II", "III", "IV", "V", "VI"]
SPALTE = {"1": 2, "2": 3, "3": 4, "4": 2, "5": 5, "6": 6}
ROEMISCH = {"I": "1", "II": "2", "III": "3", "IV": "4", "V": "5", "VI": "6"}


def deutsch(d):
    """A Decimal as the table writes it: 1.234,56."""
    q = d.quantize(Decimal("0.01"))
    vorz = "-" if q < 0 else ""
    ganz, nach = f"{abs(q):.2f}".split(".")
    gruppen = []
    while len(ganz) > 3:
        gruppen.insert(0, ganz[-3:])
        ganz = ganz[:-3]
    gruppen.insert(0, ganz)
    return vorz + ".".join(gruppen) + "," + nach


def zahl(text):
    return Decimal(text.replace(".", "").replace(",", "."))


zeilen = []
for i in range(personen):
    stufe = zufall.randrange(100, 2400) * 5
    # At the bracket's edges and between them.
    brutto = Decimal(stufe) + zufall.choice([Decimal("-2.50"), Decimal("2.49"), Decimal("0"),
                                             Decimal(zufall.randrange(-250, 250)) / 100])
    regel = (brutto / 2).quantize(Decimal("0.01"))
    netto = (regel * Decimal(zufall.randrange(55, 80)) / 100).quantize(Decimal("0.01"))
    zeilen.append({
        "Personalnummer": str(10000 + i),
        "Vollzeitbrutto": deutsch(brutto),
        "Steuerklasse": zufall.choice(KLASSEN),
        "Regelarbeitsentgelt": deutsch(regel),
        "Teilzeitnetto": deutsch(netto),
        "Jahr": zufall.choice(JAHRE),
        "Obergrenze": zufall.choice(GRENZEN),
        "Rechtskreis": zufall.choice(GEBIETE),
        "Prozent": zufall.choice(PROZENTE),
    })

liste = io.StringIO()
schreiber = csv.DictWriter(liste, fieldnames=list(zeilen[0]), delimiter=";", lineterminator="\n")
schreiber.writeheader()
schreiber.writerows(zeilen)
lauf = subprocess.run(cli + ["--liste", "-"], input=liste.getvalue().encode(), capture_output=True)
if lauf.returncode != 0:
    sys.exit(f"--liste endete mit {lauf.returncode}: {lauf.stderr.decode()[:500]}")
ergebnis = list(csv.DictReader(io.StringIO(lauf.stdout.decode()), delimiter=";"))
if len(ergebnis) != personen:
    sys.exit(f"{len(ergebnis)} Zeilen statt {personen}")

# One table per choice, over the brackets the persons need.
tabellen = {}
for z in zeilen:
    k = (z["Jahr"], z["Obergrenze"], z["Rechtskreis"], z["Prozent"])
    lo, hi = tabellen.get(k, (Decimal(10 ** 7), Decimal(0)))
    tabellen[k] = (min(lo, zahl(z["Vollzeitbrutto"])), max(hi, zahl(z["Vollzeitbrutto"])))
for k, (lo, hi) in tabellen.items():
    von = max(Decimal(5), (lo // 5 - 1) * 5)
    aufruf = cli + ["--csv", "--jahr", k[0], "--obergrenze", k[1], "--rechtskreis", k[2], "--prozent", k[3],
                    "--von", deutsch(von), "--bis", deutsch(hi + 5)]
    t = subprocess.run(aufruf, capture_output=True, check=True).stdout.decode().splitlines()[1:]
    tabellen[k] = [r.split(";") for r in t]

fehler = 0
for z, e in zip(zeilen, ergebnis):
    tabelle = tabellen[(z["Jahr"], z["Obergrenze"], z["Rechtskreis"], z["Prozent"])]
    brutto = zahl(z["Vollzeitbrutto"])
    reihe = next(r for r in tabelle if zahl(r[0]) >= brutto)
    klasse = ROEMISCH.get(z["Steuerklasse"], z["Steuerklasse"])
    mindestnetto = reihe[SPALTE[klasse]]
    zwanzig = (zahl(z["Regelarbeitsentgelt"]) * Decimal("0.2")).quantize(Decimal("0.01"), ROUND_HALF_UP)
    aufstockung = max(zwanzig, zahl(mindestnetto) - zahl(z["Teilzeitnetto"]))
    soll = {"gerundet bis": reihe[1], "Mindestnettobetrag": mindestnetto,
            "Aufstockung 20 %": deutsch(zwanzig), "Aufstockung": deutsch(aufstockung), "Fehler": ""}
    ist = {s: e[s] for s in soll}
    if ist != soll or any(e[s] != z[s] for s in z):
        fehler += 1
        if fehler <= 5:
            print(f"Person {z['Personalnummer']}: {ist} statt {soll}", file=sys.stderr)
print(f"{personen} Personen, {len(tabellen)} Tabellen, {fehler} Abweichungen")
sys.exit(1 if fehler else 0)

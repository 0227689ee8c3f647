#!/usr/bin/env python3
"""The window on the accessibility bus, as a screen reader sees it: every
control named by its label with the right role, and a grid cell read with its
row and column headers. Runs inside zugang.sh (Xvfb, a session bus, AT-SPI)."""
import os
import sys

import pyatspi

from baum import fehler, fenster, finde, pruefe, umgebung_des_fensters, warte

PROGRAMM = sys.argv[1]


with fenster(PROGRAMM, umgebung_des_fensters(os.environ)) as app:

    KOMBI = {pyatspi.ROLE_COMBO_BOX}
    FELD = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
    KNOPF = {pyatspi.ROLE_PUSH_BUTTON}
    TABELLE = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE}
    erwartet = [("Jahr", KOMBI), ("Obergrenze", KOMBI), ("Rechtskreis", KOMBI), ("Drucker", KOMBI),
                ("Aufstockung in Prozent", FELD), ("Von", FELD), ("Bis", FELD),
                ("Berechnen", KNOPF), ("Drucken", KNOPF), ("Schließen", KNOPF),
                ("Mindestnettotabelle", TABELLE)]
    gefunden = {}
    for name, rollen in erwartet:
        k = warte(lambda: finde(app, name, rollen), 10)
        pruefe(k is not None, f"kein Element {name!r} mit der Rolle {sorted(str(r) for r in rollen)}")
        gefunden[name] = k

    # "Berechnen" through its action, then one cell with its headers.
    if gefunden["Berechnen"] is not None and gefunden["Mindestnettotabelle"] is not None:
        gefunden["Berechnen"].queryAction().doAction(0)
        tabelle = gefunden["Mindestnettotabelle"].queryTable()
        pruefe(warte(lambda: tabelle.nRows == 201), f"201 Zeilen erwartet, {tabelle.nRows} gesehen")
        zelle = tabelle.getAccessibleAt(0, 2)
        pruefe(zelle is not None and zelle.name == "917,44", f"Zelle (0, 2): {zelle and zelle.name!r}")
        spalte = tabelle.getColumnHeader(2)
        zeile = tabelle.getRowHeader(0)
        pruefe(spalte is not None and spalte.name == "StKl. 1/4", f"Spaltentitel: {spalte and spalte.name!r}")
        pruefe(zeile is not None and zeile.name == "2.002,49", f"Zeilentitel: {zeile and zeile.name!r}")
        print("Zelle:", zelle and zelle.name, "| Spalte:", spalte and spalte.name, "| Zeile:",
              zeile and zeile.name, flush=True)

    # "Gehe zu Betrag…" from the menu: its field and buttons.
    eintrag = finde(app, "Gehe zu Betrag…", {pyatspi.ROLE_MENU_ITEM})
    pruefe(eintrag is not None, "kein Menüeintrag 'Gehe zu Betrag…'")
    if eintrag is not None:
        eintrag.queryAction().doAction(0)
        dialog = warte(lambda: finde(app, "Gehe zu Betrag", {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME}), 10)
        pruefe(dialog is not None, "kein Dialog 'Gehe zu Betrag'")
        if dialog is not None:
            for name, rollen in [("Bruttoentgelt", FELD), ("OK", KNOPF), ("Abbrechen", KNOPF)]:
                pruefe(finde(dialog, name, rollen) is not None, f"Gehe zu Betrag: kein {name!r}")
            abbrechen = finde(dialog, "Abbrechen", KNOPF)
            if abbrechen is not None:
                abbrechen.queryAction().doAction(0)

if fehler:
    sys.exit(1)
print("Alle Elemente benannt.")

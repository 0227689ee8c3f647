#!/usr/bin/env python3
"""The list window as a screen reader sees it: opened through "Datei > Liste
berechnen…" with the example list, its table, note, buttons and status line
named in German with their roles; a bad line's cell tells its message.
Prints every named element of the window. Runs inside zugang.sh (Xvfb, a
session bus, AT-SPI)."""
import os
import sys
import tempfile

import pyatspi

from baum import fehler, fenster, finde, knoten, pruefe, umgebung_des_fensters, warte

PROGRAMM = sys.argv[1]
BEISPIEL = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "beispiel-liste.csv"))

FENSTER = {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME}
KNOPF = {pyatspi.ROLE_PUSH_BUTTON}
TABELLE = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE}


def druecke(wurzel, name, rollen):
    k = warte(lambda: finde(wurzel, name, rollen), 10)
    pruefe(k is not None, f"kein {name!r}")
    if k is not None:
        k.queryAction().doAction(0)


# The file dialog's settings in a home of this run, not in the user's.
with tempfile.TemporaryDirectory(prefix="mn-liste-") as ablage, \
        fenster(PROGRAMM, umgebung_des_fensters(os.environ, HOME=ablage,
                                                XDG_CONFIG_HOME=os.path.join(ablage, ".config"))) as app:
    eintrag = warte(lambda: finde(app, "Liste berechnen…", {pyatspi.ROLE_MENU_ITEM}), 10)
    pruefe(eintrag is not None, "kein Menüeintrag 'Liste berechnen…'")
    if eintrag is None:
        sys.exit(1)
    # The entry's action returns only when its modal dialog has closed.
    try:
        eintrag.queryAction().doAction(0)
    except Exception as e:
        print("Aktion ohne Antwort, der Dialog ist offen:", e, flush=True)
    dialog = warte(lambda: finde(app, "Liste berechnen", FENSTER), 15)
    pruefe(dialog is not None, "kein Dialog 'Liste berechnen'")
    if dialog is not None:
        feld = warte(lambda: next(k for k in knoten(dialog) if k.getRole() in {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
                                  and k.getState().contains(pyatspi.STATE_FOCUSED)), 10)
        pruefe(feld is not None, "Öffnen: kein Feld für den Dateinamen mit dem Fokus")
        if feld is not None:
            feld.queryEditableText().setTextContents(BEISPIEL)
            druecke(dialog, "Öffnen", KNOPF)

    liste = warte(lambda: finde(app, "Monatsliste – beispiel-liste.csv", FENSTER), 15)
    pruefe(liste is not None, "kein Fenster 'Monatsliste – beispiel-liste.csv'")
    if liste is None:
        sys.exit(1)

    print("Benannte Elemente des Listenfensters (Rolle | Name | Beschreibung):", flush=True)
    for k in knoten(liste):
        try:
            if k.name and k.getRole() not in {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TABLE_COLUMN_HEADER,
                                              pyatspi.ROLE_TABLE_ROW_HEADER}:
                print(f"  {k.getRoleName()} | {k.name} | {k.description}", flush=True)
        except Exception:
            pass

    erwartet = [("Liste mit Ergebnissen", TABELLE), ("Als CSV speichern…", KNOPF), ("Als PDF speichern…", KNOPF),
                ("Drucken…", KNOPF), ("Kopieren", KNOPF), ("Berechnungsnachweis…", KNOPF), ("Schließen", KNOPF)]
    for name, rollen in erwartet:
        k = finde(liste, name, rollen)
        pruefe(k is not None, f"kein Element {name!r} mit der Rolle {sorted(str(r) for r in rollen)}")
        if k is not None:
            pruefe(bool(k.description), f"{name!r} ohne Beschreibung")

    status = next((k for k in knoten(liste) if k.getRole() == pyatspi.ROLE_STATUS_BAR), None)
    pruefe(status is not None, "keine Statusleiste")
    if status is not None:
        print("Statusleiste:", repr(status.name), flush=True)
        pruefe(status.name == "Liste berechnet: 8 Personen, 3 fehlerhaft, 0 korrigiert",
               f"Statusleiste: {status.name!r}")

    tabelle = finde(liste, "Liste mit Ergebnissen", TABELLE)
    if tabelle is not None:
        t = tabelle.queryTable()
        pruefe(t.nRows == 8 and t.nColumns == 13, f"8 × 13 Zellen erwartet, {t.nRows} × {t.nColumns} gesehen")
        # Line 7 (the sixth person): its "Fehler" cell and its row title.
        zelle = t.getAccessibleAt(5, 12)
        zeile = t.getRowHeader(5)
        spalte = t.getColumnHeader(12)
        print("Zelle (5, 12):", zelle and repr(zelle.name), "| Beschreibung:", zelle and repr(zelle.description),
              "| Zeile:", zeile and repr(zeile.name), "| Spalte:", spalte and repr(spalte.name), flush=True)
        pruefe(zelle is not None and zelle.name == "⚠ Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)",
               f"Zelle (5, 12): {zelle and zelle.name!r}")
        pruefe(zelle is not None and zelle.description
               == "Zeile 7 fehlerhaft: Steuerklasse „7“ gibt es nicht (1 bis 6 oder I bis VI)",
               f"Beschreibung (5, 12): {zelle and zelle.description!r}")
        pruefe(zeile is not None and zeile.name == "⚠ 7", f"Zeilentitel: {zeile and zeile.name!r}")
        pruefe(spalte is not None and spalte.name == "Fehler", f"Spaltentitel: {spalte and spalte.name!r}")

if fehler:
    sys.exit(1)
print("Das Listenfenster ist benannt.")

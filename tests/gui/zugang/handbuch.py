#!/usr/bin/env python3
"""The handbook as a screen reader finds it: F1 in the Jahr box opens the
dialog "Handbuch", whose text is read on the accessibility bus at the section
"Jahr". Prints the names found. Runs inside zugang.sh (Xvfb, a session bus,
AT-SPI)."""
import os
import sys

import pyatspi

from baum import fehler, fenster, finde, knoten, pruefe, umgebung_des_fensters, warte

PROGRAMM = sys.argv[1]
F1 = 0xFFBE  # the X keysym of F1

with fenster(PROGRAMM, umgebung_des_fensters(os.environ)) as app:
    jahr = warte(lambda: finde(app, "Jahr", {pyatspi.ROLE_COMBO_BOX}), 10)
    pruefe(jahr is not None, "kein Feld 'Jahr'")
    if jahr is None:
        sys.exit(1)
    # A click makes the window active with the box focused, as on a desktop;
    # its left part is the box's text, which opens no list.
    rand = jahr.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(rand.x + 5, rand.y + rand.height // 2, "b1c")
    pruefe(warte(lambda: jahr.getState().contains(pyatspi.STATE_FOCUSED), 10), "'Jahr' bekommt den Fokus nicht")
    pyatspi.Registry.generateKeyboardEvent(F1, None, pyatspi.KEY_SYM)

    dialog = warte(lambda: finde(app, "Handbuch", {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME}), 15)
    pruefe(dialog is not None, "kein Dialog 'Handbuch' nach F1")
    if dialog is None:
        sys.exit(1)
    print("Benannte Elemente des Handbuchs (Rolle | Name):", flush=True)
    for k in knoten(dialog):
        try:
            if k.name:
                print(f"  {k.getRoleName()} | {k.name}", flush=True)
        except Exception:
            pass

    text = next((k for k in knoten(dialog) if k.name == "Handbuch" and k.getRole() != dialog.getRole()), None)
    pruefe(text is not None, "kein Text 'Handbuch' im Dialog")
    if text is not None:
        t = text.queryText()
        inhalt = t.getText(0, -1)
        print("Text:", t.characterCount, "Zeichen, Anfang:", repr(inhalt[:60]), flush=True)
        # Titles of the handbook (docs/handbuch/index.html).
        for titel in ("Handbuch Mindestnetto", "Jahr", "Aufstockung in Prozent", "Die Monatsliste"):
            pruefe(titel in inhalt, f"der Text hat keinen Abschnitt {titel!r}")
        # The part in view begins with the section of the Jahr box.
        oben = text.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        stelle = t.getOffsetAtPoint(oben.x + 8, oben.y + 8, pyatspi.DESKTOP_COORDS)
        zeile = t.getTextAtOffset(stelle, pyatspi.TEXT_BOUNDARY_LINE_START)[0].strip()
        print("Erste Zeile im Blick:", repr(zeile), flush=True)
        pruefe(zeile == "Jahr", f"im Blick steht {zeile!r}, nicht der Abschnitt 'Jahr'")
    pruefe(finde(dialog, "Schließen", {pyatspi.ROLE_PUSH_BUTTON}) is not None, "kein Knopf 'Schließen'")

if fehler:
    sys.exit(1)
print("Das Handbuch ist auf dem Zugangsbus.")

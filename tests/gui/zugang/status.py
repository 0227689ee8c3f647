#!/usr/bin/env python3
"""The status line as a screen reader hears it: after "Berechnen", "Kopieren"
and "Als CSV speichern…" the window's status bar tells its new text on the
accessibility bus. Prints every event of the status bar seen. Runs inside
zugang.sh (Xvfb, a session bus, AT-SPI)."""
import os
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

import baum
from baum import fehler, fenster, finde, knoten, pruefe, umgebung_des_fensters

PROGRAMM = sys.argv[1]

# The status bar's events: (type, name of the status bar, detail text).
gesehen = []


def merke(ereignis):
    try:
        if ereignis.source is None or ereignis.source.getRole() != pyatspi.ROLE_STATUS_BAR:
            return
        daten = ereignis.any_data if isinstance(ereignis.any_data, str) else ""
        gesehen.append((ereignis.type, ereignis.source.name, daten))
        print(f"Ereignis: {ereignis.type} | Name: {ereignis.source.name!r}" + (f" | Daten: {daten!r}" if daten else ""),
              flush=True)
    except Exception:  # an object gone before its event is read: not the status bar
        pass


def pumpe(sekunden):
    """Delivers the bus's events for `sekunden`."""
    ende = time.monotonic() + sekunden
    kontext = GLib.MainContext.default()
    while time.monotonic() < ende:
        while kontext.pending():
            kontext.iteration(False)
        time.sleep(0.02)


def warte(bedingung, sekunden=30.0):
    """As baum.warte, delivering the bus's events meanwhile."""
    return baum.warte(bedingung, sekunden, lambda: pumpe(0.2))


def gemeldet(text, sekunden=15):
    """Waits until the status bar has told `text` by an event."""
    return warte(lambda: any(text in (name, daten) for _, name, daten in gesehen), sekunden)


def druecke(wurzel, name, rollen):
    k = warte(lambda: finde(wurzel, name, rollen), 10)
    pruefe(k is not None, f"kein {name!r}")
    if k is not None:
        k.queryAction().doAction(0)
    return k is not None


MENUEEINTRAG = {pyatspi.ROLE_MENU_ITEM}
KNOPF = {pyatspi.ROLE_PUSH_BUTTON}

# Everything the status bar may send: its name, its text, its showing.
for art in ("object:property-change", "object:text-changed", "object:state-changed", "object:visible-data-changed"):
    pyatspi.Registry.registerEventListener(merke, art)

# The file dialog's settings in a home of this run, not in the user's.
with tempfile.TemporaryDirectory(prefix="mn-status-") as ablage, \
        fenster(PROGRAMM, umgebung_des_fensters(os.environ, HOME=ablage, XDG_CONFIG_HOME=os.path.join(ablage, ".config")),
                warte) as app:
    status = warte(lambda: next((k for k in knoten(app) if k.getRole() == pyatspi.ROLE_STATUS_BAR), None), 10)
    pruefe(status is not None, "keine Statusleiste")
    print("Statusleiste zu Beginn:", status and repr(status.name), flush=True)

    print("-- Berechnen", flush=True)
    druecke(app, "Berechnen", KNOPF)
    pruefe(gemeldet("Tabelle berechnet: 201 Zeilen"), "Berechnen: keine Meldung 'Tabelle berechnet: 201 Zeilen'")

    # "Alles markieren" and "Kopieren" from the "Bearbeiten" menu: the whole
    # table, 201 rows × 7 columns (the two amounts of a row are cells too).
    print("-- Kopieren", flush=True)
    druecke(app, "Alles markieren", MENUEEINTRAG)
    druecke(app, "Kopieren", MENUEEINTRAG)
    pruefe(gemeldet("1.407 Zellen kopiert"), "Kopieren: keine Meldung '1.407 Zellen kopiert'")

    # "Als CSV speichern…": the entry's action returns only when its modal
    # dialog has closed, so the call is left to time out; the dialog is then
    # filled in and confirmed through the bus.
    print("-- Speichern", flush=True)
    eintrag = warte(lambda: finde(app, "Als CSV speichern…", MENUEEINTRAG), 10)
    pruefe(eintrag is not None, "kein Menüeintrag 'Als CSV speichern…'")
    datei = os.path.join(ablage, "Tabelle März.csv")
    if eintrag is not None:
        try:
            eintrag.queryAction().doAction(0)
        except Exception as e:
            print("Aktion ohne Antwort, der Dialog ist offen:", e, flush=True)
        dialog = warte(lambda: finde(app, "Als CSV speichern", {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME}), 15)
        pruefe(dialog is not None, "kein Dialog 'Als CSV speichern'")
        if dialog is not None:
            feld = warte(lambda: next(k for k in knoten(dialog) if k.getRole() in {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
                                      and k.getState().contains(pyatspi.STATE_FOCUSED)), 10)
            pruefe(feld is not None, "Speichern: kein Feld für den Dateinamen mit dem Fokus")
            if feld is not None:
                feld.queryEditableText().setTextContents(datei)
                druecke(dialog, "Speichern", KNOPF)
        pruefe(gemeldet("Gespeichert: Tabelle März.csv"), "Speichern: keine Meldung 'Gespeichert: Tabelle März.csv'")
        pruefe(os.path.isfile(datei), f"keine Datei {datei}")

print("Gesehene Ereignisse der Statusleiste:", len(gesehen))
if fehler:
    sys.exit(1)
print("Jede Meldung gesagt.")

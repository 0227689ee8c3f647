"""What the accessibility tests share: starting the window and waiting for it,
walking its tree on the bus, and collecting what failed."""
import contextlib
import subprocess
import sys
import time

import pyatspi


def umgebung_des_fensters(os_umgebung, **mehr):
    """The window's environment: German texts whatever the machine's locale, and
    its accessibility on, on the X server of zugang.sh."""
    return dict(os_umgebung, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="", QT_ACCESSIBILITY="1",
                QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", **mehr)


def warte(bedingung, sekunden=30.0, zwischendurch=lambda: time.sleep(0.2)):
    """`bedingung`'s first true value within `sekunden`, or None; `zwischendurch` runs between tries."""
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        try:
            wert = bedingung()
        except Exception:  # the tree changes under our feet while Qt builds it
            wert = None
        if wert:
            return wert
        zwischendurch()
    return None


def knoten(wurzel):
    stapel = [wurzel]
    while stapel:
        k = stapel.pop()
        if k is None:
            continue
        yield k
        try:
            stapel.extend(k[i] for i in range(k.childCount))
        except Exception:
            pass


def finde(wurzel, name, rollen):
    for k in knoten(wurzel):
        try:
            if k.name == name and k.getRole() in rollen:
                return k
        except Exception:
            pass
    return None


fehler = []


def pruefe(bedingung, meldung):
    if not bedingung:
        fehler.append(meldung)
        print("FEHLER:", meldung, flush=True)


def anwendung():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop[i]
        if a is not None and a.name == "mindestnetto":
            return a
    return None


@contextlib.contextmanager
def fenster(programm, umgebung, warten=None):
    """Starts the window and yields it as the bus shows it (the run fails when it
    does not appear); ends it afterwards. `warten` waits as `warte` does."""
    warten = warten or warte
    prozess = subprocess.Popen([programm], env=umgebung)
    try:
        app = warten(anwendung)
        if app is None:
            print("FEHLER: das Fenster erscheint nicht auf dem Zugangsbus", flush=True)
            sys.exit(1)
        yield app
    finally:
        prozess.terminate()
        try:
            prozess.wait(10)
        except subprocess.TimeoutExpired:
            prozess.kill()

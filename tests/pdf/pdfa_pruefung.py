#!/usr/bin/env python3
"""Checks that PDF files meet PDF/A-2a (ISO 19005-2, level A) and PDF/UA-1
(ISO 14289-1) in their objects, as far as a program can tell: each check is
named by the clause it stands for, and a file fails with that name and what
was found. The objects come from `qpdf --json`; fonts, XMP, ICC headers and
content streams are read here with the standard library.

Usage:
  pdfa_pruefung.py DATEI.pdf...       checks the files
  pdfa_pruefung.py --cli "BEFEHL"     makes the start-up table, a 42-page table
                                      and the example list's PDF with the CLI
                                      (BEFEHL may carry a prefix) and checks them

Status 0: every file meets every rule; 1: a rule is broken; 64: wrong arguments;
77: qpdf missing.
"""
import base64
import json
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import defaultdict

WURZEL = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
QPDF = os.environ.get("MN_QPDF", "qpdf")

# The CLI's files: name, arguments without --pdf. The example list has bad
# lines on purpose, so its run ends with status 65 and the PDF written.
FAELLE = [
    ("start", []),
    ("42seiten", ["--von", "1.000,00", "--bis", "8.000,00"]),
    ("liste", ["--liste", "beispiel-liste.csv"]),
]

REF = re.compile(r"^\d+ \d+ R$")
RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#"
XML_NS = "http://www.w3.org/XML/1998/namespace"
NS = {
    "dc": "http://purl.org/dc/elements/1.1/",
    "xmp": "http://ns.adobe.com/xap/1.0/",
    "pdf": "http://ns.adobe.com/pdf/1.3/",
    "pdfaid": "http://www.aiim.org/pdfa/ns/id/",
    "pdfuaid": "http://www.aiim.org/pdfua/ns/id/",
    "pdfaExtension": "http://www.aiim.org/pdfa/ns/extension/",
    "pdfaSchema": "http://www.aiim.org/pdfa/ns/schema#",
    "pdfaProperty": "http://www.aiim.org/pdfa/ns/property#",
}
# The schemas an XMP packet may use without an extension schema (ISO 19005-2
# 6.6.2.3.1): those of Adobe's XMP of 2005, and PDF/A's own.
XMP_VORDEFINIERT = {
    NS["dc"], NS["xmp"], NS["pdf"], NS["pdfaid"], NS["pdfaExtension"],
    "http://ns.adobe.com/xap/1.0/rights/", "http://ns.adobe.com/xap/1.0/mm/",
    "http://ns.adobe.com/xap/1.0/bj/", "http://ns.adobe.com/xap/1.0/t/pg/",
    "http://ns.adobe.com/xmp/1.0/DynamicMedia/", "http://ns.adobe.com/photoshop/1.0/",
    "http://ns.adobe.com/camera-raw-settings/1.0/", "http://ns.adobe.com/exif/1.0/",
    "http://ns.adobe.com/exif/1.0/aux/", "http://ns.adobe.com/tiff/1.0/",
}
# The standard structure types of ISO 32000-1 14.8.4.
STANDARDTYPEN = set(
    "Document Part Art Sect Div BlockQuote Caption TOC TOCI Index NonStruct Private P H H1 H2 H3 H4 H5 H6 "
    "L LI Lbl LBody Table TR TH TD THead TBody TFoot Span Quote Note Reference BibEntry Code Link Annot "
    "Ruby RB RT RP Warichu WT WP Figure Formula Form".split())
# Every action type of ISO 32000-1 12.6.4.1; the files carry none.
AKTIONEN = set(
    "GoTo GoToR GoToE Launch Thread URI Sound Movie Hide Named SubmitForm ResetForm ImportData "
    "JavaScript SetOCGState Rendition Trans GoTo3DView".split())
TEXT_OPS = {"Tj", "TJ", "'", '"'}
MAL_OPS = TEXT_OPS | {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "sh", "Do", "BI"}
# How many findings of one rule are shown.
HOECHSTENS = 5


# -- Objects as qpdf's JSON (version 2) gives them ---------------------------

class Strom:
    """A stream: its dictionary (without the filters qpdf undid), its
    dictionary as in the file, and its decoded bytes."""

    def __init__(self, ref, dic, roh, daten):
        self.ref, self.dic, self.roh, self.daten = ref, dic, roh, daten


class Pdf:
    """The objects of a file: qpdf's JSON once with the streams decoded, once
    with the dictionaries as written."""

    def __init__(self, daten, dekodiert, roh, warnungen=()):
        self.bytes = daten
        self.warnungen = list(warnungen)
        self.objekte = {}
        for schluessel, eintrag in dekodiert.items():
            if not schluessel.startswith("obj:"):
                continue
            ref = schluessel[4:]
            if "stream" in eintrag:
                s = eintrag["stream"]
                daten = base64.b64decode(s.get("data", ""))
                self.objekte[ref] = Strom(ref, s["dict"], roh[schluessel]["stream"]["dict"], daten)
            else:
                self.objekte[ref] = eintrag.get("value")
        self.trailer = dekodiert["trailer"]["value"]

    @classmethod
    def lesen(cls, pfad):
        warnungen = []

        def json_von(*optionen):
            r = subprocess.run([QPDF, "--json=2", "--json-key=qpdf", *optionen, pfad], capture_output=True)
            # Status 3: qpdf read the file but had to repair something.
            if r.returncode == 3:
                warnungen.append(r.stderr.decode(errors="replace").strip())
            elif r.returncode != 0:
                raise RuntimeError(f"qpdf liest die Datei nicht: {r.stderr.decode(errors='replace').strip()}")
            return json.loads(r.stdout)["qpdf"][1]
        with open(pfad, "rb") as f:
            daten = f.read()
        return cls(daten, json_von("--json-stream-data=inline", "--decode-level=generalized"),
                   json_von("--json-stream-data=none", "--decode-level=none"), warnungen)

    def obj(self, x):
        """Follows a reference; a stream stays a Strom."""
        seen = 0
        while isinstance(x, str) and REF.match(x) and seen < 32:
            x = self.objekte.get(x)
            seen += 1
        return x

    def dic(self, x):
        """The dictionary of x, also of a stream; {} for anything else."""
        x = self.obj(x)
        if isinstance(x, Strom):
            return x.dic
        return x if isinstance(x, dict) else {}

    def alle_dicts(self):
        """Every dictionary of the file, nested ones and stream dictionaries
        included, with the object it sits in."""
        def tiefer(ref, x):
            if isinstance(x, dict):
                yield ref, x
                for v in x.values():
                    yield from tiefer(ref, v)
            elif isinstance(x, list):
                for v in x:
                    yield from tiefer(ref, v)
        for ref, o in self.objekte.items():
            yield from tiefer(ref, o.dic if isinstance(o, Strom) else o)


def text(v):
    """A PDF text string as qpdf gives it ("u:…" or "b:…")."""
    if isinstance(v, str) and v.startswith("u:"):
        return v[2:]
    if isinstance(v, str) and v.startswith("b:"):
        return bytes.fromhex(v[2:]).decode("latin-1")
    return None


def als_liste(x):
    if x is None:
        return []
    return x if isinstance(x, list) else [x]


def seiten_von(pdf):
    """The pages in order, each with its inherited resources."""
    seiten = []

    def gehe(ref, erbe, tiefe):
        d = pdf.dic(ref)
        res = d.get("/Resources", erbe)
        if d.get("/Type") == "/Pages" or "/Kids" in d:
            if tiefe < 64:
                for k in als_liste(d.get("/Kids")):
                    gehe(k, res, tiefe + 1)
        else:
            seiten.append((ref, d, pdf.dic(res)))
    gehe(pdf.dic(pdf.trailer.get("/Root")).get("/Pages"), None, 0)
    return seiten


# -- Content streams ----------------------------------------------------------

class Name(str):
    pass


class Op(str):
    pass


class Zeichen(str):
    pass


LEER = b" \t\r\n\f\0"
TRENNER = b"()<>[]{}/%"
ZAHL = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)")


def lies_string(d, i):
    """The literal string starting at d[i] == '(': its bytes and the index after it."""
    aus = bytearray()
    tiefe = 1
    i += 1
    while i < len(d):
        c = d[i]
        if c == 0x5C:  # backslash
            i += 1
            e = d[i:i + 1]
            tabelle = {b"n": b"\n", b"r": b"\r", b"t": b"\t", b"b": b"\b", b"f": b"\f",
                       b"(": b"(", b")": b")", b"\\": b"\\"}
            if e in tabelle:
                aus += tabelle[e]
                i += 1
            elif e.isdigit():
                m = re.match(rb"[0-7]{1,3}", d[i:i + 3])
                aus.append(int(m.group(), 8) & 0xFF)
                i += len(m.group())
            elif e == b"\r":
                i += 2 if d[i + 1:i + 2] == b"\n" else 1
            elif e == b"\n":
                i += 1
            continue
        if c == 0x28:
            tiefe += 1
        elif c == 0x29:
            tiefe -= 1
            if tiefe == 0:
                return bytes(aus), i + 1
        if c == 0x0D:
            # An unescaped end of line in a string reads as one \n.
            aus += b"\n"
            i += 2 if d[i + 1:i + 2] == b"\n" else 1
            continue
        aus.append(c)
        i += 1
    raise ValueError("Zeichenkette ohne Ende")


def zerlege(d):
    """The tokens of a content stream: numbers, Name, bytes (strings), Op, Zeichen."""
    i, n = 0, len(d)
    while i < n:
        c = d[i]
        if c in LEER:
            i += 1
        elif c == 0x25:
            while i < n and d[i] not in b"\r\n":
                i += 1
        elif c == 0x28:
            s, i = lies_string(d, i)
            yield s
        elif c == 0x3C and d[i + 1:i + 2] == b"<":
            yield Zeichen("<<")
            i += 2
        elif c == 0x3E and d[i + 1:i + 2] == b">":
            yield Zeichen(">>")
            i += 2
        elif c == 0x3C:
            j = d.index(b">", i)
            hexa = re.sub(rb"\s", b"", d[i + 1:j])
            yield bytes.fromhex((hexa + b"0" * (len(hexa) % 2)).decode())
            i = j + 1
        elif c in b"[]{}":
            yield Zeichen(chr(c))
            i += 1
        elif c == 0x2F:
            j = i + 1
            while j < n and d[j] not in LEER and d[j] not in TRENNER:
                j += 1
            yield Name(re.sub(rb"#([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]), d[i + 1:j])
                       .decode("latin-1"))
            i = j
        else:
            j = i
            while j < n and d[j] not in LEER and d[j] not in TRENNER:
                j += 1
            w = d[i:j] or d[i:i + 1]
            i = max(j, i + 1)
            if ZAHL.fullmatch(w):
                yield float(w) if b"." in w else int(w)
            elif w in (b"true", b"false"):
                yield w == b"true"
            elif w == b"null":
                yield None
            else:
                yield Op(w.decode("latin-1"))
                if w == b"ID":
                    # Inline image data up to the EI that stands alone.
                    m = re.compile(rb"\sEI(?=[\s]|$)").search(d, i + 1)
                    i = m.end() if m else n
                    yield Op("EI")


def befehle(d):
    """The operators of a content stream with their operands."""
    stapel = [[]]
    for t in zerlege(d):
        if isinstance(t, Zeichen):
            if t in ("[", "<<"):
                stapel.append([t])
            elif t in ("]", ">>") and len(stapel) > 1:
                inhalt = stapel.pop()
                art, werte = inhalt[0], inhalt[1:]
                stapel[-1].append(list(werte) if art == "[" else dict(zip(werte[0::2], werte[1::2])))
        elif isinstance(t, Op):
            if len(stapel) == 1:
                yield t, stapel[0]
                stapel[0] = []
            # An operator inside an array or dictionary is a fault the
            # readers' checks (qpdf --check, pdftoppm) find.
        else:
            stapel[-1].append(t)


class Inhalt:
    """What the content streams of all pages show: marked content, text codes
    per font, colours; and what breaks the tagging rules."""

    def __init__(self, pdf, seiten):
        self.pdf = pdf
        self.mcids = []              # per page: {mcid: tag}
        self.codes = defaultdict(set)  # font reference → character codes shown
        self.fonts = {}              # font reference → its dictionary
        self.farben = set()          # colour operators and spaces used
        self.draussen = []           # painting outside tagged content and artifacts
        self.verschachtelt = []      # artifact in tagged content or the reverse
        self.unausgeglichen = []     # BDC/BMC without EMC or the reverse
        self.doppelt = []            # an MCID used twice on a page
        for nr, (ref, seite, res) in enumerate(seiten, 1):
            self.mcids.append({})
            daten = b"\n".join(self._daten(s) for s in als_liste(seite.get("/Contents")))
            stapel = []
            self._gehe(daten, res, stapel, nr, 0)
            if stapel:
                self.unausgeglichen.append(f"Seite {nr}: {len(stapel)} Markierung(en) ohne EMC")

    def _daten(self, ref):
        s = self.pdf.obj(ref)
        return s.daten if isinstance(s, Strom) else b""

    def _gehe(self, daten, res, stapel, nr, tiefe):
        pdf = self.pdf
        font = None
        for op, args in befehle(daten):
            if op in ("BDC", "BMC"):
                tag = args[0] if args and isinstance(args[0], Name) else ""
                props = args[1] if op == "BDC" and len(args) > 1 else {}
                if isinstance(props, Name):
                    props = pdf.dic(pdf.dic(res.get("/Properties")).get("/" + props))
                mcid = props.get("MCID") if isinstance(props, dict) else None
                if mcid is None and isinstance(props, dict):
                    mcid = props.get("/MCID")
                artefakt = tag == "Artifact"
                if artefakt and any(m is not None for _, m, _ in stapel):
                    self.verschachtelt.append(f"Seite {nr}: Artifact in markiertem Inhalt")
                if mcid is not None:
                    if any(a for _, _, a in stapel):
                        self.verschachtelt.append(f"Seite {nr}: MCID {mcid} in einem Artifact")
                    if mcid in self.mcids[nr - 1]:
                        self.doppelt.append(f"Seite {nr}: MCID {mcid} zweimal")
                    self.mcids[nr - 1][mcid] = tag
                stapel.append((tag, mcid, artefakt))
            elif op == "EMC":
                if stapel:
                    stapel.pop()
                else:
                    self.unausgeglichen.append(f"Seite {nr}: EMC ohne BDC/BMC")
            elif op == "Tf" and args and isinstance(args[0], Name):
                font = pdf.dic(res.get("/Font")).get("/" + args[0])
                if isinstance(font, str):
                    self.fonts[font] = pdf.dic(font)
            elif op in ("rg", "RG", "k", "K", "g", "G"):
                self.farben.add(op)
            elif op in ("cs", "CS") and args:
                self.farben.add(str(args[0]))
            if op in MAL_OPS and not any(m is not None or a for _, m, a in stapel):
                zeige = ""
                if op in TEXT_OPS:
                    zeige = " " + repr(b"".join(self._strings(op, args)).decode("latin-1"))
                self.draussen.append(f"Seite {nr}: {op}{zeige}")
            if op in TEXT_OPS and isinstance(font, str):
                for s in self._strings(op, args):
                    self.codes[font].update(s)
            if op == "Do" and args and tiefe < 8:
                xo = pdf.obj(pdf.dic(res.get("/XObject")).get("/" + args[0]))
                if isinstance(xo, Strom) and xo.dic.get("/Subtype") == "/Form":
                    self._gehe(xo.daten, pdf.dic(xo.dic.get("/Resources", res)), stapel, nr, tiefe + 1)

    @staticmethod
    def _strings(op, args):
        if op == "TJ":
            return [a for a in (args[0] if args and isinstance(args[0], list) else []) if isinstance(a, bytes)]
        return [a for a in args[-1:] if isinstance(a, bytes)]


# -- TrueType -----------------------------------------------------------------

class TrueType:
    """The tables of a TrueType font program that the width and glyph checks need."""

    def __init__(self, daten):
        self.d = daten
        version, anzahl = struct.unpack(">IH", daten[:6])
        if version not in (0x00010000, 0x74727565):
            raise ValueError(f"kein TrueType-Programm (Kennung {version:#010x})")
        self.tabellen = {}
        for i in range(anzahl):
            tag, _, start, laenge = struct.unpack(">4sIII", daten[12 + 16 * i:28 + 16 * i])
            self.tabellen[tag.decode("latin-1")] = (start, laenge)
        for noetig in ("head", "hhea", "hmtx", "cmap", "maxp"):
            if noetig not in self.tabellen:
                raise ValueError(f"Tabelle {noetig} fehlt im Schriftprogramm")
        self.units_per_em = self._u16("head", 18)
        self.anzahl_metriken = self._u16("hhea", 34)
        self.anzahl_glyphen = self._u16("maxp", 4)
        self.cmaps = {}
        start = self.tabellen["cmap"][0]
        for i in range(self._u16("cmap", 2)):
            pid, eid, off = struct.unpack(">HHI", daten[start + 4 + 8 * i:start + 12 + 8 * i])
            self.cmaps[(pid, eid)] = start + off

    def _u16(self, tabelle, off):
        return struct.unpack(">H", self.d[self.tabellen[tabelle][0] + off:][:2])[0]

    def breite(self, glyph):
        """The advance width of a glyph in font units (hmtx)."""
        i = min(glyph, self.anzahl_metriken - 1)
        return struct.unpack(">H", self.d[self.tabellen["hmtx"][0] + 4 * i:][:2])[0]

    def glyph(self, cmap, zeichen):
        """The glyph of a character by a format-4 cmap subtable; 0 is .notdef."""
        off = self.cmaps[cmap]
        d = self.d
        if struct.unpack(">H", d[off:off + 2])[0] != 4:
            raise ValueError(f"cmap {cmap} hat nicht Format 4")
        segmente = struct.unpack(">H", d[off + 6:off + 8])[0] // 2
        ende = off + 14
        anfang = ende + 2 * segmente + 2
        delta = anfang + 2 * segmente
        bereich = delta + 2 * segmente
        for i in range(segmente):
            e, a = (struct.unpack(">H", d[p + 2 * i:p + 2 * i + 2])[0] for p in (ende, anfang))
            if a <= zeichen <= e:
                dl = struct.unpack(">h", d[delta + 2 * i:delta + 2 * i + 2])[0]
                ro = struct.unpack(">H", d[bereich + 2 * i:bereich + 2 * i + 2])[0]
                if ro == 0:
                    return (zeichen + dl) & 0xFFFF
                p = bereich + 2 * i + ro + 2 * (zeichen - a)
                g = struct.unpack(">H", d[p:p + 2])[0]
                return (g + dl) & 0xFFFF if g else 0
        return 0


def winansi_unicode(code):
    """The character a WinAnsiEncoding code names (ISO 32000-1 D.2): the
    glyph name's Unicode value, or None for an unused code below 32."""
    if code < 0x20:
        return None
    if code == 0xA0:
        return 0x20  # "space", also encoded at 240 octal
    if code == 0xAD:
        return 0x2D  # "hyphen", also encoded at 255 octal
    try:
        return ord(bytes([code]).decode("cp1252"))
    except UnicodeDecodeError:
        return 0x2022  # unused codes above 40 octal are "bullet"


def to_unicode(daten):
    """A ToUnicode CMap's bfchar and bfrange entries: code → text."""
    karte = {}
    t = daten.decode("latin-1")
    hexa = lambda s: bytes.fromhex(s)  # noqa: E731
    for block in re.findall(r"beginbfchar(.*?)endbfchar", t, re.S):
        for quelle, ziel in re.findall(r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]*)>", block):
            karte[int(quelle, 16)] = hexa(ziel).decode("utf-16-be", errors="replace")
    for block in re.findall(r"beginbfrange(.*?)endbfrange", t, re.S):
        for lo, hi, rest in re.findall(r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]*>|\[[^\]]*\])", block):
            lo, hi = int(lo, 16), int(hi, 16)
            if rest.startswith("["):
                for i, z in enumerate(re.findall(r"<([0-9A-Fa-f]*)>", rest)):
                    karte[lo + i] = hexa(z).decode("utf-16-be", errors="replace")
            else:
                z = hexa(rest[1:-1])
                for i in range(hi - lo + 1):
                    letzter = int.from_bytes(z[-2:], "big") + i
                    karte[lo + i] = (z[:-2] + letzter.to_bytes(2, "big")).decode("utf-16-be", errors="replace")
    return karte


# -- XMP ----------------------------------------------------------------------

class Xmp:
    def __init__(self, daten):
        self.daten = daten
        self.wurzel = ET.fromstring(daten)
        # Top-level properties: (namespace, name) → element or attribute text.
        self.eigenschaften = {}
        for beschreibung in self.wurzel.iter(f"{{{RDF}}}Description"):
            for k, v in beschreibung.attrib.items():
                if k.startswith("{") and not k.startswith(f"{{{RDF}}}"):
                    self.eigenschaften[self._name(k)] = v
            for kind in beschreibung:
                self.eigenschaften[self._name(kind.tag)] = kind

    @staticmethod
    def _name(tag):
        ns, _, name = tag[1:].partition("}")
        return ns, name

    def wert(self, prefix, name):
        """A simple value, the x-default of a language alternative, or the
        items of a Seq or Bag joined by ", "; None when absent."""
        e = self.eigenschaften.get((NS.get(prefix, prefix), name))
        if e is None or isinstance(e, str):
            return e
        alt = e.find(f"{{{RDF}}}Alt")
        if alt is not None:
            lis = alt.findall(f"{{{RDF}}}li")
            vorgabe = [li for li in lis if li.get(f"{{{XML_NS}}}lang") == "x-default"]
            return ((vorgabe or lis)[0].text or "") if lis else ""
        for art in ("Seq", "Bag"):
            liste = e.find(f"{{{RDF}}}{art}")
            if liste is not None:
                return ", ".join(li.text or "" for li in liste.findall(f"{{{RDF}}}li"))
        return e.text or ""

    def erweiterungen(self):
        """The extension schemas: namespace → {property name: its fields}."""
        schemas = {}
        for li in self.wurzel.iter(f"{{{RDF}}}li"):
            uri = li.find(f"{{{NS['pdfaSchema']}}}namespaceURI")
            if uri is None:
                continue
            felder = {"schema", "prefix", "property"} & {self._name(k.tag)[1] for k in li}
            props = {}
            for p in li.iter(f"{{{RDF}}}li"):
                name = p.find(f"{{{NS['pdfaProperty']}}}name")
                if name is not None:
                    props[name.text] = {self._name(k.tag)[1]: (k.text or "") for k in p}
            schemas[(uri.text or "").strip()] = (felder, props)
        return schemas


# -- The rules ----------------------------------------------------------------

REGELN = []


def regel(name):
    """A rule: its function yields what breaks it, nothing when it holds."""
    def eintragen(f):
        REGELN.append((name, f))
        return f
    return eintragen


class Befund:
    """One file and what the rules share, read once."""

    def __init__(self, pdf):
        self.pdf = pdf
        self.katalog = self.pdf.dic(self.pdf.trailer.get("/Root"))
        self._cache = {}

    def _einmal(self, name, machen):
        if name not in self._cache:
            self._cache[name] = machen()
        return self._cache[name]

    @property
    def seiten(self):
        return self._einmal("seiten", lambda: seiten_von(self.pdf))

    @property
    def inhalt(self):
        return self._einmal("inhalt", lambda: Inhalt(self.pdf, self.seiten))

    @property
    def xmp(self):
        def lesen():
            s = self.pdf.obj(self.katalog.get("/Metadata"))
            if not isinstance(s, Strom):
                raise ValueError("kein Metadatenstrom im Katalog")
            return Xmp(s.daten)
        return self._einmal("xmp", lesen)

    @property
    def fonts(self):
        """Every font of the pages' resources (and of the fonts the content
        selects): reference → dictionary."""
        def sammeln():
            fonts = {}
            for _, _, res in self.seiten:
                for ref in self.pdf.dic(res.get("/Font")).values():
                    fonts[ref if isinstance(ref, str) else id(ref)] = self.pdf.dic(ref)
            fonts.update(self.inhalt.fonts)
            return fonts
        return self._einmal("fonts", sammeln)

    @property
    def struktur(self):
        return self._einmal("struktur", lambda: Struktur(self.pdf, self.katalog, self.seiten))

    def truetype(self, font):
        fd = self.pdf.dic(font.get("/FontDescriptor"))
        s = self.pdf.obj(fd.get("/FontFile2"))
        if not isinstance(s, Strom):
            raise ValueError("kein FontFile2")
        return self._einmal(("tt", s.ref), lambda: TrueType(s.daten))


class Struktur:
    """The structure tree: its elements, their parents, and which marked
    content (page, MCID) each claims."""

    def __init__(self, pdf, katalog, seiten):
        self.pdf = pdf
        self.wurzel_ref = katalog.get("/StructTreeRoot")
        self.wurzel = pdf.dic(self.wurzel_ref)
        self.rollen = pdf.dic(self.wurzel.get("/RoleMap"))
        self.elemente = {}           # ref → dictionary, in tree order
        self.eltern = {}             # ref → parent ref
        self.anspruch = defaultdict(list)  # (page ref, mcid) → elements
        self.fehler = []
        for k in als_liste(self.wurzel.get("/K")):
            self._besuche(k, self.wurzel_ref, None, 0)

    def _besuche(self, ref, eltern, seite, tiefe):
        if not isinstance(ref, str) or not REF.match(ref):
            self.fehler.append(f"Strukturelement nicht als Objekt: {ref!r}")
            return
        if ref in self.elemente:
            self.fehler.append(f"{ref} steht zweimal im Baum")
            return
        if tiefe > 64:
            self.fehler.append(f"{ref}: Baum tiefer als 64")
            return
        d = self.pdf.dic(ref)
        self.elemente[ref] = d
        self.eltern[ref] = eltern
        seite = d.get("/Pg", seite)
        for k in als_liste(d.get("/K")):
            if isinstance(k, int):
                self.anspruch[(seite, k)].append(ref)
            elif isinstance(k, dict) or (isinstance(k, str) and self.pdf.dic(k).get("/Type") in ("/MCR", "/OBJR")):
                kd = self.pdf.dic(k)
                if kd.get("/Type") == "/MCR":
                    self.anspruch[(kd.get("/Pg", seite), kd.get("/MCID"))].append(ref)
            else:
                self._besuche(k, ref, seite, tiefe + 1)

    def typ(self, d):
        """The standard type an element stands for, through the role map."""
        s = str(d.get("/S", ""))[1:]
        for _ in range(16):
            if s in STANDARDTYPEN:
                return s
            z = self.rollen.get("/" + s)
            if not isinstance(z, str):
                return None
            s = z[1:]
        return None

    def parent_tree(self):
        """The ParentTree as a dictionary key → value."""
        werte = {}

        def gehe(knoten, tiefe):
            d = self.pdf.dic(knoten)
            nums = als_liste(d.get("/Nums"))
            for i in range(0, len(nums) - 1, 2):
                werte[nums[i]] = nums[i + 1]
            if tiefe < 32:
                for k in als_liste(d.get("/Kids")):
                    gehe(k, tiefe + 1)
        gehe(self.wurzel.get("/ParentTree"), 0)
        return werte


def kurz(funde):
    funde = list(funde)
    if len(funde) > HOECHSTENS:
        return funde[:HOECHSTENS] + [f"… und {len(funde) - HOECHSTENS} weitere"]
    return funde


# File structure

@regel("ISO 19005-2 6.1.2: file header %PDF-1.n and a comment of four bytes above 127")
def r_kopf(b):
    if not re.match(rb"%PDF-1\.[0-7](\r\n|\r|\n)%[\x80-\xff]{4}", b.pdf.bytes):
        yield f"die Datei beginnt mit {b.pdf.bytes[:20]!r}"


@regel("ISO 19005-2 6.1.3: trailer ID")
def r_id(b):
    ids = b.pdf.trailer.get("/ID")
    if not (isinstance(ids, list) and len(ids) == 2 and all(isinstance(i, str) and i[:2] in ("b:", "u:") for i in ids)):
        yield f"/ID ist {ids!r}, nicht zwei Zeichenketten"


@regel("ISO 19005-2 6.1.3: no Encrypt in the trailer")
def r_encrypt(b):
    if "/Encrypt" in b.pdf.trailer:
        yield "/Encrypt steht im Trailer"


@regel("ISO 19005-2 6.1.3: nothing after the last %%EOF but an end of line")
def r_eof(b):
    i = b.pdf.bytes.rfind(b"%%EOF")
    if i < 0 or b.pdf.bytes[i + 5:] not in (b"", b"\n", b"\r", b"\r\n"):
        yield "nach %%EOF folgen " + (f"{len(b.pdf.bytes) - i - 5} Bytes" if i >= 0 else "kein %%EOF")


@regel("ISO 19005-2 6.1.7: streams without F, FFilter, FDecodeParms, LZW or Crypt")
def r_stroeme(b):
    for ref, o in b.pdf.objekte.items():
        if isinstance(o, Strom):
            verboten = {"/F", "/FFilter", "/FDecodeParms"} & set(o.roh)
            filter_ = {"/LZWDecode", "/Crypt"} & set(als_liste(o.roh.get("/Filter")))
            if verboten | filter_:
                yield f"{ref}: {', '.join(sorted(verboten | filter_))}"


@regel("qpdf reads the file without repairing it")
def r_qpdf(b):
    yield from b.pdf.warnungen


# Graphics

@regel("ISO 19005-2 6.2.3: OutputIntent GTS_PDFA1 with a DestOutputProfile of N 3 whose ICC header says RGB")
def r_output_intent(b):
    intents = [b.pdf.dic(i) for i in als_liste(b.pdf.obj(b.katalog.get("/OutputIntents")))]
    pdfa = [i for i in intents if i.get("/S") == "/GTS_PDFA1"]
    if not pdfa:
        yield "kein OutputIntent mit /S /GTS_PDFA1"
        return
    profile = {i.get("/DestOutputProfile") for i in intents if "/DestOutputProfile" in i}
    if len(profile) > 1:
        yield f"mehrere DestOutputProfile: {sorted(profile)}"
    for i in pdfa:
        s = b.pdf.obj(i.get("/DestOutputProfile"))
        if not isinstance(s, Strom):
            yield "der OutputIntent hat kein DestOutputProfile"
            continue
        h = s.daten[:128]
        if len(h) < 128 or h[36:40] != b"acsp":
            yield "das Profil hat keinen ICC-Kopf (acsp fehlt)"
            continue
        if s.dic.get("/N") != 3 or h[16:20] != b"RGB ":
            yield f"/N {s.dic.get('/N')}, Farbraum im ICC-Kopf {h[16:20]!r}: erwartet 3 und b'RGB '"
        if h[12:16] not in (b"mntr", b"prtr", b"scnr", b"spac"):
            yield f"Geräteklasse {h[12:16]!r}"
        if h[8] > 4:
            yield f"ICC-Version {h[8]}"


@regel("ISO 19005-2 6.2.4.3: device colours only as the output intent allows (no CMYK with an RGB intent)")
def r_farben(b):
    verboten = b.inhalt.farben & {"k", "K", "DeviceCMYK"}
    if verboten:
        yield f"benutzt {', '.join(sorted(verboten))}"


@regel("ISO 19005-2 6.2.10: no transparency (no SMask, no CA/ca < 1, no Group /S /Transparency, no blend mode)")
def r_transparenz(b):
    # PDF/A-2 allows transparency on conditions; these files draw none, so
    # any trace of it is a fault and the conditions never arise.
    for ref, d in b.pdf.alle_dicts():
        if d.get("/SMask") not in (None, "/None"):
            yield f"{ref}: /SMask"
        for k in ("/CA", "/ca"):
            if isinstance(d.get(k), (int, float)) and d[k] < 1:
                yield f"{ref}: {k} {d[k]}"
        if d.get("/S") == "/Transparency":
            yield f"{ref}: Gruppe /S /Transparency"
        if d.get("/BM") not in (None, "/Normal", "/Compatible"):
            yield f"{ref}: /BM {d['/BM']}"


# Fonts

@regel("ISO 19005-2 6.2.11.4.1: font programs embedded")
def r_eingebettet(b):
    if not b.fonts:
        yield "keine Schrift gefunden"
    for ref, f in b.fonts.items():
        fd = b.pdf.dic(f.get("/FontDescriptor"))
        if not any(isinstance(b.pdf.obj(fd.get(k)), Strom) for k in ("/FontFile", "/FontFile2", "/FontFile3")):
            yield f"{ref} {f.get('/BaseFont')}: kein Schriftprogramm eingebettet"


@regel("ISO 19005-2 6.2.11.2 / ISO 32000-1 9.6.4: simple font with FirstChar, LastChar, Widths; subset name tag")
def r_fontdict(b):
    for ref, f in b.fonts.items():
        erste, letzte, breiten = f.get("/FirstChar"), f.get("/LastChar"), f.get("/Widths")
        breiten = b.pdf.obj(breiten)
        if not (isinstance(erste, int) and isinstance(letzte, int) and isinstance(breiten, list)
                and len(breiten) == letzte - erste + 1):
            yield f"{ref}: FirstChar {erste}, LastChar {letzte}, {len(breiten or [])} Breiten"
        name = str(f.get("/BaseFont", ""))
        fd = b.pdf.dic(f.get("/FontDescriptor"))
        if "+" in name and not re.fullmatch(r"/[A-Z]{6}\+.+", name):
            yield f"{ref}: Teilmengen-Kennung in {name} nicht sechs Großbuchstaben"
        if fd.get("/FontName") != name:
            yield f"{ref}: BaseFont {name}, FontName {fd.get('/FontName')}"


def benutzte_glyphen(b, ref, f):
    """Code → glyph of each code the content shows in a non-symbolic TrueType font."""
    tt = b.truetype(f)
    return tt, {c: tt.glyph((3, 1), winansi_unicode(c) or 0) for c in sorted(b.inhalt.codes.get(ref, ()))}


@regel("ISO 19005-2 6.2.11.5: widths consistent with the font program")
def r_breiten(b):
    for ref, f in b.fonts.items():
        if f.get("/Subtype") != "/TrueType":
            yield f"{ref}: {f.get('/Subtype')} wird hier nicht geprüft"
            continue
        tt, glyphen = benutzte_glyphen(b, ref, f)
        breiten = b.pdf.obj(f.get("/Widths")) or []
        erste = f.get("/FirstChar", 0)
        for code, g in glyphen.items():
            if not 0 <= code - erste < len(breiten):
                yield f"{ref}: Code {code} außerhalb von FirstChar–LastChar"
                continue
            soll = tt.breite(g) * 1000 / tt.units_per_em
            # The tolerance of the PDF/A validators: one unit of 1/1000 em.
            if abs(breiten[code - erste] - soll) > 1:
                yield f"{ref}: Code {code} ({chr(winansi_unicode(code) or 0x3F)!r}): Widths {breiten[code - erste]}, hmtx {soll:g}"


@regel("ISO 19005-2 6.2.11.6: non-symbolic TrueType has WinAnsiEncoding and a (3,1) cmap")
def r_kodierung(b):
    for ref, f in b.fonts.items():
        flags = b.pdf.dic(f.get("/FontDescriptor")).get("/Flags", 0)
        if bool(flags & 4) == bool(flags & 32):
            yield f"{ref}: /Flags {flags}: genau eines von Symbolic (4) und Nonsymbolic (32)"
        if f.get("/Subtype") == "/TrueType" and flags & 32:
            if f.get("/Encoding") != "/WinAnsiEncoding":
                yield f"{ref}: /Encoding {f.get('/Encoding')}"
            if (3, 1) not in b.truetype(f).cmaps:
                yield f"{ref}: keine (3,1)-cmap im Schriftprogramm, nur {sorted(b.truetype(f).cmaps)}"


@regel("ISO 19005-2 6.2.11.8: no .notdef referenced")
def r_notdef(b):
    for ref, f in b.fonts.items():
        if f.get("/Subtype") != "/TrueType":
            continue
        tt, glyphen = benutzte_glyphen(b, ref, f)
        for code, g in glyphen.items():
            if g == 0 or g >= tt.anzahl_glyphen:
                yield f"{ref}: Code {code} ({chr(winansi_unicode(code) or 0x3F)!r}) zeigt .notdef"


@regel("ISO 19005-2 6.2.11.7.2 / ISO 14289-1 7.21.7: every code shown maps to Unicode (not 0, FEFF, FFFE or private use)")
def r_unicode(b):
    for ref, f in b.fonts.items():
        s = b.pdf.obj(f.get("/ToUnicode"))
        if not isinstance(s, Strom):
            if f.get("/Encoding") != "/WinAnsiEncoding":
                yield f"{ref}: weder ToUnicode noch eine Standardkodierung"
            continue
        karte = to_unicode(s.daten)
        for code in sorted(b.inhalt.codes.get(ref, ())):
            z = karte.get(code)
            if not z:
                yield f"{ref}: Code {code} fehlt in ToUnicode"
            elif any(ord(c) in (0, 0xFEFF, 0xFFFE) or 0xE000 <= ord(c) <= 0xF8FF for c in z):
                yield f"{ref}: Code {code} → U+{ord(z[0]):04X}"


# Actions

@regel("ISO 19005-2 6.5.1 / 6.5.2: no JavaScript, no actions, no additional actions (AA)")
def r_aktionen(b):
    if "/OpenAction" in b.katalog:
        yield "Katalog: /OpenAction"
    if "/JavaScript" in b.pdf.dic(b.katalog.get("/Names")):
        yield "Katalog: /Names /JavaScript"
    for ref, d in b.pdf.alle_dicts():
        if "/AA" in d or "/JS" in d:
            yield f"{ref}: {'/AA' if '/AA' in d else '/JS'}"
        if d.get("/Type") == "/Action" or (d.get("/S") and str(d.get("/S"))[1:] in AKTIONEN):
            yield f"{ref}: Aktion {d.get('/S')}"


# Metadata

@regel("ISO 19005-2 6.6.2.1: XMP metadata present, Type/Metadata Subtype/XML, well-formed, no bytes or encoding in its header")
def r_metadaten(b):
    s = b.pdf.obj(b.katalog.get("/Metadata"))
    if not isinstance(s, Strom):
        yield "kein /Metadata-Strom im Katalog"
        return
    if s.dic.get("/Type") != "/Metadata" or s.dic.get("/Subtype") != "/XML":
        yield f"/Type {s.dic.get('/Type')} /Subtype {s.dic.get('/Subtype')}"
    kopf = re.search(rb"<\?xpacket begin=[^>]*\?>", s.daten)
    for attribut in (b"bytes=", b"encoding="):
        if kopf and attribut in kopf.group():
            yield f"der xpacket-Kopf hat {attribut[:-1].decode()}"
    try:
        b.xmp
    except ET.ParseError as e:
        yield f"kein wohlgeformtes XML: {e}"


@regel("ISO 19005-2 6.6.4: pdfaid part 2 conformance A")
def r_pdfaid(b):
    teil, stufe = b.xmp.wert("pdfaid", "part"), b.xmp.wert("pdfaid", "conformance")
    if (teil or "").strip() != "2" or (stufe or "").strip() != "A":
        yield f"pdfaid:part {teil!r}, pdfaid:conformance {stufe!r}"


@regel("ISO 14289-1 5: pdfuaid part 1")
def r_pdfuaid(b):
    teil = b.xmp.wert("pdfuaid", "part")
    if (teil or "").strip() != "1":
        yield f"pdfuaid:part {teil!r}"


@regel("ISO 19005-2 6.6.2.3: extension schema for every property outside the predefined schemas (pdfuaid)")
def r_erweiterung(b):
    schemas = b.xmp.erweiterungen()
    for (ns, name) in b.xmp.eigenschaften:
        if ns in XMP_VORDEFINIERT:
            continue
        if ns not in schemas:
            yield f"kein Erweiterungsschema für {ns} ({name})"
            continue
        felder, props = schemas[ns]
        if felder != {"schema", "prefix", "property"}:
            yield f"Schema {ns}: es fehlt {', '.join(sorted({'schema', 'prefix', 'property'} - felder))}"
        if name not in props:
            yield f"Schema {ns} beschreibt {name} nicht"
            continue
        fehlt = {"name", "valueType", "category", "description"} - set(props[name])
        if fehlt:
            yield f"{ns} {name}: es fehlt {', '.join(sorted(fehlt))}"
        elif props[name]["category"] not in ("internal", "external"):
            yield f"{ns} {name}: category {props[name]['category']!r}"


# PDF/A-2 no longer demands this; the two still name the same document to
# readers that show one or the other.
@regel("ISO 19005-1 6.7.3: Info and XMP agree (Title, Author, Subject, Keywords, Creator, Producer)")
def r_info(b):
    info = b.pdf.dic(b.pdf.trailer.get("/Info"))
    paare = [("/Title", "dc", "title"), ("/Author", "dc", "creator"), ("/Subject", "dc", "description"),
             ("/Keywords", "pdf", "Keywords"), ("/Creator", "xmp", "CreatorTool"), ("/Producer", "pdf", "Producer")]
    for schluessel, prefix, name in paare:
        i, x = text(info.get(schluessel)), b.xmp.wert(prefix, name)
        if (i or x) and i != x:
            yield f"Info {schluessel} {i!r}, XMP {prefix}:{name} {x!r}"
    for schluessel, name in (("/CreationDate", "CreateDate"), ("/ModDate", "ModifyDate")):
        if (schluessel in info) != (b.xmp.wert("xmp", name) is not None):
            yield f"{schluessel} nur auf einer Seite von Info und XMP"


# Tagged PDF and accessibility

@regel("ISO 19005-2 6.7.2.2 / ISO 14289-1 6.2: /MarkInfo Marked true, Suspects not true")
def r_markinfo(b):
    mi = b.pdf.dic(b.katalog.get("/MarkInfo"))
    if mi.get("/Marked") is not True:
        yield f"/MarkInfo {mi!r}"
    if mi.get("/Suspects") is True:
        yield "/Suspects true"


@regel("ISO 19005-2 6.7.3.3 / ISO 14289-1 7.1: StructTreeRoot present")
def r_strukturwurzel(b):
    if b.struktur.wurzel.get("/Type") != "/StructTreeRoot":
        yield f"/StructTreeRoot ist {b.katalog.get('/StructTreeRoot')!r}"
    elif not b.struktur.elemente:
        yield "der Strukturbaum ist leer"


@regel("ISO 19005-2 6.7.4 / ISO 14289-1 7.2: /Lang in the catalog, a language tag")
def r_sprache(b):
    lang = text(b.katalog.get("/Lang"))
    # Empty would be allowed by PDF/A ("unknown"), not by PDF/UA.
    if not lang or not re.fullmatch(r"[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*", lang):
        yield f"/Lang ist {b.katalog.get('/Lang')!r}"


@regel("ISO 14289-1 7.1: ViewerPreferences DisplayDocTitle true")
def r_titel_anzeigen(b):
    if b.pdf.dic(b.katalog.get("/ViewerPreferences")).get("/DisplayDocTitle") is not True:
        yield f"/ViewerPreferences {b.katalog.get('/ViewerPreferences')!r}"


@regel("ISO 14289-1 7.1: dc:title non-empty")
def r_dc_titel(b):
    if not (b.xmp.wert("dc", "title") or "").strip():
        yield "dc:title fehlt oder ist leer"


@regel("ISO 19005-2 6.7.3.4 / ISO 14289-1 7.1: structure types standard or role-mapped, each element's /P its parent")
def r_strukturtypen(b):
    st = b.struktur
    yield from st.fehler
    for ref, d in st.elemente.items():
        if st.typ(d) is None:
            yield f"{ref}: /S {d.get('/S')} ist kein Standardtyp"
        if d.get("/P") != st.eltern[ref]:
            yield f"{ref}: /P {d.get('/P')}, Eltern {st.eltern[ref]}"


@regel("every page has /StructParents and its ParentTree entry lists one element per MCID")
def r_parent_tree(b):
    st = b.struktur
    baum = st.parent_tree()
    naechster = st.wurzel.get("/ParentTreeNextKey")
    if naechster is not None and baum and naechster <= max(baum):
        yield f"/ParentTreeNextKey {naechster}, größter Schlüssel {max(baum)}"
    for nr, (ref, seite, _) in enumerate(b.seiten, 1):
        mcids = b.inhalt.mcids[nr - 1]
        sp = seite.get("/StructParents")
        if not isinstance(sp, int):
            yield f"Seite {nr}: /StructParents {sp!r}"
            continue
        eintrag = b.pdf.obj(baum.get(sp))
        if not isinstance(eintrag, list):
            yield f"Seite {nr}: ParentTree {sp} ist {eintrag!r}"
            continue
        if len(eintrag) != len(mcids):
            yield f"Seite {nr}: ParentTree {sp} hat {len(eintrag)} Einträge, die Seite {len(mcids)} MCIDs"
        for mcid in sorted(mcids):
            element = eintrag[mcid] if isinstance(mcid, int) and 0 <= mcid < len(eintrag) else None
            if element not in st.anspruch.get((ref, mcid), []):
                yield f"Seite {nr}: ParentTree {sp}[{mcid}] ist {element!r}, das Element dazu {st.anspruch.get((ref, mcid))}"


@regel("every MCID in a content stream is claimed by exactly one struct element, and every claimed one exists")
def r_mcid_anspruch(b):
    st = b.struktur
    yield from b.inhalt.doppelt
    seitennr = {ref: nr for nr, (ref, _, _) in enumerate(b.seiten, 1)}
    funde = []
    for nr, (ref, _, _) in enumerate(b.seiten, 1):
        for mcid in sorted(b.inhalt.mcids[nr - 1]):
            elemente = st.anspruch.get((ref, mcid), [])
            if len(elemente) != 1:
                funde.append(f"Seite {nr}: MCID {mcid} gehört zu {len(elemente)} Elementen {elemente}")
    for (seite, mcid), elemente in st.anspruch.items():
        nr = seitennr.get(seite)
        if nr is None:
            funde.append(f"{elemente}: MCID {mcid} auf {seite!r}, keiner Seite")
        elif mcid not in b.inhalt.mcids[nr - 1]:
            funde.append(f"{elemente}: MCID {mcid} fehlt im Inhalt von Seite {nr}")
    yield from funde


@regel("ISO 14289-1 7.1: content outside tags is an artifact; artifacts and tags not nested in each other; BDC/EMC balanced")
def r_artefakte(b):
    yield from b.inhalt.unausgeglichen
    yield from b.inhalt.verschachtelt
    yield from (f"{d} weder markiert noch Artifact" for d in b.inhalt.draussen)


@regel("ISO 14289-1 7.2 / ISO 32000-1 14.8.4.3.4: tables: Table holds rows, every TR's children are TH or TD")
def r_tabellen(b):
    st = b.struktur
    for ref, d in st.elemente.items():
        typ = st.typ(d)
        kinder = [st.typ(st.elemente[k]) for k in als_liste(d.get("/K")) if k in st.elemente]
        eltern = st.typ(st.elemente[st.eltern[ref]]) if st.eltern[ref] in st.elemente else None
        if typ == "Table" and set(kinder) - {"TR", "THead", "TBody", "TFoot", "Caption"}:
            yield f"{ref}: Table enthält {sorted(set(kinder))}"
        if typ == "TR":
            if not kinder or set(kinder) - {"TH", "TD"}:
                yield f"{ref}: TR enthält {kinder}"
            if eltern not in ("Table", "THead", "TBody", "TFoot"):
                yield f"{ref}: TR in {eltern}"
        if typ in ("TH", "TD") and eltern != "TR":
            yield f"{ref}: {typ} in {eltern}"


@regel("ISO 14289-1 7.5: TH have /Scope, and every row has as many cells as the first")
def r_kopfzellen(b):
    st = b.struktur
    for ref, d in st.elemente.items():
        typ = st.typ(d)
        if typ == "TH":
            attribute = [b.pdf.dic(a) for a in als_liste(b.pdf.obj(d.get("/A")))]
            scope = [a.get("/Scope") for a in attribute if a.get("/O") == "/Table"]
            if not scope or scope[0] not in ("/Row", "/Column", "/Both"):
                yield f"{ref}: TH ohne /Scope im Tabellenattribut ({d.get('/A')!r})"
        if typ == "Table":
            zeilen = []
            for k in als_liste(d.get("/K")):
                if k in st.elemente:
                    teil = [k] if st.typ(st.elemente[k]) == "TR" else als_liste(st.elemente[k].get("/K"))
                    zeilen += [z for z in teil if z in st.elemente and st.typ(st.elemente[z]) == "TR"]
            breiten = [len(als_liste(st.elemente[z].get("/K"))) for z in zeilen]
            if any(s != breiten[0] for s in breiten):
                yield f"{ref}: Zeilen mit {sorted(set(breiten))} Zellen"


@regel("ISO 14289-1 7.18.3: pages with annotations have /Tabs /S")
def r_tabs(b):
    for nr, (_, seite, _) in enumerate(b.seiten, 1):
        if seite.get("/Annots") and seite.get("/Tabs") != "/S":
            yield f"Seite {nr}: /Tabs {seite.get('/Tabs')}"


def pruefe(pdf):
    """The broken rules of a file: [(rule, finding)], and the count of rules."""
    b = Befund(pdf)
    gebrochen = []
    for name, f in REGELN:
        try:
            funde = kurz(f(b))
        except Exception as e:  # noqa: BLE001 - a rule that cannot be read is broken
            funde = [f"nicht prüfbar: {type(e).__name__}: {e}"]
        gebrochen += [(name, fund) for fund in funde]
    return gebrochen, len(REGELN)


def berichte(pfade):
    fehler = 0
    for pfad in pfade:
        name = os.path.basename(pfad)
        try:
            gebrochen, anzahl = pruefe(Pdf.lesen(pfad))
        except (OSError, RuntimeError, ValueError, KeyError) as e:
            gebrochen, anzahl = [("qpdf reads the file", str(e))], 1
        if not gebrochen:
            print(f"{name}: alle {anzahl} Regeln erfüllt")
            continue
        fehler = 1
        for regelname, fund in gebrochen:
            print(f"FEHLER {name}: {regelname}: {fund}")
    return fehler


def mit_cli(befehl):
    """Makes the CLI's files in a temporary folder and checks them."""
    teile = shlex.split(befehl)
    # A relative program path still names it from the temporary folder.
    teile = [os.path.abspath(t) if "/" in t and os.path.exists(t) else t for t in teile]
    ordner = tempfile.mkdtemp(prefix="mindestnetto-pdfa-")
    try:
        shutil.copy(os.path.join(WURZEL, "data", "beispiel-liste.csv"), ordner)
        pfade = []
        for name, argumente in FAELLE:
            r = subprocess.run(teile + ["--pdf", f"{name}.pdf"] + argumente, cwd=ordner, capture_output=True)
            if r.returncode not in ((0, 65) if "--liste" in argumente else (0,)):
                print(f"FEHLER: {' '.join(teile)} --pdf {name}.pdf {' '.join(argumente)} scheiterte "
                      f"(Status {r.returncode}): {r.stderr.decode(errors='replace').strip()}")
                return 1
            pfade.append(os.path.join(ordner, f"{name}.pdf"))
        return berichte(pfade)
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def main(argv):
    if shutil.which(QPDF) is None:
        print(f"{QPDF} fehlt (scripts/install-deps.sh test)")
        return 77
    if len(argv) == 2 and argv[0] == "--cli":
        return mit_cli(argv[1])
    if not argv or argv[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 64
    return berichte(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

// The one file that knows the WebAssembly module's API (web/binding.cpp).
//
// In the page, Mindestnetto.oeffne() gives a Rechenwerk: the session
// instance of the module, which holds the table the grid shows, and one
// worker per core, each with its own instance, computing blocks of rows. In a
// worker (this file and the module are its whole source) it answers the blocks
// it is sent. Every number text, rule and message comes from the module.
'use strict';

var Mindestnetto = (function () {

  // The drawing operations of one printed page, as the module's drucke gives them
  // ("R x1 y1 x2 y2", "T x y text", "C x1 y1 x2 y2 x y text", fields separated
  // by tabs), as a list of {art: 'rechteck'|'text', ...}.
  function seitenOps(ops) {
    const liste = [];
    for (const zeile of ops.split('\n')) {
      if (!zeile) continue;
      const f = zeile.split('\t');
      const z = (i) => Number(f[i]);
      if (f[0] === 'R') liste.push({ art: 'rechteck', x1: z(1), y1: z(2), x2: z(3), y2: z(4) });
      else if (f[0] === 'T') liste.push({ art: 'text', x: z(1), y: z(2), text: f.slice(3).join('\t') });
      else liste.push({ art: 'text', clip: { x1: z(1), y1: z(2), x2: z(3), y2: z(4) }, x: z(5), y: z(6),
                        text: f.slice(7).join('\t') });
    }
    return liste;
  }

  // In a worker: runs one of the module's prints, `druck(ziel)`, which hands
  // its output to ziel.teil, its status texts to ziel.status and its page
  // numbers to ziel.weiter, and returns the German error or "". Posts the
  // output in batches of about 50 ms's work with the status text and the
  // share done; last {fertig, fehler}. Nothing of a failed print is posted
  // after what was already sent, and the page drops that.
  function druckeImArbeiter(lauf, druck) {
    let teile = [];
    let status = '';
    let anteil = 0;
    let gesendet = performance.now();
    const sende = () => {
      self.postMessage({ lauf, teile, status, anteil });
      teile = [];
      gesendet = performance.now();
    };
    const fehler = druck({
      teil: (t) => {
        teile.push(t);
        if (performance.now() - gesendet > 50) sende();
      },
      status: (t) => { status = t; },
      weiter: (seite, anzahl) => { anteil = (seite - 1) / anzahl; return true; },
    });
    if (!fehler) {
      anteil = 1;
      sende();
    }
    self.postMessage({ lauf, fertig: true, fehler, status });
  }

  // In a worker: the print's pages (SVG in HTML), laid out measuring with an
  // OffscreenCanvas.
  function seitenImArbeiter(m, { lauf, texte, zeilen, format }) {
    const messer = MindestnettoDruckbild.messer(new OffscreenCanvas(1, 1).getContext('2d'));
    druckeImArbeiter(lauf, (ziel) => m.drucke(texte, zeilen, format.breiteMm, format.hoeheMm, messer, {
      ...ziel,
      seite: (ops) => ziel.teil(MindestnettoDruckbild.svgSeite(seitenOps(ops), messer, format.breiteMm, format.hoeheMm)),
    }));
  }

  // In a worker: the bytes of `mindestnetto-cli --pdf`, in pieces.
  function pdfImArbeiter(m, { lauf, texte, zeilen }) {
    druckeImArbeiter(lauf, (ziel) => m.pdf(texte, zeilen, { ...ziel, stueck: ziel.teil }));
  }

  // In a worker: the monthly list's work, on the list this worker holds.
  function listeImArbeiter(m, { lauf, art, inhalt, vorgaben, index }) {
    if (!self.liste) self.liste = new m.Liste();
    if (art === 'listenPdf') {
      druckeImArbeiter(lauf, (ziel) => self.liste.pdf({ ...ziel, stueck: ziel.teil }));
    } else if (art === 'liste') {
      const a = self.liste.lies(inhalt, vorgaben);
      if (a.fehler !== undefined) {
        self.postMessage({ lauf, fehler: a.fehler });
        return;
      }
      const antwort = { lauf, titel: a.titel, spalten: a.spalten, text: a.text, grenzen: a.grenzen, arten: a.arten,
                        meldung: a.meldung };
      self.postMessage(antwort, [a.text.buffer, a.grenzen.buffer, a.arten.buffer]);
    } else if (art === 'listenNachweis') {
      self.postMessage({ lauf, ...kopie(self.liste.nachweis(index)) });
    } else {
      const a = self.liste.csv();
      if (a.fehler !== undefined) self.postMessage({ lauf, fehler: a.fehler });
      else self.postMessage({ lauf, bytes: a.bytes }, [a.bytes.buffer]);
    }
  }

  function kopie(o) {
    return JSON.parse(JSON.stringify(o));
  }

  if (typeof window === 'undefined') {
    // A worker: one module instance, one block or print after the other.
    const kern = MindestnettoKern();
    self.onmessage = async (e) => {
      const m = await kern;
      if (['liste', 'listenNachweis', 'listenCsv', 'listenPdf'].includes(e.data.art)) {
        listeImArbeiter(m, e.data);
        return;
      }
      if (e.data.art === 'drucke') {
        seitenImArbeiter(m, e.data);
        return;
      }
      if (e.data.art === 'pdf') {
        pdfImArbeiter(m, e.data);
        return;
      }
      const { lauf, texte, erste, anzahl } = e.data;
      const a = m.berechneBlock(texte, erste, anzahl);
      if (a.fehler !== undefined)
        self.postMessage({ lauf, erste, anzahl, fehler: a.fehler });
      else
        self.postMessage({ lauf, erste, anzahl, zeilen: a.zeilen }, [a.zeilen.buffer]);
    };
    kern.then(() => self.postMessage({ bereit: true }));
    return {};
  }

  class Rechenwerk {
    constructor(kern, arbeiter) {
      this.kern = kern;
      this.sitzung = new kern.Sitzung();
      this.blockZeilen = kern.fenster().blockZeilen;
      this.arbeiter = arbeiter;
      this.lauf = 0;
    }

    get attribution() { return this.kern.attribution(); }
    // What the page is built from: {texte (start-up), listen {jahr,
    // begrenzung, rechtskreis}, felder {prozent, von, bis: {kommastellen,
    // minimum, maximum}}, titel, leereZeilen}.
    get fenster() { return kopie(this.kern.fenster()); }
    // Typing over a selection between `vor` and `nach`: {vor, nach} that stay.
    ueberschreibe(vor, nach) { return kopie(this.kern.ueberschreibe(vor, nach)); }
    // {papier, randPt, breiteMm, hoeheMm}: the page of `mindestnetto-cli --pdf`.
    get seitenformat() { return kopie(this.kern.seitenformat()); }
    // The file name offered for the table shown, with the given extension.
    dateiname(endung) { return this.sitzung.dateiname(endung); }
    // Typing (`eingefuegt` false) or pasting `neu` into the field "prozent",
    // "von" or "bis" in place of its selection, between `vor` and `nach`:
    // what of it the field takes, '' when nothing.
    nimmtAuf(feld, vor, nach, neu, eingefuegt) { return this.kern.nimmtAuf(feld, vor, nach, neu, eingefuegt); }
    // The six texts with the CLI's short forms ("keine", "bbg", "west", "ost")
    // written out as the boxes' items; every other text as it is.
    langformen(texte) { return kopie(this.kern.langformen(texte)); }
    // Leaving the Von or Bis field ("von", "bis"): {text} or {fehler}.
    verlasseFeld(feld, text) { return kopie(this.kern.verlasseFeld(feld, text)); }

    // "Berechnen" over the six texts {jahr, begrenzung, rechtskreis, prozent,
    // von, bis}. Resolves with {texte (corrected), korrekturen, fehler
    // (German, or ""), zeilen, meldung (what to say once it is done)}; only
    // without an error does the computed table replace the one shown.
    // `fortschritt` gets the share done, 0 to 1.
    async berechne(texte, fortschritt = () => {}) {
      const a = this.sitzung.beginne(texte);
      const antwort = {
        texte: kopie(a.texte), korrekturen: kopie(a.korrekturen), fehler: a.fehler, zeilen: a.zeilen,
        meldung: a.meldung,
      };
      if (antwort.fehler) return antwort;

      const lauf = ++this.lauf;
      const n = antwort.zeilen;
      const bytes = this.kern.zeilenBytes;
      let naechste = 0;
      let fertig = 0;
      let fehler = null;
      let fehlerErste = Infinity;
      await new Promise((resolve) => {
        const gib = (w) => {
          if (naechste >= n) return;
          const anzahl = Math.min(this.blockZeilen, n - naechste);
          w.postMessage({ lauf, texte: antwort.texte, erste: naechste, anzahl });
          naechste += anzahl;
        };
        for (const w of this.arbeiter) {
          w.onmessage = (e) => {
            const m = e.data;
            if (m.lauf !== lauf) return;
            if (m.fehler !== undefined) {
              // The error a single pass would have met first.
              if (m.erste < fehlerErste) { fehler = m.fehler; fehlerErste = m.erste; }
            } else {
              this.sitzung.speicher().set(m.zeilen, m.erste * bytes);
            }
            fertig += m.anzahl;
            fortschritt(fertig / n);
            if (fertig >= n) resolve();
            else gib(w);
          };
          w.onerror = (e) => {
            e.preventDefault();
            fehler = fehler || this.kern.unbekannterFehler();
            resolve();
          };
          gib(w);
        }
      });
      if (fehler) {
        this.sitzung.verwirf();
        antwort.fehler = fehler;
        antwort.zeilen = 0;
      } else {
        this.sitzung.uebernimm();
      }
      return antwort;
    }

    // The grid's texts of rows [erste, erste + anzahl): one array of seven per row.
    zellen(erste, anzahl) {
      const t = this.sitzung.zellen(erste, anzahl);
      return t ? t.slice(0, -1).split('\n').map((z) => z.split('\t')) : [];
    }

    // The table shown as CSV, the bytes of `mindestnetto-cli --csv`.
    csv() {
      const stuecke = [];
      this.sitzung.csv((stueck) => stuecke.push(stueck));
      return new Blob(stuecke, { type: 'text/csv' });
    }

    // The Berechnungsnachweis of a value cell (data row from 0, column 2 to
    // 6): {titel, schritte, lohnsteuer, text} with lines {text, betrag}, or {fehler}.
    nachweis(zeile, spalte) {
      return kopie(this.sitzung.nachweis(zeile, spalte));
    }

    // The texts the table shown was computed from.
    eingabeTexte() { return kopie(this.sitzung.eingabeTexte()); }

    // Lays out the print of the table shown in a worker, on pages of
    // `format` (seitenformat); with `leer` (the boxes' texts) instead the
    // empty rows of the grid before the first computation. Hands on the pages
    // in batches (`seiten(html)`), the status texts and the share done, 0 to
    // 1. Resolves with the German error, or "".
    drucke(format, leer, { seiten, status, fortschritt }) {
      const zeilen = leer ? new Uint8Array(0) : this.sitzung.tabellenBytes().slice();
      const texte = leer || this.eingabeTexte();
      return this.imArbeiter({ art: 'drucke', texte, zeilen, format },
                             { teile: (t) => seiten(t.join('')), status, fortschritt });
    }

    // The table shown as PDF, the bytes of `mindestnetto-cli --pdf`, written
    // in a worker with the status texts and the share done as for drucke.
    // Resolves with {blob} or {fehler} (German).
    async pdf({ status, fortschritt }) {
      const stuecke = [];
      const fehler = await this.imArbeiter(
        { art: 'pdf', texte: this.eingabeTexte(), zeilen: this.sitzung.tabellenBytes().slice() },
        { teile: (t) => { for (const x of t) stuecke.push(x); }, status, fortschritt });
      return fehler ? { fehler } : { blob: new Blob(stuecke, { type: 'application/pdf' }) };
    }

    // ---- the monthly list, held by the first worker ----

    // Computes the list in `inhalt` (the file's bytes, a Uint8Array, handed
    // over) with the choices `vorgaben` ({jahr, begrenzung, rechtskreis,
    // prozent}) for lines that give none. Resolves with {fehler} (German; the
    // list before stays) or a ListenAnsicht.
    async liste(inhalt, vorgaben) {
      const a = await this.anErstenArbeiter({ art: 'liste', inhalt, vorgaben }, [inhalt.buffer]);
      return a.fehler !== undefined ? { fehler: a.fehler } : new ListenAnsicht(a);
    }

    // The breakdown of line `index` of the list, as nachweis gives it; a bad
    // line's {fehler} is its message.
    listenNachweis(index) {
      return this.anErstenArbeiter({ art: 'listenNachweis', index });
    }

    // The list's result, the bytes of `mindestnetto-cli --liste`: {blob} or {fehler}.
    async listenCsv() {
      const a = await this.anErstenArbeiter({ art: 'listenCsv' });
      return a.fehler !== undefined ? { fehler: a.fehler } : { blob: new Blob([a.bytes], { type: 'text/csv' }) };
    }

    // The list's printed pages, the bytes of `mindestnetto-cli --liste
    // --pdf`, written by the worker that holds the list, with the status
    // texts and the share done as for pdf. Resolves with {blob} or {fehler}.
    async listenPdf({ status, fortschritt }) {
      const stuecke = [];
      const fehler = await this.imArbeiter({ art: 'listenPdf' },
        { teile: (t) => { for (const x of t) stuecke.push(x); }, status, fortschritt });
      return fehler ? { fehler } : { blob: new Blob(stuecke, { type: 'application/pdf' }) };
    }

    // The name offered for the list's result, from the list's file name ('' when pasted).
    listenDateiname(liste, endung) { return this.kern.listenDateiname(liste, endung); }
    // Why the browser could not read the file `name`, from its DOMException's name.
    leseFehler(name, domFehler) { return this.kern.leseFehler(name, domFehler); }

    // Sends a task to the first worker; resolves with its one answer.
    anErstenArbeiter(auftrag, uebergeben = []) {
      const lauf = ++this.lauf;
      const w = this.arbeiter[0];
      return new Promise((resolve) => {
        w.onmessage = (e) => { if (e.data.lauf === lauf) resolve(e.data); };
        w.onerror = (e) => {
          e.preventDefault();
          resolve({ fehler: this.kern.unbekannterFehler() });
        };
        w.postMessage({ ...auftrag, lauf }, uebergeben);
      });
    }

    // Sends a print to the first worker and hands on what comes back.
    // Resolves with the German error, or "".
    imArbeiter(auftrag, { teile, status, fortschritt }) {
      const lauf = ++this.lauf;
      const w = this.arbeiter[0];
      return new Promise((resolve) => {
        w.onmessage = (e) => {
          const m = e.data;
          if (m.lauf !== lauf) return;
          if (m.teile && m.teile.length) teile(m.teile);
          if (m.status) status(m.status);
          if (m.anteil !== undefined) fortschritt(m.anteil);
          if (m.fertig) resolve(m.fehler);
        };
        w.onerror = (e) => {
          e.preventDefault();
          resolve(this.kern.unbekannterFehler());
        };
        w.postMessage({ ...auftrag, lauf }, auftrag.zeilen ? [auftrag.zeilen.buffer] : []);
      });
    }
  }

  // A computed list as the page shows it: its titles, and each line's cells
  // (its fields, the four results, its error, its correction) decoded only
  // when asked for, since a list may have a hundred thousand lines.
  class ListenAnsicht {
    constructor({ titel, spalten, text, grenzen, arten, meldung }) {
      this.titel = titel;
      this.meldung = meldung;
      this.zeilen = arten.length;
      this.spalten = spalten;
      this.text = text;
      this.grenzen = grenzen;
      this.arten = arten;
      this.decoder = new TextDecoder();
    }

    // 'gut', 'fehler' or 'korrigiert'.
    art(zeile) { return ['gut', 'fehler', 'korrigiert'][this.arten[zeile]]; }

    // The cells of line `zeile` (from 0): one text per title, then its correction.
    zellen(zeile) {
      const erste = zeile * this.spalten;
      const z = [];
      for (let i = erste; i < erste + this.spalten; i++)
        z.push(this.decoder.decode(this.text.subarray(this.grenzen[i], this.grenzen[i + 1])));
      return z;
    }
  }

  // Loads the session instance and starts `arbeiter` workers. The module
  // comes once, as a text (MindestnettoQuelle.kern), since a page opened from
  // file:// may neither fetch a .wasm nor start workers from a file: the page
  // runs it from a blob: address, the workers from one that adds the print's
  // SVG pages and this file (MindestnettoQuelle.werk).
  async function oeffne({ arbeiter = navigator.hardwareConcurrency || 2 } = {}) {
    const blob = (...teile) => URL.createObjectURL(new Blob(teile, { type: 'text/javascript' }));
    await new Promise((geladen, fehler) => {
      const skript = document.createElement('script');
      skript.src = blob(MindestnettoQuelle.kern);
      skript.onload = geladen;
      skript.onerror = fehler;
      document.head.append(skript);
    });
    const kern = await MindestnettoKern();
    const url = blob(MindestnettoQuelle.kern, '\n', MindestnettoQuelle.werk);
    const liste = [];
    for (let i = 0; i < Math.max(1, arbeiter); i++) liste.push(new Worker(url));
    return new Rechenwerk(kern, liste);
  }

  return { oeffne };
})();

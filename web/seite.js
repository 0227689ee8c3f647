// The page: wires the inputs, buttons and grid to the Rechenwerk
// (mindestnetto.js) and shows what comes back. No number is formatted and no
// rule is applied here.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);

  const felder = {
    jahr: $('ComboJahr'),
    begrenzung: $('ComboBegrenzung'),
    rechtskreis: $('ComboRechtskreis'),
    prozent: $('ZmVLEdiProz'),
    von: $('ZmVEdiVon'),
    bis: $('ZmVEdiBis'),
  };
  const knoepfe = [$('BtnBerechnen'), $('BtnCsv'), $('BtnPdf'), $('BtnDrucken'), $('BtnListeCsv'), $('BtnListePdf')];
  const status = $('Status');
  const fortschritt = $('Fortschritt');

  let werk = null;           // the Rechenwerk, once its module is loaded
  let fenster = null;        // start-up texts, items, field rules and titles, from the module

  // ---- the live region ---------------------------------------------------

  // One polite region for what a screen reader should hear: the computed
  // table, each correction, "Kopiert". While a dialog is open the rest of the
  // page is inert, so the region then speaks from inside the dialog.
  const ansage = $('Ansage');
  function sage(...texte) {
    const ort = document.querySelector('dialog[open]') || document.body;
    if (ansage.parentElement !== ort) ort.append(ansage);
    ansage.replaceChildren(...texte.map((t) => {
      const p = document.createElement('p');
      p.textContent = t;
      return p;
    }));
  }

  // ---- drop-down boxes with editable text --------------------------------

  // The window's combo boxes: a text field with a list of items beneath,
  // opened by its button, Alt+Down or F4; the text stays editable.
  function combobox(feld, items) {
    const liste = $(feld.getAttribute('aria-controls'));
    const optionen = items.map((text, i) => {
      const o = document.createElement('li');
      o.setAttribute('role', 'option');
      o.id = `${liste.id}-${i}`;
      o.textContent = text;
      return o;
    });
    liste.replaceChildren(...optionen);
    const knopf = document.createElement('button');
    knopf.type = 'button';
    knopf.className = 'combo-knopf';
    knopf.tabIndex = -1;
    knopf.setAttribute('aria-label', `${document.querySelector(`label[for="${feld.id}"]`).textContent} Liste öffnen`);
    knopf.textContent = '▼';
    feld.after(knopf);
    let aktiv = -1;
    const markiere = (i) => {
      aktiv = i;
      optionen.forEach((o, j) => o.setAttribute('aria-selected', String(j === i)));
      if (i >= 0) feld.setAttribute('aria-activedescendant', optionen[i].id);
      else feld.removeAttribute('aria-activedescendant');
    };
    const offen = () => !liste.hidden;
    const oeffne = () => {
      if (feld.readOnly) return;
      liste.hidden = false;
      feld.setAttribute('aria-expanded', 'true');
      markiere(optionen.findIndex((o) => o.textContent === feld.value));
    };
    const schliesse = () => {
      liste.hidden = true;
      feld.setAttribute('aria-expanded', 'false');
      markiere(-1);
    };
    const waehle = (i) => {
      feld.value = optionen[i].textContent;
      feld.dispatchEvent(new Event('input', { bubbles: true }));
      schliesse();
    };
    knopf.addEventListener('mousedown', (e) => e.preventDefault());
    knopf.addEventListener('click', () => {
      feld.focus();
      if (offen()) schliesse(); else oeffne();
    });
    liste.addEventListener('mousedown', (e) => e.preventDefault());
    liste.addEventListener('click', (e) => {
      const i = optionen.indexOf(e.target.closest('[role="option"]'));
      if (i >= 0) waehle(i);
    });
    feld.addEventListener('blur', schliesse);
    feld.addEventListener('keydown', (e) => {
      if ((e.key === 'ArrowDown' && e.altKey) || e.key === 'F4') {
        if (offen()) schliesse(); else oeffne();
      } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        // Closed, the arrows step through the items as in the window's boxes.
        const jetzt = offen() ? aktiv : optionen.findIndex((o) => o.textContent === feld.value);
        const i = Math.max(0, Math.min(optionen.length - 1, jetzt + (e.key === 'ArrowDown' ? 1 : -1)));
        if (offen()) markiere(i); else waehle(i);
      } else if (e.key === 'Enter' && offen()) {
        if (aktiv >= 0) waehle(aktiv); else schliesse();
      } else if (e.key === 'Escape' && offen()) {
        schliesse();
      } else {
        return;
      }
      e.preventDefault();
    });
  }

  // ---- error box ---------------------------------------------------------

  // Closing it puts the focus on `danach` (the faulty field), or back where
  // it was.
  function zeigeFehler(text, danach = null) {
    $('FehlerText').textContent = text;
    const box = $('Fehlerbox');
    const vorher = document.activeElement;
    if (!box.open) box.showModal();
    return new Promise((resolve) => box.addEventListener('close', () => {
      const ziel = danach || (vorher !== document.body ? vorher : null);
      if (ziel) ziel.focus();
      resolve();
    }, { once: true }));
  }

  // ---- the numeric fields -------------------------------------------------

  // Typing and pasting: a field takes what the window's field takes. Deleting
  // is always allowed. Before the module is loaded nothing is refused; leaving
  // the field and "Berechnen" still check every text.
  const bearbeitet = new Set(); // fields typed into since they were entered
  for (const feld of ['prozent', 'von', 'bis']) {
    const f = felder[feld];
    // What the field takes of `neu` in place of [anfang, ende), typed or
    // inserted whole; typing over part of the text drops its grouping dots
    // as the window's field does.
    const setze = (neu, anfang, ende, getippt, vorherText = f.value) => {
      let vor = vorherText.slice(0, anfang), nach = vorherText.slice(ende);
      if (getippt && anfang !== ende) ({ vor, nach } = werk.ueberschreibe(vor, nach));
      const genommen = werk.nimmtAuf(feld, vor, nach, neu, !getippt);
      // A refused paste changes nothing; a refused key still types over the selection.
      if (!genommen && !(getippt && anfang !== ende)) return;
      const text = vor + genommen + nach;
      if (text === f.value) return;
      f.value = text;
      bearbeitet.add(f);
      f.setSelectionRange(vor.length + genommen.length, vor.length + genommen.length);
      f.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: genommen }));
    };
    f.addEventListener('beforeinput', (e) => {
      if (!werk || f.readOnly || !e.inputType.startsWith('insert') || !e.cancelable) return;
      const neu = e.data ?? e.dataTransfer?.getData('text/plain') ?? '';
      const anfang = f.selectionStart, ende = f.selectionEnd;
      const getippt = e.inputType === 'insertText';
      if (!(getippt && anfang !== ende)
          && werk.nimmtAuf(feld, f.value.slice(0, anfang), f.value.slice(ende), neu, !getippt) === neu) return;
      e.preventDefault();
      setze(neu, anfang, ende, getippt);
    });
    // Text composed by an input method arrives past the key filter; at the
    // end of the composition it goes through it like typed keys.
    let vorKomposition = null;
    f.addEventListener('compositionstart', () => {
      vorKomposition = { text: f.value, anfang: f.selectionStart, ende: f.selectionEnd };
    });
    f.addEventListener('compositionend', (e) => {
      const v = vorKomposition;
      vorKomposition = null;
      if (!werk || !v) return;
      f.value = v.text;
      setze(e.data || '', v.anfang, v.ende, true, v.text);
      if (f.value === v.text) f.setSelectionRange(v.ende, v.ende);
    });
  }

  // ---- the gross fields ---------------------------------------------------

  // Leaving Von or Bis does what leaving the window's fields does: the text
  // within the field's limits, in the German format; a text that is no number
  // goes to the error box.
  // Edited means typed (the key filter writes the field's text itself, and
  // a text set by a script fires no change event).
  for (const feld of ['von', 'bis']) {
    const f = felder[feld];
    f.addEventListener('focus', () => { bearbeitet.delete(f); });
    f.addEventListener('input', (e) => { if (e.isTrusted) bearbeitet.add(f); });
    f.addEventListener('blur', async () => {
      // Leaving for the page's own error box is no leaving.
      if (!bearbeitet.has(f) || f.value === '' || $('Fehlerbox').open) return;
      bearbeitet.delete(f);
      const w = werk ?? await werkGeladen;
      const a = w.verlasseFeld(feld, f.value);
      if (a.fehler) await zeigeFehler(a.fehler, f);
      else if (a.text !== f.value) f.value = a.text;
    });
  }

  // ---- grid --------------------------------------------------------------

  const grid = $('Grid');
  const zeilenKasten = grid.querySelector('.zeilen');
  const inhalt = grid.querySelector('.inhalt');
  const ZEILE = 24;              // row height in CSS pixels, as the window's
  const ERSTE_WERTSPALTE = 2;    // the two bracket columns are fixed

  const gitter = {
    zeilen: 0,                   // data rows shown
    mitWerten: false,            // false: the empty start-up rows
    auswahl: null,               // {zeile, spalte} of the highlighted cell
    cache: { erste: -1, texte: [] },
  };

  function setzeZeilenzahl(n, mitWerten) {
    gitter.zeilen = n;
    gitter.mitWerten = mitWerten;
    gitter.cache = { erste: -1, texte: [] };
    inhalt.style.height = `${(n + 1) * ZEILE}px`;
    grid.setAttribute('aria-rowcount', String(n + 1));
  }

  function sichtbar() {
    const erste = Math.max(0, Math.floor(grid.scrollTop / ZEILE) - 1);
    const anzahl = Math.ceil(grid.clientHeight / ZEILE) + 2;
    return { erste, anzahl: Math.max(0, Math.min(anzahl, gitter.zeilen - erste)) };
  }

  function texteVon(erste, anzahl) {
    if (!gitter.mitWerten) return [];
    const c = gitter.cache;
    if (c.erste <= erste && erste + anzahl <= c.erste + c.texte.length)
      return c.texte.slice(erste - c.erste, erste - c.erste + anzahl);
    // A little more than the view, so small scrolls need no new texts.
    const von = Math.max(0, erste - anzahl);
    gitter.cache = { erste: von, texte: werk.zellen(von, anzahl * 3) };
    return texteVon(erste, anzahl);
  }

  let zeichnenAngefordert = false;
  function zeichneBald() {
    if (zeichnenAngefordert) return;
    zeichnenAngefordert = true;
    requestAnimationFrame(() => {
      zeichnenAngefordert = false;
      zeichne();
    });
  }

  // Only the rows in view are in the document.
  function zeichne() {
    const { erste, anzahl } = sichtbar();
    const texte = texteVon(erste, anzahl);
    while (zeilenKasten.children.length < anzahl) {
      const row = document.createElement('div');
      row.setAttribute('role', 'row');
      for (let c = 0; c < 7; c++) {
        const cell = document.createElement('div');
        if (c < ERSTE_WERTSPALTE) {
          cell.className = 'fest';
          cell.setAttribute('role', 'rowheader');
        } else {
          cell.setAttribute('role', 'gridcell');
        }
        cell.setAttribute('aria-colindex', String(c + 1));
        row.appendChild(cell);
      }
      zeilenKasten.appendChild(row);
    }
    while (zeilenKasten.children.length > anzahl) zeilenKasten.lastChild.remove();
    for (let i = 0; i < anzahl; i++) {
      const z = erste + i;
      const row = zeilenKasten.children[i];
      row.style.top = `${(z + 1) * ZEILE}px`;
      row.setAttribute('aria-rowindex', String(z + 2));
      row.dataset.zeile = String(z);
      const t = texte[i] || [];
      for (let c = 0; c < 7; c++) {
        const cell = row.children[c];
        const text = t[c] || '';
        if (cell.textContent !== text) cell.textContent = text;
        const gewaehlt = gitter.auswahl && gitter.auswahl.zeile === z && gitter.auswahl.spalte === c;
        if (gewaehlt) {
          cell.setAttribute('aria-selected', 'true');
          cell.id = 'GridAuswahl';
        } else if (cell.hasAttribute('aria-selected')) {
          cell.removeAttribute('aria-selected');
          cell.removeAttribute('id');
        }
      }
    }
    if (gitter.auswahl && document.getElementById('GridAuswahl'))
      grid.setAttribute('aria-activedescendant', 'GridAuswahl');
    else
      grid.removeAttribute('aria-activedescendant');
  }

  grid.addEventListener('scroll', zeichneBald, { passive: true });
  new ResizeObserver(zeichneBald).observe(grid);

  function waehle(zeile, spalte, zeigen = true) {
    zeile = Math.max(0, Math.min(gitter.zeilen - 1, zeile));
    spalte = Math.max(ERSTE_WERTSPALTE, Math.min(6, spalte));
    gitter.auswahl = { zeile, spalte };
    if (zeigen) {
      // Scroll just enough that the row is whole below the fixed title row.
      const oben = (zeile + 1) * ZEILE;
      if (oben - ZEILE < grid.scrollTop) grid.scrollTop = oben - ZEILE;
      else if (oben + ZEILE > grid.scrollTop + grid.clientHeight)
        grid.scrollTop = oben + ZEILE - grid.clientHeight;
      const links = spalte * 80;
      if (links - 2 * 80 < grid.scrollLeft) grid.scrollLeft = links - 2 * 80;
      else if (links + 80 > grid.scrollLeft + grid.clientWidth)
        grid.scrollLeft = links + 80 - grid.clientWidth;
    }
    zeichne();
  }

  // A highlighted cell exists only while the grid has the focus.
  grid.addEventListener('blur', () => {
    // The breakdown keeps the cell it explains; closed, it gives it back.
    if ($('Nachweis').open) return;
    gitter.auswahl = null;
    zeichne();
  });
  grid.addEventListener('focus', () => {
    if (!gitter.auswahl && !mausGedrueckt) waehle(sichtbar().erste + (grid.scrollTop > 0 ? 1 : 0), ERSTE_WERTSPALTE);
  });

  let mausGedrueckt = false;
  grid.addEventListener('mousedown', () => { mausGedrueckt = true; });
  document.addEventListener('mouseup', () => { mausGedrueckt = false; });

  grid.addEventListener('click', (e) => {
    const cell = e.target.closest('[role="gridcell"]');
    if (!cell) return;
    const zeile = Number(cell.parentElement.dataset.zeile);
    const spalte = Number(cell.getAttribute('aria-colindex')) - 1;
    grid.focus({ preventScroll: true });
    waehle(zeile, spalte, false);
    if (gitter.mitWerten) zeigeNachweis(zeile, spalte);
  });

  grid.addEventListener('keydown', (e) => {
    const a = gitter.auswahl || { zeile: sichtbar().erste, spalte: ERSTE_WERTSPALTE };
    const seite = Math.max(1, Math.floor(grid.clientHeight / ZEILE) - 1);
    let { zeile, spalte } = a;
    switch (e.key) {
      case 'ArrowDown': zeile += 1; break;
      case 'ArrowUp': zeile -= 1; break;
      case 'ArrowRight': spalte += 1; break;
      case 'ArrowLeft': spalte -= 1; break;
      case 'PageDown': zeile += seite; break;
      case 'PageUp': zeile -= seite; break;
      case 'Home': if (e.ctrlKey) zeile = 0; spalte = ERSTE_WERTSPALTE; break;
      case 'End': if (e.ctrlKey) zeile = gitter.zeilen - 1; spalte = 6; break;
      case 'Enter':
      case ' ':
        if (gitter.auswahl && gitter.mitWerten) zeigeNachweis(a.zeile, a.spalte);
        e.preventDefault();
        return;
      default: return;
    }
    e.preventDefault();
    waehle(zeile, spalte);
  });

  $('BtnCsv').disabled = true; // until a table is computed
  $('BtnPdf').disabled = true;

  // ---- Berechnen ---------------------------------------------------------

  function leseTexte() {
    const t = {};
    for (const [k, f] of Object.entries(felder)) t[k] = f.value;
    return t;
  }

  // The corrected texts go into the fields, but not over what was typed
  // into a field since the texts were read.
  function schreibeTexte(texte, gelesen = texte) {
    for (const [k, f] of Object.entries(felder))
      if (f.value !== texte[k] && f.value === gelesen[k]) f.value = texte[k];
  }

  // A print's status texts in the status line, its share done in the progress bar.
  const zeigeFortschritt = {
    status: (t) => { status.textContent = t; },
    fortschritt: (anteil) => { fortschritt.value = anteil; },
  };

  // While busy the buttons refuse but keep the focus (a disabled button
  // would drop it to the page).
  let beschaeftigt = false;
  function setzeBeschaeftigt(an) {
    beschaeftigt = an;
    for (const b of knoepfe) {
      if (an) b.setAttribute('aria-disabled', 'true');
      else b.removeAttribute('aria-disabled');
    }
    $('BtnCsv').disabled = !gitter.mitWerten;
    $('BtnPdf').disabled = !gitter.mitWerten;
    $('BtnListeCsv').disabled = !liste.ansicht;
    $('BtnListePdf').disabled = !liste.ansicht;
    fortschritt.hidden = !an;
    fortschritt.value = 0;
    document.body.toggleAttribute('data-rechnet', an);
  }

  // "Berechnen" over the fields' texts; `adresse` says what happens to the
  // address: 'neu' a new history entry, 'ersetzen' the current one, '' none.
  async function berechnen({ adresse = 'neu' } = {}) {
    if (beschaeftigt) return;
    performance.mark('berechnen-start');
    setzeBeschaeftigt(true);
    let fehler = '';
    const gelesen = leseTexte();
    try {
      const w = await werkGeladen;
      const antwort = await w.berechne(gelesen, (anteil) => { fortschritt.value = anteil; });
      // Corrections stay in the fields, also when a later step failed.
      schreibeTexte(antwort.texte, gelesen);
      fehler = antwort.fehler;
      const gesagt = antwort.korrekturen.map((k) => k.text);
      if (!fehler) {
        gitter.auswahl = null;
        setzeZeilenzahl(antwort.zeilen, true);
        grid.scrollTop = 0;
        zeichne();
        // For the benchmark: the first rows are in the document, then on screen.
        performance.mark('berechnen-gezeichnet');
        requestAnimationFrame(() => setTimeout(() => performance.mark('berechnen-sichtbar')));
        gesagt.push(antwort.meldung);
        if (adresse) merkeAdresse(antwort.texte, adresse);
      }
      if (gesagt.length) sage(...gesagt);
    } finally {
      setzeBeschaeftigt(false);
    }
    if (fehler) await zeigeFehler(fehler);
    document.body.dataset.berechnet = String((Number(document.body.dataset.berechnet) || 0) + 1);
  }

  $('BtnBerechnen').addEventListener('click', () => berechnen());

  // ---- the inputs in the address -------------------------------------------

  // After "Berechnen" the six texts stand in the address's fragment
  // (#jahr=2004&rechtskreis=Ost&…): a link computes that table, and back and
  // forward move between the computed tables.
  function fragment(texte) {
    return '#' + new URLSearchParams(fenster.schluessel.map((k) => [k, texte[k]])).toString();
  }
  function merkeAdresse(texte, art) {
    const neu = fragment(texte);
    if (neu === location.hash) return;
    if (art === 'ersetzen') history.replaceState(null, '', neu);
    else history.pushState(null, '', neu);
  }
  // The texts of the address's fragment, or null without one.
  function texteDerAdresse() {
    if (location.hash.length <= 1) return null;
    const p = new URLSearchParams(location.hash.slice(1));
    const texte = { ...fenster.texte };
    for (const k of fenster.schluessel) if (p.has(k)) texte[k] = p.get(k);
    // A link may say "keine" or "ost", as the CLI's options do.
    return werk.langformen(texte);
  }
  // Opened or moved to in the history: the fragment's table, or without a
  // fragment the start-up state.
  async function folgeAdresse() {
    const texte = texteDerAdresse();
    if (beschaeftigt) return;
    if (!texte) {
      schreibeTexte(fenster.texte, leseTexte());
      gitter.auswahl = null;
      setzeZeilenzahl(fenster.leereZeilen, false);
      $('BtnCsv').disabled = true;
      $('BtnPdf').disabled = true;
      zeichne();
      return;
    }
    schreibeTexte(texte, leseTexte());
    await berechnen({ adresse: 'ersetzen' });
  }
  window.addEventListener('popstate', folgeAdresse);

  // ---- Berechnungsnachweis -----------------------------------------------

  function zeigeNachweis(zeile, spalte) {
    if (!werk || !werk.nachweis) return;
    const n = werk.nachweis(zeile, spalte);
    if (n.fehler) {
      zeigeFehler(n.fehler);
      return;
    }
    nachweisZelle = { zeile, spalte };
    oeffneNachweis(n);
  }
  // The breakdown {titel, schritte, lohnsteuer, text} in its dialog.
  function oeffneNachweis(n) {
    $('NachweisTitel').textContent = n.titel;
    const fuelle = (tabelle, schritte) => {
      tabelle.replaceChildren();
      for (const s of schritte) {
        const tr = tabelle.insertRow();
        tr.insertCell().textContent = s.text;
        tr.insertCell().textContent = s.betrag;
      }
    };
    fuelle($('NachweisSchritte'), n.schritte);
    fuelle($('NachweisLohnsteuerSchritte'), n.lohnsteuer);
    $('NachweisLohnsteuer').hidden = n.lohnsteuer.length === 0;
    $('Nachweis').dataset.text = n.text;
    $('Nachweis').showModal();
  }
  // Closed, the breakdown gives the focus back to the grid on the cell it
  // explained, or to the list on its line.
  let nachweisZelle = null;
  $('Nachweis').addEventListener('close', () => {
    if (listenNachweis) {
      listenNachweis = false;
      listenTabelle.focus({ preventScroll: true });
      return;
    }
    const z = nachweisZelle;
    nachweisZelle = null;
    mausGedrueckt = true;
    grid.focus({ preventScroll: true });
    mausGedrueckt = false;
    if (z) waehle(z.zeile, z.spalte);
  });
  // The aligned lines of `mindestnetto-cli --nachweis`, for a letter or an e-mail.
  $('NachweisKopieren').addEventListener('click', async () => {
    await navigator.clipboard.writeText($('Nachweis').dataset.text);
    sage('Kopiert');
  });

  // ---- CSV speichern, PDF speichern -------------------------------------

  function ladeHerunter(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }

  // The bytes of `mindestnetto-cli --csv`.
  $('BtnCsv').addEventListener('click', () => {
    if (werk && gitter.mitWerten && !beschaeftigt) ladeHerunter(werk.csv(), werk.dateiname('csv'));
  });

  // The bytes of `mindestnetto-cli --pdf`, written in a worker (thousands of
  // pages take a few seconds), with the status line and progress of Drucken.
  $('BtnPdf').addEventListener('click', async () => {
    if (!werk || !gitter.mitWerten || beschaeftigt) return;
    setzeBeschaeftigt(true);
    let antwort;
    try {
      antwort = await werk.pdf(zeigeFortschritt);
    } finally {
      setzeBeschaeftigt(false);
    }
    if (antwort.fehler) await zeigeFehler(antwort.fehler);
    else ladeHerunter(antwort.blob, werk.dateiname('pdf'));
  });

  // ---- Drucken -----------------------------------------------------------

  const druckseiten = $('Druckseiten');
  const seitenStil = document.createElement('style');
  document.head.appendChild(seitenStil);

  // Lays the pages out as the desktop prints them, in a worker, so the page
  // stays responsive through thousands of pages; the pages arrive in batches.
  // The browser's print dialog then chooses the printer.
  async function druckeVor() {
    const f = werk.seitenformat;
    seitenStil.textContent = `@page { size: ${f.papier} portrait; margin: ${f.randPt}pt; }`;
    leereDruckseiten();
    // Before the first computation the empty rows print, titled with the
    // boxes' texts and the ceiling box's chosen item (the one its text names).
    const leer = gitter.mitWerten ? null
      : { ...leseTexte(), begrenzungIndex: fenster.listen.begrenzung.indexOf(felder.begrenzung.value) };
    const fehler = await werk.drucke(f, leer, {
      seiten: (html) => druckseiten.insertAdjacentHTML('beforeend', html),
      ...zeigeFortschritt,
    });
    if (fehler) {
      leereDruckseiten();
      return fehler;
    }
    druckseiten.dataset.seiten = String(druckseiten.childElementCount);
    return '';
  }

  function leereDruckseiten() {
    druckseiten.replaceChildren();
    delete druckseiten.dataset.seiten;
  }

  async function drucken() {
    if (beschaeftigt) return;
    await werkGeladen;
    setzeBeschaeftigt(true);
    let fehler = '';
    try {
      fehler = await druckeVor();
    } finally {
      setzeBeschaeftigt(false);
    }
    if (fehler) {
      await zeigeFehler(fehler);
      return;
    }
    window.print();
  }
  $('BtnDrucken').addEventListener('click', drucken);
  window.addEventListener('afterprint', leereDruckseiten);
  // The browser's own print key prints what "Drucken" prints.
  document.addEventListener('keydown', (e) => {
    if ((e.ctrlKey || e.metaKey) && !e.altKey && !e.shiftKey && e.key.toLowerCase() === 'p') {
      e.preventDefault();
      drucken();
    }
  }, true);

  // F1 opens the handbook, as "Hilfe" does, at the section of the field with
  // the focus (the module names it).
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F1' || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    const k = fenster && fenster.schluessel.find((s) => fenster.beschriftungen[s].feld === document.activeElement?.id);
    const hilfe = new URL($('Hilfe').href);
    hilfe.hash = k ? fenster.beschriftungen[k].handbuch : '';
    window.open(hilfe.href, '_blank');
  }, true);

  // ---- the monthly list ------------------------------------------------------

  // A payroll's list, from a file chosen or dropped or from cells pasted,
  // computed by the module in a worker with the boxes' choices for lines that
  // give none. Only the lines in view are in the document.
  const listenTabelle = $('ListenTabelle');
  const listenRahmen = $('ListeRahmen');
  const listenKoerper = listenTabelle.tBodies[0];
  const LISTENZEILE = 24;      // each line's height in CSS pixels (--zeile)
  const liste = {
    ansicht: null,             // the ListenAnsicht shown
    name: '',                  // its file's name, '' when pasted
    aktuell: -1,               // the current line, from 0
    betragsSpalten: new Set(), // the four results' columns, right-aligned
  };
  let listenNachweis = false;  // the breakdown open explains a line of the list

  // The choices of the boxes and the percentage, for lines that give none.
  function listenVorgaben() {
    const t = leseTexte();
    return { jahr: t.jahr, begrenzung: t.begrenzung, rechtskreis: t.rechtskreis, prozent: t.prozent };
  }

  // Reads the list from `lesen` (resolving with its bytes) and shows it; a
  // list that cannot be read or is none goes to the error box, and the list
  // shown stays.
  async function ladeListe(lesen, name) {
    if (beschaeftigt) return;
    for (const m of ['liste-start', 'liste-gezeichnet', 'liste-sichtbar']) performance.clearMarks(m);
    performance.mark('liste-start');
    setzeBeschaeftigt(true);
    let fehler = '';
    try {
      const w = await werkGeladen;
      let inhalt;
      try {
        inhalt = await lesen();
      } catch (e) {
        fehler = w.leseFehler(name, e?.name || '');
      }
      if (inhalt) {
        const a = await w.liste(inhalt, listenVorgaben());
        if (a.fehler !== undefined) fehler = a.fehler;
        else zeigeListe(a, name);
      }
    } finally {
      setzeBeschaeftigt(false);
    }
    if (fehler) await zeigeFehler(fehler);
    document.body.dataset.listen = String((Number(document.body.dataset.listen) || 0) + 1);
  }

  function zeigeListe(ansicht, name) {
    liste.ansicht = ansicht;
    liste.name = name;
    liste.aktuell = -1;
    const n = ansicht.titel.length;
    // The four results stand before "Fehler", the last title.
    liste.betragsSpalten = new Set([n - 5, n - 4, n - 3, n - 2]);
    $('ListeName').textContent = name;
    listenTabelle.setAttribute('aria-rowcount', String(ansicht.zeilen + 1));
    listenTabelle.setAttribute('aria-colcount', String(n));
    listenTabelle.tHead.rows[0].replaceChildren(...ansicht.titel.map((t, c) => {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = t;
      th.setAttribute('aria-colindex', String(c + 1));
      return th;
    }));
    // Columns as wide as their title and the first lines' texts need,
    // measured in the table's font.
    listenRahmen.hidden = false;
    const messer = document.createElement('canvas').getContext('2d');
    const stil = getComputedStyle(listenTabelle);
    messer.font = `${stil.fontSize} ${stil.fontFamily}`;
    const breiten = ansicht.titel.map((t) => messer.measureText(t).width);
    for (let z = 0; z < Math.min(ansicht.zeilen, 500); z++) {
      const zellen = ansicht.zellen(z);
      for (let c = 0; c < n - 1; c++) breiten[c] = Math.max(breiten[c], messer.measureText(zellen[c]).width);
    }
    // A message stands in bold.
    messer.font = `bold ${messer.font}`;
    for (let z = 0; z < Math.min(ansicht.zeilen, 500); z++) {
      const zellen = ansicht.zellen(z);
      breiten[n - 1] = Math.max(breiten[n - 1], messer.measureText(zellen[n - 1] || zellen[n]).width);
    }
    const px = breiten.map((b) => Math.ceil(Math.min(b, 600)) + 16);
    listenTabelle.querySelector('colgroup').replaceChildren(...px.map((b) => {
      const col = document.createElement('col');
      col.style.width = `${b}px`;
      return col;
    }));
    listenTabelle.style.width = `${px.reduce((s, b) => s + b, 0)}px`;
    listenRahmen.scrollTop = 0;
    listenKoerper.replaceChildren();
    zeichneListe();
    $('BtnListeCsv').disabled = false;
    $('BtnListePdf').disabled = false;
    $('ListeStatus').textContent = ansicht.meldung;
    sage(ansicht.meldung);
    // For the benchmark: the first lines are in the document, then on screen.
    performance.mark('liste-gezeichnet');
    requestAnimationFrame(() => setTimeout(() => performance.mark('liste-sichtbar')));
  }

  // The lines in view, a few more above and below.
  function sichtbareListe() {
    const kopf = listenTabelle.tHead.offsetTop + listenTabelle.tHead.offsetHeight;
    const erste = Math.max(0, Math.floor((listenRahmen.scrollTop - kopf) / LISTENZEILE) - 5);
    // The frame grows with its lines up to its greatest height, at most the window's.
    const anzahl = Math.ceil(Math.max(listenRahmen.clientHeight, window.innerHeight) / LISTENZEILE) + 10;
    return { erste, ende: Math.min(liste.ansicht.zeilen, erste + anzahl) };
  }

  function platzhalter(hoehe) {
    const tr = document.createElement('tr');
    tr.className = 'platz';
    tr.setAttribute('aria-hidden', 'true');
    const td = tr.insertCell();
    td.colSpan = liste.ansicht.titel.length;
    td.style.height = `${hoehe}px`;
    return tr;
  }

  function zeichneListe() {
    const a = liste.ansicht;
    if (!a) return;
    const { erste, ende } = sichtbareListe();
    const n = a.titel.length;
    const zeilen = [platzhalter(erste * LISTENZEILE)];
    for (let z = erste; z < ende; z++) {
      const zellen = a.zellen(z);
      const tr = document.createElement('tr');
      tr.setAttribute('aria-rowindex', String(z + 2));
      tr.dataset.zeile = String(z);
      const art = a.art(z);
      if (art !== 'gut') tr.className = art;
      for (let c = 0; c < n; c++) {
        const td = tr.insertCell();
        // A bad line's last cell is its message, a corrected one's its correction.
        td.textContent = c === n - 1 ? zellen[c] || zellen[n] : zellen[c];
        if (c === n - 1) td.className = 'anmerkung';
        else if (liste.betragsSpalten.has(c)) td.className = 'betrag';
      }
      if (z === liste.aktuell) {
        tr.id = 'ListeAktuell';
        tr.setAttribute('aria-selected', 'true');
      }
      zeilen.push(tr);
    }
    zeilen.push(platzhalter((a.zeilen - ende) * LISTENZEILE));
    listenKoerper.replaceChildren(...zeilen);
    if (liste.aktuell >= erste && liste.aktuell < ende) listenTabelle.setAttribute('aria-activedescendant', 'ListeAktuell');
    else listenTabelle.removeAttribute('aria-activedescendant');
  }

  let listeAngefordert = false;
  listenRahmen.addEventListener('scroll', () => {
    if (listeAngefordert) return;
    listeAngefordert = true;
    requestAnimationFrame(() => {
      listeAngefordert = false;
      zeichneListe();
    });
  }, { passive: true });

  // Makes line `z` current and scrolls it whole into view under the titles.
  function waehleListenzeile(z) {
    const a = liste.ansicht;
    if (!a || a.zeilen === 0) return;
    liste.aktuell = Math.max(0, Math.min(a.zeilen - 1, z));
    const kopf = listenTabelle.tHead.offsetTop + listenTabelle.tHead.offsetHeight;
    const oben = kopf + liste.aktuell * LISTENZEILE;
    const titel = listenTabelle.tHead.offsetHeight;
    if (oben - titel < listenRahmen.scrollTop) listenRahmen.scrollTop = oben - titel;
    else if (oben + LISTENZEILE > listenRahmen.scrollTop + listenRahmen.clientHeight)
      listenRahmen.scrollTop = oben + LISTENZEILE - listenRahmen.clientHeight;
    zeichneListe();
  }

  // The breakdown of the current line; a bad line's message in the error box.
  async function zeigeListenNachweis() {
    if (beschaeftigt || liste.aktuell < 0) return;
    const n = await werk.listenNachweis(liste.aktuell);
    if (n.fehler !== undefined) {
      await zeigeFehler(n.fehler);
      return;
    }
    listenNachweis = true;
    oeffneNachweis(n);
  }

  // Focused by keyboard, the first line in view becomes current; a click
  // makes its own line current (redrawing on its press would lose the click).
  let listeGedrueckt = false;
  listenTabelle.addEventListener('mousedown', () => { listeGedrueckt = true; });
  document.addEventListener('mouseup', () => { listeGedrueckt = false; });
  listenTabelle.addEventListener('focus', () => {
    if (!liste.ansicht || liste.aktuell >= 0 || listeGedrueckt) return;
    const kopf = listenTabelle.tHead.offsetTop + listenTabelle.tHead.offsetHeight;
    waehleListenzeile(Math.ceil(Math.max(0, listenRahmen.scrollTop - kopf + listenTabelle.tHead.offsetHeight) / LISTENZEILE));
  });
  listenTabelle.addEventListener('keydown', (e) => {
    if (!liste.ansicht) return;
    const seite = Math.max(1, Math.floor(listenRahmen.clientHeight / LISTENZEILE) - 2);
    let z = liste.aktuell;
    switch (e.key) {
      case 'ArrowDown': z += 1; break;
      case 'ArrowUp': z -= 1; break;
      case 'PageDown': z += seite; break;
      case 'PageUp': z -= seite; break;
      case 'Home': z = 0; break;
      case 'End': z = liste.ansicht.zeilen - 1; break;
      case 'ArrowRight': listenRahmen.scrollLeft += 80; e.preventDefault(); return;
      case 'ArrowLeft': listenRahmen.scrollLeft -= 80; e.preventDefault(); return;
      case 'Enter':
      case ' ':
        e.preventDefault();
        zeigeListenNachweis();
        return;
      default: return;
    }
    e.preventDefault();
    waehleListenzeile(z);
  });
  listenTabelle.addEventListener('click', (e) => {
    const tr = e.target.closest('tr[data-zeile]');
    if (!tr) return;
    listenTabelle.focus({ preventScroll: true });
    waehleListenzeile(Number(tr.dataset.zeile));
    zeigeListenNachweis();
  });

  // A file chosen, dropped or pasted; cells pasted from a spreadsheet (text,
  // tab-separated, with the header line).
  const datei = $('ListeDatei');
  function ladeDatei(f) {
    return ladeListe(async () => new Uint8Array(await f.arrayBuffer()), f.name);
  }
  function ladeText(text) {
    return ladeListe(async () => new TextEncoder().encode(text), '');
  }
  datei.addEventListener('change', () => {
    const f = datei.files[0];
    if (!f) return;
    // The same file chosen again reads it again.
    ladeDatei(f).finally(() => { datei.value = ''; });
  });
  const ablage = $('ListeAblage');
  const bereich = $('PnlListe');
  bereich.addEventListener('dragover', (e) => {
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
    ablage.classList.add('darueber');
  });
  bereich.addEventListener('dragleave', (e) => {
    if (!bereich.contains(e.relatedTarget)) ablage.classList.remove('darueber');
  });
  bereich.addEventListener('drop', (e) => {
    e.preventDefault();
    ablage.classList.remove('darueber');
    const f = e.dataTransfer.files[0];
    const text = e.dataTransfer.getData('text/plain');
    if (f) ladeDatei(f);
    else if (text) ladeText(text);
  });
  bereich.addEventListener('paste', (e) => {
    if (e.target === datei) return;
    const f = e.clipboardData.files[0];
    const text = e.clipboardData.getData('text/plain');
    if (!f && !text) return;
    e.preventDefault();
    if (f) ladeDatei(f);
    else ladeText(text);
  });

  // The list's result, the bytes of `mindestnetto-cli --liste`.
  $('BtnListePdf').addEventListener('click', async () => {
    if (!liste.ansicht || beschaeftigt) return;
    setzeBeschaeftigt(true);
    let a;
    try {
      a = await werk.listenPdf(zeigeFortschritt);
    } finally {
      setzeBeschaeftigt(false);
    }
    if (a.fehler) await zeigeFehler(a.fehler);
    else ladeHerunter(a.blob, werk.listenDateiname(liste.name, 'pdf'));
  });

  $('BtnListeCsv').addEventListener('click', async () => {
    if (!liste.ansicht || beschaeftigt) return;
    setzeBeschaeftigt(true);
    let a;
    try {
      a = await werk.listenCsv();
    } finally {
      setzeBeschaeftigt(false);
    }
    if (a.fehler !== undefined) await zeigeFehler(a.fehler);
    else ladeHerunter(a.blob, werk.listenDateiname(liste.name, 'csv'));
  });

  // ---- start-up ------------------------------------------------------------

  // The window's start-up state from the module: the boxes' items, the
  // texts, the titles, the empty rows; then a link's table, if any.
  const werkGeladen = Mindestnetto.oeffne().then((w) => {
    werk = w;
    fenster = w.fenster;
    document.title = fenster.fenstertitel;
    $('FehlerTitel').textContent = fenster.anwendungstitel;
    status.textContent = w.attribution;
    for (const k of fenster.schluessel) {
      const b = fenster.beschriftungen[k];
      document.querySelector(`label[for="${b.feld}"]`).textContent = b.text;
      if (fenster.listen[k]) {
        $(felder[k].getAttribute('aria-controls')).setAttribute('aria-label', b.name);
        combobox(felder[k], fenster.listen[k]);
      }
      else felder[k].inputMode = fenster.felder[k].kommastellen > 0 ? 'decimal' : 'numeric';
    }
    grid.querySelector('.titelzeile').replaceChildren(...fenster.titel.map((t, c) => {
      const z = document.createElement('div');
      z.setAttribute('role', 'columnheader');
      z.setAttribute('aria-colindex', String(c + 1));
      if (c < ERSTE_WERTSPALTE) z.className = 'fest';
      z.textContent = t;
      return z;
    }));
    schreibeTexte(texteDerAdresse() || fenster.texte, leseTexte());
    setzeZeilenzahl(fenster.leereZeilen, false);
    zeichne();
    // For the benchmark: the page takes input, its module is there.
    performance.mark('bereit');
    return w;
  });
  werkGeladen.then(() => { if (texteDerAdresse()) berechnen({ adresse: '' }); });

  // Served over http(s) the page can be installed, and a service worker
  // keeps the folder for offline use; from file:// neither is possible.
  if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'mindestnetto.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('mindestnetto-offline.js').catch(() => {});
  }

  window.MindestnettoSeite = { werkGeladen };
})();

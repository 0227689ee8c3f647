// The grid: the table computed by "Berechnen", only its rows in view in the
// document, the highlighted cell, the keys, a cell's breakdown, and the
// tables that back and forward in the history bring.
'use strict';

(function (S) {
  const { $ } = S;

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
  S.gitter = gitter;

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
    gitter.cache = { erste: von, texte: S.werk.zellen(von, anzahl * 3) };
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

  // The breakdown of a value cell; closed, it gives the focus back to the
  // grid on the cell it explained.
  function zeigeNachweis(zeile, spalte) {
    if (!S.werk || !S.werk.nachweis) return;
    const n = S.werk.nachweis(zeile, spalte);
    if (n.fehler) {
      S.zeigeFehler(n.fehler);
      return;
    }
    S.oeffneNachweis(n, () => {
      mausGedrueckt = true;
      grid.focus({ preventScroll: true });
      mausGedrueckt = false;
      waehle(zeile, spalte);
    });
  }

  // The title row, the window's column titles.
  S.setzeTitel = (titel) => {
    grid.querySelector('.titelzeile').replaceChildren(...titel.map((t, c) => {
      const z = document.createElement('div');
      z.setAttribute('role', 'columnheader');
      z.setAttribute('aria-colindex', String(c + 1));
      if (c < ERSTE_WERTSPALTE) z.className = 'fest';
      z.textContent = t;
      return z;
    }));
  };

  // The window's empty rows, before a table is computed.
  S.zeigeLeereZeilen = () => {
    setzeZeilenzahl(S.fenster.leereZeilen, false);
    zeichne();
  };

  // ---- Berechnen ---------------------------------------------------------

  // "Berechnen" over the fields' texts; `adresse` says what happens to the
  // address: 'neu' a new history entry, 'ersetzen' the current one, '' none.
  async function berechnen({ adresse = 'neu' } = {}) {
    if (S.beschaeftigt) return;
    performance.mark('berechnen-start');
    S.setzeBeschaeftigt(true);
    let fehler = '';
    const gelesen = S.leseTexte();
    try {
      const w = await S.werkGeladen;
      const antwort = await w.berechne(gelesen, (anteil) => { S.zeigeFortschritt.fortschritt(anteil); });
      // Corrections stay in the fields, also when a later step failed.
      S.schreibeTexte(antwort.texte, gelesen);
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
        if (adresse) S.merkeAdresse(antwort.texte, adresse);
      }
      if (gesagt.length) S.sage(...gesagt);
    } finally {
      S.setzeBeschaeftigt(false);
    }
    if (fehler) await S.zeigeFehler(fehler);
    document.body.dataset.berechnet = String((Number(document.body.dataset.berechnet) || 0) + 1);
  }
  S.berechnen = berechnen;

  $('BtnBerechnen').addEventListener('click', () => berechnen());

  // Opened or moved to in the history: the fragment's table, or without a
  // fragment the start-up state.
  async function folgeAdresse() {
    const texte = S.texteDerAdresse();
    if (S.beschaeftigt) return;
    if (!texte) {
      S.schreibeTexte(S.fenster.texte, S.leseTexte());
      gitter.auswahl = null;
      setzeZeilenzahl(S.fenster.leereZeilen, false);
      $('BtnCsv').disabled = true;
      $('BtnPdf').disabled = true;
      zeichne();
      return;
    }
    S.schreibeTexte(texte, S.leseTexte());
    await berechnen({ adresse: 'ersetzen' });
  }
  window.addEventListener('popstate', folgeAdresse);
})(MindestnettoSeite);

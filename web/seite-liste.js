// The monthly list: a payroll's list, from a file chosen or dropped or from
// cells pasted, computed by the module in a worker with the boxes' choices
// for lines that give none; only the lines in view are in the document. Its
// breakdowns, "CSV speichern" and "PDF speichern".
'use strict';

(function (S) {
  const { $ } = S;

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
  S.liste = liste;

  // The choices of the boxes and the percentage, for lines that give none.
  function listenVorgaben() {
    const t = S.leseTexte();
    return { jahr: t.jahr, begrenzung: t.begrenzung, rechtskreis: t.rechtskreis, prozent: t.prozent };
  }

  // Reads the list from `lesen` (resolving with its bytes) and shows it; a
  // list that cannot be read or is none goes to the error box, and the list
  // shown stays.
  async function ladeListe(lesen, name) {
    if (S.beschaeftigt) return;
    for (const m of ['liste-start', 'liste-gezeichnet', 'liste-sichtbar']) performance.clearMarks(m);
    performance.mark('liste-start');
    S.setzeBeschaeftigt(true);
    let fehler = '';
    try {
      const w = await S.werkGeladen;
      let inhalt;
      try {
        inhalt = await lesen();
      } catch (e) {
        fehler = w.leseFehler(name, (e && e.name) || '');
      }
      if (inhalt) {
        const a = await w.liste(inhalt, listenVorgaben());
        if (a.fehler !== undefined) fehler = a.fehler;
        else zeigeListe(a, name);
      }
    } finally {
      S.setzeBeschaeftigt(false);
    }
    if (fehler) await S.zeigeFehler(fehler);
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
    S.sage(ansicht.meldung);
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
    if (S.beschaeftigt || liste.aktuell < 0) return;
    const n = await S.werk.listenNachweis(liste.aktuell);
    if (n.fehler !== undefined) {
      await S.zeigeFehler(n.fehler);
      return;
    }
    S.oeffneNachweis(n, () => listenTabelle.focus({ preventScroll: true }));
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
  // Chromium fires a paste at the focused element, Firefox where the
  // selection is (the body, for the focused drop zone): either in the list's
  // section is a paste into the list.
  document.addEventListener('paste', (e) => {
    if (!bereich.contains(e.target) && !bereich.contains(document.activeElement)) return;
    if (e.target === datei || document.activeElement === datei) return;
    const f = e.clipboardData.files[0];
    const text = e.clipboardData.getData('text/plain');
    if (!f && !text) return;
    e.preventDefault();
    if (f) ladeDatei(f);
    else ladeText(text);
  });

  // The list's result, the bytes of `mindestnetto-cli --liste`.
  $('BtnListePdf').addEventListener('click', async () => {
    if (!liste.ansicht || S.beschaeftigt) return;
    S.setzeBeschaeftigt(true);
    let a;
    try {
      a = await S.werk.listenPdf(S.zeigeFortschritt);
    } finally {
      S.setzeBeschaeftigt(false);
    }
    if (a.fehler) await S.zeigeFehler(a.fehler);
    else S.ladeHerunter(a.blob, S.werk.listenDateiname(liste.name, 'pdf'));
  });

  $('BtnListeCsv').addEventListener('click', async () => {
    if (!liste.ansicht || S.beschaeftigt) return;
    S.setzeBeschaeftigt(true);
    let a;
    try {
      a = await S.werk.listenCsv();
    } finally {
      S.setzeBeschaeftigt(false);
    }
    if (a.fehler !== undefined) await S.zeigeFehler(a.fehler);
    else S.ladeHerunter(a.blob, S.werk.listenDateiname(liste.name, 'csv'));
  });
})(MindestnettoSeite);

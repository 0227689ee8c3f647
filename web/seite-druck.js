// Printing and export of the table shown: "CSV speichern", "PDF speichern",
// "Drucken" and the browser's print key.
'use strict';

(function (S) {
  const { $ } = S;

  // ---- CSV speichern, PDF speichern -------------------------------------

  S.ladeHerunter = (blob, name) => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  };

  $('BtnCsv').disabled = true; // until a table is computed
  $('BtnPdf').disabled = true;

  // The bytes of `mindestnetto-cli --csv`.
  $('BtnCsv').addEventListener('click', () => {
    const werk = S.werk;
    if (werk && S.gitter.mitWerten && !S.beschaeftigt) S.ladeHerunter(werk.csv(), werk.dateiname('csv'));
  });

  // The bytes of `mindestnetto-cli --pdf`, written in a worker (thousands of
  // pages take a few seconds), with the status line and progress of Drucken.
  $('BtnPdf').addEventListener('click', async () => {
    const werk = S.werk;
    if (!werk || !S.gitter.mitWerten || S.beschaeftigt) return;
    S.setzeBeschaeftigt(true);
    let antwort;
    try {
      antwort = await werk.pdf(S.zeigeFortschritt);
    } finally {
      S.setzeBeschaeftigt(false);
    }
    if (antwort.fehler) await S.zeigeFehler(antwort.fehler);
    else S.ladeHerunter(antwort.blob, werk.dateiname('pdf'));
  });

  // ---- Drucken -----------------------------------------------------------

  const druckseiten = $('Druckseiten');
  const seitenStil = document.createElement('style');
  document.head.appendChild(seitenStil);

  // Lays the pages out as the desktop prints them, in a worker, so the page
  // stays responsive through thousands of pages; the pages arrive in batches.
  // The browser's print dialog then chooses the printer.
  async function druckeVor() {
    const f = S.werk.seitenformat;
    seitenStil.textContent = `@page { size: ${f.papier} portrait; margin: ${f.randPt}pt; }`;
    leereDruckseiten();
    // Before the first computation the empty rows print, titled with the
    // boxes' texts and the ceiling box's chosen item (the one its text names).
    const leer = S.gitter.mitWerten ? null
      : { ...S.leseTexte(), begrenzungIndex: S.fenster.listen.begrenzung.indexOf(S.felder.begrenzung.value) };
    const fehler = await S.werk.drucke(f, leer, {
      seiten: (html) => druckseiten.insertAdjacentHTML('beforeend', html),
      ...S.zeigeFortschritt,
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
    if (S.beschaeftigt) return;
    await S.werkGeladen;
    S.setzeBeschaeftigt(true);
    let fehler = '';
    try {
      fehler = await druckeVor();
    } finally {
      S.setzeBeschaeftigt(false);
    }
    if (fehler) {
      await S.zeigeFehler(fehler);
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
})(MindestnettoSeite);

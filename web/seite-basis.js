// The page: wires the inputs, buttons and grid to the Rechenwerk
// (mindestnetto.js) and shows what comes back. No number is formatted and no
// rule is applied here.
//
// It comes in classic scripts (a page opened from file:// may not load
// modules), run in this order: this one, the inputs (seite-eingaben.js), the
// grid (seite-gitter.js), printing and export (seite-druck.js), the monthly
// list (seite-liste.js), the offline copy (seite-offline.js) and the start-up
// (seite-start.js). They share the one object MindestnettoSeite: what this
// file holds (the fields, the module, the live region, the error box, the
// busy state, the breakdown's dialog) and what a part gives the others.
'use strict';

var MindestnettoSeite = (function () {
  const $ = (id) => document.getElementById(id);

  const S = {
    $,
    felder: {
      jahr: $('ComboJahr'),
      begrenzung: $('ComboBegrenzung'),
      rechtskreis: $('ComboRechtskreis'),
      prozent: $('ZmVLEdiProz'),
      von: $('ZmVEdiVon'),
      bis: $('ZmVEdiBis'),
    },
    werk: null,           // the Rechenwerk, once its module is loaded
    fenster: null,        // start-up texts, items, field rules and titles, from the module
    beschaeftigt: false,  // a computation, print or list is under way
  };
  const knoepfe = [$('BtnBerechnen'), $('BtnCsv'), $('BtnPdf'), $('BtnDrucken'), $('BtnListeCsv'), $('BtnListePdf')];
  const status = $('Status');
  const fortschritt = $('Fortschritt');

  // Resolves with the Rechenwerk once the start-up has built the page from
  // it; a part that needs it before waits here, whichever part ran first.
  const start = {};
  S.werkGeladen = new Promise((fertig, fehler) => Object.assign(start, { fertig, fehler }));
  // Loads the module and hands it to `aufbau`, which resolves with it.
  S.starte = (aufbau) => Mindestnetto.oeffne().then(aufbau).then(start.fertig, start.fehler);

  // ---- the live region ---------------------------------------------------

  // One polite region for what a screen reader should hear: the computed
  // table, each correction, "Kopiert". While a dialog is open the rest of the
  // page is inert, so the region then speaks from inside the dialog.
  const ansage = $('Ansage');
  S.sage = (...texte) => {
    const ort = document.querySelector('dialog[open]') || document.body;
    if (ansage.parentElement !== ort) ort.append(ansage);
    ansage.replaceChildren(...texte.map((t) => {
      const p = document.createElement('p');
      p.textContent = t;
      return p;
    }));
  };

  // ---- error box ---------------------------------------------------------

  // Closing it puts the focus on `danach` (the faulty field), or back where
  // it was.
  S.zeigeFehler = (text, danach = null) => {
    $('FehlerText').textContent = text;
    const box = $('Fehlerbox');
    const vorher = document.activeElement;
    if (!box.open) box.showModal();
    return new Promise((resolve) => box.addEventListener('close', () => {
      const ziel = danach || (vorher !== document.body ? vorher : null);
      if (ziel) ziel.focus();
      resolve();
    }, { once: true }));
  };

  // ---- busy --------------------------------------------------------------

  // A print's status texts in the status line, its share done in the progress bar.
  S.zeigeFortschritt = {
    status: (t) => { status.textContent = t; },
    fortschritt: (anteil) => { fortschritt.value = anteil; },
  };

  // While busy the buttons refuse but keep the focus (a disabled button
  // would drop it to the page).
  S.setzeBeschaeftigt = (an) => {
    S.beschaeftigt = an;
    for (const b of knoepfe) {
      if (an) b.setAttribute('aria-disabled', 'true');
      else b.removeAttribute('aria-disabled');
    }
    $('BtnCsv').disabled = !S.gitter.mitWerten;
    $('BtnPdf').disabled = !S.gitter.mitWerten;
    $('BtnListeCsv').disabled = !S.liste.ansicht;
    $('BtnListePdf').disabled = !S.liste.ansicht;
    fortschritt.hidden = !an;
    fortschritt.value = 0;
    document.body.toggleAttribute('data-rechnet', an);
  };

  // ---- Berechnungsnachweis -----------------------------------------------

  // The breakdown {titel, schritte, lohnsteuer, text} in its dialog; closed,
  // it calls `zurueck`, which gives the focus back to what it explained.
  let zurueck = null;
  S.oeffneNachweis = (n, danach) => {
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
    zurueck = danach;
    $('Nachweis').showModal();
  };
  $('Nachweis').addEventListener('close', () => {
    const z = zurueck;
    zurueck = null;
    if (z) z();
  });
  // The aligned lines of `mindestnetto-cli --nachweis`, for a letter or an e-mail.
  $('NachweisKopieren').addEventListener('click', async () => {
    await navigator.clipboard.writeText($('Nachweis').dataset.text);
    S.sage('Kopiert');
  });

  return S;
})();

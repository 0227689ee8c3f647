// The page's inputs: the drop-down boxes, the key filter of the numeric
// fields, leaving Von and Bis, the six texts read and written, the texts in
// the address, and F1 on a field. The rules are the module's.
'use strict';

(function (S) {
  const { $, felder } = S;

  // ---- drop-down boxes with editable text --------------------------------

  // The window's combo boxes: a text field with a list of items beneath,
  // opened by its button, Alt+Down or F4; the text stays editable.
  S.combobox = (feld, items) => {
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
  };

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
      if (getippt && anfang !== ende) ({ vor, nach } = S.werk.ueberschreibe(vor, nach));
      const genommen = S.werk.nimmtAuf(feld, vor, nach, neu, !getippt);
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
      if (!S.werk || f.readOnly || !e.inputType.startsWith('insert') || !e.cancelable) return;
      // Typed text comes as data, pasted or dropped text in the data transfer.
      let neu = e.data;
      if (neu === null || neu === undefined) neu = e.dataTransfer ? e.dataTransfer.getData('text/plain') : '';
      const anfang = f.selectionStart, ende = f.selectionEnd;
      const getippt = e.inputType === 'insertText';
      if (!(getippt && anfang !== ende)
          && S.werk.nimmtAuf(feld, f.value.slice(0, anfang), f.value.slice(ende), neu, !getippt) === neu) return;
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
      if (!S.werk || !v) return;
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
      const w = S.werk || await S.werkGeladen;
      const a = w.verlasseFeld(feld, f.value);
      if (a.fehler) await S.zeigeFehler(a.fehler, f);
      else if (a.text !== f.value) f.value = a.text;
    });
  }

  // ---- the six texts -------------------------------------------------------

  S.leseTexte = () => {
    const t = {};
    for (const [k, f] of Object.entries(felder)) t[k] = f.value;
    return t;
  };

  // The corrected texts go into the fields, but not over what was typed
  // into a field since the texts were read.
  S.schreibeTexte = (texte, gelesen = texte) => {
    for (const [k, f] of Object.entries(felder))
      if (f.value !== texte[k] && f.value === gelesen[k]) f.value = texte[k];
  };

  // ---- the inputs in the address -------------------------------------------

  // After "Berechnen" the six texts stand in the address's fragment
  // (#jahr=2004&rechtskreis=Ost&…): a link computes that table, and back and
  // forward move between the computed tables (seite-gitter.js follows them).
  function fragment(texte) {
    return '#' + new URLSearchParams(S.fenster.schluessel.map((k) => [k, texte[k]])).toString();
  }
  S.merkeAdresse = (texte, art) => {
    const neu = fragment(texte);
    if (neu === location.hash) return;
    if (art === 'ersetzen') history.replaceState(null, '', neu);
    else history.pushState(null, '', neu);
  };
  // The texts of the address's fragment, or null without one.
  S.texteDerAdresse = () => {
    if (location.hash.length <= 1) return null;
    const p = new URLSearchParams(location.hash.slice(1));
    const texte = { ...S.fenster.texte };
    for (const k of S.fenster.schluessel) if (p.has(k)) texte[k] = p.get(k);
    // A link may say "keine" or "ost", as the CLI's options do.
    return S.werk.langformen(texte);
  };

  // ---- Hilfe ----------------------------------------------------------------

  // F1 opens the handbook, as "Hilfe" does, at the section of the field with
  // the focus (the module names it).
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'F1' || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    const fenster = S.fenster;
    const fokus = document.activeElement && document.activeElement.id;
    const k = fenster && fenster.schluessel.find((s) => fenster.beschriftungen[s].feld === fokus);
    const hilfe = new URL($('Hilfe').href);
    hilfe.hash = k ? fenster.beschriftungen[k].handbuch : '';
    window.open(hilfe.href, '_blank');
  }, true);
})(MindestnettoSeite);

// The start-up, the page's last script: the window's start-up state from the
// module (the boxes' items, the texts, the titles, the empty rows), then a
// link's table, if any.
'use strict';

(function (S) {
  const { $, felder } = S;

  S.starte((w) => {
    S.werk = w;
    const fenster = w.fenster;
    S.fenster = fenster;
    document.title = fenster.fenstertitel;
    $('FehlerTitel').textContent = fenster.anwendungstitel;
    $('Status').textContent = w.attribution;
    for (const k of fenster.schluessel) {
      const b = fenster.beschriftungen[k];
      document.querySelector(`label[for="${b.feld}"]`).textContent = b.text;
      if (fenster.listen[k]) {
        $(felder[k].getAttribute('aria-controls')).setAttribute('aria-label', b.name);
        S.combobox(felder[k], fenster.listen[k]);
      }
      else felder[k].inputMode = fenster.felder[k].kommastellen > 0 ? 'decimal' : 'numeric';
    }
    S.setzeTitel(fenster.titel);
    S.schreibeTexte(S.texteDerAdresse() || fenster.texte, S.leseTexte());
    S.zeigeLeereZeilen();
    // For the benchmark: the page takes input, its module is there.
    performance.mark('bereit');
    return w;
  });
  S.werkGeladen.then(() => { if (S.texteDerAdresse()) S.berechnen({ adresse: '' }); });
})(MindestnettoSeite);

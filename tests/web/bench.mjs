// Benchmark of the page (not a test): the folder's size and the time until
// the page is ready; the full range worst case, from the
// click on "Berechnen" until the whole table is computed and its first rows
// are on screen, and how long input events wait meanwhile; then "Drucken" of
// that table until the print dialog would open, and "PDF speichern" of it
// until the download would begin; the monthly list of 100,000 persons from
// the file chosen until its first lines are on screen.
//   node tests/web/bench.mjs [runs]
//   node tests/web/bench.mjs [runs] liste     (the list only)
import fs from 'node:fs';
import path from 'node:path';

import os from 'node:os';

import {
  beispielListe, berechne, dateiAdresse, oeffneSeite, seitenOrdner, setzeFeld, starteBrowser,
} from './browser.mjs';

const laeufe = Number(process.argv[2] || 5);
const browser = await starteBrowser();

// The monthly list of 100,000 persons (beispielListe), chosen in the file
// chooser: from the change of the chooser (the page's mark "liste-start",
// before the file is read) until its first lines are on screen.
async function listenLauf() {
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-bench-'));
  const datei = path.join(ordner, 'liste-100000.csv');
  fs.writeFileSync(datei, beispielListe(100000));
  const p = await oeffneSeite(browser, dateiAdresse, { breite: 1024, hoehe: 768 });
  const zeiten = [];
  try {
    for (let i = 0; i < laeufe; i++) {
      const vorher = await p.evaluate(() => Number(document.body.dataset.listen) || 0);
      await (await p.$('#ListeDatei')).uploadFile(datei);
      await p.waitForFunction((n) => Number(document.body.dataset.listen) > n
                                     && performance.getEntriesByName('liste-sichtbar').length > 0, { timeout: 120000 }, vorher);
      const m = await p.evaluate(() => ({
        ms: performance.getEntriesByName('liste-sichtbar')[0].startTime - performance.getEntriesByName('liste-start')[0].startTime,
        zeilen: document.getElementById('ListenTabelle').getAttribute('aria-rowcount') - 1,
        status: document.getElementById('ListeStatus').textContent,
      }));
      if (m.zeilen !== 100000) throw new Error(`${m.zeilen} Zeilen statt 100000`);
      zeiten.push(m.ms);
      console.log(`Liste Lauf ${i + 1}: ${(m.ms / 1000).toFixed(2)} s (${m.status})`);
    }
  } finally {
    await p.close();
    fs.rmSync(ordner, { recursive: true, force: true });
  }
  zeiten.sort((a, b) => a - b);
  console.log(`Monatsliste, 100.000 Personen, Datei gewählt bis erste Zeilen sichtbar: ` +
              `Median ${(zeiten[Math.floor(zeiten.length / 2)] / 1000).toFixed(2)} s, bester ${(zeiten[0] / 1000).toFixed(2)} s`);
}
if (process.argv[3] === 'liste') {
  await listenLauf();
  await browser.close();
  process.exit(0);
}

// The folder's size, and the time from the start of loading until the page
// takes input with its module loaded, opened afresh each time.
const groesse = fs.readdirSync(seitenOrdner).reduce((s, d) => s + fs.statSync(path.join(seitenOrdner, d)).size, 0);
const bereit = [];
for (let i = 0; i < laeufe; i++) {
  const p = await oeffneSeite(browser, dateiAdresse, { breite: 1024, hoehe: 768 });
  bereit.push(await p.evaluate(() => performance.getEntriesByName('bereit')[0].startTime));
  await p.close();
}
bereit.sort((a, b) => a - b);
console.log(`Ordner: ${groesse} Bytes (${(groesse / 1e6).toFixed(2)} MB); bereit nach: Median ${bereit[Math.floor(laeufe / 2)].toFixed(0)} ms, ` +
            `bester ${bereit[0].toFixed(0)} ms, schlechtester ${bereit.at(-1).toFixed(0)} ms`);
const page = await oeffneSeite(browser, dateiAdresse, { breite: 1024, hoehe: 768 });
await setzeFeld(page, 'ZmVEdiVon', '1,00');
await setzeFeld(page, 'ZmVEdiBis', '1.000.000,00');
await setzeFeld(page, 'ComboBegrenzung', 'keine (BAT / TVöD)');
await page.focus('#ComboJahr');
const kerne = await page.evaluate(() => navigator.hardwareConcurrency);

// A key every 50 ms until `fertig` holds in the page.
async function tippeBis(fertig) {
  while (!(await page.evaluate(fertig))) {
    await page.keyboard.press('Shift');
    await new Promise((r) => setTimeout(r, 50));
  }
}

const zeiten = [];
let schlimmsteWartezeit = 0;
let ereignisse = 0;
for (let i = 0; i < laeufe; i++) {
  await page.evaluate(() => {
    performance.clearMarks();
    window.wartezeiten = [];
    window.tastenHorcher ??= document.addEventListener('keydown', (e) => {
      if (document.body.hasAttribute('data-rechnet')) window.wartezeiten.push(performance.now() - e.timeStamp);
    }, true) || true;
  });
  const lauf = berechne(page);
  await tippeBis(() => document.body.hasAttribute('data-rechnet') === false
                       && performance.getEntriesByName('berechnen-sichtbar').length > 0);
  await lauf;
  const m = await page.evaluate(() => {
    const start = performance.getEntriesByName('berechnen-start')[0].startTime;
    const sichtbar = performance.getEntriesByName('berechnen-sichtbar')[0].startTime;
    return { ms: sichtbar - start, wartezeiten: window.wartezeiten,
             zeilen: document.getElementById('Grid').getAttribute('aria-rowcount') - 1 };
  });
  if (m.zeilen !== 200000) throw new Error(`${m.zeilen} Zeilen statt 200000`);
  zeiten.push(m.ms);
  ereignisse += m.wartezeiten.length;
  schlimmsteWartezeit = Math.max(schlimmsteWartezeit, ...m.wartezeiten, 0);
  console.log(`Lauf ${i + 1}: ${(m.ms / 1000).toFixed(2)} s, ${m.wartezeiten.length} Tastendrücke, ` +
              `längste Wartezeit ${Math.max(0, ...m.wartezeiten).toFixed(0)} ms`);
}

// "Drucken" of the same table (5.883 pages): from the click until the print
// dialog would open, the pages laid out in a worker; keys meanwhile as above.
await page.evaluate(() => {
  window.wartezeiten = [];
  window.print = () => { window.druckdialog = performance.now(); };
  window.druckstart = performance.now();
});
await page.click('#BtnDrucken');
await tippeBis(() => window.druckdialog !== undefined);
const druck = await page.evaluate(() => ({ ms: window.druckdialog - window.druckstart, wartezeiten: window.wartezeiten,
                                          seiten: document.getElementById('Druckseiten').dataset.seiten }));

// "PDF speichern" of the same table: from the click until the download
// would begin, the PDF written in a worker; keys meanwhile as above.
await page.evaluate(() => {
  window.wartezeiten = [];
  const url = URL.createObjectURL;
  URL.createObjectURL = (blob) => { window.pdfBytes = blob.size; return url(blob); };
  HTMLAnchorElement.prototype.click = () => { window.pdfFertig = performance.now(); };
  window.pdfStart = performance.now();
});
await page.click('#BtnPdf');
await tippeBis(() => window.pdfFertig !== undefined);
const pdf = await page.evaluate(() => ({ ms: window.pdfFertig - window.pdfStart, wartezeiten: window.wartezeiten,
                                        bytes: window.pdfBytes }));
await listenLauf();
await browser.close();
zeiten.sort((a, b) => a - b);
console.log(`Volle Spanne, "keine (BAT / TVöD)", 200.000 Zeilen, 1.000.000 Zellen, ${kerne} Worker: ` +
            `Median ${(zeiten[Math.floor(zeiten.length / 2)] / 1000).toFixed(2)} s, ` +
            `bester ${(zeiten[0] / 1000).toFixed(2)} s; Eingaben während der Rechnung: ${ereignisse}, ` +
            `längste Wartezeit ${schlimmsteWartezeit.toFixed(0)} ms`);
console.log(`Drucken derselben Tabelle, ${druck.seiten} Seiten: ${(druck.ms / 1000).toFixed(2)} s bis zum Druckdialog; ` +
            `Eingaben währenddessen: ${druck.wartezeiten.length}, ` +
            `längste Wartezeit ${Math.max(0, ...druck.wartezeiten).toFixed(0)} ms`);
console.log(`PDF speichern derselben Tabelle, ${pdf.bytes} Bytes: ${(pdf.ms / 1000).toFixed(2)} s bis zum Herunterladen; ` +
            `Eingaben währenddessen: ${pdf.wartezeiten.length}, ` +
            `längste Wartezeit ${Math.max(0, ...pdf.wartezeiten).toFixed(0)} ms`);

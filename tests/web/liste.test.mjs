// The monthly list on the page: loaded by the file chooser, a drop and
// pasted cells, held against what mindestnetto-cli --liste writes for the
// same bytes (its result on stdout, its corrections and errors on stderr).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';

import {
  beispielListe, cli, dateiAdresse, fuegeEin, kopiere, ladeHerunter, oeffneSeite, setzeFeld, starteBrowser, wurzel,
} from './browser.mjs';

const BEISPIEL = path.join(wurzel, 'data/beispiel-liste.csv');

// mindestnetto-cli --liste over `bytes`: its result and, by line number, what
// it said on stderr ("Zeile N: …"). A list with bad lines ends with status 65.
function cliListe(bytes, ...weiter) {
  const r = spawnSync(cli, ['--liste', '-', ...weiter], { input: bytes, maxBuffer: 1 << 28 });
  assert.ok([0, 65].includes(r.status), r.stderr.toString());
  const gesagt = new Map();
  for (const z of r.stderr.toString().split('\n')) {
    const m = /^Zeile (\d+): (.*)$/.exec(z);
    if (m) gesagt.set(Number(m[1]), m[2]);
  }
  return { aus: r.stdout, gesagt };
}

// What the page should show for the CLI's result: each line's cells, its
// last cell the error or else the correction the CLI reported, and its mark.
// The lists here have one line per record and no empty lines, so record i is
// line i + 2 of the file.
function erwarteteZeilen({ aus, gesagt }, trenner) {
  const zeilen = aus.toString().replace(/\r?\n$/, '').split(/\r?\n/).map((z) => z.split(trenner));
  return {
    titel: zeilen[0],
    zeilen: zeilen.slice(1).map((zellen, i) => {
      const fehler = zellen.at(-1);
      const korrektur = fehler ? '' : gesagt.get(i + 2) || '';
      return { zellen: [...zellen.slice(0, -1), fehler || korrektur],
               art: fehler ? 'fehler' : korrektur ? 'korrigiert' : '' };
    }),
  };
}

// The table as shown: titles, and the lines in the document with their marks.
function tabelle(page) {
  return page.evaluate(() => {
    const t = document.getElementById('ListenTabelle');
    return {
      titel: [...t.tHead.rows[0].cells].map((c) => c.textContent),
      scopes: [...t.tHead.rows[0].cells].map((c) => `${c.tagName}:${c.scope}`),
      zeilen: [...t.tBodies[0].rows].filter((r) => r.dataset.zeile !== undefined)
        .map((r) => ({ zellen: [...r.cells].map((c) => c.textContent), art: r.className })),
      zeilenzahl: t.getAttribute('aria-rowcount'),
      status: document.getElementById('ListeStatus').textContent,
    };
  });
}

// Runs `laden` and waits until the page has read the list: shown, or
// refused in the error box.
async function geladen(page, laden) {
  const vorher = await page.evaluate(() => Number(document.body.dataset.listen) || 0);
  await laden();
  await page.waitForFunction((n) => (Number(document.body.dataset.listen) || 0) > n
                                    || document.getElementById('Fehlerbox').open, { timeout: 60000 }, vorher);
}

const dateiwahl = (page, datei) => geladen(page, async () => (await page.$('#ListeDatei')).uploadFile(datei));

// A file dropped on the drop zone, as the browser hands it to the page.
const ablegen = (page, datei) => geladen(page, () => page.evaluate((b64, name) => {
  const dt = new DataTransfer();
  dt.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], name, { type: 'text/csv' }));
  const ziel = document.getElementById('ListeAblage');
  ziel.dispatchEvent(new DragEvent('dragover', { dataTransfer: dt, bubbles: true, cancelable: true }));
  ziel.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
}, fs.readFileSync(datei).toString('base64'), path.basename(datei)));

// Cells pasted with Ctrl+V into the drop zone, from the clipboard as a
// spreadsheet fills it (text with the cells between tabs).
const einfuegen = (page, text) => geladen(page, async () => {
  await kopiere(page, text);
  await page.focus('#ListeAblage');
  await fuegeEin(page);
});

// The example as a spreadsheet copies its cells: tab-separated.
const beispielZellen = fs.readFileSync(BEISPIEL, 'utf8').replaceAll(';', '\t');

describe('the monthly list', { timeout: 300000 }, () => {
  let browser;
  let page;

  before(async () => {
    browser = await starteBrowser();
  });
  beforeEach(async () => {
    page = await oeffneSeite(browser, dateiAdresse, { breite: 1280, hoehe: 800 });
  });
  afterEach(async () => {
    const seite = page;
    page = undefined;
    if (!seite) return;
    try {
      assert.deepEqual(seite.fehler, []);
    } finally {
      await seite.close();
    }
  });
  after(async () => {
    await browser?.close();
  });

  // The counts are those of the example, by hand: 8 persons, lines 1006 to
  // 1008 bad; at 60 % the four good lines without their own percentage raised.
  const wege = [
    { name: 'the file chooser', lade: (p) => dateiwahl(p, BEISPIEL), bytes: fs.readFileSync(BEISPIEL), trenner: ';',
      status: 'Liste berechnet: 8 Personen, 3 fehlerhaft, 0 korrigiert', datei: 'beispiel-liste-ergebnis.csv' },
    { name: 'a drop, at 60 %', prozent: '60', lade: (p) => ablegen(p, BEISPIEL), bytes: fs.readFileSync(BEISPIEL),
      trenner: ';', status: 'Liste berechnet: 8 Personen, 3 fehlerhaft, 4 korrigiert',
      datei: 'beispiel-liste-ergebnis.csv' },
    { name: 'pasted cells', lade: (p) => einfuegen(p, beispielZellen), bytes: Buffer.from(beispielZellen),
      trenner: '\t', status: 'Liste berechnet: 8 Personen, 3 fehlerhaft, 0 korrigiert', datei: 'Liste-ergebnis.csv' },
  ];
  for (const w of wege) {
    test(`${w.name}: the lines, their marks, the status and "CSV speichern" are those of mindestnetto-cli --liste`, async () => {
      if (w.prozent) await setzeFeld(page, 'ZmVLEdiProz', w.prozent);
      await w.lade(page);
      const cliErgebnis = cliListe(w.bytes, ...(w.prozent ? ['--prozent', w.prozent] : []));
      const erwartet = erwarteteZeilen(cliErgebnis, w.trenner);
      const t = await tabelle(page);
      assert.deepEqual(t.titel, erwartet.titel);
      assert.ok(t.scopes.every((s) => s === 'TH:col'), t.scopes.join());
      assert.deepEqual(t.zeilen, erwartet.zeilen);
      assert.equal(t.zeilenzahl, String(erwartet.zeilen.length + 1));
      assert.equal(t.status, w.status);
      assert.deepEqual(await page.$$eval('#Ansage p', (ps) => ps.map((p) => p.textContent)), [w.status]);
      // Bad and corrected lines differ from good ones in colour, not only in text.
      const farben = await page.$$eval('#ListenTabelle tbody tr[data-zeile]', (rs) =>
        rs.map((r) => [r.className, getComputedStyle(r.cells[0]).backgroundColor]));
      const farbe = (art) => new Set(farben.filter(([a]) => a === art).map(([, f]) => f));
      assert.equal(farbe('').size, 1);
      for (const art of w.prozent ? ['fehler', 'korrigiert'] : ['fehler']) {
        assert.equal(farbe(art).size, 1, art);
        assert.notDeepEqual([...farbe(art)], [...farbe('')], art);
      }

      const { name, bytes } = await ladeHerunter(browser, page, () => page.click('#BtnListeCsv'));
      assert.equal(name, w.datei);
      assert.ok(bytes.equals(cliErgebnis.aus), 'CSV speichern gibt die Bytes von mindestnetto-cli --liste');
      // The printed list: the bytes of mindestnetto-cli --liste --pdf -.
      const pdf = await ladeHerunter(browser, page, () => page.click('#BtnListePdf'));
      assert.equal(pdf.name, w.datei.replace(/\.csv$/, '.pdf'));
      const cliPdf = spawnSync(cli, ['--liste', '-', '--pdf', '-', ...(w.prozent ? ['--prozent', w.prozent] : [])],
                               { input: w.bytes, maxBuffer: 1 << 28 });
      assert.ok(pdf.bytes.equals(cliPdf.stdout), 'PDF speichern gibt die Bytes von mindestnetto-cli --liste --pdf');
    });
  }

  test('Enter on a line shows its breakdown, the lines of mindestnetto-cli --nachweis; on a bad line its message', async () => {
    await dateiwahl(page, BEISPIEL);
    await page.focus('#ListenTabelle');
    assert.equal(await page.$eval('#ListeAktuell', (r) => r.dataset.zeile), '0');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('Nachweis').open);
    const zeilen = await page.$$eval('#Nachweis tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent).join(';')));
    // Anna Beispiel: 4.200,00 in class 1 under the page's start-up choices.
    const erwartet = spawnSync(cli, ['--nachweis', '1', '--csv', '--von', '4.200,00', '--bis', '4.200,00'])
      .stdout.toString().trim().split('\n');
    assert.deepEqual(zeilen, erwartet);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.activeElement.id === 'ListenTabelle');

    // Down to Frank Fehler, line 7 of the file.
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#ListenTabelle', (t) => t.getAttribute('aria-activedescendant')), 'ListeAktuell');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('Fehlerbox').open);
    const { gesagt } = cliListe(fs.readFileSync(BEISPIEL));
    assert.equal(await page.$eval('#FehlerText', (p) => p.textContent), `Zeile 7: ${gesagt.get(7)}`);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.id === 'ListenTabelle');
  });

  test('a click on a line shows its breakdown', async () => {
    await dateiwahl(page, BEISPIEL);
    await page.click('#ListenTabelle tbody tr[data-zeile="2"] td');
    await page.waitForFunction(() => document.getElementById('Nachweis').open);
    // Carla Probe: 5.800,00 in class 4 (that of 1), in her own Rechtskreis.
    const erwartet = spawnSync(cli, ['--nachweis', '1', '--csv', '--rechtskreis', 'Ost', '--von', '5.800,00', '--bis', '5.800,00'])
      .stdout.toString().trim().split('\n');
    assert.deepEqual(await page.$$eval('#Nachweis tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent).join(';'))),
                     erwartet);
  });

  test('a file that is no list: the message of mindestnetto-cli in the error box, the list shown stays', async () => {
    await dateiwahl(page, BEISPIEL);
    const vorher = await tabelle(page);
    const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-liste-'));
    try {
      const keine = path.join(ordner, 'keine.csv');
      fs.writeFileSync(keine, 'Name;Betrag\nA;1\n');
      await dateiwahl(page, keine);
      const r = spawnSync(cli, ['--liste', keine]);
      assert.equal(await page.$eval('#Fehlerbox', (d) => d.open), true);
      assert.equal(await page.$eval('#FehlerText', (p) => p.textContent), r.stderr.toString().trim());
      await page.keyboard.press('Enter');
      assert.deepEqual(await tabelle(page), vorher);
    } finally {
      fs.rmSync(ordner, { recursive: true, force: true });
    }
  });

  test('100,000 persons: only the lines in view are in the document; the last line and the CSV are the CLI\'s', async () => {
    const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-liste-'));
    try {
      const datei = path.join(ordner, 'gross.csv');
      fs.writeFileSync(datei, beispielListe(100000));
      await dateiwahl(page, datei);
      const cliErgebnis = cliListe(fs.readFileSync(datei));
      const erwartet = erwarteteZeilen(cliErgebnis, ';');
      let t = await tabelle(page);
      assert.equal(t.zeilenzahl, '100001');
      assert.ok(t.zeilen.length < 100, `${t.zeilen.length} Zeilen im Dokument`);
      assert.deepEqual(t.zeilen[0], erwartet.zeilen[0]);
      await page.focus('#ListenTabelle');
      await page.keyboard.press('End');
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
      t = await tabelle(page);
      assert.ok(t.zeilen.length < 100, `${t.zeilen.length} Zeilen im Dokument`);
      assert.deepEqual(t.zeilen.at(-1), erwartet.zeilen.at(-1));
      assert.equal(await page.$eval('#ListeAktuell', (r) => r.getAttribute('aria-rowindex')), '100001');
      const { bytes } = await ladeHerunter(browser, page, () => page.click('#BtnListeCsv'));
      assert.ok(bytes.equals(cliErgebnis.aus));
    } finally {
      fs.rmSync(ordner, { recursive: true, force: true });
    }
  });
});

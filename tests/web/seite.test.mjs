// The web page in Debian's Chromium, headless: what a clerk sees and gets,
// held against the window's texts and the bytes of mindestnetto-cli.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  berechne, cli, dateiAdresse, feldTexte, firefox, fuegeEin, gitterTexte, kopiere, ladeHerunter, markiereFeld, oeffneSeite,
  seitenOrdner, setzeFeld, starteBrowser,
} from './browser.mjs';

const START = {
  ComboJahr: '2008-2010', ComboBegrenzung: 'Beitragsbemessungsgrenze', ComboRechtskreis: 'West',
  ZmVLEdiProz: '70', ZmVEdiVon: '2.000,00', ZmVEdiBis: '3.000,00',
};
const TITEL = ['Entgelt bis', 'gerundet bis', 'StKl. 1/4', 'StKl. 2', 'StKl. 3', 'StKl. 5', 'StKl. 6'];
const ERSTE_ZEILE = ['2.002,49', '2.000,00', '917,44', '939,47', '1.078,70', '698,35', '675,96'];
// Every year set: those mindestnetto-cli names when it refuses another year.
const JAHRE = spawnSync(cli, ['--jahr', '?']).stderr.toString().trim().split(': möglich sind ')[1].split(', ');
const OHNE = 'keine (BAT / TVöD)';

// mindestnetto-cli with the page's six texts.
function cliAufruf(texte, ...weiter) {
  const args = ['--jahr', texte.ComboJahr, '--obergrenze', texte.ComboBegrenzung, '--rechtskreis', texte.ComboRechtskreis,
                '--prozent', texte.ZmVLEdiProz, '--von', texte.ZmVEdiVon, '--bis', texte.ZmVEdiBis, ...weiter];
  return execFileSync(cli, args, { maxBuffer: 1 << 28 });
}


// The golden PDFs' digests by name.
const goldenPdf = Object.fromEntries(fs.readFileSync(new URL('../golden/pdf.sha256', import.meta.url), 'utf8')
  .trim().split('\n').map((z) => z.split(/ +/).reverse()));

// The golden PDFs' cases as the page's field texts: the CLI's arguments over
// the start-up texts (the CLI's defaults); a list is no case of the fields.
const CLI_FELD = { '--jahr': 'ComboJahr', '--obergrenze': 'ComboBegrenzung', '--rechtskreis': 'ComboRechtskreis',
                   '--prozent': 'ZmVLEdiProz', '--von': 'ZmVEdiVon', '--bis': 'ZmVEdiBis' };
const goldenPdfFaelle = fs.readFileSync(new URL('../golden/pdf-faelle.txt', import.meta.url), 'utf8')
  .split('\n').filter((z) => z.trim() && !z.startsWith('#'))
  .map((z) => z.trim().split(/\s+/))
  .filter(([, ...args]) => !args.includes('--liste'))
  .map(([name, ...args]) => {
    const texte = { ...START };
    for (let i = 0; i < args.length; i += 2) {
      assert.ok(CLI_FELD[args[i]], `${name}: ${args[i]} ist kein Feld der Seite`);
      texte[CLI_FELD[args[i]]] = args[i] === '--obergrenze' && args[i + 1] === 'keine' ? OHNE : args[i + 1];
    }
    return [name, texte];
  });

async function setzeFelder(page, texte) {
  for (const [id, text] of Object.entries(texte)) await setzeFeld(page, id, text);
}

// Every address the page asked for lies in its own folder (or is the
// module inside a script: data: and blob:).
function pruefeAnfragen(anfragen, basis) {
  const fremd = anfragen.filter((u) => !u.startsWith(basis) && !u.startsWith('data:') && !u.startsWith('blob:'));
  assert.deepEqual(fremd, []);
}

const ordnerAdresse = pathToFileURL(seitenOrdner).href + '/';

// Each test on a fresh page: none depends on what one before it did. After
// each, no request has left the page's folder and nothing went wrong in it.
describe('Mindestnetto im Browser', { timeout: 600000 }, () => {
  let browser;
  let page;

  before(async () => {
    browser = await starteBrowser();
  });
  beforeEach(async () => {
    page = await oeffneSeite(browser, dateiAdresse);
  });
  afterEach(async () => {
    const seite = page;
    page = undefined;
    if (!seite) return;
    try {
      assert.ok(seite.anfragen.length > 0);
      pruefeAnfragen(seite.anfragen, ordnerAdresse);
      assert.deepEqual(seite.fehler, []);
    } finally {
      await seite.close();
    }
  });
  after(async () => {
    await browser?.close();
  });

  test('start-up state: the window\'s inputs, labels, empty grid and status line', async () => {
    assert.deepEqual(await feldTexte(page), START);
    const rows = await gitterTexte(page);
    assert.deepEqual(rows[0], TITEL);
    assert.equal(rows.length, 5);
    for (const r of rows.slice(1)) assert.deepEqual(r, ['', '', '', '', '', '', '']);
    assert.equal(await page.$eval('#Status', (e) => e.textContent), '© Projekt Mindestnetto');
    assert.equal(await page.$eval('#BtnBerechnen', (e) => e.textContent), 'Berechnen');
    assert.equal(await page.$eval('#BtnDrucken', (e) => e.textContent), 'Drucken');
    assert.equal(await page.$eval('#BtnCsv', (e) => e.textContent), 'CSV speichern');
    const labels = await page.$$eval('#PnlOben label', (ls) => ls.map((l) => [l.htmlFor, l.textContent]));
    assert.deepEqual(Object.fromEntries(labels), {
      ComboJahr: 'Jahr:', ComboBegrenzung: 'Obergrenze:', ZmVLEdiProz: 'Aufstockung in Prozent:',
      ComboRechtskreis: 'Rechtskreis:', ZmVEdiVon: 'Von:', ZmVEdiBis: 'Bis:',
    });
    assert.equal(await page.$$eval('#Grid [aria-selected="true"]', (c) => c.length), 0);
    assert.deepEqual(page.fehler, []);
  });

  test('every input shows its text: nothing lies over it, at the window\'s width, a desktop\'s and 320 pixels', async () => {
    for (const [breite, hoehe] of [[688, 451], [1024, 700], [320, 640]]) {
      const p = await oeffneSeite(browser, dateiAdresse, { breite, hoehe });
      // The element on top at the start and the middle of each input's text.
      const verdeckt = await p.evaluate(() => [...document.querySelectorAll('#PnlOben input')].flatMap((e) => {
        e.scrollIntoView({ block: 'center' });
        const r = e.getBoundingClientRect();
        const y = r.top + r.height / 2;
        return [r.left + 5, r.left + r.width / 2].map((x) => document.elementFromPoint(x, y))
          .filter((oben) => oben !== e).map((oben) => `${e.id} unter ${oben?.className || oben?.tagName}`);
      }));
      assert.deepEqual(verdeckt, [], `${breite} Pixel`);
      await p.close();
    }
  });

  test('the tab order is the window\'s: the inputs, the buttons, then the grid', async () => {
    await page.focus('#ComboJahr');
    const reihe = [];
    for (let i = 0; i < 9; i++) {
      reihe.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    // "CSV speichern" takes the focus once a table is there.
    assert.deepEqual(reihe, ['ComboJahr', 'ComboBegrenzung', 'ZmVLEdiProz', 'ComboRechtskreis', 'ZmVEdiVon',
                             'ZmVEdiBis', 'BtnBerechnen', 'BtnDrucken', 'Grid']);
  });

  test('Berechnen with the start-up inputs gives the window\'s first row and 201 rows', async () => {
    await berechne(page);
    const rows = await gitterTexte(page);
    assert.deepEqual(rows[0], TITEL);
    assert.deepEqual(rows[1], ERSTE_ZEILE);
    assert.equal(await page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount')), '202');
    assert.equal(await page.$eval('#BtnCsv', (b) => b.disabled), false);
  });

  const korrekturen = [
    { name: 'Bis below Von takes the Von text', in: { ZmVEdiVon: '2.003,00', ZmVEdiBis: '2.001,00' },
      aus: { ZmVEdiVon: '2.003,00', ZmVEdiBis: '2.003,00' }, zeilen: 1 },
    { name: 'a percentage below 70 becomes 70', in: { ZmVLEdiProz: '69' }, aus: { ZmVLEdiProz: '70' }, zeilen: 201 },
    { name: '150 % stays', in: { ZmVLEdiProz: '150' }, aus: { ZmVLEdiProz: '150' }, zeilen: 201 },
    { name: 'a Von of exactly "0" becomes "5,00"', in: { ZmVEdiVon: '0', ZmVEdiBis: '20,00' },
      aus: { ZmVEdiVon: '5,00', ZmVEdiBis: '20,00' }, zeilen: 4 },
  ];
  for (const k of korrekturen) {
    test(`corrections are written back: ${k.name}`, async () => {
      await setzeFelder(page, { ...START, ...k.in });
      await berechne(page);
      assert.deepEqual(await feldTexte(page), { ...START, ...k.in, ...k.aus });
      assert.equal(await page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount')), String(k.zeilen + 1));
      const cliZeilen = cliAufruf({ ...START, ...k.in }, '--csv').toString().trim().split('\n');
      assert.equal(cliZeilen.length, k.zeilen + 1);
      assert.deepEqual((await gitterTexte(page))[1], cliZeilen[1].split(';'));
    });
  }

  test('leaving Von and Bis does what leaving the window\'s fields does', async () => {
    await setzeFelder(page, START);
    for (const [id, getippt, danach] of [['ZmVEdiBis', '2000000', '1.000.000,00'], ['ZmVEdiVon', '0,5', '1,00'],
                                         ['ZmVEdiVon', '2000', '2.000,00']]) {
      await markiereFeld(page, `#${id}`);
      await page.keyboard.type(getippt);
      await page.keyboard.press('Tab');
      assert.equal(await page.$eval(`#${id}`, (f) => f.value), danach, `${id} ${getippt}`);
    }
    await berechne(page);
    const cli = cliAufruf({ ...START, ZmVEdiVon: '2.000,00', ZmVEdiBis: '1.000.000,00' }, '--csv').toString().trim().split('\n');
    assert.equal(await page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount')), String(cli.length));
  });

  test('typing and pasting into the numeric fields take what the window\'s fields take', async () => {
    await setzeFelder(page, START);
    const wert = (id) => page.$eval(`#${id}`, (f) => f.value);
    // A text pasted with the keyboard over the field's text, through the clipboard of the browser.
    const ersetze = async (id, text) => {
      await kopiere(page, text);
      await markiereFeld(page, `#${id}`);
      await fuegeEin(page);
    };

    await page.$eval('#ZmVEdiVon', (f) => { f.focus(); f.setSelectionRange(f.value.length, f.value.length); });
    await page.keyboard.type('a.-, x1');
    assert.equal(await wert('ZmVEdiVon'), '2.000,00', 'letters, dot, minus, a second comma, a third decimal');
    for (const [id, getippt, danach] of [['ZmVEdiVon', '12a,3b4x5', '12,34'], ['ZmVEdiBis', '-7.5', '75'],
                                         ['ZmVLEdiProz', '8,5', '85']]) {
      await markiereFeld(page, `#${id}`);
      await page.keyboard.type(getippt);
      assert.equal(await wert(id), danach, `${id} ${getippt}`);
    }
    for (const [id, eingefuegt, danach] of [['ZmVEdiBis', '2.500,00', '2.500,00'], ['ZmVEdiVon', '12a', '12,34'],
                                            ['ZmVEdiVon', '1,234', '12,34'], ['ZmVLEdiProz', '90', '90']]) {
      await ersetze(id, eingefuegt);
      assert.equal(await wert(id), danach, `${id} ${eingefuegt}`);
    }
  });

  test('an empty percentage shows the error box and leaves the grid as it was', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    const vorher = await gitterTexte(page);
    await setzeFelder(page, { ZmVLEdiProz: '', ZmVEdiVon: '0', ZmVEdiBis: '1,00' });
    await berechne(page);
    assert.equal(await page.$eval('#Fehlerbox', (d) => d.open), true);
    assert.equal(await page.$eval('#FehlerText', (e) => e.textContent), "'' ist kein gültiger Gleitkommawert");
    assert.equal(await page.$eval('#FehlerTitel', (e) => e.textContent), 'ReZiduridorizodaravev 1.0.1');
    // The corrections of the zero and order guards stay in their fields.
    const felder = await feldTexte(page);
    assert.equal(felder.ZmVEdiVon, '5,00');
    assert.equal(felder.ZmVEdiBis, '5,00');
    await page.click('#FehlerOk');
    assert.equal(await page.$eval('#Fehlerbox', (d) => d.open), false);
    assert.deepEqual(await gitterTexte(page), vorher);
    assert.equal(await page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount')), '202');
  });

  test('a typed year that is no item is refused in the error box and the grid stays', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    const vorher = await gitterTexte(page);
    await setzeFelder(page, { ...START, ComboJahr: '2009' });
    await berechne(page);
    assert.equal(await page.$eval('#Fehlerbox', (d) => d.open), true);
    assert.equal(await page.$eval('#FehlerText', (e) => e.textContent),
                 "Unbekanntes Jahr '2009': möglich sind 2008-2010, 2005-2007, 2004, 2003, 2002");
    await page.click('#FehlerOk');
    assert.deepEqual(await gitterTexte(page), vorher);
  });

  test('every year set computes the rows of mindestnetto-cli', async () => {
    for (const jahr of JAHRE) {
      for (const [begrenzung, rechtskreis] of [['Beitragsbemessungsgrenze', 'West'], [OHNE, 'Ost']]) {
        const texte = { ...START, ComboJahr: jahr, ComboBegrenzung: begrenzung, ComboRechtskreis: rechtskreis,
                        ZmVEdiVon: '5.000,00', ZmVEdiBis: '5.020,00' };
        await setzeFelder(page, texte);
        await berechne(page);
        const erwartet = cliAufruf(texte, '--csv').toString().trim().split('\n').map((z) => z.split(';'));
        assert.deepEqual(await gitterTexte(page), erwartet, `${jahr} ${begrenzung} ${rechtskreis}`);
      }
    }
  });

  test('CSV speichern downloads the bytes of mindestnetto-cli --csv for the start-up inputs', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    const { name, bytes } = await ladeHerunter(browser, page, () => page.click('#BtnCsv'));
    const vorschlag = 'Mindestnettotabelle 2008-2010 West BBG 70 % 2.000-3.000.csv';
    // Firefox saves any download whose name has a "%" with "_" in its place.
    assert.equal(name, firefox ? vorschlag.replaceAll('%', '_') : vorschlag);
    assert.ok(bytes.equals(cliAufruf(START, '--csv')));
  });

  test('PDF speichern downloads the bytes of mindestnetto-cli --pdf: the golden PDFs', async () => {
    for (const [name, texte] of goldenPdfFaelle) {
      await setzeFelder(page, texte);
      await berechne(page);
      const { name: datei, bytes } = await ladeHerunter(browser, page, () => page.click('#BtnPdf'));
      assert.match(datei, /^Mindestnettotabelle .*\.pdf$/);
      assert.equal(crypto.createHash('sha256').update(bytes).digest('hex'), goldenPdf[name], name);
    }
  });

  test('a PDF whose writing fails gives the error box and no download, and the grid stays', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    const vorher = await gitterTexte(page);
    // The worker that writes it dies, as one whose module ran out of memory does.
    await page.evaluate(async () => {
      const w = (await window.MindestnettoSeite.werkGeladen).arbeiter[0];
      const senden = w.postMessage;
      w.postMessage = (auftrag, ...rest) => {
        if (auftrag.art !== 'pdf') return senden.call(w, auftrag, ...rest);
        w.postMessage = senden;
        setTimeout(() => w.dispatchEvent(new ErrorEvent('error', { message: 'Out of memory' })));
      };
    });
    // Firefox: nothing lands in its download folder.
    const cdp = firefox ? null : await browser.target().createCDPSession();
    await cdp?.send('Browser.setDownloadBehavior', { behavior: 'deny', eventsEnabled: true });
    let heruntergeladen = false;
    cdp?.on('Browser.downloadWillBegin', () => { heruntergeladen = true; });
    await page.click('#BtnPdf');
    await page.waitForFunction(() => document.getElementById('Fehlerbox').open);
    assert.equal(await page.$eval('#FehlerText', (e) => e.textContent), 'Unbekannter Fehler');
    await page.click('#FehlerOk');
    if (firefox) heruntergeladen = fs.readdirSync(browser.downloadOrdner).length > 0;
    assert.equal(heruntergeladen, false);
    await cdp?.detach();
    assert.deepEqual(await gitterTexte(page), vorher);
    // The next try writes the PDF.
    const { bytes } = await ladeHerunter(browser, page, () => page.click('#BtnPdf'));
    assert.equal(crypto.createHash('sha256').update(bytes).digest('hex'), goldenPdf.start);
  });

  test('the full range of every year set without ceiling: CSV byte for byte, grid virtualised', async () => {
    for (const jahr of JAHRE) {
      const texte = { ...START, ComboJahr: jahr, ComboBegrenzung: OHNE, ZmVEdiVon: '1,00', ZmVEdiBis: '1.000.000,00' };
      await setzeFelder(page, texte);
      await berechne(page);
      assert.equal(await page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount')), '200001');
      // Only the rows in view are in the document.
      assert.ok((await page.$$eval('#Grid [role="row"]', (r) => r.length)) < 40);
      const { bytes } = await ladeHerunter(browser, page, () => page.click('#BtnCsv'));
      assert.ok(bytes.equals(cliAufruf(texte, '--csv')), jahr);
    }
    await page.$eval('#Grid', (g) => { g.scrollTop = g.scrollHeight; });
    await page.waitForFunction(() => [...document.querySelectorAll('#Grid [role="row"]')]
      .some((r) => r.children[0].textContent === '1.000.002,49'));
  });

  test('the grid is navigable by keyboard and keeps its title row and fixed columns in view', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    await page.focus('#Grid');
    const aktiv = () => page.$eval('#Grid [aria-selected="true"]', (c) =>
      [c.parentElement.getAttribute('aria-rowindex'), c.getAttribute('aria-colindex'), c.textContent]);
    assert.deepEqual(await aktiv(), ['2', '3', '917,44']);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await aktiv(), ['3', '4', '941,26']);
    await page.keyboard.press('End');
    await page.keyboard.down('Control');
    await page.keyboard.press('End');
    await page.keyboard.up('Control');
    assert.deepEqual(await aktiv(), ['202', '7', (await gitterTexte(page)).at(-1)[6]]);
    // Scrolled to the end, the title row and the bracket columns are still in view.
    const lage = await page.evaluate(() => {
      const g = document.getElementById('Grid').getBoundingClientRect();
      const titel = document.querySelector('#Grid .titelzeile').getBoundingClientRect();
      const fest = [...document.querySelectorAll('#Grid .zeilen .fest')].at(-1).getBoundingClientRect();
      return { titel: titel.top - g.top, fest: fest.left - g.left };
    });
    assert.ok(Math.abs(lage.titel) <= 1 && Math.abs(lage.fest - 80) <= 2, JSON.stringify(lage));
    await page.focus('#BtnBerechnen');
    assert.equal(await page.$$eval('#Grid [aria-selected="true"]', (c) => c.length), 0);
  });

  test('the drop-down boxes offer the window\'s items by mouse and keyboard, their text stays editable', async () => {
    await setzeFelder(page, START);
    await page.click('#ComboBegrenzung + .combo-knopf');
    assert.deepEqual(await page.$$eval('#ListeBegrenzung li', (l) => l.map((o) => o.textContent)),
                     ['Beitragsbemessungsgrenze', OHNE]);
    await page.click('#ListeBegrenzung li:nth-child(2)');
    assert.equal(await page.$eval('#ComboBegrenzung', (e) => e.value), OHNE);
    await page.focus('#ComboJahr');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#ComboJahr', (e) => e.value), '2005-2007');
    await page.keyboard.press('F4');
    assert.equal(await page.$eval('#ComboJahr', (e) => e.getAttribute('aria-expanded')), 'true');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#ComboJahr', (e) => e.value), '2004');
    assert.equal(await page.$eval('#ListeJahr', (e) => e.hidden), true);
    await page.$eval('#ComboRechtskreis', (e) => { e.value = ''; });
    await page.type('#ComboRechtskreis', 'Ost');
    assert.equal(await page.$eval('#ComboRechtskreis', (e) => e.value), 'Ost');
    await setzeFelder(page, START);
  });

  test('clicking a value cell shows the lines of mindestnetto-cli --nachweis', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    for (const [spalte, klasse] of [[2, '1'], [4, '3'], [6, '6']]) {
      await page.click(`#Grid .zeilen [role="row"][aria-rowindex="2"] > [aria-colindex="${spalte + 1}"]`);
      assert.equal(await page.$eval('#Nachweis', (d) => d.open), true);
      const zeilen = await page.$$eval('#Nachweis tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent).join(';')));
      const erwartet = cliAufruf(START, '--nachweis', klasse, '--csv').toString().trim().split('\n');
      assert.deepEqual(zeilen, erwartet);
      await page.click('#NachweisSchliessen');
    }
  });

  test('Drucken lays out A4 pages that Chromium prints with the expected count and footers', async () => {
    await setzeFelder(page, START);
    await berechne(page);
    await page.evaluate(() => { window.print = () => { window.druckdialog = (window.druckdialog || 0) + 1; }; });
    await page.click('#BtnDrucken');
    await page.waitForFunction(() => window.druckdialog !== undefined);
    assert.equal(await page.evaluate(() => window.druckdialog), 1);
    assert.equal(await page.$eval('#Status', (s) => s.textContent), '© Projekt Mindestnetto');
    const pdf = await page.pdf({ preferCSSPageSize: true });
    const datei = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-pdf-')), 'seite.pdf');
    fs.writeFileSync(datei, pdf);
    const info = execFileSync('pdfinfo', [datei]).toString();
    const seiten = Number(/Pages:\s+(\d+)/.exec(info)[1]);
    assert.match(info, /Page size:.*\(A4\)/);
    // 201 rows, 34 to an A4 page with 10 pt margins.
    assert.equal(seiten, 6);
    const cliPdf = path.join(path.dirname(datei), 'cli.pdf');
    cliAufruf(START, '--pdf', cliPdf);
    assert.equal(Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [cliPdf]).toString())[1]), seiten);
    const text = execFileSync('pdftotext', ['-layout', datei, '-']).toString();
    const fuss = [...text.matchAll(/Seite (\d+) von (\d+)/g)].map((m) => `${m[1]}/${m[2]}`);
    assert.deepEqual(fuss, Array.from({ length: seiten }, (_, i) => `${i + 1}/${seiten}`));
    assert.match(text, /Mindestnettotabelle 2008-2010 in Euro +\/ Begrenzung auf BBG West \/ Aufstockung 70 %/);
    assert.match(text, /2\.002,49 +2\.000,00 +917,44 +939,47 +1\.078,70 +698,35 +675,96/);
    fs.rmSync(path.dirname(datei), { recursive: true, force: true });
  });

  test('Drucken of a longer table lays the pages out in the background while status and progress follow', async () => {
    const texte = { ...START, ComboBegrenzung: OHNE, ZmVEdiVon: '1,00', ZmVEdiBis: '30.000,00' };
    await setzeFelder(page, texte);
    await berechne(page);
    await page.evaluate(() => {
      window.print = () => { window.druckdialog = (window.druckdialog || 0) + 1; };
      window.druckverlauf = { stati: [], anteile: [], stapel: 0, knoepfe: [] };
      const v = window.druckverlauf;
      const status = document.getElementById('Status');
      const balken = document.getElementById('Fortschritt');
      const berechnen = document.getElementById('BtnBerechnen');
      new MutationObserver(() => v.stati.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
      // Each batch as it arrives: the bar, and whether "Berechnen" refuses and where the focus is.
      new MutationObserver(() => {
        v.stapel += 1;
        v.anteile.push(balken.hidden ? -1 : balken.value);
        v.knoepfe.push(`${berechnen.getAttribute('aria-disabled')} ${document.activeElement.id}`);
      }).observe(document.getElementById('Druckseiten'), { childList: true });
    });
    // The state while busy is read in the page as the pages arrive: read
    // after the click, it may be read after a print that has already ended.
    await page.click('#BtnDrucken');
    await page.waitForFunction(() => window.druckdialog !== undefined, { timeout: 120000 });
    const v = await page.evaluate(() => window.druckverlauf);
    const seiten = Number(await page.$eval('#Druckseiten', (d) => d.dataset.seiten));

    const cliPdf = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-pdf-')), 'cli.pdf');
    cliAufruf(texte, '--pdf', cliPdf);
    assert.equal(seiten, Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [cliPdf]).toString())[1]));
    fs.rmSync(path.dirname(cliPdf), { recursive: true, force: true });

    // The pages came in several batches, with the bar showing and the status counting them.
    assert.ok(v.stapel > 1, `${v.stapel} Stapel`);
    assert.ok(v.anteile.every((a) => a >= 0) && v.anteile.some((a) => a > 0 && a < 1), JSON.stringify(v.anteile));
    // The buttons refuse meanwhile, but keep the focus.
    assert.deepEqual([...new Set(v.knoepfe)], ['true BtnDrucken']);
    const gezaehlt = v.stati.filter((t) => /^Drucke Seite \d+ von \d+$/.test(t));
    assert.ok(gezaehlt.length > 1, JSON.stringify(v.stati));
    assert.ok(gezaehlt.every((t) => t.endsWith(` von ${seiten}`)), JSON.stringify(gezaehlt));
    assert.equal(v.stati.at(-1), '© Projekt Mindestnetto');
    assert.equal(await page.$eval('#BtnBerechnen', (b) => b.getAttribute('aria-disabled')), null);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(await page.$eval('#Druckseiten', (d) => d.childElementCount), 0);
  });

  test('the live region counts the rows in German: 1 Zeile, 2 Zeilen, 201 Zeilen', async () => {
    // Rows counted by hand: (Bis - Von) / 5 + 1.
    for (const [von, bis, gesagt] of [['2.500,00', '2.500,00', 'Tabelle berechnet: 1 Zeile'],
                                      ['2.500,00', '2.505,00', 'Tabelle berechnet: 2 Zeilen'],
                                      ['2.000,00', '3.000,00', 'Tabelle berechnet: 201 Zeilen']]) {
      await setzeFelder(page, { ...START, ZmVEdiVon: von, ZmVEdiBis: bis });
      await berechne(page);
      assert.equal(await page.$eval('#Ansage', (e) => e.textContent), gesagt);
    }
  });

  test('a 10,000-character input is quoted shortened in the error box, which it does not overflow', async () => {
    const lang = 'x'.repeat(10000);
    await setzeFelder(page, { ...START, ComboJahr: lang });
    await berechne(page);
    assert.equal(await page.$eval('#Fehlerbox', (d) => d.open), true);
    // At most 60 characters of the input, then "…", as mindestnetto-cli says it.
    const erwartet = `Unbekanntes Jahr '${'x'.repeat(60)}…': möglich sind 2008-2010, 2005-2007, 2004, 2003, 2002`;
    assert.equal(await page.$eval('#FehlerText', (e) => e.textContent), erwartet);
    let cliMeldung = '';
    try {
      execFileSync(cli, ['--jahr', lang], { stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (e) {
      cliMeldung = e.stderr.toString().trim();
    }
    assert.equal(cliMeldung, erwartet);
    const box = await page.$eval('#Fehlerbox', (d) => {
      const t = document.getElementById('FehlerText');
      return { breit: t.scrollWidth, sichtbar: t.clientWidth, box: d.getBoundingClientRect().width,
               fenster: window.innerWidth };
    });
    assert.ok(box.breit <= box.sichtbar, JSON.stringify(box));
    assert.ok(box.box <= box.fenster, JSON.stringify(box));
    await page.click('#FehlerOk');
  });

  test('a link with the short forms of mindestnetto-cli computes their table', async () => {
    const link = await oeffneSeite(browser,
      `${dateiAdresse}#jahr=2004&begrenzung=keine&rechtskreis=ost&prozent=85&von=6.000,00&bis=6.100,00`);
    try {
      await link.waitForFunction(() => Number(document.body.dataset.berechnet) >= 1
                                       || document.getElementById('Fehlerbox').open);
      assert.equal(await link.$eval('#Fehlerbox', (d) => d.open), false);
      const felder = await feldTexte(link);
      assert.equal(felder.ComboBegrenzung, OHNE);
      assert.equal(felder.ComboRechtskreis, 'Ost');
      const texte = { ...START, ComboJahr: '2004', ComboBegrenzung: 'keine', ComboRechtskreis: 'ost',
                      ZmVLEdiProz: '85', ZmVEdiVon: '6.000,00', ZmVEdiBis: '6.100,00' };
      const cliZeilen = cliAufruf(texte, '--csv').toString().trim().split('\n').slice(1).map((z) => z.split(';'));
      const zeilen = (await gitterTexte(link)).slice(1);
      assert.equal(cliZeilen.length, 21);
      assert.deepEqual(zeilen.slice(0, 3), cliZeilen.slice(0, 3));
      // The same table as with the items written out.
      assert.deepEqual(cliZeilen, cliAufruf({ ...texte, ComboBegrenzung: OHNE, ComboRechtskreis: 'Ost' }, '--csv')
        .toString().trim().split('\n').slice(1).map((z) => z.split(';')));
    } finally {
      await link.close();
    }
  });
});

// The page for keyboard, screen-reader and zoom users, checked with axe-core
// (WCAG 2.1 A and AA) in every state a user meets, and by what a user does:
// where the focus lands, what the live region says, how the page reflows.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';

import {
  berechne, dateiAdresse, feldTexte, firefox, gitterTexte, markiereFeld, nurChromium, oeffneSeite, setzeFeld, starteBrowser,
  wurzel,
} from './browser.mjs';

const axeQuelle = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const ERSTE_ZEILE = ['2.002,49', '2.000,00', '917,44', '939,47', '1.078,70', '698,35', '675,96'];
// The standard larger text spacing of WCAG 1.4.12.
const TEXTABSTAND = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
                       word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;

// axe-core over the page as it is; the test page lets the tool's script in
// past the page's own content policy (Firefox: a script the test evaluates
// is not held to it).
async function axe(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
    if (firefox) await page.evaluate(axeQuelle);
    else await page.addScriptTag({ content: axeQuelle });
  }
  return page.evaluate(async (tags) => {
    const r = await window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations', 'incomplete'] });
    const knapp = (liste) => liste.map((v) => ({ id: v.id, ziele: v.nodes.map((n) => n.target.join(' ')) }));
    return { verstoesse: knapp(r.violations), offen: knapp(r.incomplete) };
  }, WCAG);
}

async function ohneVerstoss(page, zustand) {
  const { verstoesse, offen } = await axe(page);
  assert.deepEqual(verstoesse, [], zustand);
  // The current cell's contrast is decided, not left to a person.
  const zelleOffen = offen.filter((v) => v.id === 'color-contrast' && v.ziele.some((z) => z.includes('GridAuswahl')));
  assert.deepEqual(zelleOffen, [], `${zustand}: Kontrast der aktuellen Zelle offen`);
}

function neueSeite(browser, groesse = { breite: 1280, hoehe: 800 }, adresse = dateiAdresse) {
  return oeffneSeite(browser, adresse, { ...groesse, fuerWerkzeug: true });
}

const aktiv = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
// A closed dialog hands the focus on in its close event, a task later.
async function fokusAuf(page, id) {
  await page.waitForFunction((i) => document.activeElement.id === i, { timeout: 2000 }, id).catch(() => {});
  assert.equal(await aktiv(page), id);
}
const aktuelleZelle = (page) => page.$eval('#GridAuswahl', (c) =>
  [c.parentElement.getAttribute('aria-rowindex'), c.getAttribute('aria-colindex'), c.textContent]);
const ansage = (page) => page.$$eval('#Ansage p', (ps) => ps.map((p) => p.textContent));

// The current cell's text can be seen on its background.
async function zelleSichtbar(page) {
  const { farbe, grund } = await page.$eval('#GridAuswahl', (c) => {
    const s = getComputedStyle(c);
    return { farbe: s.color, grund: s.backgroundColor };
  });
  assert.notEqual(farbe, grund);
  return { farbe, grund };
}

// No sideways scrolling of the page, and every control within the view.
async function ohneQuerscrollen(page) {
  const m = await page.evaluate(() => ({
    breite: document.documentElement.scrollWidth,
    sicht: window.innerWidth,
    heraus: [...document.querySelectorAll('#PnlOben input, #PnlOben label, #PnlUnten button')]
      .filter((e) => e.getBoundingClientRect().right > window.innerWidth + 0.5 || e.getBoundingClientRect().left < 0)
      .map((e) => e.id || e.textContent),
  }));
  assert.ok(m.breite <= m.sicht, JSON.stringify(m));
  assert.deepEqual(m.heraus, []);
}

// A table computed and its grid holding the focus on the cell below the first.
async function mitAktuellerZelle(page) {
  await berechne(page);
  await page.focus('#Grid');
  await page.keyboard.press('ArrowDown');
}

// Each test on a fresh page, bringing it into its state itself.
describe('accessible in every state', { timeout: 300000 }, () => {
  let browser;
  let page;
  before(async () => {
    browser = await starteBrowser();
  });
  beforeEach(async () => {
    page = await neueSeite(browser);
  });
  afterEach(async () => {
    await page?.close();
    page = undefined;
  });
  after(async () => {
    await browser?.close();
  });

  test('start-up', async () => {
    await ohneVerstoss(page, 'Start');
  });

  test('after Berechnen by Enter: the focus stays on the button, a second Enter computes again, the live region says so', async () => {
    await page.focus('#BtnBerechnen');
    const zaehler = () => page.evaluate(() => Number(document.body.dataset.berechnet) || 0);
    const n = await zaehler();
    await page.keyboard.press('Enter');
    await page.waitForFunction((v) => Number(document.body.dataset.berechnet) > v, {}, n);
    assert.equal(await aktiv(page), 'BtnBerechnen');
    assert.deepEqual(await ansage(page), ['Tabelle berechnet: 201 Zeilen']);
    await page.keyboard.press('Enter');
    await page.waitForFunction((v) => Number(document.body.dataset.berechnet) > v + 1, {}, n);
    assert.equal(await aktiv(page), 'BtnBerechnen');
  });

  test('with a current cell: seen in its colours, contrast decided by axe', async () => {
    await mitAktuellerZelle(page);
    assert.deepEqual(await aktuelleZelle(page), ['3', '3', '919,23']);
    await zelleSichtbar(page);
    await ohneVerstoss(page, 'aktuelle Zelle');
  });

  test('the breakdown: axe, then closing it puts the focus back on the cell it explained', async () => {
    await mitAktuellerZelle(page);
    await page.keyboard.press('PageDown');
    await page.keyboard.press('ArrowRight');
    const vorher = await aktuelleZelle(page);
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#Nachweis', (d) => d.open), true);
    await ohneVerstoss(page, 'Berechnungsnachweis');
    await page.keyboard.press('Escape');
    await fokusAuf(page, 'Grid');
    assert.deepEqual(await aktuelleZelle(page), vorher);
    await page.click(`#Grid .zeilen [role="row"][aria-rowindex="${vorher[0]}"] > [aria-colindex="5"]`);
    await page.click('#NachweisSchliessen');
    await fokusAuf(page, 'Grid');
    assert.deepEqual((await aktuelleZelle(page)).slice(0, 2), [vorher[0], '5']);
  });

  test('the error box: axe, then the focus back on the button or on the faulty field', async () => {
    await setzeFeld(page, 'ZmVLEdiProz', '');
    await page.focus('#BtnBerechnen');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('Fehlerbox').open);
    await ohneVerstoss(page, 'Fehlerbox');
    await page.keyboard.press('Enter');
    await fokusAuf(page, 'BtnBerechnen');
    await setzeFeld(page, 'ZmVLEdiProz', '70');
    // Leaving Von with a text that is no number.
    await markiereFeld(page, '#ZmVEdiVon');
    await page.keyboard.type(',');
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.getElementById('Fehlerbox').open);
    await page.click('#FehlerOk');
    await fokusAuf(page, 'ZmVEdiVon');
    await setzeFeld(page, 'ZmVEdiVon', '2.000,00');
  });

  test('an open list: axe, its highlighted item in contrast', async () => {
    await page.focus('#ComboJahr');
    await page.keyboard.press('F4');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#ListeJahr', (l) => l.hidden), false);
    await ohneVerstoss(page, 'offene Liste');
    await page.keyboard.press('Escape');
  });

  test('the live region reports every correction and the table', async () => {
    await setzeFeld(page, 'ZmVEdiVon', '2.003,00');
    await setzeFeld(page, 'ZmVEdiBis', '2.001,00');
    await setzeFeld(page, 'ZmVLEdiProz', '69');
    await berechne(page);
    assert.deepEqual(await ansage(page), ["Bis: '2.001,00' wurde zu '2.003,00' korrigiert",
                                          "Prozent: '69' wurde zu '70' korrigiert", 'Tabelle berechnet: 1 Zeile']);
    assert.equal(await page.$$eval('[aria-live], [role="status"], [role="alert"], [role="log"]', (e) => e.length), 1);
    await setzeFeld(page, 'ZmVEdiVon', '2.000,00');
    await setzeFeld(page, 'ZmVEdiBis', '3.000,00');
    await setzeFeld(page, 'ZmVLEdiProz', '70');
  });

  test('Drucken by Enter keeps the focus; Ctrl+P prints the same pages', async () => {
    await berechne(page);
    await page.evaluate(() => { window.print = () => { window.druckdialog = (window.druckdialog || 0) + 1; }; });
    await page.focus('#BtnDrucken');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.druckdialog === 1);
    assert.equal(await aktiv(page), 'BtnDrucken');
    const seiten = await page.$eval('#Druckseiten', (d) => d.dataset.seiten);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await page.focus('#ZmVLEdiProz');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.druckdialog === 2);
    assert.equal(await page.$eval('#Druckseiten', (d) => d.dataset.seiten), seiten);
    assert.equal(seiten, '6');
  });

  test('forced colours (Windows high contrast): the current cell and the focus stay visible',
       { skip: nurChromium('forced colours are emulated through DevTools (CDP)') }, async () => {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    await mitAktuellerZelle(page);
    const { farbe, grund } = await zelleSichtbar(page);
    const andere = await page.$eval('#GridAuswahl + [role="gridcell"]', (c) => getComputedStyle(c).backgroundColor);
    assert.notEqual(grund, andere, 'die aktuelle Zelle hebt sich ab');
    assert.ok(farbe);
    assert.notEqual(await page.$eval('#Grid', (g) => getComputedStyle(g).outlineStyle), 'none');
    await ohneVerstoss(page, 'erzwungene Farben');
    await cdp.send('Emulation.setEmulatedMedia', { features: [] });
    await cdp.detach();
  });

  test('dark colour scheme', { skip: nurChromium('the colour scheme is emulated through DevTools (CDP)') }, async () => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await mitAktuellerZelle(page);
    await zelleSichtbar(page);
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(240, 240, 240)');
    await ohneVerstoss(page, 'dunkel');
    await page.emulateMediaFeatures([]);
  });

  // The example list (3 bad lines) at 60 % (4 corrected lines), its first
  // line current: light and dark.
  for (const [name, schema] of [['light', 'light'], ['dark', 'dark']]) {
    test(`the monthly list shown, ${name}: axe, marks in contrast, the status in the live region`,
         { skip: schema === 'dark' && nurChromium('the colour scheme is emulated through DevTools (CDP)') }, async () => {
      if (schema === 'dark') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      await setzeFeld(page, 'ZmVLEdiProz', '60');
      const vorher = await page.evaluate(() => Number(document.body.dataset.listen) || 0);
      await (await page.$('#ListeDatei')).uploadFile(path.join(wurzel, 'data/beispiel-liste.csv'));
      await page.waitForFunction((n) => Number(document.body.dataset.listen) > n, {}, vorher);
      assert.deepEqual(await ansage(page), ['Liste berechnet: 8 Personen, 3 fehlerhaft, 4 korrigiert']);
      await page.focus('#ListenTabelle');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.$eval('#ListenTabelle', (t) => t.getAttribute('aria-activedescendant')), 'ListeAktuell');
      assert.equal(await page.$eval('#ListeAktuell', (r) => r.getAttribute('aria-rowindex')), '3');
      await ohneVerstoss(page, `Monatsliste ${name}`);
      // axe decides the contrast of every mark, none left to a person.
      const { offen } = await axe(page);
      assert.deepEqual(offen.filter((v) => v.id === 'color-contrast' && v.ziele.some((z) => /#Liste/.test(z))), []);
      if (schema === 'dark') await page.emulateMediaFeatures([]);
    });
  }

  test('larger text spacing: no label under its input, no clipped button', async () => {
    await mitAktuellerZelle(page);
    await page.addStyleTag({ content: TEXTABSTAND });
    const ueberdeckt = await page.evaluate(() => {
      const fehler = [];
      for (const l of document.querySelectorAll('#PnlOben label')) {
        const a = l.getBoundingClientRect();
        const b = document.getElementById(l.htmlFor).getBoundingClientRect();
        if (a.right > b.left + 0.5 && a.left < b.right && a.bottom > b.top && a.top < b.bottom) fehler.push(l.htmlFor);
        if (l.scrollWidth > l.clientWidth + 1) fehler.push(`${l.htmlFor} abgeschnitten`);
      }
      for (const k of document.querySelectorAll('#PnlUnten button'))
        if (k.scrollWidth > k.clientWidth + 1 || k.scrollHeight > k.clientHeight + 1) fehler.push(k.id);
      return fehler;
    });
    assert.deepEqual(ueberdeckt, []);
    await ohneVerstoss(page, 'Textabstand');
  });

  test('edits typed during a full-range computation stay in their fields', async () => {
    await setzeFeld(page, 'ZmVEdiVon', '1,00');
    await setzeFeld(page, 'ZmVEdiBis', '1.000.000,00');
    await setzeFeld(page, 'ZmVLEdiProz', '69');
    const lauf = berechne(page);
    await page.waitForFunction(() => document.body.hasAttribute('data-rechnet'));
    await markiereFeld(page, '#ZmVLEdiProz');
    await page.keyboard.type('85');
    await markiereFeld(page, '#ZmVEdiVon');
    await page.keyboard.type('7');
    assert.equal(await page.evaluate(() => document.body.hasAttribute('data-rechnet')), true, 'noch während der Rechnung');
    await lauf;
    const t = await feldTexte(page);
    assert.equal(t.ZmVLEdiProz, '85');
    assert.equal(t.ZmVEdiVon, '7');
    assert.equal(await page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount')), '200001');
  });
});

describe('reflow', { timeout: 120000 }, () => {
  let browser;
  before(async () => { browser = await starteBrowser(); });
  after(async () => { await browser?.close(); });

  for (const [name, groesse] of [['320 pixels', { breite: 320, hoehe: 640 }],
                                 ['200 % zoom of a 1280-pixel window', { breite: 640, hoehe: 400, zoom: 2 }]]) {
    test(`${name}: no sideways scrolling outside the grid, axe finds nothing`, async () => {
      const page = await neueSeite(browser, groesse);
      await ohneQuerscrollen(page);
      await ohneVerstoss(page, `${name}, Start`);
      await berechne(page);
      assert.deepEqual((await gitterTexte(page))[1], ERSTE_ZEILE);
      await page.focus('#Grid');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      await ohneQuerscrollen(page);
      await zelleSichtbar(page);
      await ohneVerstoss(page, `${name}, berechnet`);
      await page.close();
    });
  }

  test('at a desktop\'s width the window\'s arrangement: two rows of inputs, grid, buttons', async () => {
    const page = await neueSeite(browser, { breite: 1280, hoehe: 800 });
    const lage = await page.evaluate(() => Object.fromEntries(
      ['ComboJahr', 'ComboBegrenzung', 'ZmVLEdiProz', 'ZmVEdiVon', 'ZmVEdiBis', 'ComboRechtskreis', 'Grid', 'BtnBerechnen', 'BtnDrucken']
        .map((id) => { const r = document.getElementById(id).getBoundingClientRect(); return [id, { x: r.left, y: r.top, unten: r.bottom }]; })));
    const zeile = (ids) => ids.map((id) => Math.round(lage[id].y));
    assert.equal(new Set(zeile(['ComboJahr', 'ComboBegrenzung', 'ZmVLEdiProz'])).size, 1);
    assert.equal(new Set(zeile(['ZmVEdiVon', 'ZmVEdiBis', 'ComboRechtskreis'])).size, 1);
    assert.ok(lage.ZmVEdiVon.y > lage.ComboJahr.y);
    // Columns as in the window: Von under Jahr, Bis under Obergrenze, Rechtskreis under Prozent.
    assert.equal(Math.round(lage.ZmVEdiVon.x), Math.round(lage.ComboJahr.x));
    assert.equal(Math.round(lage.ZmVEdiBis.x), Math.round(lage.ComboBegrenzung.x));
    assert.equal(Math.round(lage.ComboRechtskreis.x), Math.round(lage.ZmVLEdiProz.x));
    assert.ok(lage.ComboJahr.x < lage.ComboBegrenzung.x && lage.ComboBegrenzung.x < lage.ZmVLEdiProz.x);
    assert.ok(lage.Grid.y >= lage.ZmVEdiVon.unten && lage.BtnBerechnen.y >= lage.Grid.unten);
    assert.ok(lage.BtnBerechnen.x < lage.BtnDrucken.x);
    await ohneQuerscrollen(page);
    await page.close();
  });
});

describe('the window\'s ways with input and print', { timeout: 120000 }, () => {
  let browser;
  let page;
  before(async () => { browser = await starteBrowser(); });
  beforeEach(async () => { page = await oeffneSeite(browser); });
  afterEach(async () => {
    await page?.close();
    page = undefined;
  });
  after(async () => { await browser?.close(); });

  test('typing over part of "2.000,00" drops the grouping dots, as the window\'s field does', async () => {
    for (const [anfang, ende, getippt, danach] of [[2, 5, '5', '25,00'], [0, 1, '3', '3000,00'], [0, 8, '4', '4'],
                                                   [2, 5, 'x', '2,00']]) {
      await setzeFeld(page, 'ZmVEdiVon', '2.000,00');
      await page.$eval('#ZmVEdiVon', (f, a, e) => f.setSelectionRange(a, e), anfang, ende);
      await page.keyboard.type(getippt);
      assert.equal(await page.$eval('#ZmVEdiVon', (f) => f.value), danach, `${anfang}-${ende} ${getippt}`);
    }
  });

  test('text composed by an input method goes through the key filter',
       { skip: nurChromium('the input method is driven through DevTools (CDP)') }, async () => {
    const cdp = await page.createCDPSession();
    for (const [komponiert, danach] of [['ab', '70'], ['a5', '705']]) {
      await setzeFeld(page, 'ZmVLEdiProz', '70');
      await page.$eval('#ZmVLEdiProz', (f) => f.setSelectionRange(2, 2));
      await cdp.send('Input.imeSetComposition', { text: komponiert, selectionStart: komponiert.length, selectionEnd: komponiert.length });
      await cdp.send('Input.insertText', { text: komponiert });
      assert.equal(await page.$eval('#ZmVLEdiProz', (f) => f.value), danach, komponiert);
    }
    await cdp.detach();
    await setzeFeld(page, 'ZmVLEdiProz', '70');
  });

  test('Drucken before Berechnen prints the four empty framed rows under the titles', async () => {
    await page.evaluate(() => { window.print = () => { window.druckdialog = 1; }; });
    await page.click('#BtnDrucken');
    await page.waitForFunction(() => window.druckdialog === 1);
    const rahmen = await page.$eval('#Druckseiten path', (p) => (p.getAttribute('d').match(/M/g) || []).length);
    assert.equal(await page.$eval('#Druckseiten', (d) => d.dataset.seiten), '1');
    // Seven cells a row: the title row and four empty ones.
    assert.equal(rahmen, 7 * 5);
    assert.match(await page.$eval('#Druckseiten', (d) => d.textContent),
                 /Mindestnettotabelle 2008-2010 in Euro +\/ Begrenzung auf BBG West \/ Aufstockung 70 %/);
  });
});

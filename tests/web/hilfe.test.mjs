// "Hilfe" and F1 on the page: the handbook that ships in the page's folder,
// in a tab of its own, from file:// and, served over http, without the server.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { oeffneSeite, seitenOrdner, starteBrowser, starteServer, wurzel } from './browser.mjs';

// The handbook's title as docs/handbuch/index.html has it.
const TITEL = 'Handbuch Mindestnetto – Mindestnettotabelle Altersteilzeit';

// The tab the page opens by `ausloesen`, once its handbook has loaded.
async function neuerTab(browser, page, ausloesen) {
  const ziel = new Promise((r) => browser.once('targetcreated', r));
  await ausloesen();
  const tab = await (await ziel).page();
  await tab.waitForFunction((t) => document.readyState === 'complete' && document.title === t, {}, TITEL);
  return tab;
}

// Every picture of the handbook shown.
async function bilderGeladen(tab) {
  const bilder = await tab.$$eval('img', (is) => is.map((i) => [i.getAttribute('src'), i.complete && i.naturalWidth > 0]));
  assert.ok(bilder.length > 0);
  for (const [src, geladen] of bilder) assert.ok(geladen, `${src} nicht geladen`);
}

describe('Hilfe', { timeout: 120000 }, () => {
  let browser;
  before(async () => { browser = await starteBrowser(); });
  after(async () => { await browser?.close(); });

  test('from file://: "Hilfe" opens the handbook of the folder in a new tab, F1 at the field\'s section', async () => {
    const page = await oeffneSeite(browser);
    const hilfe = await page.$eval('#Hilfe', (a) => ({ text: a.textContent, href: a.href, target: a.target }));
    const handbuch = pathToFileURL(path.join(seitenOrdner, 'handbuch/index.html')).href;
    assert.deepEqual(hilfe, { text: 'Hilfe', href: handbuch, target: '_blank' });

    const tab = await neuerTab(browser, page, () => page.click('#Hilfe'));
    assert.equal(tab.url(), handbuch);
    await bilderGeladen(tab);
    await tab.close();

    // F1 in a field: its section, as the window's F1 opens it.
    for (const [feld, anker] of [['ComboJahr', 'jahr'], ['ZmVLEdiProz', 'prozent'], ['ZmVEdiBis', 'von-bis']]) {
      await page.focus(`#${feld}`);
      const t = await neuerTab(browser, page, () => page.keyboard.press('F1'));
      assert.equal(t.url(), `${handbuch}#${anker}`);
      assert.ok(await t.$(`#${anker}`), anker);
      await t.close();
    }
    assert.deepEqual(page.fehler, []);
    await page.close();
  });

  test('served over http, the handbook opens without the server', async () => {
    const server = await starteServer();
    try {
      const page = await oeffneSeite(browser, server.adresse);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await server.schliessen();
      const tab = await neuerTab(browser, page, () => page.click('#Hilfe'));
      assert.equal(tab.url(), `${server.adresse}handbuch/index.html`);
      await bilderGeladen(tab);
      assert.match(await tab.$eval('body', (b) => getComputedStyle(b).fontFamily), /Liberation Sans/);
      await tab.close();
      await page.close();
    } finally {
      await server.schliessen();
    }
  });
});

// The page's own folder holds the handbook's every file (build-web.sh copies it).
test('the web folder holds the handbook as docs/handbuch has it', () => {
  const quelle = path.join(wurzel, 'docs/handbuch');
  const liste = (o) => fs.readdirSync(o, { recursive: true }).filter((d) => fs.statSync(path.join(o, d)).isFile()).sort();
  assert.deepEqual(liste(path.join(seitenOrdner, 'handbuch')), liste(quelle));
});

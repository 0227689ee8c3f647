// The page served from an intranet server (here 127.0.0.1): installable as
// an app, working on without the server, its inputs in the address.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';

import { berechne, cli, feldTexte, gitterTexte, nurChromium, oeffneSeite, setzeFeld, starteBrowser, starteServer } from './browser.mjs';

const ERSTE_ZEILE = ['2.002,49', '2.000,00', '917,44', '939,47', '1.078,70', '698,35', '675,96'];
const rowcount = (page) => page.$eval('#Grid', (g) => g.getAttribute('aria-rowcount'));

// The first data row of mindestnetto-cli --csv for the options.
function cliErsteZeile(...args) {
  return execFileSync(cli, ['--csv', ...args]).toString().split('\n')[1].split(';');
}

async function gerechnet(page) {
  await page.waitForFunction(() => window.MindestnettoSeite && document.getElementById('Status').textContent !== '');
  await page.evaluate(() => window.MindestnettoSeite.werkGeladen.then(() => true));
  await page.waitForFunction(() => Number(document.body.dataset.berechnet) > 0);
}

// Each test with a server and a page of its own (a new port is a new origin:
// no service worker or cache of a test before), whatever ran before it.
describe('served over http', { timeout: 180000 }, () => {
  let browser;
  let server;
  let page;
  before(async () => {
    browser = await starteBrowser();
  });
  beforeEach(async () => {
    server = await starteServer();
    page = await oeffneSeite(browser, server.adresse);
  });
  afterEach(async () => {
    await page?.close();
    await server?.schliessen();
    page = undefined;
    server = undefined;
  });
  after(async () => {
    await browser?.close();
  });

  test('computes the first row and reports errors as from file://, with no request outside the folder', async () => {
    await berechne(page);
    assert.deepEqual((await gitterTexte(page))[1], ERSTE_ZEILE);
    await setzeFeld(page, 'ZmVLEdiProz', '');
    await berechne(page);
    assert.equal(await page.$eval('#FehlerText', (e) => e.textContent), "'' ist kein gültiger Gleitkommawert");
    await page.click('#FehlerOk');
    await setzeFeld(page, 'ZmVLEdiProz', '70');
    // The module inside its script comes as data: and blob: addresses.
    assert.deepEqual(page.anfragen.filter((u) => !u.startsWith(server.adresse) && !/^(data|blob):/.test(u)), []);
    assert.deepEqual(page.fehler, []);
  });

  test('Chromium finds the page installable, with its service worker',
       { skip: nurChromium('its installability check is a DevTools (CDP) call') }, async () => {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.match(manifest.data, /"name": "Mindestnettotabelle Altersteilzeit"/);
    await cdp.detach();
  });

  test('"Kopieren" in the breakdown says "Kopiert"',
       { skip: nurChromium('the test reads the clipboard by the clipboard-read permission') }, async () => {
    await browser.defaultBrowserContext().overridePermissions(server.adresse.slice(0, -1),
                                                             ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await berechne(page);
    await page.click('#Grid .zeilen [role="row"][aria-rowindex="2"] > [aria-colindex="3"]');
    await page.click('#NachweisKopieren');
    await page.waitForFunction(() => document.getElementById('Ansage').textContent === 'Kopiert');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 execFileSync(cli, ['--nachweis', '1']).toString());
    // Where the dialog makes the rest of the page inert, the region speaks from inside it.
    assert.equal(await page.$eval('#Ansage', (a) => a.closest('dialog')?.id), 'Nachweis');
    await page.click('#NachweisSchliessen');
  });

  test('without the server: a reload still computes, a link computes its table, back returns to the previous one', async () => {
    // The service worker has cached the page's files once it is active.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await server.schliessen();
    await page.goto(server.adresse);
    await page.waitForFunction(() => window.MindestnettoSeite && document.getElementById('Status').textContent !== '');
    await page.evaluate(() => window.MindestnettoSeite.werkGeladen.then(() => true));
    // Without a fragment the page starts as the window does: no table yet.
    assert.deepEqual((await gitterTexte(page))[1], ['', '', '', '', '', '', '']);
    await berechne(page);
    assert.deepEqual((await gitterTexte(page))[1], ERSTE_ZEILE);
    assert.match(page.url(), /#jahr=2008-2010&begrenzung=Beitragsbemessungsgrenze&rechtskreis=West&prozent=70&von=2.000%2C00&bis=3.000%2C00$/);

    // A link for "2004 Ost 85 %", opened in a page of its own.
    const link = `${server.adresse}#jahr=2004&rechtskreis=Ost&prozent=85&von=6.000,00&bis=6.100,00`;
    const zweite = await browser.newPage();
    await zweite.goto(link);
    await gerechnet(zweite);
    const t = await feldTexte(zweite);
    assert.deepEqual([t.ComboJahr, t.ComboRechtskreis, t.ZmVLEdiProz, t.ZmVEdiVon, t.ZmVEdiBis],
                     ['2004', 'Ost', '85', '6.000,00', '6.100,00']);
    const erste2004 = cliErsteZeile('--jahr', '2004', '--rechtskreis', 'Ost', '--prozent', '85', '--von', '6.000,00', '--bis', '6.100,00');
    assert.deepEqual((await gitterTexte(zweite))[1], erste2004);
    assert.equal(await rowcount(zweite), '22');

    // Another table there, then back to the link's and forward again.
    await setzeFeld(zweite, 'ComboJahr', '2002');
    await berechne(zweite);
    const erste2002 = cliErsteZeile('--jahr', '2002', '--rechtskreis', 'Ost', '--prozent', '85', '--von', '6.000,00', '--bis', '6.100,00');
    assert.deepEqual((await gitterTexte(zweite))[1], erste2002);
    const zurueck = async (richtung) => {
      const n = await zweite.evaluate(() => Number(document.body.dataset.berechnet));
      await (richtung === 'zurueck' ? zweite.goBack() : zweite.goForward());
      await zweite.waitForFunction((v) => Number(document.body.dataset.berechnet) > v, {}, n);
    };
    await zurueck('zurueck');
    assert.equal((await feldTexte(zweite)).ComboJahr, '2004');
    assert.deepEqual((await gitterTexte(zweite))[1], erste2004);
    await zurueck('vor');
    assert.deepEqual((await gitterTexte(zweite))[1], erste2002);
    assert.deepEqual(zweite.fehler ?? [], []);
    await zweite.close();
  });
});

// Shared by the browser tests and the scripts: Debian's Chromium, headless,
// with a fresh profile, and the page from build/web over file:// or over a
// small static server of our own. MN_BROWSER=firefox takes Debian's Firefox
// ESR instead, driven over WebDriver BiDi.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const hier = path.dirname(fileURLToPath(import.meta.url));
export const wurzel = path.resolve(hier, '../..');
export const seitenOrdner = path.join(wurzel, 'build/web');
export const cli = process.env.MN_CLI || path.join(wurzel, 'build/release/src/cli/mindestnetto-cli');

export const firefox = process.env.MN_BROWSER === 'firefox';

// Why a test does not run in this browser, or false when it does: for tests
// of what only Chromium has.
export const nurChromium = (grund) => (firefox ? `Chromium only: ${grund}` : false);

function startOptionen(profil) {
  if (firefox) {
    // Puppeteer asks for a free remote-agent port (0) and reads the one taken.
    return {
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.MN_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profil,
      // Its caches and dconf's files in the profile, not the user's.
      env: { ...process.env, XDG_RUNTIME_DIR: profil, XDG_CACHE_HOME: profil, HOME: profil },
      // Downloads go without asking into a folder of the profile (downloadOrdner).
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': path.join(profil, 'downloads'),
        'browser.download.useDownloadDir': true,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.alwaysOpenPanel': false,
        'browser.helperApps.neverAsk.saveToDisk': 'text/csv,application/pdf,application/octet-stream',
        'pdfjs.disabled': true,
      },
    };
  }
  // Puppeteer asks for a free DevTools port (0) and reads the one taken.
  return {
    executablePath: process.env.MN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profil,
    // dconf's files (Chromium reads settings through it) in the profile, not the user's.
    env: { ...process.env, XDG_RUNTIME_DIR: profil },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-default-apps', '--disable-extensions', '--mute-audio'],
  };
}

export async function starteBrowser() {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), firefox ? 'mindestnetto-firefox-' : 'mindestnetto-chromium-'));
  const browser = await puppeteer.launch(startOptionen(profil)).catch((e) => {
    fs.rmSync(profil, { recursive: true, force: true });
    throw e;
  });
  if (firefox) {
    browser.downloadOrdner = path.join(profil, 'downloads');
    fs.mkdirSync(browser.downloadOrdner, { recursive: true });
  }
  const schliessen = browser.close.bind(browser);
  browser.close = async () => {
    await schliessen();
    fs.rmSync(profil, { recursive: true, force: true });
  };
  return browser;
}

const typen = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.css': 'text/css; charset=utf-8', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// A static server for build/web on a free port of 127.0.0.1.
export async function starteServer() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const datei = path.join(seitenOrdner, name === '/' ? 'index.html' : name);
    if (!datei.startsWith(seitenOrdner + path.sep) || !fs.existsSync(datei) || fs.statSync(datei).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': typen[path.extname(datei)] || 'application/octet-stream' });
    fs.createReadStream(datei).pipe(res);
  });
  await new Promise((r, f) => server.once('error', f).listen(0, '127.0.0.1', r));
  const adresse = `http://127.0.0.1:${server.address().port}/`;
  // Stopping ends the browser's open connections too, as a server gone away does.
  const schliessen = () => new Promise((r) => {
    server.close(() => r());
    server.closeAllConnections();
  });
  return { adresse, schliessen };
}

export const dateiAdresse = pathToFileURL(path.join(seitenOrdner, 'index.html')).href;

// Opens the page and waits until its module is loaded. `anfragen` collects
// every request the page makes, for the check that none leaves the folder.
// `fuerWerkzeug` lets a test tool's script past the page's content policy
// (Firefox runs what a test evaluates past it anyway).
export async function oeffneSeite(browser, adresse = dateiAdresse, { breite = 688, hoehe = 451, zoom = 1, fuerWerkzeug = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: breite, height: hoehe, deviceScaleFactor: zoom });
  if (fuerWerkzeug && !firefox) await page.setBypassCSP(true);
  const anfragen = [];
  const fehler = [];
  page.on('request', (r) => anfragen.push(r.url()));
  page.on('pageerror', (e) => fehler.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') fehler.push(m.text()); });
  await page.goto(adresse);
  await page.waitForFunction(() => window.MindestnettoSeite && document.getElementById('Status').textContent !== '');
  await page.evaluate(() => window.MindestnettoSeite.werkGeladen.then(() => true));
  page.anfragen = anfragen;
  page.fehler = fehler;
  return page;
}

// Clicks "Berechnen" and waits until the run has ended (table shown or error box open).
export async function berechne(page) {
  const vorher = await page.evaluate(() => Number(document.body.dataset.berechnet) || 0);
  await page.click('#BtnBerechnen');
  await page.waitForFunction((n) => (Number(document.body.dataset.berechnet) || 0) > n
                                    || document.getElementById('Fehlerbox').open, {}, vorher);
}

// The texts of the grid's rows in the document, title row first.
export function gitterTexte(page) {
  return page.$$eval('#Grid [role="row"]', (rows) =>
    rows.map((r) => [...r.children].map((c) => c.textContent))
);
}

export function feldTexte(page) {
  return page.evaluate(() => Object.fromEntries(
    ['ComboJahr', 'ComboBegrenzung', 'ComboRechtskreis', 'ZmVLEdiProz', 'ZmVEdiVon', 'ZmVEdiBis']
      .map((id) => [id, document.getElementById(id).value])));
}

export async function setzeFeld(page, id, text) {
  await page.$eval(`#${id}`, (f, t) => {
    f.focus();
    f.value = t;
    f.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

// Selects a field's whole text as a user does: a triple click; Firefox does
// not count the clicks that WebDriver BiDi sends as one, so there a click and
// Ctrl+A.
export async function markiereFeld(page, selektor) {
  if (!firefox) {
    await page.click(selektor, { clickCount: 3 });
    return;
  }
  await page.click(selektor);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
}

// Puts `text` on the browser's clipboard as a user's Ctrl+C does, copied
// from a text area added for it and removed again. Pastes are then real
// Ctrl+V (with the `commands` headless Chromium needs to run them): a
// ClipboardEvent made by a script arrives empty in Firefox, whose constructor
// gives it a clipboard of its own.
export async function kopiere(page, text) {
  await page.evaluate((t) => {
    const quelle = document.createElement('textarea');
    quelle.id = 'Zwischenablage';
    quelle.value = t;
    document.body.append(quelle);
    quelle.select();
  }, text);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC', { commands: ['Copy'] });
  await page.keyboard.up('Control');
  await page.$eval('#Zwischenablage', (q) => q.remove());
}

// Ctrl+V into the element with the focus.
export async function fuegeEin(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV', { commands: ['Paste'] });
  await page.keyboard.up('Control');
}

// Downloads land in their own folder; resolves with the name and bytes of
// the next one, once the browser has given the file its name.
export async function ladeHerunter(browser, page, klick) {
  if (firefox) return ladeHerunterFirefox(browser, klick);
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-download-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: ordner, eventsEnabled: true });
  let name = '';
  const fertig = new Promise((resolve, reject) => {
    cdp.on('Browser.downloadWillBegin', (e) => { name = e.suggestedFilename; });
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve(e.receivedBytes);
      else if (e.state === 'canceled') reject(new Error('Download abgebrochen'));
    });
  });
  await klick();
  const groesse = await fertig;
  const datei = path.join(ordner, name);
  while (!fs.existsSync(datei) || fs.statSync(datei).size !== groesse)
    await new Promise((r) => setTimeout(r, 20));
  const bytes = fs.readFileSync(datei);
  fs.rmSync(ordner, { recursive: true, force: true });
  await cdp.detach();
  return { name, bytes };
}

// Firefox saves every download into the browser's download folder under the
// name the page gave it: first an empty file of that name and its data in a
// ".part" file, which takes the name when complete.
async function ladeHerunterFirefox(browser, klick) {
  const ordner = browser.downloadOrdner;
  for (const d of fs.readdirSync(ordner)) fs.rmSync(path.join(ordner, d), { force: true });
  await klick();
  let namen = [];
  const ende = Date.now() + 60000;
  while ((namen = fs.readdirSync(ordner)).length === 0 || namen.some((d) => d.endsWith('.part'))) {
    assert.ok(Date.now() < ende, `kein Download in ${ordner}: ${namen.join(', ')}`);
    await new Promise((r) => setTimeout(r, 20));
  }
  assert.equal(namen.length, 1, namen.join(', '));
  const bytes = fs.readFileSync(path.join(ordner, namen[0]));
  fs.rmSync(path.join(ordner, namen[0]));
  return { name: namen[0], bytes };
}

// A made-up monthly list of `n` persons for the tests and the benchmark, the
// same every time: gross amounts from 1.500,00 to 8.500,00 in every tax
// class, a line in 997 with a tax class that does not exist and one in 499
// with a percentage below 70.
export function beispielListe(n) {
  const klassen = ['1', '2', '3', '4', '5', '6', 'III', 'V'];
  const betrag = (cent) => {
    const euro = String(Math.floor(cent / 100)).replace(/\B(?=(\d{3})+$)/g, '.');
    return `${euro},${String(cent % 100).padStart(2, '0')}`;
  };
  const zeilen = ['Personalnummer;Name;Vollzeitbrutto;Steuerklasse;Regelarbeitsentgelt;Teilzeitnetto;Prozent'];
  let x = 12345;
  for (let i = 0; i < n; i++) {
    x = (x * 1103515245 + 12345) % 2147483648;
    const brutto = 150000 + (x % 700000);
    const klasse = i % 997 === 996 ? '7' : klassen[(x >> 8) % 8];
    const prozent = i % 499 === 498 ? '60' : '';
    zeilen.push(`${100000 + i};Person ${i};${betrag(brutto)};${klasse};${betrag(Math.floor(brutto / 2))};` +
                `${betrag(Math.floor(brutto / 3))};${prozent}`);
  }
  return zeilen.join('\n') + '\n';
}

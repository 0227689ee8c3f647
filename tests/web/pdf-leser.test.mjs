// Chromium's own PDF viewer as the third reader of the golden PDFs, beside
// poppler and MuPDF (scripts/golden-pdf.sh lesen): each file loads without the
// viewer's error page, has the pages pdfinfo counts, and every page in view
// shows ink. Broken files show that the check fails.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { cli, nurChromium, starteBrowser, wurzel } from './browser.mjs';

// Six A4 pages one below the other, at the viewer's fit to width.
const BREITE = 600;
const HOEHE = 5120;
const SEITEN_IM_BLICK = 6;

// Loads `datei` in a tab of its own and reads the viewer's state once it has
// loaded or failed. The viewer is Chromium's PDF extension in a frame of the
// tab; its state, page count and page places are its own fields (no public
// interface has them), so a Chromium that renames them fails here loudly.
async function zeigePdf(browser, datei) {
  const tab = await browser.newPage();
  try {
    await tab.setViewport({ width: BREITE, height: HOEHE });
    // Without toolbar and side panel the pages lie at the tab's origin.
    await tab.goto(`${pathToFileURL(datei).href}#toolbar=0&navpanes=0`);
    const frame = await (await tab.waitForFrame((f) => f.url().startsWith('chrome-extension://'),
                                                 { timeout: 30000 }));
    await frame.waitForFunction(() => {
      const v = document.querySelector('pdf-viewer');
      return v && v.loadState_ && v.loadState_ !== 'loading';
    }, { timeout: 120000 });
    const lesen = () => frame.evaluate(() => {
      const v = document.querySelector('pdf-viewer');
      const seiten = v.documentDimensions?.pageDimensions?.length ?? 0;
      const orte = [];
      for (let i = 0; i < seiten; i++) {
        const r = v.viewport_.getPageScreenRect(i);
        if (r.y >= innerHeight) break;
        orte.push(r);
      }
      return { zustand: v.loadState_, fehlerseite: !!v.shadowRoot.querySelector('viewer-error-dialog'), seiten, orte };
    });
    let stand = await lesen();
    if (stand.zustand !== 'success') return { ...stand, tinte: [] };
    const ganz = stand.orte.filter((r) => r.y + r.height <= HOEHE);
    // The pages paint a while after loading, white first: wait until each
    // page in view shows ink on white, or give up and report the others.
    let tinte = [];
    for (const ende = Date.now() + 20000; Date.now() < ende;) {
      tinte = await tintenAnteile(tab, ganz);
      if (tinte.every(bedruckt)) break;
      await new Promise((r) => setTimeout(r, 500));
    }
    stand = await lesen();
    return { ...stand, tinte };
  } finally {
    await tab.close();
  }
}

// A page with ink on white. Before the viewer has painted it, a page's place
// shows the viewer's dark background, which is no ink.
const bedruckt = (t) => t > 0.01 && t < 0.5;

// The share of dark pixels within each page's place on the screen.
async function tintenAnteile(tab, orte) {
  const bild = await tab.screenshot({ encoding: 'base64' });
  const blatt = await tab.browser().newPage();
  try {
    return await blatt.evaluate(async (b64, orte) => {
      const bmp = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return orte.map((r) => {
        // A little inside the page, so the frame around it does not count.
        const x = Math.ceil(r.x) + 2;
        const y = Math.ceil(r.y) + 2;
        const w = Math.floor(r.width) - 4;
        const h = Math.floor(r.height) - 4;
        const d = g.getImageData(x, y, w, h).data;
        let dunkel = 0;
        for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) < 128) dunkel++;
        return dunkel / (w * h);
      });
    }, bild, orte);
  } finally {
    await blatt.close();
  }
}

function pdfinfoSeiten(datei) {
  const m = /^Pages:\s+(\d+)$/m.exec(execFileSync('pdfinfo', [datei], { encoding: 'utf8' }));
  assert.ok(m, `pdfinfo ${datei} nennt keine Seitenzahl`);
  return Number(m[1]);
}

// The golden names and digests.
const golden = fs.readFileSync(path.join(wurzel, 'tests/golden/pdf.sha256'), 'utf8')
  .trim().split('\n').map((z) => z.split(/\s+/)).map(([digest, name]) => ({ digest, name }));

describe("Chromium's PDF viewer", { skip: nurChromium("the viewer is Chromium's own") }, () => {
  let browser;
  let ordner;

  before(async () => {
    ordner = fs.mkdtempSync(path.join(os.tmpdir(), 'mindestnetto-pdf-leser-'));
    // The PDFs as the golden digests' script writes them, from the release CLI.
    execFileSync('bash', [path.join(wurzel, 'scripts/golden-pdf.sh'), 'schreiben', ordner, '--cli', cli],
                 { stdio: ['ignore', 'ignore', 'inherit'] });
    browser = await starteBrowser();
  });
  after(async () => {
    await browser?.close();
    if (ordner) fs.rmSync(ordner, { recursive: true, force: true });
  });

  for (const { digest, name } of golden) {
    test(`${name}: geladen, alle Seiten gezählt, die Seiten im Blick gezeichnet`, async () => {
      const datei = path.join(ordner, `${name}.pdf`);
      const bytes = fs.readFileSync(datei);
      assert.equal(crypto.createHash('sha256').update(bytes).digest('hex'), digest, `${name}.pdf ist nicht die goldene Datei`);
      const seiten = pdfinfoSeiten(datei);
      const s = await zeigePdf(browser, datei);
      assert.equal(s.zustand, 'success');
      assert.equal(s.fehlerseite, false);
      assert.equal(s.seiten, seiten);
      assert.equal(s.tinte.length, Math.min(seiten, SEITEN_IM_BLICK), `Seiten im Blick: ${JSON.stringify(s.orte)}`);
      s.tinte.forEach((t, i) => assert.ok(bedruckt(t), `Seite ${i + 1} nicht bedruckt (Anteil dunkler Punkte ${t})`));
    });
  }

  test('kaputte Dateien fallen durch', async () => {
    const start = fs.readFileSync(path.join(ordner, 'start.pdf'));
    const kaputt = (name, bytes) => {
      const datei = path.join(ordner, name);
      fs.writeFileSync(datei, bytes);
      return datei;
    };
    // No PDF at all, and one cut off in the middle: the viewer's error page.
    for (const datei of [kaputt('kein.pdf', Buffer.from('kein PDF\n')),
                         kaputt('halb.pdf', start.subarray(0, start.length >> 1))]) {
      const s = await zeigePdf(browser, datei);
      assert.equal(s.zustand, 'failed', path.basename(datei));
      assert.equal(s.fehlerseite, true, path.basename(datei));
    }
    // The first page's drawing garbled: the file loads, but page 1 stays blank.
    // A page's content is the first stream whose dictionary holds nothing but
    // its length and filter (metadata and profile come before it).
    const verdorben = Buffer.from(start);
    const strom = verdorben.indexOf('stream\n', verdorben.indexOf(' 0 obj\n<</Length '));
    for (let i = strom + 40; i < strom + 200; i++) verdorben[i] ^= 0x5a;
    const s = await zeigePdf(browser, kaputt('verdorben.pdf', verdorben));
    assert.equal(s.zustand, 'success');
    assert.equal(s.seiten, 6);
    assert.ok(s.tinte[0] < 0.001, `Seite 1 nicht leer: ${s.tinte[0]}`);
    s.tinte.slice(1).forEach((t, i) => assert.ok(bedruckt(t), `Seite ${i + 2} nicht bedruckt: ${t}`));
  });
});

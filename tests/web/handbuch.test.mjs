// The handbook (docs/handbuch) as a reader opens it from the file, in light
// and dark colours: axe-core finds no violation of WCAG 2.1 A and AA, and the
// page loads nothing from outside its folder.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { firefox, nurChromium, starteBrowser, wurzel } from './browser.mjs';

const axeQuelle = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const ordner = path.join(wurzel, 'docs/handbuch');
const adresse = pathToFileURL(path.join(ordner, 'index.html')).href;

describe('handbook', () => {
  let browser;
  let page;
  const anfragen = [];
  before(async () => {
    browser = await starteBrowser();
    page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    page.on('request', (r) => anfragen.push(r.url()));
    await page.goto(adresse, { waitUntil: 'load' });
  });
  after(async () => { await browser?.close(); });

  test('loads its style and pictures from its own folder and nothing else', async () => {
    const fremd = anfragen.filter((u) => !u.startsWith(pathToFileURL(ordner).href + '/'));
    assert.deepEqual(fremd, []);
    const bilder = await page.$$eval('img', (is) => is.map((i) => [i.getAttribute('src'), i.complete && i.naturalWidth > 0]));
    assert.ok(bilder.length > 0);
    for (const [src, geladen] of bilder) assert.ok(geladen, `${src} nicht geladen`);
    // The style took effect: the handbook's own font stack, not the browser's default.
    assert.match(await page.$eval('body', (b) => getComputedStyle(b).fontFamily), /Liberation Sans/);
  });

  for (const schema of ['light', 'dark']) {
    test(`axe: no violation in the ${schema} colour scheme`,
         { skip: schema === 'dark' && nurChromium('the colour scheme is emulated through DevTools (CDP)') }, async () => {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: schema }]);
      try {
        if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
          if (firefox) await page.evaluate(axeQuelle);
          else await page.addScriptTag({ content: axeQuelle });
        }
        const { verstoesse, grund } = await page.evaluate(async (tags) => {
          const r = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
          return {
            verstoesse: r.violations.map((v) => ({ id: v.id, ziele: v.nodes.map((n) => n.target.join(' ')) })),
            grund: getComputedStyle(document.body).backgroundColor,
          };
        }, WCAG);
        assert.deepEqual(verstoesse, []);
        // The scheme did switch: a dark page has a dark background.
        assert.equal(grund, schema === 'dark' ? 'rgb(22, 23, 25)' : 'rgb(255, 255, 255)');
      } finally {
        await page.emulateMediaFeatures([]);
      }
    });
  }
});

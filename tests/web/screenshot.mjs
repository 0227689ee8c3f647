// Writes docs/web-screenshot.png: the page after "Berechnen" with the
// start-up inputs, in a small desktop browser window (the window's
// arrangement of the inputs), in headless Chromium; and docs/web-liste.png:
// the monthly list data/beispiel-liste.csv as the page shows it, its second
// line current.
import path from 'node:path';
import { berechne, oeffneSeite, starteBrowser, wurzel } from './browser.mjs';

const ziel = process.argv[2] || path.join(wurzel, 'docs/web-screenshot.png');
const listenZiel = process.argv[3] || path.join(wurzel, 'docs/web-liste.png');
const browser = await starteBrowser();
const page = await oeffneSeite(browser, undefined, { breite: 800, hoehe: 520 });
await berechne(page);
await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
await page.screenshot({ path: ziel });
await page.close();

const liste = await oeffneSeite(browser, undefined, { breite: 1700, hoehe: 800 });
await (await liste.$('#ListeDatei')).uploadFile(path.join(wurzel, 'data/beispiel-liste.csv'));
await liste.waitForFunction(() => Number(document.body.dataset.listen) > 0);
await liste.focus('#ListenTabelle');
await liste.keyboard.press('ArrowDown');
await liste.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
await (await liste.$('#PnlListe')).screenshot({ path: listenZiel });
await browser.close();
for (const z of [ziel, listenZiel]) console.log(`${path.relative(process.cwd(), z)} geschrieben.`);

// Writes docs/web-screenshot.png: the page after "Berechnen" with the
// start-up inputs, in a small desktop browser window (the window's
// arrangement of the inputs), in headless Chromium.
import path from 'node:path';
import { berechne, oeffneSeite, starteBrowser, wurzel } from './browser.mjs';

const ziel = process.argv[2] || path.join(wurzel, 'docs/web-screenshot.png');
const browser = await starteBrowser();
const page = await oeffneSeite(browser, undefined, { breite: 800, hoehe: 520 });
await berechne(page);
await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
await page.screenshot({ path: ziel });
await browser.close();
console.log(`${path.relative(process.cwd(), ziel)} geschrieben.`);

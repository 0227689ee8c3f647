// Writes docs/web-screenshot.png: the page after "Berechnen" with the
// start-up inputs, at the window's client size, in headless Chromium.
import path from 'node:path';
import { berechne, oeffneSeite, starteBrowser, wurzel } from './browser.mjs';

const ziel = process.argv[2] || path.join(wurzel, 'docs/web-screenshot.png');
const browser = await starteBrowser();
const page = await oeffneSeite(browser);
await berechne(page);
await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r))));
await page.screenshot({ path: ziel });
await browser.close();
console.log(`${path.relative(process.cwd(), ziel)} geschrieben.`);

import fs from 'node:fs';
import { oeffneSeite, starteBrowser } from './browser.mjs';
const n = 100000;
const klassen = ['1', '2', '3', '4', '5', '6', 'III', 'V'];
let t = 'Personalnummer;Name;Vollzeitbrutto;Steuerklasse;Regelarbeitsentgelt;Teilzeitnetto\n';
let x = 12345;
for (let i = 0; i < n; i++) {
  x = (x * 1103515245 + 12345) % 2147483648;
  const brutto = 1500 + (x % 700000) / 100;
  const f = (v) => v.toFixed(2).replace('.', ',');
  t += `${100000 + i};Person ${i};${f(brutto)};${klassen[x % 8]};${f(brutto / 2)};${f(brutto / 3)}\n`;
}
fs.writeFileSync('/tmp/liste100k.csv', t);
const browser = await starteBrowser();
const page = await oeffneSeite(browser, undefined, { breite: 1280, hoehe: 900 }); page.on('console', (m) => console.log('konsole', m.text()));
for (let i = 0; i < 3; i++) {
const vorher = await page.evaluate(() => Number(document.body.dataset.listen) || 0);
const input = await page.$('#ListeDatei');
await input.uploadFile('/tmp/liste100k.csv');
await page.waitForFunction((v) => Number(document.body.dataset.listen) > v && performance.getEntriesByName('liste-sichtbar').length, {}, vorher);
console.log(await page.evaluate(() => {
  const s = performance.getEntriesByName('liste-start')[0].startTime;
  return [performance.getEntriesByName('liste-gezeichnet')[0].startTime - s, performance.getEntriesByName('liste-sichtbar')[0].startTime - s, document.getElementById('ListeStatus').textContent, document.querySelectorAll('#ListenTabelle tr').length];
}));
}
console.log(page.fehler);
await browser.close();

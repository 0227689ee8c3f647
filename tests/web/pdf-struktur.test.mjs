// pdf.js, the reader of Firefox and many web pages, as a reader of the tagged
// PDFs: the start-up table's first page as a screen reader gets it (structure
// roles, and the text each role's marked content holds, in reading order),
// and every page of the golden tables as a reader sees it, both against
// mindestnetto-cli --csv. Poppler reads the same pages in
// scripts/golden-pdf.sh lesen.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import * as pdfjs from 'pdfjs-dist/legacy/build/pdf.mjs';

import { cli, wurzel } from './browser.mjs';

const leer = (s) => s.replace(/\s+/g, ' ').trim();

function cliPdf(args) {
  return new Uint8Array(execFileSync(cli, ['--pdf', '-', ...args], { maxBuffer: 1 << 30 }));
}

// The CSV's lines, each split into its fields: the independent source of
// every text the PDF shows, title row first.
function cliCsv(args) {
  return execFileSync(cli, ['--csv', ...args], { maxBuffer: 1 << 30 }).toString()
    .replace(/\r?\n$/, '').split(/\r?\n/).map((z) => z.split(';'));
}

function oeffne(daten) {
  return pdfjs.getDocument({ data: daten, isEvalSupported: false, disableFontFace: true,
                             verbosity: pdfjs.VerbosityLevel.ERRORS }).promise;
}

// The page's marked content as pdf.js reads it: the text of each marked-content
// id, the ids in the order of the page's text (its reading order), and any
// text that is neither tagged nor an artifact.
async function markierterText(page) {
  const { items } = await page.getTextContent({ includeMarkedContent: true });
  const texte = new Map();
  const ungetaggt = [];
  const stapel = [];
  for (const it of items) {
    if (it.type === 'beginMarkedContent' || it.type === 'beginMarkedContentProps') {
      stapel.push(it);
      if (it.id) texte.set(it.id, '');
    } else if (it.type === 'endMarkedContent') {
      stapel.pop();
    } else {
      const id = stapel.findLast((m) => m.id)?.id;
      if (id) texte.set(id, texte.get(id) + it.str);
      else if (!stapel.some((m) => m.tag === 'Artifact') && it.str.trim()) ungetaggt.push(it.str);
    }
  }
  return { texte: new Map([...texte].map(([id, t]) => [id, leer(t)])), reihenfolge: [...texte.keys()], ungetaggt };
}

// The marked-content ids under a structure node, depth first.
function inhalte(knoten) {
  return (knoten.children || []).flatMap((k) => (k.type === 'content' ? [k.id] : inhalte(k)));
}

// The table rows under a structure node: each TR's cells as the texts of
// their marked content.
function zeilen(knoten, texte) {
  if (knoten.role === 'TR') return [knoten.children.map((zelle) => leer(inhalte(zelle).map((id) => texte.get(id)).join(' ')))];
  return (knoten.children || []).flatMap((k) => zeilen(k, texte));
}

// The lines a reader sees on a page: pdf.js's text pieces by their baseline,
// top to bottom, each line's pieces left to right.
async function sichtbareZeilen(page) {
  const { items } = await page.getTextContent();
  const linien = new Map();
  for (const it of items.filter((i) => i.str.trim())) {
    const y = Math.round(it.transform[5]);
    if (!linien.has(y)) linien.set(y, []);
    linien.get(y).push(it);
  }
  return [...linien].sort(([a], [b]) => b - a)
    .map(([, stuecke]) => leer(stuecke.sort((a, b) => a.transform[4] - b.transform[4]).map((i) => i.str).join(' ')));
}

// The golden PDFs' table cases (the list's lines are checked by the CLI's
// tests) up to a few hundred pages, and a table of 42 pages. The full range's
// thousands of pages would keep pdf.js busy for many minutes and gigabytes;
// poppler reads them in scripts/golden-pdf.sh lesen.
const HOECHSTENS_ZEILEN = 10000;
const faelle = [
  ...fs.readFileSync(path.join(wurzel, 'tests/golden/pdf-faelle.txt'), 'utf8')
    .split('\n').filter((z) => z.trim() && !z.startsWith('#'))
    .map((z) => z.trim().split(/\s+/))
    .filter(([, ...args]) => !args.includes('--liste')),
  ['42-seiten', '--von', '1.000,00', '--bis', '8.000,00'],
];

describe('pdf.js', { timeout: 1200000 }, () => {
  test('the start-up table, page 1: Document → H1, Table → TR → TH, then TR → TD; its marked content is the CSV in reading order', async () => {
    const csv = cliCsv([]);
    const doc = await oeffne(cliPdf([]));
    try {
      const page = await doc.getPage(1);
      const baum = await page.getStructTree();
      assert.ok(baum, 'Seite 1 hat keinen Strukturbaum');
      const { texte, reihenfolge, ungetaggt } = await markierterText(page);

      assert.deepEqual(baum.children.map((k) => k.role), ['Document']);
      const dokument = baum.children[0];
      assert.deepEqual(dokument.children.map((k) => k.role), ['H1', 'Table']);
      const [h1, tabelle] = dokument.children;
      assert.ok(tabelle.children.length > 1);
      assert.ok(tabelle.children.every((k) => k.role === 'TR'));
      const [kopf, ...rumpf] = tabelle.children;
      // As many header cells as the CSV has columns: the seven of the table.
      assert.equal(csv[0].length, 7);
      assert.deepEqual(kopf.children.map((k) => k.role), Array(7).fill('TH'));
      for (const tr of rumpf) assert.deepEqual(tr.children.map((k) => k.role), Array(7).fill('TD'));

      // Every marked-content id of the structure is text of the page, in the
      // order the page shows it, and nothing but artifacts is left over.
      assert.deepEqual(inhalte(baum), reihenfolge);
      assert.deepEqual(ungetaggt, []);

      const titel = leer((await doc.getMetadata()).info.Title);
      assert.match(titel, /^Mindestnettotabelle /);
      assert.deepEqual(inhalte(h1).map((id) => texte.get(id)), [titel]);
      assert.deepEqual(zeilen(tabelle, texte), csv.slice(0, 1 + rumpf.length));
    } finally {
      await doc.destroy();
    }
  });

  for (const [name, ...args] of faelle) {
    test(`${name}: every page shows title, column titles, the next rows of --csv and its page number; its TR rows are the CSV`, async (t) => {
      const csv = cliCsv(args);
      if (csv.length > HOECHSTENS_ZEILEN) {
        t.skip(`${csv.length - 1} Zeilen: zu viele für pdf.js`);
        return;
      }
      const doc = await oeffne(cliPdf(args));
      try {
        const titel = leer((await doc.getMetadata()).info.Title);
        const kopf = csv[0].join(' ');
        const gesehen = [];
        const getaggt = [];
        for (let nr = 1; nr <= doc.numPages; nr++) {
          const page = await doc.getPage(nr);
          const linien = await sichtbareZeilen(page);
          assert.equal(linien[0], titel, `Seite ${nr}: Titel`);
          assert.equal(linien[1], kopf, `Seite ${nr}: Spaltentitel`);
          assert.match(linien.at(-1), new RegExp(` - Seite ${nr} von ${doc.numPages}$`), `Seite ${nr}: Fußzeile`);
          gesehen.push(...linien.slice(2, -1));
          const baum = await page.getStructTree();
          assert.ok(baum, `Seite ${nr} hat keinen Strukturbaum`);
          getaggt.push(...zeilen(baum, (await markierterText(page)).texte));
          page.cleanup();
        }
        assert.deepEqual(gesehen, csv.slice(1).map((z) => z.join(' ')));
        assert.deepEqual(getaggt, csv);
      } finally {
        await doc.destroy();
      }
    });
  }
});

// The printed pages as SVG, made in the worker that lays out a print: the
// measurer of the printing font (OffscreenCanvas there) and one page's
// drawing operations as an SVG page of the print view.
'use strict';

var MindestnettoDruckbild = (function () {
  // Measures with the font the browser prints, in units of 0.1 mm. A font
  // is chosen by its character cell (ascent + descent), as printers do.
  function messer(ctx) {
    const m = { familie: 'sans-serif', em: 36, oben: 30 };
    return {
      m,
      schrift(name, hoehe) {
        m.familie = `"${name}", "Liberation Sans", Arimo, sans-serif`;
        ctx.font = `100px ${m.familie}`;
        const t = ctx.measureText('Hq');
        const zelle100 = t.fontBoundingBoxAscent + t.fontBoundingBoxDescent;
        m.em = (hoehe * 100) / zelle100;
        m.oben = (t.fontBoundingBoxAscent * m.em) / 100;
        ctx.font = `${m.em}px ${m.familie}`;
      },
      breite(text) { return Math.round(ctx.measureText(text).width); },
    };
  }

  const escape = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;');

  // One page's drawing operations as an SVG page of the print view, in units
  // of 0.1 mm; the surface's y points up from the top edge, SVG's down. All
  // frames of a page are one path: a full-range print has thousands of pages.
  function svgSeite(ops, messer, breite, hoehe) {
    const { em, oben, familie } = messer.m;
    const rahmen = [];
    const texte = [];
    for (const op of ops) {
      if (op.art === 'rechteck') {
        const x = Math.min(op.x1, op.x2), y = Math.min(-op.y1, -op.y2);
        rahmen.push(`M${x} ${y}h${Math.abs(op.x2 - op.x1)}v${Math.abs(op.y2 - op.y1)}h${-Math.abs(op.x2 - op.x1)}z`);
        continue;
      }
      const text = `<text x="${op.x}" y="${-op.y + oben}">${escape(op.text)}</text>`;
      const c = op.clip;
      if (!c || (op.x >= Math.min(c.x1, c.x2) && op.x + messer.breite(op.text) <= Math.max(c.x1, c.x2))) {
        texte.push(text);
      } else {
        const x = Math.min(c.x1, c.x2), y = Math.min(-c.y1, -c.y2);
        texte.push(`<svg x="${x}" y="${y}" width="${Math.abs(c.x2 - c.x1)}" height="${Math.abs(c.y2 - c.y1)}" ` +
                   `viewBox="${x} ${y} ${Math.abs(c.x2 - c.x1)} ${Math.abs(c.y2 - c.y1)}" overflow="hidden">${text}</svg>`);
      }
    }
    return `<div class="druckseite" style="width:${breite}mm;height:${hoehe}mm">` +
           `<svg xmlns="http://www.w3.org/2000/svg" width="${breite}mm" height="${hoehe}mm" ` +
           `viewBox="0 0 ${breite * 10} ${hoehe * 10}" font-family='${familie}' font-size="${em}">` +
           `<path d="${rahmen.join('')}"/>${texte.join('')}</svg></div>`;
  }

  return { messer, svgSeite };
})();

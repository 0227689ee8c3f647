#!/usr/bin/env bash
# Builds the web page into build/web/: the core compiled to WebAssembly with
# the software Extended (emscripten), and the page's files beside it. Opening
# build/web/index.html is all a user does; the folder can also be copied to
# any web server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

kern=build/web-kern
out=build/web
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { emcmake cmake -S . -B "$kern" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DMN_WITH_GUI=OFF -DMN_WITH_TESTS=OFF -DMN_WITH_BENCH=OFF -DMN_SOFT_EXTENDED=ON \
           ${MN_WEB_CMAKE_ARGS:-} &&
       cmake --build "$kern" --target mindestnetto-kern; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Build (web) fehlgeschlagen." >&2
    exit 1
fi

rm -rf "$out"
mkdir -p "$out"
cp web/index.html web/seite.css web/seite-*.js web/mindestnetto.js web/mindestnetto.webmanifest "$out/"
# The module carries the PDF's font, whose licence goes with it.
cp data/pdf/OFL.txt "$out/OFL.txt"
# The handbook, opened by the page's "Hilfe" and F1.
cp -r docs/handbuch "$out/handbuch"
# The program's icon for the installed page.
for groesse in 192 512; do
    rsvg-convert --width=$groesse --height=$groesse --output="$out/mindestnetto-$groesse.png" data/icons/mindestnetto.svg
done
# The module ships once, as a text: a page opened from file:// may neither
# fetch a .wasm nor start a worker from a file, so the page runs the module
# from a blob: address and starts its workers from one holding the module,
# the print's SVG pages and the binding script.
node -e '
const fs = require("fs");
const [ziel, kern, ...werk] = process.argv.slice(1);
const quelle = { kern: fs.readFileSync(kern, "utf8"), werk: werk.map((t) => fs.readFileSync(t, "utf8")).join("\n") };
fs.writeFileSync(ziel, "var MindestnettoQuelle = " + JSON.stringify(quelle) + ";\n");
' "$out/mindestnetto-kern.js" "$kern/web/mindestnetto-kern.js" web/druckbild.js web/mindestnetto.js
# Served over http(s), a service worker keeps the folder for offline use; its
# cache is named after the folder's contents, so a new build replaces it. The
# folder's list replaces the quoted placeholder, which keeps the template a
# script eslint can read.
node -e '
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");
const [ordner, vorlage] = process.argv.slice(1);
const dateien = fs.readdirSync(ordner, { recursive: true })
  .filter((d) => fs.statSync(path.join(ordner, d)).isFile()).sort();
const summe = crypto.createHash("sha256");
for (const d of dateien) summe.update(d).update(fs.readFileSync(path.join(ordner, d)));
const text = fs.readFileSync(vorlage, "utf8")
  .replace("\x27@DATEIEN@\x27", JSON.stringify(["./", ...dateien]))
  .replace("@STAND@", summe.digest("hex").slice(0, 16));
fs.writeFileSync(path.join(ordner, "mindestnetto-offline.js"), text);
' "$out" web/offline.js

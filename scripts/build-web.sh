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

mkdir -p "$out"
cp web/index.html web/seite.css web/seite.js web/mindestnetto.js "$kern/web/mindestnetto-kern.js" "$out/"
# A page opened from file:// may start workers only from blob: addresses, so
# the workers' source (the module, the print's SVG pages and the binding
# script) comes as a text.
node -e '
const fs = require("fs");
const [ziel, ...teile] = process.argv.slice(1);
const quelle = teile.map((t) => fs.readFileSync(t, "utf8")).join("\n");
fs.writeFileSync(ziel, "var MindestnettoArbeiterQuelle = " + JSON.stringify(quelle) + ";\n");
' "$out/mindestnetto-arbeiter.js" "$out/mindestnetto-kern.js" web/druckbild.js "$out/mindestnetto.js"

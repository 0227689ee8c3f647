#!/usr/bin/env bash
# Installs the node packages of the browser tests and scripts (puppeteer-core,
# which drives Debian's Chromium; it downloads no browser), as locked.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
stempel=node_modules/.mindestnetto-package-lock.json
if ! cmp -s package-lock.json "$stempel"; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null
    cp package-lock.json "$stempel"
fi

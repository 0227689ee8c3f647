#!/usr/bin/env bash
# The browser tests of the web page: builds it, installs puppeteer-core and
# runs node's test runner, which drives Debian's Chromium headless. The tests
# compare with mindestnetto-cli of the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
scripts/web-tools.sh
[[ -x build/release/src/cli/mindestnetto-cli ]] || scripts/build.sh release
node --test --test-reporter=spec tests/web/

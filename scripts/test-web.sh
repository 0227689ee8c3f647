#!/usr/bin/env bash
# The browser tests of the web page: builds it, installs puppeteer-core and
# runs node's test runner, which drives Debian's Chromium headless, then
# Debian's Firefox ESR. The tests compare with mindestnetto-cli of the release
# build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
scripts/web-tools.sh
[[ -x build/release/src/cli/mindestnetto-cli ]] || scripts/build.sh release
node --test --test-reporter=spec tests/web/
# The same in Firefox ESR over WebDriver BiDi; the tests of what only Chromium
# has (its PDF viewer, DevTools calls) are skipped there.
MN_BROWSER=firefox node --test --test-reporter=spec tests/web/

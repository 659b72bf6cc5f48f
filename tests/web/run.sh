#!/usr/bin/env bash
# The browser tests: puppeteer-core installed from the lock file when it is missing or the lock
# has changed since (scripts/test.sh installs it afresh with npm ci), then node's test runner.
# PANELSIM and CHROMIUM name the programs (see cockpit.test.mjs).
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock
fi
exec node --test --test-concurrency=1 cockpit.test.mjs

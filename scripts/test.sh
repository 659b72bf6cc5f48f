#!/usr/bin/env bash
# The whole test suite: unit and integration tests, scenario files, examples and the monkey, the
# browser cockpit's server under load and in Debian's Chromium (tests/web); a
# short fuzzing run of each reader of outside input (the RIFF/WAVE reader, the scenario and panel
# configuration readers, the loader's module checks); then the tests again built with the
# address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
# No test takes minutes; one that hangs fails after ten instead of holding the run up.
timeout=600

echo "== the browser tests' packages (npm ci)"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock)

echo "== build and test"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure --timeout "$timeout" -j"$jobs")

echo "== fuzz the readers of outside input (15 s each)"
"$root/scripts/fuzz.sh" 15 >"$root/build/fuzz.log" 2>&1 || { tail -n 40 "$root/build/fuzz.log"; exit 1; }
grep -E '^== fuzz|^stat::number_of_executed_units' "$root/build/fuzz.log" || true

echo "== sanitizer build (address, undefined behaviour) and test"
"$root/scripts/build.sh" "$root/build-sanitize" -DTARNOPEL_SANITIZE=ON
# scripts/lsan.supp: what libraries keep for the life of the process (fontconfig, under cairo's text)
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" \
  ctest --output-on-failure --timeout "$timeout" -j"$jobs")

#!/usr/bin/env bash
# The whole test suite: unit and integration tests, scenario files and examples, then the same
# again built with the address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

echo "== build and test"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

echo "== sanitizer build (address, undefined behaviour) and test"
"$root/scripts/build.sh" "$root/build-sanitize" -DTARNOPEL_SANITIZE=ON
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs")

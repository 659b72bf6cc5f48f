#!/usr/bin/env bash
# The main job: builds the module, the stand-in host and panelsim, then flies the example
# scenarios of examples/ through panelsim and prints their results, and draws the chart of the
# example flight into build/flight-chart.png (scripts/flight-chart.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
"$root/build/panelsim" gauges | tail -n 3
mkdir -p "$root/build/snapshots"         # the examples' snapshots of their key moments
"$root/build/panelsim" run --verbose --out "$root/build/snapshots" "$root/examples"
"$root/scripts/flight-chart.sh" "$root/build"

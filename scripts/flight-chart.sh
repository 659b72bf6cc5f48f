#!/usr/bin/env bash
# The chart of the example flight: panelsim flies the scenario below with its flight recorder on
# (run --record) and draws the recording (plot): altitude, airspeed, engine speeds, cabin
# altitude and the flight director's bars against time.
#
#   scripts/flight-chart.sh [BUILD_DIR] [OUT.png]   default: BUILD_DIR/flight-chart.png; the
#                                                   recording goes to BUILD_DIR/NAME.csv
#   scripts/flight-chart.sh build docs/flight-chart.png   the README's picture
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The flight charted, from the root of the repository.
scenario=examples/flight.scn

build=${1:-"$root/build"}
out=${2:-"$build/flight-chart.png"}
csv="$build/$(basename "${out%.png}").csv"
mkdir -p "$(dirname "$out")"

"$build/panelsim" run "$root/$scenario" --record "$csv" \
  --value 0x4a,0x3d,0x271,0x284,cabin_altitude_ft,fd_pitch_bar_y,fd_roll_bar_x | tail -n 1
"$build/panelsim" plot "$csv" --out "$out" --title "$scenario" \
  --panel "Altitude:0x4a:ft" \
  --panel "Indicated airspeed:0x3d:kt" \
  --panel "Engine speeds:0x271,0x284:% (turbine)" \
  --panel "Cabin altitude:cabin_altitude_ft:ft" \
  --panel "Flight director bars:fd_pitch_bar_y,fd_roll_bar_x:position (6 centred)"

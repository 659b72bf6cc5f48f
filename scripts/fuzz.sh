#!/usr/bin/env bash
# Fuzzes the sound bank's RIFF/WAVE reader: builds its libFuzzer target with clang (address and
# undefined-behaviour sanitizers), writes a seed corpus of good and broken images, adds the
# small cockpit recordings, and runs for SECONDS (default 60). A crash leaves its input in the
# output directory (default build-fuzz/) and fails the script.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
out=${FUZZ_DIR:-"$root/build-fuzz"}
cxx=${CLANGXX:-}
if [ -z "$cxx" ]; then
  for c in clang++ clang++-14; do
    if command -v "$c" >/dev/null; then cxx=$c; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz: no clang++ found (set CLANGXX)" >&2
  exit 1
fi

mkdir -p "$out/corpus" "$out/seeds"
flags=(-std=c++20 -g -O1 -Wall -Wextra -Werror -I"$root")
"$cxx" "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  "$root/tests/fuzz/riff_fuzz.cpp" "$root/sound/riff.cpp" -o "$out/riff_fuzz"
"$cxx" "${flags[@]}" "$root/tests/fuzz/riff_seeds.cpp" -o "$out/riff_seeds"

"$out/riff_seeds" "$out/seeds"
for f in CLICK CACHEMETAL V80KTS; do
  if [ -f "$root/assets/sounds/$f.wav" ]; then cp "$root/assets/sounds/$f.wav" "$out/seeds/asset_$f.wav"; fi
done

"$out/riff_fuzz" -max_total_time="$seconds" -max_len=16384 -dict="$root/tests/fuzz/riff.dict" \
  -artifact_prefix="$out/" -print_final_stats=1 "$@" "$out/corpus" "$out/seeds"

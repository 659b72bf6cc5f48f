#!/usr/bin/env bash
# Fuzzes what reads outside input: the sound bank's RIFF/WAVE reader, the scenario reader of
# panelsim, the panel configuration reader, the loader's checks of a module file and the reader
# of flight recordings (panelsim plot). Builds each
# libFuzzer target with clang (address and undefined-behaviour sanitizers), writes its seeds and
# runs it for SECONDS (default 60) each. A crash leaves its input in the output directory
# (default build-fuzz/) and fails the script.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]     TARGET: riff scenario panel_config module_image
#                                              recording
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(riff scenario panel_config module_image recording); fi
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

flags=(-std=c++20 -g -O1 -Wall -Wextra -Werror -I"$root")
fuzz_flags=(-fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=all)

build_and_seed() {  # TARGET: builds $out/TARGET_fuzz and fills $out/TARGET/seeds
  local target=$1 seeds="$out/$1/seeds"
  mkdir -p "$out/$target/corpus" "$seeds"
  case "$target" in
    riff)
      "$cxx" "${flags[@]}" "${fuzz_flags[@]}" "$root/tests/fuzz/riff_fuzz.cpp" "$root/sound/riff.cpp" -o "$out/riff_fuzz"
      "$cxx" "${flags[@]}" "$root/tests/fuzz/riff_seeds.cpp" -o "$out/riff_seeds"
      "$out/riff_seeds" "$seeds"
      for f in CLICK CACHEMETAL V80KTS; do
        if [ -f "$root/assets/sounds/$f.wav" ]; then cp "$root/assets/sounds/$f.wav" "$seeds/asset_$f.wav"; fi
      done
      ;;
    scenario)
      "$cxx" "${flags[@]}" "${fuzz_flags[@]}" "$root/tests/fuzz/scenario_fuzz.cpp" "$root/tools/panelsim/words.cpp" \
        -o "$out/scenario_fuzz"
      cp "$root"/examples/*.scn "$seeds/"
      ;;
    panel_config)
      "$cxx" "${flags[@]}" "${fuzz_flags[@]}" "$root/tests/fuzz/panel_config_fuzz.cpp" "$root/host/panel_config.cpp" \
        -o "$out/panel_config_fuzz"
      cp "$root"/examples/*.cfg "$root"/tests/scenarios/*.cfg "$seeds/"
      ;;
    module_image)
      "$cxx" "${flags[@]}" "${fuzz_flags[@]}" "$root/tests/fuzz/module_image_fuzz.cpp" "$root/host/module_image.cpp" \
        -o "$out/module_image_fuzz"
      "$cxx" "${flags[@]}" "$root/tests/fuzz/module_image_seeds.cpp" -o "$out/module_image_seeds"
      "$out/module_image_seeds" "$seeds"
      # The head of a real module file: its ELF header and program headers.
      for m in "$root/build/tarnopel.gau" "$root/build/fixture.gau"; do
        if [ -f "$m" ]; then head -c 4096 "$m" >"$seeds/elf_$(basename "$m")"; fi
      done
      ;;
    recording)
      "$cxx" "${flags[@]}" "${fuzz_flags[@]}" "$root/tests/fuzz/recording_fuzz.cpp" "$root/tools/panelsim/recording.cpp" \
        -o "$out/recording_fuzz"
      # A recording of two files, and a few rows with gaps and infinities.
      if [ -x "$root/build/panelsim" ]; then
        "$root/build/panelsim" run "$root/examples/takeoff.scn" "$root/examples/approach.scn" \
          --record "$seeds/two_files.csv" --value 0x4a,0x3d,0x4e --record-every 90 >/dev/null || true
      fi
      printf 'frame,time_s,a,b\n# file 1: a.scn\n1,0.0556,1,\n2,0.1111,nan,inf\n# file 2: b.scn\n3,0.1667,-inf,-2.5e-3\n' \
        >"$seeds/gaps.csv"
      ;;
    *) echo "fuzz: unknown target $target" >&2; exit 1 ;;
  esac
}

for target in "${targets[@]}"; do
  build_and_seed "$target"
  extra=()
  if [ "$target" = riff ]; then extra=(-dict="$root/tests/fuzz/riff.dict"); fi
  echo "== fuzz $target ($seconds s)"
  "$out/${target}_fuzz" -max_total_time="$seconds" -max_len=16384 "${extra[@]}" -artifact_prefix="$out/$target-" \
    -print_final_stats=1 "$out/$target/corpus" "$out/$target/seeds"
done

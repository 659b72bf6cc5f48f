// The cost of one whole frame with every gauge of the module placed: clock, key events and
// aircraft model, every gauge callback, then the draw pass over every element.

#include <benchmark/benchmark.h>

#include "host/host.h"

namespace {

void BM_Frame(benchmark::State& state) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.set_model(state.range(0) != 0);
  h.run_frames(1);
  for (auto _ : state) h.run_frames(1);
  state.SetLabel(state.range(0) != 0 ? "model on" : "model off");
  state.counters["gauges"] = static_cast<double>(h.placements().size());
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(0);

// Loading a fresh copy of the module and creating every gauge: what each scenario file costs.
void BM_LoadAndStart(benchmark::State& state) {
  for (auto _ : state) {
    host::Host h(TARNOPEL_MODULE_FILE);
    h.start();
    benchmark::DoNotOptimize(h.placements().data());
  }
}
BENCHMARK(BM_LoadAndStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

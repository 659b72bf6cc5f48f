// The cost of one step of the radio receivers: both NAVs tuned to stations they hear (the ILS
// with its glide slope and DME, the field's VOR/DME), both ADFs to their NDBs, the markers
// checked, the aircraft moving on the approach.

#include <benchmark/benchmark.h>

#include "host/receivers.h"
#include "host/token_store.h"

namespace {

void BM_ReceiversStep(benchmark::State& state) {
  host::TokenStore t;
  const host::Receivers receivers;
  t.set(0x1000, 45.497163);  // over the outer marker of runway 27, on the glide path
  t.set(0x1001, 4.614222);
  t.set(0x1003, 2.0);
  t.set(0x1004, 140.0);
  t.set(0x1006, 272.0);
  t.set(0x4a, 2145.0);
  t.set(0x54, 270.0);
  t.set(0x18, 0x1030);
  t.set(0x1b, 0x1640);
  t.set(0x1040, 352.0);
  t.set(0x1042, 405.5);
  double longitude = 4.614222;
  for (auto _ : state) {
    longitude -= 1e-7;
    t.set(0x1001, longitude);
    receivers.step(t);
    benchmark::DoNotOptimize(t.get(0x28));
  }
  state.counters["signal"] = t.get(0x31);
}
BENCHMARK(BM_ReceiversStep);

}  // namespace

BENCHMARK_MAIN();

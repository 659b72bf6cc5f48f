// The cost of one step of the host's flight model: in flight (a climbing turn, the autopilot's
// holds flying it) and on the runway (a take-off roll), and of the whole aircraft model's step
// (engines, fuel and flight) with both engines running.

#include <benchmark/benchmark.h>

#include "host/aircraft_model.h"
#include "host/flight_model.h"
#include "host/token_store.h"

namespace {

struct Ignored final : host::NamedVariables {
  void set(const char*, double) override {}
};

// The flight model parked, both engines burning at max as the engine model leaves their tokens.
struct Parked {
  host::FlightModel model{host::AircraftModel::default_engines(), host::AircraftModel::default_tanks()};
  host::TokenStore tokens;

  Parked() {
    host::AircraftModel().park(tokens);
    model.park(tokens);
    for (uint32_t t : {0x271u, 0x284u}) tokens.set(t, 100.0);
    for (uint32_t t : {0x27eu, 0x291u}) tokens.set(t, 7700.0);
    for (uint32_t t : {0x22eu, 0x238u}) tokens.set(t, 1.0);
  }
};

void BM_FlightStepInFlight(benchmark::State& state) {
  Parked parked;
  auto& [model, tokens] = parked;
  tokens.set(0x4a, 5000.0);
  tokens.set(0x3d, 220.0);
  tokens.set(0x3c, 0.0);
  tokens.set(0x100a, 300.0);  // a wind
  tokens.set(0x100b, 25.0);
  const host::FlightCommand command{.bank_hold = true, .bank_deg = 20.0, .pitch_hold = true, .pitch_deg = 6.0};
  model.step(tokens, command);
  int frames = 0;
  for (auto _ : state) {
    // Back down every ten minutes of flight, so that the climb stays a climb.
    if (++frames == 18 * 600) {
      frames = 0;
      tokens.set(0x4a, 5000.0);
    }
    model.step(tokens, command);
    benchmark::DoNotOptimize(tokens.get(0x4a));
  }
}
BENCHMARK(BM_FlightStepInFlight);

void BM_FlightStepOnTheRunway(benchmark::State& state) {
  Parked parked;
  auto& [model, tokens] = parked;
  tokens.set(0x140, 16383.0);  // braked: the roll stays a roll however long the benchmark runs
  tokens.set(0x141, 16383.0);
  tokens.set(0x1004, 80.0);
  const host::FlightCommand command;
  model.step(tokens, command);
  for (auto _ : state) {
    if (tokens.get(0x1004) < 1.0) tokens.set(0x1004, 80.0);
    model.step(tokens, command);
    benchmark::DoNotOptimize(tokens.get(0x1004));
  }
}
BENCHMARK(BM_FlightStepOnTheRunway);

// The aircraft model as the host steps it: both engines, their fuel burn, then the flight.
void BM_AircraftModelStep(benchmark::State& state) {
  host::AircraftModel model;
  host::TokenStore tokens;
  Ignored named;
  model.park(tokens);
  for (uint32_t e : {0x101bfu, 0x101a5u, 0x101c4u, 0x103d7u}) model.apply(e, 0, tokens);
  for (int i = 0; i < 150; ++i) {
    model.apply(0x102fc, 0, tokens);
    model.apply(0x102fd, 0, tokens);
    model.step(tokens, named);
  }
  tokens.set(0x4a, 5000.0);
  tokens.set(0x3d, 220.0);
  tokens.set(0x3c, 0.0);
  for (uint32_t t : {0x22eu, 0x238u}) tokens.set(t, 0.8);
  model.step(tokens, named);
  const double left = tokens.get(0x124), right = tokens.get(0x12a);
  int frames = 0;
  for (auto _ : state) {
    // Every ten minutes of flight: back down to 5000 ft, the tanks filled again.
    if (++frames == 18 * 600) {
      frames = 0;
      tokens.set(0x4a, 5000.0);
      tokens.set(0x124, left);
      tokens.set(0x12a, right);
    }
    model.step(tokens, named);
    benchmark::DoNotOptimize(tokens.get(0x4a));
  }
}
BENCHMARK(BM_AircraftModelStep);

}  // namespace

BENCHMARK_MAIN();

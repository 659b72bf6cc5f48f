// The gauge census: which gauges keep the aircraft running, found by flying without each one.
//
// A gauge whose placement is on a closed window gets no callbacks and no draw pass. Whether that
// matters to the aircraft is measured here: every flight of tests/pilot_flights.h is flown once
// with every gauge on the open main panel, then once for each gauge with that gauge alone on a
// window that stays closed (opened only for the pilot's clicks on it, between frames). After
// every frame, what the rest of the simulator sees of the aircraft (the shared state, the host's
// tokens, the key events, the named variables, the sounds) is compared with the first flight.
//
// A gauge that changes nothing in any flight only shows the aircraft and takes clicks; one that
// changes something carries system logic, and the first difference is printed:
//
//   gauge_census [--module PATH] [--gauge NAME]...
//
//   elec_bus_bat_vx    logic    cold start by clicks, ...: frame 3: bus_pp11_powered 0 / 1, ...
//   elec_mas_sw_vx     display
//
// Exit status 0, or 2 when the module cannot be loaded or a flight does not fly.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "tests/pilot_flights.h"
#include "tests/pilot_session.h"

namespace {

using tarnopel_test::Difference;
using tarnopel_test::Outside;
using tarnopel_test::Session;
using tarnopel_test::Windows;

// A window no toggle of the module opens: the gauge on it runs only if the pilot opens it.
constexpr uint32_t kept_closed = 19999;

// Every gauge of the module on the main panel in table order, the one given (if any) on a
// window of its own that stays closed.
host::PanelConfig panel_without(const std::vector<std::string>& names, std::optional<size_t> apart) {
  std::string text = "window main \"Main panel\"\n";
  for (size_t i = 0; i < names.size(); ++i)
    if (i != apart) text += "gauge " + names[i] + " 0 0\n";
  if (apart) text += "window " + std::to_string(kept_closed) + " \"Kept closed\"\ngauge " + names[*apart] + " 0 0\n";
  return host::PanelConfig::parse(text, "census panel");
}

// After the flight, the gauge's window is opened and the aircraft left to run this long: a gauge
// that only shows has caught up by then with what it shows.
constexpr int settling_frames = 360;

// A gauge's own state variables (GAUGE.NAME), in field-table order.
std::vector<double> own_state(const host::Host& h, const std::string& gauge) {
  std::vector<double> values;
  for (const host::Field& f : h.fields())
    if (f.owner == gauge) values.push_back(f.read());
  return values;
}

// A flight with every gauge running, and the gauges' own state once it had run on for the
// settling frames.
struct Baseline {
  tarnopel_test::FlightRecord flight;
  Outside settled;
  std::vector<std::vector<double>> own;  // by gauge
};

Baseline fly_baseline(const tarnopel_test::flights::Flight& flight, const std::vector<std::string>& names) {
  Baseline b;
  Session s(panel_without(names, std::nullopt), Windows::as_they_are);
  b.flight = tarnopel_test::record_flight(s, flight.fly);
  s.frames(settling_frames);
  b.settled = s.outside();
  for (const std::string& g : names) b.own.push_back(own_state(s.host(), g));
  return b;
}

// The gauge's own state variables that differ from the baseline's, by name.
std::string own_differences(const host::Host& h, const std::string& gauge, const std::vector<double>& then) {
  std::string text;
  size_t k = 0;
  for (const host::Field& f : h.fields()) {
    if (f.owner != gauge) continue;
    const double v = f.read();
    if (k < then.size() && v != then[k] && !(std::isnan(v) && std::isnan(then[k]))) {
      char values[64];
      std::snprintf(values, sizeof values, " %.9g / %.9g,", v, then[k]);
      text += " " + f.name + values;
    }
    ++k;
  }
  return text;
}

// How the flight without the gauge differs from the baseline, as messages: the first frame at
// which what the aircraft shows differs, and what still differs once the gauge's window has been
// open for the settling frames.
struct Verdict {
  std::optional<std::string> outside;  // the aircraft as others see it, during the flight
  std::optional<std::string> settled;  // ... or after the settling frames
  std::optional<std::string> own;      // the gauge's own state after the settling frames
};

Verdict fly_without(const tarnopel_test::flights::Flight& flight, const Baseline& baseline,
                    const std::vector<std::string>& names, size_t gauge) {
  Verdict v;
  Session s(panel_without(names, gauge), Windows::as_they_are);
  tarnopel_test::FlightComparison comparison(baseline.flight);
  s.on_frame([&](Session& me) { comparison.compare(me); });
  try {
    flight.fly(s);
  } catch (const std::exception& e) {
    v.outside = comparison.first_difference().value_or(std::string("the flight did not fly: ") + e.what());
    return v;
  }
  v.outside = comparison.first_difference();
  if (!v.outside && comparison.frames() != baseline.flight.frames.size())
    v.outside = "the flight ran a different number of frames";
  s.on_frame(nullptr);
  s.host().open_window(kept_closed);
  s.frames(settling_frames);
  const std::vector<Difference> d = s.differences(baseline.settled);
  if (!d.empty()) {
    std::string text = "after its window was open " + std::to_string(settling_frames) + " frames:";
    for (size_t i = 0; i < d.size() && i < 4; ++i) text += " " + d[i].what + " " + d[i].values + ",";
    v.settled = text;
  }
  const std::string own = own_differences(s.host(), names[gauge], baseline.own[gauge]);
  if (!own.empty()) v.own = "its own state after " + std::to_string(settling_frames) + " frames open:" + own;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--gauge" && i + 1 < argc) {
      only.emplace_back(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: gauge_census [--gauge NAME]...\n");
      return 2;
    }
  }
  try {
    std::vector<std::string> names;
    {
      host::Host h(TARNOPEL_MODULE_FILE);
      for (int g = 0; g < h.gauge_count(); ++g) names.push_back(h.gauge_short_name(g));
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<Baseline> baselines;
    for (const auto& flight : tarnopel_test::flights::all) baselines.push_back(fly_baseline(flight, names));
    int logic = 0, own_running = 0, display = 0;
    for (size_t g = 0; g < names.size(); ++g) {
      if (!only.empty() && std::find(only.begin(), only.end(), names[g]) == only.end()) continue;
      std::string verdict = "display";
      std::string why;
      for (size_t f = 0; f < std::size(tarnopel_test::flights::all); ++f) {
        const auto& flight = tarnopel_test::flights::all[f];
        const Verdict v = fly_without(flight, baselines[f], names, g);
        if (v.outside || v.settled) {
          verdict = "logic";
        } else if (v.own && verdict == "display") {
          verdict = "own";
        }
        for (const auto* m : {&v.outside, &v.settled, &v.own})
          if (*m) why += std::string(flight.name) + ": " + **m + "  ";
      }
      if (verdict == "logic") ++logic;
      if (verdict == "own") ++own_running;
      if (verdict == "display") ++display;
      std::printf("%-26s %-8s %s\n", names[g].c_str(), verdict.c_str(), why.c_str());
      std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d carry logic, %d keep a running state of their own, %d only show and take clicks (%.1f s)\n", logic,
                own_running, display, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gauge_census: %s\n", e.what());
    return 2;
  }
  return 0;
}

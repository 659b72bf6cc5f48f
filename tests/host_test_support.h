// Helpers of the host tests: a Host on the fixture module with its event log in the test's own
// memory, and short ways to read fields, element states and logged events.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "tests/fixture/fixture_module.h"

namespace host_test {

inline FixtureProbeRecord& probe_record(const host::Host& host) {
  void* symbol = ::dlsym(host.module().instance(), "FixtureProbe");
  if (symbol == nullptr) throw std::runtime_error("the fixture module exports no FixtureProbe");
  return *static_cast<FixtureProbeRecord*>(symbol);
}

// A host on a fresh copy of fixture.gau. The log lives here, outside the module, and outlives the
// host, so a test also sees the services of the host's destruction.
struct Fixture {
  std::unique_ptr<FixtureLog> log = std::make_unique<FixtureLog>();
  std::unique_ptr<host::Host> host;

  // `panel`: a panel configuration text, or empty for "panel all".
  explicit Fixture(std::string_view panel = {}, bool model = true) {
    host = std::make_unique<host::Host>(FIXTURE_MODULE_FILE);
    probe_record(*host).log = log.get();
    host->set_model(model);
    if (!panel.empty()) host->set_panel(host::PanelConfig::parse(panel, "fixture.panel"));
  }

  host::Host& operator*() { return *host; }
  host::Host* operator->() { return host.get(); }

  int gauge(std::string_view name) const {
    const auto index = host->find_gauge(name);
    if (!index) throw std::runtime_error("no gauge " + std::string(name));
    return *index;
  }

  const host::Field& field(std::string_view name) const {
    std::string error;
    const host::Field* f = host->find_field(name, &error);
    if (f == nullptr) throw std::runtime_error(error);
    return *f;
  }
  double read(std::string_view name) const { return field(name).read(); }
  void write(std::string_view name, double value) const { field(name).write(value); }

  // The state of element PATH of the gauge's first placement.
  const host::ElementState& element(std::string_view gauge_name, std::string_view path) const {
    const int g = gauge(gauge_name);
    std::string error;
    ELEMENT_HEADER* e = host::Host::resolve_element(host->gauge(g), path, &error);
    if (e == nullptr) throw std::runtime_error(error);
    const host::PlacedGauge* placed = host->placement(g);
    if (placed == nullptr) throw std::runtime_error(std::string(gauge_name) + " is not placed");
    const host::ElementState* state = host->element_state(*placed, e);
    if (state == nullptr) throw std::runtime_error("no state for " + std::string(path));
    return *state;
  }

  std::vector<FixtureEvent> events(uint32_t kind) const {
    std::vector<FixtureEvent> out;
    for (uint32_t i = 0; i < log->count; ++i) {
      if (log->events[i].kind == kind) out.push_back(log->events[i]);
    }
    return out;
  }
  // The gauges that received `service`, in the order they received it.
  std::vector<int> service_order(int32_t service) const {
    std::vector<int> out;
    for (const FixtureEvent& e : events(FIXTURE_EVENT_SERVICE)) {
      if (e.code == static_cast<uint32_t>(service)) out.push_back(e.gauge);
    }
    return out;
  }
  void clear_events() const {
    log->count = 0;
    log->dropped = 0;
  }
};

// Angles compared on the dial: folded into [0, 360).
inline double on_dial(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  if (a >= 360.0 - 1e-9) a = 0.0;
  return a;
}

}  // namespace host_test

// The shared fixture of the module's system tests: a cockpit, that is a stand-in host on a fresh
// copy of tarnopel.gau (TARNOPEL_MODULE_FILE) with the host's aircraft model off and only the
// gauges a test asks for placed. Nothing else computes the shared fields those gauges read, so
// the test holds every input itself: the host tokens, the switch positions and the flags that
// other systems would write.
//
// Each test file derives its own small Cockpit from this one when it needs a default panel or
// helpers of its own (a clock set for the next frame, the events of one frame, ...).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"

namespace tarnopel_test {

// A panel configuration text ("window main ...", "gauge NAME X Y", one statement a line).
inline host::PanelConfig parse_panel(std::string_view text) { return host::PanelConfig::parse(text, "cockpit panel"); }

// The main window with each of the gauges placed at 0 0.
inline host::PanelConfig panel_of(const std::vector<std::string_view>& gauges) {
  std::string text = "window main\n";
  for (std::string_view g : gauges) text += "gauge " + std::string(g) + " 0 0\n";
  return parse_panel(text);
}

// When the host creates the placed gauges (Host::start).
enum class Start {
  now,             // in the constructor: what a test writes afterwards comes after the gauges' set-up
  at_first_frame,  // with the first frame or mouse event, as the host does when nobody starts it
};

class Cockpit {
 public:
  explicit Cockpit(host::PanelConfig panel, Start start = Start::now) : host_(TARNOPEL_MODULE_FILE) {
    host_.set_model(false);
    host_.set_panel(std::move(panel));
    if (start == Start::now) host_.start();
  }
  // The given gauges, each at 0 0 on the main window.
  explicit Cockpit(const std::vector<std::string_view>& gauges, Start start = Start::now)
      : Cockpit(panel_of(gauges), start) {}
  explicit Cockpit(std::initializer_list<std::string_view> gauges, Start start = Start::now)
      : Cockpit(std::vector<std::string_view>(gauges), start) {}

  host::Host& host() { return host_; }
  const host::Host& host() const { return host_; }

  // --- State variables, by bare name or GAUGE.NAME (see Host::find_field) --------------------
  // Throws std::runtime_error with the host's message when the name is unknown or ambiguous.
  const host::Field& field(std::string_view name) const {
    std::string error;
    const host::Field* f = host_.find_field(name, &error);
    if (f == nullptr) throw std::runtime_error(error);
    return *f;
  }
  double get(std::string_view name) const { return field(name).read(); }
  void set(std::string_view name, double value) { field(name).write(value); }

  // A host token (simulation variable) as the gauges will read it.
  void token(uint32_t id, double value) { host_.tokens().set(id, value); }

  // --- Running ---------------------------------------------------------------------------------
  void frames(int n = 1) { host_.run_frames(n); }

  // A left click at (x, y) in the gauge's pixels; false when no mouse box took it.
  bool click(std::string_view gauge, int x, int y) { return click(gauge, PIXPOINT{x, y}); }
  bool click(std::string_view gauge, PIXPOINT at) { return host_.click(index(gauge), at); }
  // The left button held over `at` for `n` frames, which run (see Host::hold).
  void hold(std::string_view gauge, PIXPOINT at, int n) { host_.hold(index(gauge), at, n); }

  // --- What the module did ---------------------------------------------------------------------
  // The number of key events with this id that the module has sent since the host was created
  // or the log was last cleared.
  int keys(uint32_t id) const {
    int n = 0;
    for (const host::KeyEvent& e : host_.key_events()) n += e.id == id ? 1 : 0;
    return n;
  }
  // The same, counting only those sent with this value.
  int keys(uint32_t id, int32_t value) const {
    int n = 0;
    for (const host::KeyEvent& e : host_.key_events()) n += e.id == id && e.value == value ? 1 : 0;
    return n;
  }
  // Forgets the recorded key events (and window operations and sound plays).
  void clear() { host_.clear_log(); }
  // How often "CLICK" has been played since the host was created or the log was last cleared
  // (the sounds are loaded only where toggle_pan_start is placed).
  unsigned clicks() const { return host_.sound("CLICK").buffer.plays; }

  // --- Elements, as the draw pass last took them -----------------------------------------------
  // `path` is "N" for depth N of the gauge's chain or "N:K" for entry K of the next-element list
  // at depth N (see Host::resolve_element). Throws std::runtime_error when the gauge is unknown
  // or not placed (the gauges are placed when the host starts) or the path does not resolve.
  const host::ElementState& element(std::string_view gauge, std::string_view path) const {
    const int g = index(gauge);
    std::string error;
    const ELEMENT_HEADER* e = host::Host::resolve_element(host_.gauge(g), path, &error);
    if (e == nullptr) throw std::runtime_error(std::string(gauge) + ": " + error);
    const host::PlacedGauge* placed = host_.placement(g);
    if (placed == nullptr) throw std::runtime_error(std::string(gauge) + " is not placed");
    const host::ElementState* state = host_.element_state(*placed, e);
    if (state == nullptr) throw std::runtime_error(std::string(gauge) + ": no state for element " + std::string(path));
    return *state;
  }
  const host::ElementState& element(std::string_view gauge, int depth) const {
    return element(gauge, std::to_string(depth));
  }
  // The value the draw pass last took: needles, strings and icons [0]; x [0] and y [1] of
  // sliders, moving images and sprites; a sprite's angle [2].
  double value(std::string_view gauge, int depth, int which = 0) const { return element(gauge, depth).value[which]; }
  // Whether the element's image is not hidden.
  bool shown(std::string_view gauge, std::string_view path) const { return element(gauge, path).shown(); }
  bool shown(std::string_view gauge, int depth) const { return element(gauge, depth).shown(); }

  // The gauge's index in the module's gauge table; throws std::runtime_error when there is none.
  int index(std::string_view gauge) const {
    const std::optional<int> g = host_.find_gauge(gauge);
    if (!g) throw std::runtime_error("no gauge " + std::string(gauge));
    return *g;
  }

 private:
  host::Host host_;
};

}  // namespace tarnopel_test

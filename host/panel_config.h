// The aircraft's panel configuration: which windows exist and which gauges they hold, where.
//
// File format, one statement a line, `#` starts a comment:
//
//   window main "Main panel"              the main window (always open)
//   window 10080 "Electrical panel"       a window by its panel ident, closed at start
//   window 10510 "Overview" open          ... or open at start
//   gauge elec_mas_sw_vx 120 40           places a gauge on the window above, at (x, y) pixels
//
// A gauge may be placed several times; every placement shares the gauge's state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/panel.h"

namespace host {

inline constexpr uint32_t MAIN_WINDOW = 0;

class PanelConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PanelWindow {
  uint32_t ident = MAIN_WINDOW;
  std::string title;
  bool open_at_start = false;  // the main window is always open
};

struct PanelPlacement {
  std::string gauge;  // short name
  uint32_t window = MAIN_WINDOW;
  PIXPOINT position{0, 0};
  std::string origin;  // "FILE:LINE" of the statement, for messages
};

struct PanelConfig {
  std::vector<PanelWindow> windows;
  std::vector<PanelPlacement> placements;
  // "panel all": one window, always open, holding every gauge of the table once, in order.
  bool every_gauge = true;

  static PanelConfig all();
  // Throws PanelConfigError "ORIGIN:LINE: message".
  static PanelConfig parse(std::string_view text, std::string_view origin);
  static PanelConfig load(const std::filesystem::path& path);
};

// The windows of this cockpit that the host knows whatever the configuration says: the main
// window and the windows that the module opens and closes by ident.
std::span<const PanelWindow> cockpit_windows();

// A window as users name it: "main", or its ident.
std::string window_name(uint32_t ident);

}  // namespace host

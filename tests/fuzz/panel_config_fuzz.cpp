// libFuzzer target of the panel configuration reader: any text either parses or is refused
// with a PanelConfigError that names the line; what parses has windows and placements that a
// second reading of the same text gives again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const host::PanelConfig config = host::PanelConfig::parse(text, "fuzz.cfg");
    const host::PanelConfig again = host::PanelConfig::parse(text, "fuzz.cfg");
    if (config.windows.size() != again.windows.size() || config.placements.size() != again.placements.size()) {
      std::abort();
    }
    for (const host::PanelPlacement& p : config.placements) {
      if (p.gauge.empty() || p.origin.rfind("fuzz.cfg:", 0) != 0) std::abort();
    }
  } catch (const host::PanelConfigError& e) {
    if (std::string_view(e.what()).rfind("fuzz.cfg:", 0) != 0) std::abort();
  }
  return 0;
}

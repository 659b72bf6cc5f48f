// The element listing of panelsim: every element of every gauge as the module declares it, for
// the bitmap generator, the build's bitmap check and anyone drawing the gauges.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/host.h"

namespace panelsim {

// One element of one gauge's tree, with the gauge it belongs to.
struct ListedElement {
  int gauge = 0;           // index in the gauge table
  std::string gauge_name;  // the short name
  int width_mm = 0;        // the gauge's default width
  std::string path;        // "3" for depth 3, "0:2" for the second child of the root, ...
  int depth = 0;           // hops from the root
  const ELEMENT_HEADER* element = nullptr;
};

// Every element of every gauge of the loaded module, gauge by gauge in table order, each tree
// in chain order.
std::vector<ListedElement> listed_elements(const host::Host& host);

// "static_image", "needle", "string", "slider", "icon", "moving_image", "sprite"; "type N" for
// a type the host does not know.
std::string element_kind(uint32_t element_type);

enum class ElementFormat : uint8_t {
  text,  // one line per element
  json,  // one object per gauge with its elements and its mouse boxes
  ids,   // each bitmap id once, ascending, with the first gauge and path naming it (0, no bitmap, left out)
};

// Prints the listing of the module. Returns 0, or 2 (with a message on `err`) when the module
// cannot be loaded.
int list_elements(const std::filesystem::path& module, ElementFormat format, std::ostream& out, std::ostream& err);

}  // namespace panelsim

/*
 * Finds an embedded page file by name and derives its Content-Type from the name's ending, each by
 * a linear scan that keeps no state.
 */
#include "tools/panelsim/web_assets.h"

#include <array>
#include <utility>

namespace panelsim {

const WebAsset* find_web_asset(std::string_view name) {
  for (const WebAsset& asset : web_assets()) {
    // Case counts too: "Index.html" does not match "index.html".
    if (asset.name == name) return &asset;
  }
  return nullptr;
}

std::string_view web_content_type(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> types = {{
      {".html", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".json", "application/json"},
  }};
  for (const auto& [extension, type] : types) {
    // The dot is part of the ending, so "notjs" does not match ".js".
    if (name.ends_with(extension)) return type;
  }
  // Upper-case endings such as "A.PNG" also land here.
  return "application/octet-stream";
}

}  // namespace panelsim

// The browser cockpit's page: the files of tools/panelsim/web/, built into panelsim (the build
// embeds them), so that panelsim serve finds its page wherever it runs and serves nothing else.
#pragma once

#include <span>
#include <string_view>

namespace panelsim {

struct WebAsset {
  std::string_view name;  // the file's name in tools/panelsim/web/: "index.html"
  std::string_view data;
};

// Every file of the page, as the build found them.
std::span<const WebAsset> web_assets();
// The file of exactly that name, or nullptr: a name is never taken as a path.
const WebAsset* find_web_asset(std::string_view name);
// The Content-Type a file is served with, by its extension.
std::string_view web_content_type(std::string_view name);

}  // namespace panelsim

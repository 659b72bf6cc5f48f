/*
 * Reads the panel configuration text into a list of windows and a list of gauge placements. Each
 * line is split into words, then handled as a window or gauge statement; a window statement sets
 * the window that the following gauges land on, so the order of lines matters. The first error
 * throws with its origin and line, and no partial configuration is returned. The built-in window
 * table is separate: parsing neither consults it nor adds windows from it.
 */
#include "host/panel_config.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// The windows of the cockpit that the module opens and closes by ident.
const PanelWindow cockpit_window_table[] = {
    {MAIN_WINDOW, "Main panel", true},
    {10040, "Pedestal", false},
    {10050, "Autopilot", false},
    {10060, "Hydraulic panel", false},
    {10070, "Servo controls panel", false},
    {10080, "Electrical panel", false},
    {10090, "Start panel", false},
    {10100, "TADG and battery commutator panel", false},
    {10110, "Upper2 panel", false},
    {10120, "Upper3 panel", false},
    {10130, "Clock", false},
    {10140, "Gear indicator", false},
    {10150, "Doors indicator", false},
    {10160, "Cabin pressure panel", false},
    {10170, "Failures and easy-start panel", false},
    {10180, "GPS", false},
    {10510, "Overview", false},
    {10520, "Start configuration", false},
};

// Splits a line into words; a quoted string is one word.
bool split_words(std::string_view line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // A carriage return counts as blank because load reads in binary mode, which leaves CRLF line
    // ends in the text.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character literally, so a title can hold a quote or a
        // backslash.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) {
        error = "unterminated quoted string";
        return false;
      }
      words.push_back(std::move(word));
    } else {
      // A bare word also ends at '#', so `40#note` gives the word 40 and a comment.
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
  return true;
}

bool parse_int(const std::string& word, int64_t& out) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  int base = 10;
  bool negative = false;
  if (first != last && *first == '-') {
    negative = true;
    ++first;
  }
  // from_chars does not accept a 0x prefix, so it is removed here, after the sign: -0x10 gives
  // -16. A lone "0x" stays decimal and is refused below because the x is left over.
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    base = 16;
    first += 2;
  }
  int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value, base);
  // The whole word must be consumed, and a value too large for 64 bits is refused; `out` is left
  // untouched on failure.
  if (ec != std::errc{} || ptr != last || first == last) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace

std::span<const PanelWindow> cockpit_windows() { return cockpit_window_table; }

std::string window_name(uint32_t ident) { return ident == MAIN_WINDOW ? std::string("main") : std::to_string(ident); }

PanelConfig PanelConfig::all() { return PanelConfig{}; }

PanelConfig PanelConfig::parse(std::string_view text, std::string_view origin) {
  PanelConfig config;
  // The default configuration means every gauge, so a parsed one must turn that off first. Even an
  // empty text then yields no windows and no gauges.
  config.every_gauge = false;
  int line_number = 0;
  // `window` starts as the main window's ident, which cannot show whether a window was declared,
  // hence the separate flag.
  bool have_window = false;
  uint32_t window = MAIN_WINDOW;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    ++line_number;
    const std::string where = std::string(origin) + ":" + std::to_string(line_number);
    auto fail = [&](const std::string& message) { throw PanelConfigError(where + ": " + message); };
    std::vector<std::string> words;
    std::string error;
    if (!split_words(line, words, error)) fail(error);
    if (words.empty()) continue;
    if (words[0] == "window") {
      if (words.size() < 2 || words.size() > 4) fail("expected: window IDENT|main [\"TITLE\"] [open]");
      PanelWindow w;
      if (words[1] == "main") {
        w.ident = MAIN_WINDOW;
        w.open_at_start = true;
      } else {
        int64_t ident = 0;
        // Ident 0 belongs to the main window and is written only as "main". The upper bound is
        // checked before the cast, which would otherwise wrap a large number onto another ident.
        if (!parse_int(words[1], ident) || ident <= 0 || ident > UINT32_MAX)
          fail("bad window ident '" + words[1] + "'");
        w.ident = static_cast<uint32_t>(ident);
      }
      for (size_t k = 2; k < words.size(); ++k) {
        // The title may be left out: `window 10510 open` is accepted. Any word other than "open"
        // is a title in third place and an error in fourth.
        if (words[k] == "open") {
          w.open_at_start = true;
        } else if (k == 2) {
          w.title = words[k];
        } else {
          fail("unexpected word '" + words[k] + "' after the window title");
        }
      }
      for (const PanelWindow& existing : config.windows) {
        // Idents are compared as numbers, so 10040 and 0x2738 count as the same window.
        if (existing.ident == w.ident) fail("window " + words[1] + " is declared twice");
      }
      config.windows.push_back(w);
      window = w.ident;
      have_window = true;
    } else if (words[0] == "gauge") {
      if (!have_window) fail("a gauge must follow the window it is placed on");
      if (words.size() != 4) fail("expected: gauge NAME X Y");
      int64_t x = 0;
      int64_t y = 0;
      // Negative positions are allowed; the limits only ensure that the casts to 32 bits below
      // keep the value.
      if (!parse_int(words[2], x) || !parse_int(words[3], y) || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN ||
          y > INT32_MAX) {
        fail("bad position '" + words[2] + " " + words[3] + "'");
      }
      config.placements.push_back(
          PanelPlacement{words[1], window, PIXPOINT{static_cast<int32_t>(x), static_cast<int32_t>(y)}, where});
    } else {
      fail("unknown statement '" + words[0] + "' (expected window or gauge)");
    }
  }
  return config;
}

PanelConfig PanelConfig::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PanelConfigError("cannot read panel configuration " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  // Passing the path as the origin makes syntax errors read "path:line: message".
  return parse(text.str(), path.string());
}

}  // namespace host

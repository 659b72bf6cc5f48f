/*
 * Turns the text of a CSV recording into columns of doubles, and rejects malformed input with a
 * PlotError that names the file and, where one applies, the line. Reading a path loads all its
 * bytes first and hands them to the text parser. That parser walks line by line: the first line
 * that is neither blank nor a comment becomes the header, and later rows must match its cell
 * count. Values are stored by column, so a row is one index across all the vectors.
 */
#include "tools/panelsim/recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace panelsim {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A cell: a decimal number, nan, inf or -inf (as the recorder writes them), or blank (NaN).
std::optional<double> parse_cell(std::string_view cell) {
  if (cell.empty()) return nan;
  // std::from_chars takes a minus sign but no plus, so +1.5 would fail without this step. A lone +
  // leaves an empty range, which is then refused as not a number.
  if (cell.front() == '+') cell.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (error == std::errc::result_out_of_range) return std::nullopt;
  // Requiring the end of the cell refuses trailing text: 12abc parses as 12 but stops at the a.
  if (error != std::errc{} || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

std::string where(const std::string& name, size_t line) { return name + ":" + std::to_string(line); }

}  // namespace

// The parts are views into text and live only as long as its characters do. There is one part more
// than there are separators: "a, b," gives a, b and an empty part, and empty text gives one empty
// part.
std::vector<std::string_view> split_trimmed(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t end = text.find(separator);
    parts.push_back(trim(text.substr(0, end)));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::optional<size_t> Recording::column(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == name) return i;
  }
  return std::nullopt;
}

Recording parse_recording(std::string_view text, const std::string& name) {
  Recording recording;
  size_t line = 0;
  bool header = false;
  size_t header_line = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view raw = trim(text.substr(0, end));
    // A last line without a newline has end equal to the size, hence the cap: with 3 characters
    // left, 3 are removed, not 4.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++line;
    if (raw.empty()) continue;
    if (raw.front() == '#') {
      // `# file N: PATH`: the next row is the first of that scenario file.
      constexpr std::string_view mark = "# file ";
      const size_t colon = raw.find(": ");
      if (header && raw.starts_with(mark) && colon != std::string_view::npos) {
        // The count of rows so far is the index of the next one: after 120 rows the mark gets row
        // 120. Marks above the header are ignored.
        recording.files.push_back({recording.rows(), std::string(raw.substr(colon + 2))});
      }
      continue;
    }
    const std::vector<std::string_view> cells = split_trimmed(raw, ',');
    if (!header) {
      header = true;
      header_line = line;
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty()) throw PlotError(where(name, line), "column " + std::to_string(i + 1) + " has no name");
        recording.columns.emplace_back(cells[i]);
      }
      if (!recording.column(time_column)) {
        throw PlotError(where(name, line), "no time_s column (a flight recorder's file begins frame,time_s,...)");
      }
      recording.values.resize(recording.columns.size());
      continue;
    }
    if (cells.size() != recording.columns.size()) {
      throw PlotError(where(name, line), std::to_string(cells.size()) + " cells, but the header (line " +
                                             std::to_string(header_line) + ") names " +
                                             std::to_string(recording.columns.size()) + " columns");
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      const std::optional<double> value = parse_cell(cells[i]);
      if (!value) {
        throw PlotError(where(name, line),
                        "column " + recording.columns[i] + ": '" + std::string(cells[i]) + "' is not a number");
      }
      if (recording.columns[i] == time_column && !std::isfinite(*value)) {
        throw PlotError(where(name, line), "time_s is '" + std::string(cells[i]) + "': a time is needed");
      }
      // The cell count was checked above, so each row adds one value to every column and rows()
      // can go by the first column alone.
      recording.values[i].push_back(*value);
    }
  }
  if (!header) throw PlotError(name, "an empty file: no header line, no rows");
  if (recording.rows() == 0) throw PlotError(name, "no rows under the header: nothing was recorded");
  return recording;
}

Recording read_recording(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlotError(path.string(), std::string("cannot read the file: ") + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw PlotError(path.string(), "cannot read the file");
  return parse_recording(text.str(), path.string());
}

}  // namespace panelsim

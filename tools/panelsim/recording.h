// A CSV file of the flight recorder (recorder.h), read back for panelsim plot: a header line of
// column names, then rows of numbers. Lines that start with `#` are comments, of which
// `# file N: PATH` marks where a scenario file's rows start; blank lines are skipped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace panelsim {

// What a recording cannot be read or drawn of. `where` names the file and, when it lies on one,
// the line (`FILE:LINE`), or "panelsim" for a mistake of the command line; what() is
// `WHERE: MESSAGE`.
class PlotError : public std::runtime_error {
 public:
  PlotError(std::string where, const std::string& message)
      : std::runtime_error(where + ": " + message), where_(std::move(where)), message_(message) {}
  const std::string& where() const { return where_; }
  const std::string& message() const { return message_; }

 private:
  std::string where_;
  std::string message_;
};

inline constexpr std::string_view time_column = "time_s";
inline constexpr std::string_view frame_column = "frame";

struct Recording {
  std::vector<std::string> columns;         // as the header names them
  std::vector<std::vector<double>> values;  // values[column][row]; a blank cell is NaN
  struct FileStart {
    size_t row;        // the first row after the `# file N: PATH` line
    std::string name;  // PATH
  };
  std::vector<FileStart> files;

  size_t rows() const { return values.empty() ? 0 : values.front().size(); }
  std::optional<size_t> column(std::string_view name) const;
};

// Reads `text` as the CSV file `name`. It must have a header with a time_s column and at least
// one row, every column named, every row as many cells as the header, every cell a number (nan,
// inf and -inf too) or blank; time_s always a finite number. Throws PlotError.
Recording parse_recording(std::string_view text, const std::string& name);
Recording read_recording(const std::filesystem::path& path);

// The parts of `text` between separators, without the blanks around them.
std::vector<std::string_view> split_trimmed(std::string_view text, char separator);

}  // namespace panelsim

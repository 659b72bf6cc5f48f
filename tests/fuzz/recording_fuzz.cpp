// libFuzzer target of panelsim plot's reader of flight recordings: any text either reads or is
// refused with a PlotError that names the file; what reads has a value for every column in every
// row, a finite time in every row, and file marks that lie within the rows.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/panelsim/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const panelsim::Recording recording = panelsim::parse_recording(text, "fuzz.csv");
    if (recording.rows() == 0 || recording.columns.size() != recording.values.size()) std::abort();
    for (const auto& column : recording.values) {
      if (column.size() != recording.rows()) std::abort();
    }
    const auto time = recording.column(panelsim::time_column);
    if (!time) std::abort();
    for (const double t : recording.values[*time]) {
      if (!std::isfinite(t)) std::abort();
    }
    for (const auto& file : recording.files) {
      if (file.row > recording.rows()) std::abort();
    }
  } catch (const panelsim::PlotError& e) {
    if (!e.where().starts_with("fuzz.csv")) std::abort();
  }
  return 0;
}

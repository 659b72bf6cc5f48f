// The listings of panelsim: the gauge table and the module's named state variables.

#include <algorithm>
#include <exception>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"
#include "tools/panelsim/scenario.h"
#include "tools/panelsim/words.h"

namespace panelsim {

namespace {

// The name a scenario reaches a field by: bare for the shared state, GAUGE.NAME for a gauge's
// private state (always valid, and the only form for the copies of twins).
std::string qualified_name(const host::Field& field) {
  return field.owner.empty() ? field.name : field.owner + "." + field.name;
}

std::string initial_value(const host::Field& field) {
  const double value = field.read();
  if (field.type == FIELD_TYPE_SOUND_HANDLE) return value == 0.0 ? "none" : "loaded";
  return format_number(value);
}

// Rows of words printed in columns, each but the last padded to its widest entry.
void print_columns(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i + 1 < row.size()) {
        out << std::left << std::setw(static_cast<int>(widths[i])) << row[i] << "  ";
      } else {
        out << row[i];
      }
    }
    out << '\n';
  }
}

int module_error(std::ostream& err, const std::exception& e) {
  err << "panelsim: error: cannot load the module: " << e.what() << '\n';
  return 2;
}

}  // namespace

int list_gauges(const std::filesystem::path& module, std::ostream& out, std::ostream& err) {
  try {
    const host::Host host(module);
    std::vector<std::vector<std::string>> rows;
    for (int index = 0; index < host.gauge_count(); ++index) {
      const std::string width = std::to_string(host.gauge(index).size_mm.x);
      rows.push_back({std::to_string(index), host.gauge_short_name(index), width});
    }
    print_columns(out, rows);
    return 0;
  } catch (const std::exception& e) {
    return module_error(err, e);
  }
}

int list_fields(const std::filesystem::path& module, std::ostream& out, std::ostream& err) {
  try {
    const host::Host host(module);
    std::vector<std::vector<std::string>> rows;
    for (const host::Field& field : host.fields()) {
      rows.push_back({qualified_name(field), field.type_name(), initial_value(field)});
    }
    print_columns(out, rows);
    return 0;
  } catch (const std::exception& e) {
    return module_error(err, e);
  }
}

}  // namespace panelsim

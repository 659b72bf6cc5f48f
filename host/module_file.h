// A loaded copy of the gauge module file.
//
// Every ModuleFile maps its own copy of the file (through an anonymous memory file), so two
// hosts never share the module's static state and each starts from the module's load-time
// values, as if the simulator had just loaded it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/field_table.h"
#include "platform/panel.h"

namespace host {

class ModuleFile {
 public:
  // Throws std::runtime_error with the loader's message on failure.
  explicit ModuleFile(const std::filesystem::path& path);
  ~ModuleFile();
  ModuleFile(const ModuleFile&) = delete;
  ModuleFile& operator=(const ModuleFile&) = delete;

  GAUGESLINKAGE* linkage() const { return linkage_; }
  IMPORT_TABLE* import_table() const { return import_table_; }
  const FIELD_TABLE* field_table() const { return field_table_; }  // may be null
  const std::filesystem::path& path() const { return path_; }
  // The module instance handle that the host passes with PANEL_SERVICE_PRE_INSTALL.
  void* instance() const { return handle_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  void* handle_ = nullptr;
  GAUGESLINKAGE* linkage_ = nullptr;
  IMPORT_TABLE* import_table_ = nullptr;
  const FIELD_TABLE* field_table_ = nullptr;
};

}  // namespace host

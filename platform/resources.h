// Resources of a loaded module: data embedded in the module file and found by name through the
// module instance the host hands to the gauges when it installs them.
//
// The resources of a module live in its ".rsrc" section: a directory of entries (name, offset,
// size) followed by the data. The platform finds the section through the instance and returns
// the data in place; it stays valid while the module is loaded.
//
// The function lives in the platform library (libtarnopel_platform.so), like the sound device.
#pragma once

#include <cstdint>

extern "C" {

// The raw data of the RCDATA resource `name` of the module `instance`, or null when the module
// has no such resource. `size` receives its length in bytes.
const void* ResourceFindData(void* instance, const char* name, uint32_t* size);

// The section's layout, as the module's build writes it.
inline constexpr char RESOURCE_SECTION[] = ".rsrc";
inline constexpr char RESOURCE_MAGIC[8] = {'T', 'R', 'S', 'R', 'C', '0', '0', '1'};

struct RESOURCE_DIRECTORY_HEADER {
  char magic[8];
  uint32_t count;
  uint32_t reserved;
};

struct RESOURCE_DIRECTORY_ENTRY {
  char name[24];    // zero-padded
  uint32_t offset;  // from the start of the section
  uint32_t size;
};

}  // extern "C"

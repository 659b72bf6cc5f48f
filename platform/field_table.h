// The module's table of named state variables, exported beside Linkage and ImportTable so that
// a host or a diagnostic tool can read and set every simulated variable by its name.
#pragma once

#include <cstdint>

extern "C" {

enum : uint32_t {
  FIELD_TYPE_U8 = 1,
  FIELD_TYPE_I8 = 2,
  FIELD_TYPE_U16 = 3,
  FIELD_TYPE_I16 = 4,
  FIELD_TYPE_U32 = 5,
  FIELD_TYPE_I32 = 6,
  FIELD_TYPE_F32 = 7,
  FIELD_TYPE_F64 = 8,
  FIELD_TYPE_SOUND_HANDLE = 9,  // a sound buffer pointer; null means "none"
};

struct FIELD_ENTRY {
  const char* name;
  uint32_t type;
  void* address;
};

// One group per owner: the shared aircraft state (owner null) and each gauge that keeps named
// private state (owner = the gauge's short name).
struct FIELD_GROUP {
  const char* owner;
  const FIELD_ENTRY* entries;
  uint32_t count;
};

struct FIELD_TABLE {
  uint32_t group_count;
  const FIELD_GROUP* const* groups;
};

}  // extern "C"

// The shared aircraft state and the field table that names every variable of the module.

#include "module/aircraft_state.h"

#include <iterator>

#include "module/gauge_list.h"
#include "module/kit.h"
#include "platform/field_table.h"

namespace tarnopel {

constinit AircraftState aircraft_state{};

namespace {

// Each list row yields one entry: battery_charge gives the string "battery_charge" bound to that
// member, so renaming a member renames its field.
constinit const FIELD_ENTRY shared_entries[] = {
#define TARNOPEL_SHARED_ENTRY(type, name, initial) kit::field(#name, aircraft_state.name),
    TARNOPEL_AIRCRAFT_STATE(TARNOPEL_SHARED_ENTRY)
#undef TARNOPEL_SHARED_ENTRY
};

constinit const FIELD_GROUP shared_group = {nullptr, shared_entries, static_cast<uint32_t>(std::size(shared_entries))};

// The shared group comes first, then one per gauge in list order; each listed gauge needs its own
// gauge_fields_ object.
constinit const FIELD_GROUP* const groups[] = {&shared_group,
#define TARNOPEL_GAUGE_GROUP(n, name, mm, kind, status) &gauge_fields_##name,
                                               TARNOPEL_GAUGE_LIST(TARNOPEL_GAUGE_GROUP)
#undef TARNOPEL_GAUGE_GROUP
};

}  // namespace
}  // namespace tarnopel

// A namespace-scope const is internal by default; extern "C" exports it under an unmangled name.
extern "C" __attribute__((visibility("default"))) constinit const FIELD_TABLE FieldTable = {
    static_cast<uint32_t>(std::size(tarnopel::groups)), tarnopel::groups};

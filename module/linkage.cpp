// The records the host reads when it loads the module: Linkage with the gauge headers,
// ImportTable for the host's panel services, and the field table of named state.

#include "module/aircraft_state.h"
#include "module/gauge_list.h"
#include "module/kit.h"
#include "platform/field_table.h"
#include "platform/panel.h"

namespace {

// Module init and deinit: the module has nothing to set up or tear down; all its state is
// static with its initial values.
void module_init() {}
void module_deinit() {}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) constinit IMPORT_TABLE ImportTable = {
    {IMPORT_PANELS_ID, nullptr},
    {0, nullptr},
};

__attribute__((visibility("default"))) constinit GAUGESLINKAGE Linkage = {
    GAUGES_MODULE_ID,
    module_init,
    module_deinit,
    0,
    0,
    GAUGES_MODULE_VERSION,
    {
#define TARNOPEL_LINKAGE_ENTRY(n, name, mm, kind, status) &tarnopel::gauge_header_##name,
        TARNOPEL_GAUGE_LIST(TARNOPEL_LINKAGE_ENTRY)
#undef TARNOPEL_LINKAGE_ENTRY
            nullptr,
    },
};

}  // extern "C"

// ---------------------------------------------------------------------------------------------
// The seven standard routines of every gauge header. The host owns element drawing; these only
// hand the host's element routines the root of the first gauge of the table, which is all
// that the module's gauges ever ask of them.

namespace tarnopel::kit::detail {
namespace {
GAUGEHDR* const first_gauge = &gauge_header_testgauge2k;
ELEMENT_HEADER* first_root() { return first_gauge->elements_list[0]; }
}  // namespace

void standard_query() { services::panels().element_list_query(first_root()); }
void standard_install(void* resource_file_handle) {
  services::panels().element_list_install(first_root(), resource_file_handle);
}
void standard_initialize() { services::panels().element_list_initialize(first_root()); }
void standard_update() { services::panels().element_list_update(first_root()); }
void standard_generate(uint32_t phase) { services::panels().element_list_generate(first_root(), phase); }
void standard_draw() { services::panels().element_list_plot(first_root()); }
void standard_kill() { services::panels().element_list_kill(first_root()); }
}  // namespace tarnopel::kit::detail

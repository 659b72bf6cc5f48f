// The module's exported records, gauge table, shared state and debug gauge, seen the way the
// simulator sees them: through a freshly loaded copy of tarnopel.gau.

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace {

using host::Host;

// Building a std::string from a null pointer is undefined, so a missing name becomes an empty one
// and fails the comparisons normally.
std::string name_of(const GAUGEHDR& g) { return g.gauge_name != nullptr ? g.gauge_name : ""; }

TEST(Linkage, HeaderWordsAndTerminator) {
  Host h(TARNOPEL_MODULE_FILE);
  const GAUGESLINKAGE& l = h.linkage();
  EXPECT_EQ(l.module_id, 0x13u);
  EXPECT_NE(l.module_init, nullptr);
  EXPECT_NE(l.module_deinit, nullptr);
  EXPECT_EQ(l.reserved1, 0u);
  EXPECT_EQ(l.reserved2, 0u);
  EXPECT_EQ(l.module_version, 0x900u);
  // Slots 0 to 215 hold headers and slot 216 is the null that ends the table, which is why the
  // array is read one place past the last gauge.
  for (size_t i = 0; i < 216; ++i) EXPECT_NE(l.gauge_header_ptr[i], nullptr) << "gauge " << i;
  EXPECT_EQ(l.gauge_header_ptr[216], nullptr);
  EXPECT_EQ(h.gauge_count(), 216);
}

// The symbols the module file defines for others to find: its dynamic symbol table, read from
// the file as the loader would.
std::set<std::string> defined_dynamic_symbols(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> out;
  // A missing or very short file gives an empty set, which cannot equal the three expected names,
  // so the test fails instead of reading past the buffer.
  if (file.size() < sizeof(Elf64_Ehdr)) return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  // The walk goes through the section headers, since the section type identifies the dynamic
  // symbol table without relying on section names.
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh;
    std::memcpy(&sh, file.data() + eh.e_shoff + i * sizeof sh, sizeof sh);
    if (sh.sh_type != SHT_DYNSYM) continue;
    Elf64_Shdr strings;
    // For a symbol table, sh_link is the index of the section holding its strings, so it is scaled
    // by the header size just like i above.
    std::memcpy(&strings, file.data() + eh.e_shoff + sh.sh_link * sizeof strings, sizeof strings);
    // The entry count is the section size divided by the entry size: 240 bytes at 24 bytes a
    // symbol make 10 entries.
    for (size_t k = 0; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + sh.sh_offset + k * sizeof sym, sizeof sym);
      const unsigned bind = ELF64_ST_BIND(sym.st_info);
      // Undefined symbols are ones the module imports, and local ones are invisible to other
      // modules. Entry 0 of a symbol table is the reserved null symbol; it is undefined too and
      // drops out here.
      if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      // st_name is a byte offset into the string section, and the name is read from there up to
      // its terminating zero.
      out.insert(file.data() + strings.sh_offset + sym.st_name);
    }
  }
  return out;
}

TEST(Linkage, TheModuleExportsItsThreeRecordsAndNothingElse) {
  // The embedded sounds and bitmaps add data, not symbols.
  EXPECT_EQ(defined_dynamic_symbols(TARNOPEL_MODULE_FILE),
            (std::set<std::string>{"FieldTable", "ImportTable", "Linkage"}));
}

TEST(ImportTable, PanelsEntryThenTerminator) {
  Host h(TARNOPEL_MODULE_FILE);
  const IMPORT_TABLE& t = h.import_table();
  EXPECT_EQ(t.panels.id, 0x0Fu);
  EXPECT_NE(t.panels.pointer, nullptr) << "the host writes its services before creating gauges";
  EXPECT_EQ(t.terminator.id, 0u);
  EXPECT_EQ(t.terminator.pointer, nullptr);
}

TEST(GaugeTable, NameStringsInTableOrder) {
  Host h(TARNOPEL_MODULE_FILE);
  EXPECT_EQ(name_of(h.gauge(0)), "testgauge2k");
  std::set<std::string> seen;
  // The loop starts at 1 because gauge 0 is the one name without the common prefix.
  for (int i = 1; i < h.gauge_count(); ++i) {
    const std::string name = name_of(h.gauge(i));
    // This has to stop the test on failure, since substr below throws when a name is shorter than
    // nine characters.
    ASSERT_TRUE(name.starts_with("quarnelo ")) << i << ": " << name;
    // Nine is the length of the prefix with its blank, so "quarnelo hfbox_vx" leaves "hfbox_vx".
    const std::string short_name = name.substr(9);
    EXPECT_FALSE(short_name.empty());
    EXPECT_EQ(short_name.find(' '), std::string::npos) << "exactly one blank after quarnelo: " << name;
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(seen.insert(short_name).second) << "duplicate gauge " << short_name;
  }
  // Rows of the table at its start, its column breaks and its end, with their widths.
  struct Row {
    int index;
    const char* name;
    int width;
  };
  const Row rows[] = {
      {0, "testgauge2k", 36},
      {1, "quarnelo toggle_pan_start", 70},
      {15, "quarnelo elec_mas_sw_vx", 120},
      {17, "quarnelo elec_bus_bat_vx", 410},
      {53, "quarnelo panelnight_vx", 1279},
      {71, "quarnelo engtemp_2_vx", 114},
      {72, "quarnelo fuelflow_1_vx", 102},
      {131, "quarnelo toggle_atc_vx", 118},
      {143, "quarnelo deice_win_out_vx", 140},
      {144, "quarnelo airc_valve_left_vx", 146},
      {170, "quarnelo toggle_pan_pressu", 70},
      {183, "quarnelo th_val_vx", 123},
      {206, "quarnelo failures_vx", 1179},
      {210, "quarnelo panel_display", 1280},
      {215, "quarnelo ilsind_vx", 157},
  };
  // A row that has been inserted, dropped or swapped shifts the names at later indexes, so a few
  // rows spread over the table are enough to notice it.
  for (const Row& r : rows) {
    EXPECT_EQ(name_of(h.gauge(r.index)), r.name) << "gauge " << r.index;
    EXPECT_EQ(h.gauge(r.index).size_mm.x, r.width) << r.name;
  }
}

TEST(GaugeTable, EveryHeaderAsTheHostReadsIt) {
  Host h(TARNOPEL_MODULE_FILE);
  // Gauge 0 is the reference for the routine comparisons: if all the headers match it, they also
  // match one another.
  const GAUGEHDR& first = h.gauge(0);
  for (int i = 0; i < h.gauge_count(); ++i) {
    const GAUGEHDR& g = h.gauge(i);
    SCOPED_TRACE(name_of(g));
    EXPECT_EQ(g.gauge_header_version, 800u);
    // The list is dereferenced on the next line, so a null one must end the test here.
    ASSERT_NE(g.elements_list, nullptr);
    EXPECT_NE(g.elements_list[0], nullptr);
    EXPECT_EQ(g.elements_list[1], nullptr) << "one root, then the terminator";
    EXPECT_GT(g.size_mm.x, 0);
    EXPECT_EQ(g.size_mm.y, 0);
    EXPECT_EQ(g.user_data, 0u);
    // The same seven standard routines in every header.
    EXPECT_EQ(g.query_routine, first.query_routine);
    EXPECT_EQ(g.install_routine, first.install_routine);
    EXPECT_EQ(g.initialize_routine, first.initialize_routine);
    EXPECT_EQ(g.update_routine, first.update_routine);
    EXPECT_EQ(g.generate_routine, first.generate_routine);
    EXPECT_EQ(g.draw_routine, first.draw_routine);
    EXPECT_EQ(g.kill_routine, first.kill_routine);
    // The mouse list opens with the parent record and closes with its end.
    ASSERT_NE(g.mouse_rect, nullptr);
    EXPECT_EQ(g.mouse_rect[0].rect_type, static_cast<uint32_t>(MOUSE_RECT_PARENT));
    EXPECT_EQ(g.mouse_rect[0].box_size.x, 0);
    EXPECT_EQ(g.mouse_rect[0].box_size.y, 0);
    // The expected layout is a parent record, at most one tooltip, any number of child records and
    // the end record, for example PARENT, TOOLTIP_TEXT, CHILD, CHILD, END_PARENT.
    const MOUSERECT* r = g.mouse_rect + 1;
    if (r->rect_type == MOUSE_RECT_TOOLTIP_TEXT) ++r;
    // The walk stops at the first record that is not a child, so a record of an unexpected type
    // ends it early and fails the check after the loop.
    while (r->rect_type == MOUSE_RECT_CHILD) {
      EXPECT_EQ(r->help_id, 0u);
      EXPECT_EQ(r->event_id, 0u);
      ++r;
    }
    EXPECT_EQ(r->rect_type, static_cast<uint32_t>(MOUSE_RECT_END_PARENT));
  }
}

TEST(GaugeTable, GaugesWithoutCallback) {
  const std::set<std::string> none = {"elec_amp_batnorm_vx",
                                      "elec_amp_batstby_vx",
                                      "elec_amp_gen1_vx",
                                      "elec_amp_gen2_vx",
                                      "elec_volt_dc_vx",
                                      "elec_volt_ac_vx",
                                      "hydrau_lum1_vx",
                                      "hydrau_lum2_vx",
                                      "hydrau_lum3_vx",
                                      "hydrau_lum4_vx",
                                      "hydrau_lum5_vx",
                                      "hydrau_press_green_vx",
                                      "hydrau_press_blue_vx",
                                      "hydrau_press_yellow_vx",
                                      "hydrau_press_red_vx",
                                      "engstart_volt_vx",
                                      "toggle_atc_vx",
                                      "airc_temp_light1_vx",
                                      "airc_temp_light2_vx",
                                      "pressu_light1_vx",
                                      "pressu_light2_vx",
                                      "pressu_light3_vx",
                                      "hfbox_vx"};
  // A set silently drops repeated names, so the size shows that the list above has 23 different
  // ones.
  ASSERT_EQ(none.size(), 23u);
  Host h(TARNOPEL_MODULE_FILE);
  for (int i = 0; i < h.gauge_count(); ++i) {
    const std::string name = h.gauge_short_name(i);
    // The comparison works both ways: a listed gauge that has a callback fails, and so does an
    // unlisted gauge without one. A misspelt name in the list fails too, through the gauge it was
    // meant to cover.
    EXPECT_EQ(h.gauge(i).gauge_callback == nullptr, none.count(name) == 1) << name;
  }
}

// The debug gauge ignores every service: sending it any service changes no state and sends
// nothing to the host.
TEST(GaugeTable, DebugGaugeCallbackIgnoresServices) {
  Host h(TARNOPEL_MODULE_FILE);
  h.set_model(false);
  h.start();
  const host::Field* mode = h.find_field("testgauge2k_display_mode");
  ASSERT_NE(mode, nullptr);
  // The host hands out a const header while the callback takes a mutable one, so the cast is
  // needed to call it directly.
  GAUGEHDR& g = const_cast<GAUGEHDR&>(h.gauge(0));
  ASSERT_NE(g.gauge_callback, nullptr);
  for (int32_t service : {PANEL_SERVICE_PRE_INSTALL, PANEL_SERVICE_PRE_UPDATE, PANEL_SERVICE_PRE_KILL}) {
    g.gauge_callback(&g, service, 0);
  }
  // The display mode is zero while the gauge shows its first set of values, so any other number
  // means that a service call switched it.
  EXPECT_EQ(mode->read(), 0.0);
  EXPECT_TRUE(h.key_events().empty());
}

// The standard routines of any gauge hand the host's element routines the root of the first
// gauge, whichever gauge they belong to.
TEST(GaugeTable, StandardRoutinesUseTheFirstGaugesRoot) {
  // The recording functions are stored as plain function pointers, so their lambdas cannot capture
  // a local; a static vector is reachable without a capture.
  static std::vector<std::pair<std::string, ELEMENT_HEADER*>> calls;
  // The static vector outlives a run of the test, so entries from an earlier repetition have to go
  // first.
  calls.clear();
  Host h(TARNOPEL_MODULE_FILE);
  // Copying the host's table keeps its other services in place, and just the seven element list
  // entries are replaced below.
  PANELS recording = *static_cast<PANELS*>(h.import_table().panels.pointer);
  recording.element_list_query = [](ELEMENT_HEADER* e) { calls.emplace_back("query", e); };
  recording.element_list_install = [](ELEMENT_HEADER* e, void*) { calls.emplace_back("install", e); };
  recording.element_list_initialize = [](ELEMENT_HEADER* e) { calls.emplace_back("initialize", e); };
  recording.element_list_update = [](ELEMENT_HEADER* e) { calls.emplace_back("update", e); };
  recording.element_list_generate = [](ELEMENT_HEADER* e, uint32_t) { calls.emplace_back("generate", e); };
  recording.element_list_plot = [](ELEMENT_HEADER* e) { calls.emplace_back("plot", e); };
  recording.element_list_kill = [](ELEMENT_HEADER* e) { calls.emplace_back("kill", e); };
  IMPORT_TABLE* imports = h.module().import_table();
  void* original = imports->panels.pointer;
  // The routines reach the host through this pointer, so replacing it redirects them without
  // changing the module's code.
  imports->panels.pointer = &recording;
  // Any gauge other than 0 would do. With gauge 0 the test could not tell its own root from the
  // first gauge's root.
  const GAUGEHDR& g = h.gauge(120);
  g.query_routine();
  g.install_routine(nullptr);
  g.initialize_routine();
  g.update_routine();
  g.generate_routine(1);
  g.draw_routine();
  g.kill_routine();
  // This must come before the assertions, which may leave the test early. The local table is
  // destroyed before the host, so leaving its address in the module would give the host's teardown
  // a dangling pointer.
  imports->panels.pointer = original;
  const std::vector<std::string> order = {"query", "install", "initialize", "update", "generate", "plot", "kill"};
  // The loop below indexes calls by the expected order, so a shorter recording has to stop the
  // test here.
  ASSERT_EQ(calls.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(calls[i].first, order[i]);
    EXPECT_EQ(calls[i].second, h.gauge(0).elements_list[0]);
  }
}

TEST(ModuleInit, InitAndDeinitChangeNothing) {
  Host h(TARNOPEL_MODULE_FILE);
  std::vector<double> before;
  // The values are kept by position, which relies on the host listing its fields in the same order
  // after the two calls.
  for (const host::Field& f : h.fields()) before.push_back(f.read());
  h.linkage().module_init();
  h.linkage().module_deinit();
  for (size_t i = 0; i < h.fields().size(); ++i) EXPECT_EQ(h.fields()[i].read(), before[i]) << h.fields()[i].name;
}

// ---------------------------------------------------------------------------------------------
// Shared state

TEST(AircraftState, InitialValuesThroughTheFieldTable) {
  struct Case {
    const char* name;
    const char* type;
    double initial;
  };
  // The type is checked along with the value because a field of the wrong width or signedness
  // could still read back the same number. The initial values are exactly representable as
  // doubles, so plain equality is sufficient.
  const Case cases[] = {
      {"sound_click", "sound", 0},
      {"volume_click", "i16", -2000},
      {"volume_klaxoncont", "i16", -800},
      {"volume_hi", "i16", -2600},
      {"overview_mode", "u8", 2},
      {"batnorm_ammeter_value", "i8", 0},
      {"batstby_ammeter_value", "i32", 0},
      {"battery_capacity", "u32", 1800},
      {"battery_charge", "i16", 1800},
      {"battery_commutator", "u8", 1},
      {"elec_master_selector", "u8", 2},
      {"pp11_supply_switch", "u8", 1},
      {"tadg_supply_on", "u8", 1},
      {"bus_pp11_powered", "u8", 0},
      {"hyd_press_red", "u16", 2500},
      {"airbrake_threshold_low", "u16", 1000},
      {"hp_cock_open_1", "u8", 1},
      {"fuel_press_left", "i16", 200},
      {"pump_left_a_switch", "u8", 2},
      {"pump_left_c_switch", "u8", 0},
      {"fuel_qty_main_left_kg", "double", 200.0},
      {"fuel_temp_right_c", "float", 15.0},
      {"fd_mode_selector", "u8", 3},
      {"fd_approach_vs", "double", -850.0},
      {"fd_heading_error", "double", 0.0},
      {"fd_intercept_angle", "i32", 0},
      {"nav1_receiver_selector", "u8", 3},
      {"adf2_mode_selector", "u8", 1},
      {"radio_load_shed_switch", "u8", 1},
      {"cabin_rate_selector_fpm", "i16", 500},
      {"cabin_altitude_ft", "float", 0.0},
      {"aircond_valve_switch_right", "u8", 1},
      {"startup_sequence_step", "u8", 0},
  };
  Host h(TARNOPEL_MODULE_FILE);
  for (const Case& c : cases) {
    std::string error;
    const host::Field* f = h.find_field(c.name, &error);
    // The pointer is used on the next lines, so a missing field ends the test, with the lookup's
    // own error as the message.
    ASSERT_NE(f, nullptr) << error;
    EXPECT_EQ(f->owner, "") << c.name << " belongs to the shared record";
    EXPECT_EQ(f->type_name(), c.type) << c.name;
    EXPECT_EQ(f->read(), c.initial) << c.name;
  }
}

TEST(AircraftState, EverySharedFieldNamedOnce) {
  Host h(TARNOPEL_MODULE_FILE);
  std::set<std::string> names;
  size_t shared = 0;
  for (const host::Field& f : h.fields()) {
    // Fields with an owner belong to something other than the shared record, so their names stay
    // out of the uniqueness check and the count.
    if (!f.owner.empty()) continue;
    ++shared;
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_NE(f.address, nullptr) << f.name;
  }
  EXPECT_GE(shared, 250u) << "every field the cockpit shares";
}

// Every host loads its own copy: a change made in one is not seen by the next.
TEST(AircraftState, EveryHostStartsFromLoadTimeValues) {
  {
    Host first(TARNOPEL_MODULE_FILE);
    first.find_field("elec_master_selector")->write(0);
    first.find_field("battery_charge")->write(-5);
    // The second copy is loaded while the first is still alive and already changed, the case in
    // which two hosts could end up sharing memory. Reading the first again afterwards shows that
    // the new load did not reset it either.
    Host second(TARNOPEL_MODULE_FILE);
    EXPECT_EQ(second.find_field("elec_master_selector")->read(), 2);
    EXPECT_EQ(first.find_field("elec_master_selector")->read(), 0);
  }
  // Both earlier hosts are gone by now, so this covers a load after unloading: the -5 written
  // above must not survive.
  Host later(TARNOPEL_MODULE_FILE);
  EXPECT_EQ(later.find_field("battery_charge")->read(), 1800);
}

// ---------------------------------------------------------------------------------------------
// The debug gauge, end to end

// The debug gauge alone on the main panel: the systems that own the values it shows do not
// recompute them between the test's writes and its checks.
struct DebugGauge : ::testing::Test {
  Host h{TARNOPEL_MODULE_FILE};
  // This refers into the host's module, so it must stay declared after h, because members are
  // initialised in declaration order.
  const GAUGEHDR& g = h.gauge(0);

  // The panel has one gauge, so it is placement 0, the index that text_at and the clicks use.
  DebugGauge() { h.set_panel(host::PanelConfig::parse("window main\ngauge testgauge2k 0 0\n", "debug.cfg")); }

  // The path is resolved to a static element header first, and that header then finds the state
  // drawn for placement 0. Path "0:1" is the icon and "0:2" to "0:5" are the four text lines.
  // Without a state, the marker text makes the caller's comparison fail readably.
  std::string text_at(const char* path) {
    std::string error;
    const ELEMENT_HEADER* e = Host::resolve_element(g, path, &error);
    EXPECT_NE(e, nullptr) << error;
    const host::ElementState* s = h.element_state(*h.placement(0), e);
    return s != nullptr ? s->text : "<no element>";
  }
  // The name must be that of an existing field, because the result of the lookup is dereferenced
  // at once.
  void set(const char* field, double value) { h.find_field(field)->write(value); }
};

TEST_F(DebugGauge, RootBranchesIntoTheIconAndFourLines) {
  const ELEMENT_HEADER* root = g.elements_list[0];
  EXPECT_EQ(root->element_type, static_cast<uint32_t>(ELEMENT_TYPE_STATIC_IMAGE));
  EXPECT_EQ(root->resource_id, 1u);
  EXPECT_EQ(root->image_flags, 0x00000001u);
  // The children are read through this list below, so a null one must end the test.
  ASSERT_NE(root->next_element, nullptr);
  const ELEMENT_HEADER* icon = root->next_element[0];
  EXPECT_EQ(icon->element_type, static_cast<uint32_t>(ELEMENT_TYPE_ICON));
  EXPECT_EQ(icon->resource_id, 16u);
  EXPECT_EQ(icon->image_flags, 0x40000006u);
  const int ys[] = {144, 108, 72, 36};
  const uint32_t tokens[] = {0x146, 0x276, 0x279, 0x28};
  for (int k = 0; k < 4; ++k) {
    // The child list holds plain element headers. The cast reaches the string's own members
    // because the header sits at the start of that record, and it is meaningful just for children
    // of the string type.
    const auto* s = reinterpret_cast<const ELEMENT_STRING*>(root->next_element[k + 1]);
    EXPECT_EQ(s->header.element_type, static_cast<uint32_t>(ELEMENT_TYPE_STRING));
    EXPECT_EQ(s->header.position.x, 0);
    EXPECT_EQ(s->header.position.y, ys[k]);
    EXPECT_EQ(s->header.image_flags, 0x00000006u);
    EXPECT_STREQ(s->font_name, "Courier New");
    EXPECT_EQ(s->source_var[0].id, tokens[k]);
  }
  // Slot 0 is the icon and slots 1 to 4 are the text lines, so the terminator belongs in slot 5.
  EXPECT_EQ(root->next_element[5], nullptr);
}

TEST_F(DebugGauge, ShowsBothValueSetsAndItsBoxSwitchesThem) {
  h.set_model(false);
  set("vertical_speed_fpm", -1250.5);
  set("cabin_differential_psi", 7.25);
  set("start_bus_voltage", 112);
  // The fourth value of the first set comes from a host token instead of a module field, so it is
  // written through the token store.
  h.tokens().set(0x28, 0.125);
  set("battery_current", -50);
  set("battery_timer_elapsed_s", 42);
  set("battery_capacity", 900);
  set("battery_charge", 1234);
  // The texts are produced when a frame runs, so the values written above become visible after
  // this call. They appear with six decimals: 112 reads "112.000000".
  h.run_frames(1);
  EXPECT_EQ(text_at("0:2"), "-1250.500000");
  EXPECT_EQ(text_at("0:3"), "7.250000");
  EXPECT_EQ(text_at("0:4"), "112.000000");
  EXPECT_EQ(text_at("0:5"), "0.125000");

  // The two clicks bracket the box: y 20 misses it while y 16 still hits. The gauge is 36 wide, so
  // x 35 is its last column.
  EXPECT_FALSE(h.click(0, {10, 20})) << "below the box: nothing";
  EXPECT_TRUE(h.click(0, {35, 16})) << "the box's far corner";
  // The click changes the mode, but the lines keep their old text until the next frame.
  h.run_frames(1);
  EXPECT_EQ(text_at("0:2"), "-50.000000");
  EXPECT_EQ(text_at("0:3"), "42.000000");
  EXPECT_EQ(text_at("0:4"), "900.000000");
  EXPECT_EQ(text_at("0:5"), "1234.000000");
  EXPECT_EQ(h.placement(0)->elements.at(1).shown(), false) << "the icon stays hidden";

  // The opposite corner is used this time, so the origin is shown to be inside the box as well. A
  // second click returns to the first set, so the mode toggles between two states.
  h.click(0, {0, 0});
  h.run_frames(1);
  EXPECT_EQ(text_at("0:2"), "-1250.500000");
  // Switching the display is internal to the gauge, so neither accepted click may have sent a key
  // event to the host.
  EXPECT_TRUE(h.key_events().empty());
}

TEST(TwinGauges, APlacedTwiceGaugeSharesItsState) {
  Host h(TARNOPEL_MODULE_FILE);
  h.set_panel(
      host::PanelConfig::parse("window main\n"
                               "gauge testgauge2k 0 0\n"
                               "window 10080 \"Electrical panel\" open\n"
                               "gauge testgauge2k 100 0\n",
                               "twins.cfg"));
  h.find_field("battery_charge")->write(777);
  h.run_frames(1);
  // The click below needs placement 0, and the loop would pass without checking anything if the
  // list were empty.
  ASSERT_EQ(h.placements().size(), 2u);
  // One placement is clicked, yet both are expected to change, because the display mode lives in
  // the module and not in the placement. With separate modes, the other copy would still show the
  // first set.
  h.click(0, {1, 1});
  h.run_frames(1);
  for (const host::PlacedGauge& p : h.placements()) {
    // Element 5 is the last text line, which shows the battery charge in the second set, so 777
    // appears there once the mode has switched.
    EXPECT_EQ(p.elements.at(5).text, "777.000000") << "window " << p.window;
  }
}

}  // namespace

// Setting the stand-in host up: panel configurations, placing gauges, naming elements and
// fields.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "tests/host_test_support.h"

namespace {

using host_test::Fixture;

// ---------------------------------------------------------------------------------------------
// Panel configuration

TEST(PanelConfig, ParsesWindowsAndPlacements) {
  // Blank lines and comment lines count towards the line numbers in the origins below, so a line
  // added here moves them. The text also mixes tab indents, escaped quotes, a negative position
  // and a hexadecimal ident.
  const std::string text =
      "# cockpit of the fixture\n"
      "window main \"Main panel\"   # always open\n"
      "gauge fixture_probe 0 0\n"
      "\n"
      "window 10080 \"Electrical \\\"DC\\\" panel\"\n"
      "\tgauge fx_buttons -12 340\n"
      "window 0x2774 \"Hex ident\" open\n"
      "gauge fx_dials 1 2\n"
      "gauge fx_dials 3 4 # placed twice\n"
      "window 10090\n";
  const host::PanelConfig config = host::PanelConfig::parse(text, "cockpit.panel");
  EXPECT_FALSE(config.every_gauge);

  // The loop below indexes the expected array by the size of the parsed list, so a wrong count has
  // to end the test here.
  ASSERT_EQ(config.windows.size(), 4u);
  // The windows keep the order of the text. The main window is open without the word "open", while
  // others need it. 0x2774 is 10100, and window 10090 is kept although no gauge follows it.
  const host::PanelWindow windows[] = {{host::MAIN_WINDOW, "Main panel", true},
                                       {10080, "Electrical \"DC\" panel", false},
                                       {10100, "Hex ident", true},
                                       {10090, "", false}};
  for (size_t i = 0; i < config.windows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(config.windows[i].ident, windows[i].ident);
    EXPECT_EQ(config.windows[i].title, windows[i].title);
    EXPECT_EQ(config.windows[i].open_at_start, windows[i].open_at_start);
  }

  struct Placement {
    const char* gauge;
    uint32_t window;
    PIXPOINT at;
    const char* origin;
  };
  // A gauge belongs to the nearest window statement above it, so both fx_dials go to 10100.
  // Placing a gauge twice gives two entries, each with its own position and line.
  const Placement placements[] = {{"fixture_probe", host::MAIN_WINDOW, {0, 0}, "cockpit.panel:3"},
                                  {"fx_buttons", 10080, {-12, 340}, "cockpit.panel:6"},
                                  {"fx_dials", 10100, {1, 2}, "cockpit.panel:8"},
                                  {"fx_dials", 10100, {3, 4}, "cockpit.panel:9"}};
  ASSERT_EQ(config.placements.size(), std::size(placements));
  for (size_t i = 0; i < config.placements.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(config.placements[i].gauge, placements[i].gauge);
    EXPECT_EQ(config.placements[i].window, placements[i].window);
    EXPECT_EQ(config.placements[i].position.x, placements[i].at.x);
    EXPECT_EQ(config.placements[i].position.y, placements[i].at.y);
    EXPECT_EQ(config.placements[i].origin, placements[i].origin);
  }

  // The panel with every gauge is only a flag; its placement list stays empty, because the gauge
  // names are not known until a module is there.
  const host::PanelConfig all = host::PanelConfig::all();
  EXPECT_TRUE(all.every_gauge);
  EXPECT_TRUE(all.placements.empty());
}

TEST(PanelConfig, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"gauge fx_dials 0 0\n", 1, "a gauge must follow the window"},
      {"# first a comment\n\ngauge fx_dials 0 0\nwindow main\n", 3, "a gauge must follow the window"},
      {"window main\n\n# comment\nfrobnicate 1\n", 4, "unknown statement 'frobnicate'"},
      {"window main\nwindow abc\n", 2, "bad window ident 'abc'"},
      {"window main\nwindow 0\n", 2, "bad window ident '0'"},
      {"window main\nwindow -5\n", 2, "bad window ident '-5'"},
      {"window 10080\nwindow 10080\n", 2, "declared twice"},
      {"window main\ngauge fx_dials 0\n", 2, "expected: gauge NAME X Y"},
      {"window main\ngauge fx_dials 0 0 0\n", 2, "expected: gauge NAME X Y"},
      {"window main\ngauge fx_dials 1 y\n", 2, "bad position '1 y'"},
      {"window 10080 \"no end\n", 1, "unterminated"},
      {"window\n", 1, "expected: window"},
      {"window 10080 \"Title\" shut\n", 1, "unexpected word 'shut'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      host::PanelConfig::parse(c.text, "cockpit.panel");
      // Reached only when the parser did not throw. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const host::PanelConfigError& e) {
      const std::string message = e.what();
      const std::string where = "cockpit.panel:" + std::to_string(c.line) + ": ";
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file and line.
      EXPECT_EQ(message.rfind(where, 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(PanelConfig, LoadNamesTheFileItRead) {
  const std::string path = ::testing::TempDir() + "host_setup_test.panel";
  {
    // The inner block closes the stream, which writes the text out before load opens the file.
    std::ofstream out(path);
    out << "window main\ngauge fixture_probe 0 0\ngauge\n";
  }
  try {
    host::PanelConfig::load(path);
    ADD_FAILURE() << "accepted";
  } catch (const host::PanelConfigError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(path + ":3: ", 0), 0u) << e.what();
  }
  {
    // Opening the file again empties it first, so the bad third line from above is gone.
    std::ofstream out(path);
    out << "window main\ngauge fixture_probe 5 6\n";
  }
  const host::PanelConfig config = host::PanelConfig::load(path);
  ASSERT_EQ(config.placements.size(), 1u);
  EXPECT_EQ(config.placements[0].origin, path + ":2");

  // The directory does not exist either, so the file cannot be opened. The error then has no line
  // to give but must still contain the path.
  const std::string missing = ::testing::TempDir() + "no_such_dir/none.panel";
  try {
    host::PanelConfig::load(missing);
    ADD_FAILURE() << "loaded a missing file";
  } catch (const host::PanelConfigError& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
}

TEST(HostSetup, SetPanelRejectsUnknownGaugesAndKeepsTheLastGoodPanel) {
  const char* unknown[] = {"fx_nosuch", "quarnelo fx_dials", "FX_DIALS", ""};
  host::Host h(FIXTURE_MODULE_FILE);
  for (const char* name : unknown) {
    SCOPED_TRACE(name);
    host::PanelConfig config =
        host::PanelConfig::parse("window main\ngauge fixture_probe 0 0\ngauge x 0 0\n", "cockpit.panel");
    config.placements[1].gauge = name;
    try {
      h.set_panel(config);
      ADD_FAILURE() << "accepted";
    } catch (const host::HostError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("cockpit.panel:3"), std::string::npos) << message;
      EXPECT_NE(message.find("'" + std::string(name) + "'"), std::string::npos) << message;
    }
    // A new host starts with every gauge on its panel. The flag must still be set after each
    // refusal, so the good first placement of a rejected panel must not be taken over either.
    EXPECT_TRUE(h.panel().every_gauge);
  }
  h.set_panel(host::PanelConfig::parse("window main\ngauge fx_dials 0 0\ngauge fx_dials 9 9\n", "good.panel"));
  EXPECT_EQ(h.panel().placements.size(), 2u);
  h.start();
  // Placements exist only after the start; until then the host holds just the configuration.
  ASSERT_EQ(h.placements().size(), 2u);
  EXPECT_EQ(h.placements()[1].gauge, FIXTURE_GAUGE_DIALS);
  EXPECT_EQ(h.placements()[1].position.x, 9);

  // Once the gauges exist, the panel and the model are what they are.
  EXPECT_THROW(h.set_panel(host::PanelConfig::all()), host::HostError);
  // The call has to throw without changing anything, which the next check confirms.
  EXPECT_THROW(h.set_model(false), host::HostError);
  EXPECT_TRUE(h.model_on());
}

TEST(HostSetup, PanelAllPlacesEveryGaugeOnceInTableOrderOnTheMainWindow) {
  Fixture f;
  f->start();
  ASSERT_EQ(f->placements().size(), static_cast<size_t>(FIXTURE_GAUGE_COUNT));
  for (int i = 0; i < FIXTURE_GAUGE_COUNT; ++i) {
    // With no panel given, a placement's index equals the gauge's index in the module table, and
    // other tests may count on this order.
    EXPECT_EQ(f->placements()[static_cast<size_t>(i)].gauge, i);
    EXPECT_EQ(f->placements()[static_cast<size_t>(i)].window, host::MAIN_WINDOW);
  }
}

// ---------------------------------------------------------------------------------------------
// Elements by path

TEST(HostElements, ResolvesDepthAndEntryPaths) {
  Fixture f;
  const GAUGEHDR& dials = f->gauge(FIXTURE_GAUGE_DIALS);
  // The expected pointers are read from the module's own records, not through the function under
  // test. The root has three next elements and its first, cal, has two: rate and plain.
  ELEMENT_HEADER* root = dials.elements_list[0];
  ELEMENT_HEADER* cal = root->next_element[0];
  ELEMENT_HEADER* text = root->next_element[1];
  ELEMENT_HEADER* wrap = root->next_element[2];
  ELEMENT_HEADER* rate = cal->next_element[0];
  ELEMENT_HEADER* plain = cal->next_element[1];
  // N follows the first entry N times, so "2" is root, cal, rate. N:K takes entry K of the element
  // at depth N, counted from 1, so "1:2" is cal's second entry, plain. One element can have two
  // names, as "1" and "0:1" do, and leading zeros are accepted.
  const std::pair<const char*, ELEMENT_HEADER*> cases[] = {
      {"0", root},   {"1", cal},    {"2", rate},    {"0:1", cal}, {"0:2", text},
      {"0:3", wrap}, {"1:1", rate}, {"1:2", plain}, {"00", root}, {"01:02", plain},
  };
  for (const auto& [path, element] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(host::Host::resolve_element(dials, path, &error), element);
    // A successful lookup leaves the message alone.
    EXPECT_TRUE(error.empty()) << error;
  }
  // The message pointer may be null. fx_movers is a single chain here, so depth 4 is four first
  // entries below the root.
  EXPECT_EQ(host::Host::resolve_element(f->gauge(FIXTURE_GAUGE_MOVERS), "4", nullptr), f->gauge(FIXTURE_GAUGE_MOVERS)
                                                                                           .elements_list[0]
                                                                                           ->next_element[0]
                                                                                           ->next_element[0]
                                                                                           ->next_element[0]
                                                                                           ->next_element[0]);
}

TEST(HostElements, ReportsPathsThatNameNoElement) {
  Fixture f;
  const GAUGEHDR& dials = f->gauge(FIXTURE_GAUGE_DIALS);
  struct Case {
    const char* path;
    const char* says;  // a part of the message, or "" for any message
  };
  // Two kinds of failure are told apart. A malformed path gets the expected form, and "0:0"
  // belongs there because entries count from 1. A well-formed path that leads nowhere gets the
  // depth or the number of entries there are: the root has 3, so "0:4" fails, and rate has none,
  // so "2:1" fails.
  const Case cases[] = {
      {"", "expected N or N:K"},
      {"x", "expected N or N:K"},
      {"1:", "expected N or N:K"},
      {":1", "expected N or N:K"},
      {"0:0", "expected N or N:K"},
      {"-1", "expected N or N:K"},
      {"1:2:3", ""},
      {" 1", ""},
      {"1 ", ""},
      {"1.5", ""},
      {"3", "depth 3"},
      {"99", "depth 99"},
      {"0:4", "3 next element"},
      {"1:3", "2 next element"},
      {"2:1", "0 next element"},
      {"0:2:1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(host::Host::resolve_element(dials, c.path, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The same lookup without a place for the message must fail in the same way and not write
    // through the null pointer.
    EXPECT_EQ(host::Host::resolve_element(dials, c.path, nullptr), nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Fields by name

TEST(HostFields, FindsSharedAndPrivateFieldsByBareAndQualifiedName) {
  Fixture f;
  struct Case {
    const char* name;
    const char* owner;
    const char* bare;
    double value;
  };
  // A bare name is enough while one owner has it, as with left_clicks. Both mode fields need their
  // gauge in front, and their different values, 1 and 2, show which one was found. The values are
  // those before any frame has run.
  const Case cases[] = {
      {"load_marker", "", "load_marker", 7.25},
      {"left_clicks", "fx_buttons", "left_clicks", 0},
      {"fx_buttons.left_clicks", "fx_buttons", "left_clicks", 0},
      {"fx_dials.mode", "fx_dials", "mode", 1},
      {"fx_buttons.mode", "fx_buttons", "mode", 2},
      {"fx_movers.services_2", "fx_movers", "services_2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const host::Field* field = f->find_field(c.name, &error);
    ASSERT_NE(field, nullptr) << error;
    EXPECT_EQ(field->owner, c.owner);
    EXPECT_EQ(field->name, c.bare);
    EXPECT_EQ(field->read(), c.value);
  }
  // Both spellings must give the same Field object, not two equal ones, so a write through either
  // name reaches the same storage.
  EXPECT_EQ(f->find_field("left_clicks"), f->find_field("fx_buttons.left_clicks"));
  EXPECT_NE(f->find_field("fx_dials.mode")->address, f->find_field("fx_buttons.mode")->address);
}

TEST(HostFields, AmbiguousAndUnknownNamesAreErrors) {
  Fixture f;
  struct Case {
    const char* name;
    std::vector<std::string> says;
  };
  // An ambiguous name lists the qualified names to choose from, and an unknown one is repeated in
  // the message. With a gauge in front the search does not fall back on others: fx_movers.mode
  // fails although two other gauges have a mode.
  const Case cases[] = {
      {"mode", {"mode", "fx_dials.mode", "fx_buttons.mode"}},
      {"services_6",
       {"fixture_probe.services_6", "fx_dials.services_6", "fx_buttons.services_6", "fx_movers.services_6"}},
      {"nosuch", {"nosuch"}},
      {"fx_dials.nosuch", {"fx_dials.nosuch"}},
      {"nosuch.mode", {"nosuch.mode"}},
      {"fx_movers.mode", {"fx_movers.mode"}},
      {"fx_dials.", {"fx_dials."}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(f->find_field(c.name, &error), nullptr);
    EXPECT_FALSE(error.empty());
    for (const std::string& part : c.says) EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(f->find_field(c.name), nullptr);
  }
  std::string error;
  // The word "several" belongs to the ambiguous case, and a user who mistyped a name should not be
  // told to qualify it.
  f->find_field("nosuch", &error);
  EXPECT_EQ(error.find("several"), std::string::npos) << "an unknown name is not ambiguous: " << error;
}

TEST(HostFields, WritesConvertToTheFieldType) {
  Fixture f;
  struct Case {
    const char* name;
    const char* type;
    double written;
    double read;
  };
  // Values outside the type's range are held at its nearest end: 300 becomes 255 in a u8, and -1
  // becomes 0 in a u32 instead of wrapping to its maximum. Fractions are cut off, so 2.7 becomes
  // 2. The range has to be checked before the cast, since C++ leaves converting an out-of-range
  // double to an integer undefined.
  const Case cases[] = {
      {"icon_shown", "u8", 1.0, 1.0},
      {"icon_shown", "u8", 300.0, 255.0},
      {"icon_shown", "u8", -5.0, 0.0},
      {"icon_shown", "u8", 2.7, 2.0},
      {"key_value", "i32", -800.0, -800.0},
      {"key_value", "i32", -3e10, std::numeric_limits<int32_t>::min()},
      {"key_value", "i32", 3e10, std::numeric_limits<int32_t>::max()},
      {"key_to_send", "u32", 0x102C1, 0x102C1},
      {"key_to_send", "u32", -1.0, 0.0},
      {"load_marker", "double", -0.125, -0.125},
  };
  for (const Case& c : cases) {
    // The written value is part of the trace because several cases share a field name.
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.written));
    const host::Field& field = f.field(c.name);
    EXPECT_EQ(field.type_name(), c.type);
    field.write(c.written);
    EXPECT_EQ(field.read(), c.read);
  }
}

}  // namespace

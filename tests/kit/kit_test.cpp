// The gauge kit on its own: element chains and boxes built as data, show and hide by depth,
// hold counters, saturation, clamps and keeping the host's switches in step. The kit reaches
// its host through ImportTable; here a small fake host stands behind it.

#include "module/kit.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The fake host: tokens from a map, key events into a list.

namespace {
// Looked up with operator[], so a token no test has set reads 0.0 and is added to the map with
// that value.
std::map<uint32_t, double> fake_tokens;
// Shared by the whole file and never emptied by the fake itself, so a test that counts events must
// clear it first.
std::vector<std::pair<uint32_t, uint32_t>> fake_events;

// Answers in the caller's own record: the id comes in with it, and both the type and the number
// are written back.
void fake_lookup(MODULE_VAR* var) {
  var->var_type = MODULE_VAR_FLOAT64;
  var->var_value.n = fake_tokens[var->id];
}
int32_t fake_key(uint32_t id, uint32_t value) {
  fake_events.emplace_back(id, value);
  return 1;
}

// Value-initialised before the two entries are filled, so the other entries stay zero. A test that
// makes the kit reach another host function needs a fake for it here.
PANELS fake_panels = [] {
  PANELS p{};
  p.lookup_var = fake_lookup;
  p.trigger_key_event = fake_key;
  return p;
}();
}  // namespace

extern "C" {
// The table ends at the entry with id 0. The extern "C" block gives it the unmangled name under
// which the kit refers to it.
IMPORT_TABLE ImportTable = {{IMPORT_PANELS_ID, &fake_panels}, {0, nullptr}};
}

// The kit's gauge headers name the module's standard routines; this test builds no header.
namespace tarnopel::kit::detail {
// Empty bodies are enough: they give the names in the headers something to link with.
void standard_query() {}
void standard_install(void*) {}
void standard_initialize() {}
void standard_update() {}
void standard_generate(uint32_t) {}
void standard_draw() {}
void standard_kill() {}
}  // namespace tarnopel::kit::detail

namespace {

using namespace tarnopel;

double needle_value(ELEMENT_NEEDLE*) { return 1.0; }
int clicks = 0;
// One handler takes no arguments and the other takes the point and the flags, so the boxes below
// cover both shapes that kit::mouse accepts.
void count_click() { ++clicks; }
PIXPOINT last_point{};
uint32_t last_flags = 0;
void remember(PIXPOINT p, uint32_t flags) {
  last_point = p;
  last_flags = flags;
}

// Two points, each a position and the value it stands for: 0.0 at (10, 0) and 100.0 at (20, 10).
// The needle record keeps a pointer to this array, so it must have static storage.
constexpr NONLINEARITY dial[] = {{{10, 0}, 0.0}, {{20, 10}, 100.0}};

// The order of the elements is their depth, 0 to 3. Bit 0x40000000 in the flags means hidden, so
// the icon at depth 1 starts hidden and the one at depth 3 starts shown. The chain is built at
// compile time but stays writable, and the tests share it.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 100, .flags = 0x4001},
    kit::Icon{.bitmap = 101, .at = {5, 6}, .flags = 0x40000003},
    kit::Needle{.bitmap = 102,
                .at = {10, 10},
                .flags = 0x3,
                .value = needle_value,
                .pivot = {2, 3},
                .calibration = dial,
                .max_degrees_per_update = 6},
    kit::Icon{.bitmap = 103, .flags = 0x00000007},
};

// Walks the chain as a host would: from the null-terminated root list, then through the first
// entry of each next list, until an element has none. The assertions on pointers stop the test
// before a null one is followed.
TEST(Chain, ElementsLinkedAsAChainWithTheirDeclaredRecords) {
  ELEMENT_HEADER* const* list = chain.elements_list();
  ASSERT_NE(list[0], nullptr);
  EXPECT_EQ(list[1], nullptr);
  const ELEMENT_HEADER* e = list[0];
  const uint32_t bitmaps[] = {100, 101, 102, 103};
  for (uint32_t bitmap : bitmaps) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->resource_id, bitmap);
    ASSERT_NE(e->failure, nullptr);
    EXPECT_EQ(e->failure[0].failure_key, 0u) << "an empty failure list: its terminator alone";
    if (e->next_element != nullptr) {
      EXPECT_EQ(e->next_element[1], nullptr) << "a chain: one next element";
    }
    e = e->next_element != nullptr ? e->next_element[0] : nullptr;
  }
  EXPECT_EQ(e, nullptr) << "the last element has no next list";
  EXPECT_EQ(chain.depth_count(), 4u);

  // at_depth gives the common header. The cast back to the full record relies on the header being
  // the first member of the needle's record.
  const auto& needle = reinterpret_cast<const ELEMENT_NEEDLE&>(chain.at_depth(2));
  EXPECT_EQ(needle.header.element_type, static_cast<uint32_t>(ELEMENT_TYPE_NEEDLE));
  EXPECT_EQ(needle.header.position.x, 10);
  EXPECT_EQ(needle.needle_pivot.y, 3);
  // Compares addresses: the record points at the declared array itself, and the count of 2 is
  // taken from the array's length.
  EXPECT_EQ(needle.nonlinearity, dial);
  EXPECT_EQ(needle.nonlinearity_count, 2u);
  EXPECT_EQ(needle.max_degrees_per_tick, 6.0);
  EXPECT_EQ(needle.update_cb, &needle_value);
}

// Traced on the flags: showing depth 1 turns 0x40000003 into 0x00000003, and hiding depth 3 turns
// 0x00000007 into 0x40000007. The test leaves depths 1 and 3 as they were declared, so it can be
// repeated in one run.
TEST(Chain, ShowAndHideTouchOnlyTheHiddenBit) {
  EXPECT_FALSE(chain.shown(1));
  chain.show(1);
  EXPECT_EQ(chain.at_depth(1).image_flags, 0x00000003u);
  chain.hide(3);
  EXPECT_EQ(chain.at_depth(3).image_flags, 0x40000007u);
  chain.hide(3);
  EXPECT_EQ(chain.at_depth(3).image_flags, 0x40000007u) << "hiding twice is hiding";
  // The list names the group and the last argument the one member left shown. Depth 1 is hidden,
  // depth 3 shown, and a depth outside the list is not touched.
  chain.show_only({1, 3}, 3);
  EXPECT_EQ(chain.at_depth(1).image_flags, 0x40000003u);
  EXPECT_EQ(chain.at_depth(3).image_flags, 0x00000007u);
  EXPECT_EQ(chain.at_depth(0).image_flags, 0x00004001u) << "the others stay as declared";
}

// A failure list ends at the record whose key is 0, so its last entry must stay {0, 0}.
constexpr FAILURE_RECORD attitude_failure[] = {{8, 0}, {0, 0}};

// Covers three ways to declare: an image with a failure list, a sprite with every texture field
// given, and a sprite left to its defaults.
constinit kit::Chain failing{
    kit::StaticImage{.bitmap = 1, .failures = attitude_failure},
    kit::Sprite{.bitmap = 2,
                .failures = attitude_failure,
                .texture_centre = {163, 146},
                .texture_scale_x = 0.33,
                .texture_scale_y = 0.5,
                .scale_angle = -1.0},
    kit::Sprite{.bitmap = 3},
};

TEST(Chain, FailureListsAndSpriteTexturesAsDeclared) {
  // Pointer comparisons again: two elements may share one failure list, because each record refers
  // to it and holds no copy.
  EXPECT_EQ(failing.at_depth(0).failure, attitude_failure);
  EXPECT_EQ(failing.at_depth(1).failure, attitude_failure);
  ASSERT_NE(failing.at_depth(2).failure, nullptr);
  EXPECT_EQ(failing.at_depth(2).failure[0].failure_key, 0u) << "no list given: the terminator alone";
  const auto& sphere = reinterpret_cast<const ELEMENT_SPRITE&>(failing.at_depth(1));
  EXPECT_EQ(sphere.texture_center.x, 163);
  EXPECT_EQ(sphere.texture_center.y, 146);
  // Exact comparison is right here, since the number is only stored, never computed. A field
  // narrowed to float would fail on 0.33.
  EXPECT_EQ(sphere.texture_scale_x, 0.33);
  EXPECT_EQ(sphere.texture_scale_y, 0.5);
  EXPECT_EQ(sphere.scale_angle, -1.0);
  const auto& plain = reinterpret_cast<const ELEMENT_SPRITE&>(failing.at_depth(2));
  EXPECT_EQ(plain.texture_scale_x, 1.0) << "a sprite drawn at its own size by default";
  EXPECT_EQ(plain.texture_scale_y, 1.0);
}

// The row of links belongs to the root and holds indices into this same list of elements: 1 and 2
// are the icons, 3 the string. The 4 matches the number of elements; the rows not given leave the
// others without children.
constinit kit::Chain tree{
    kit::Links<4>{{{{1, 2, 3}}}}, kit::StaticImage{.bitmap = 1}, kit::Icon{.bitmap = 2},
    kit::Icon{.bitmap = 3},       kit::String{.at = {0, 9}},
};

TEST(Chain, LinksBranchTheRoot) {
  const ELEMENT_HEADER* root = tree.elements_list()[0];
  ASSERT_NE(root->next_element, nullptr);
  EXPECT_EQ(root->next_element[0]->resource_id, 2u);
  EXPECT_EQ(root->next_element[1]->resource_id, 3u);
  EXPECT_EQ(root->next_element[2]->element_type, static_cast<uint32_t>(ELEMENT_TYPE_STRING));
  EXPECT_EQ(root->next_element[3], nullptr);
  EXPECT_EQ(tree.depth_count(), 2u) << "depth follows the first entries: root, then the first icon";
  const auto& text = reinterpret_cast<const ELEMENT_STRING&>(*root->next_element[2]);
  // The record must point into the buffer of the element in this very chain; a pointer to a
  // temporary copy would dangle.
  EXPECT_EQ(text.string, tree.element<3>().text) << "the string writes into its own buffer";
  EXPECT_EQ(text.max_string_length, kit::string_capacity);
}

// The first box gives only what it must, to show the defaults for cursor and flags; the second
// sets both.
constinit auto rects =
    kit::boxes("Tooltip text", kit::Box{.at = {1, 2}, .size = {3, 4}, .function = kit::mouse<count_click>},
               kit::Box{.at = {5, 6},
                        .size = {7, 8},
                        .cursor = CURSOR_UPARROW,
                        .flags = MOUSE_LEFT_REPEAT,
                        .function = kit::mouse<remember>});
// With no tooltip the tooltip entry is left out altogether, so the end marker follows the parent
// directly.
constinit auto bare = kit::boxes(nullptr);

// Two boxes with a tooltip make five records: parent, tooltip, two children, end. The host reads
// the array up to the end marker, so the order matters as much as the contents.
TEST(MouseRects, ParentTooltipChildrenEnd) {
  const MOUSERECT* r = rects.rects();
  EXPECT_EQ(r[0].rect_type, static_cast<uint32_t>(MOUSE_RECT_PARENT));
  EXPECT_EQ(r[1].rect_type, static_cast<uint32_t>(MOUSE_RECT_TOOLTIP_TEXT));
  EXPECT_STREQ(r[1].tooltip_text, "Tooltip text");
  EXPECT_EQ(r[2].rect_type, static_cast<uint32_t>(MOUSE_RECT_CHILD));
  EXPECT_EQ(r[2].box_position.y, 2);
  EXPECT_EQ(r[2].box_size.x, 3);
  EXPECT_EQ(r[2].cursor, static_cast<uint32_t>(CURSOR_HAND));
  EXPECT_EQ(r[2].mouse_flags, 0x20000000u);
  // The flag given in the box is added to the default one: 0x20000000 is still there beside
  // 0x00200000.
  EXPECT_EQ(r[3].mouse_flags, 0x20200000u);
  EXPECT_EQ(r[3].cursor, static_cast<uint32_t>(CURSOR_UPARROW));
  EXPECT_EQ(r[4].rect_type, static_cast<uint32_t>(MOUSE_RECT_END_PARENT));

  // The host passes the point by address; the wrapper made by kit::mouse hands it on by value, and
  // drops both arguments for a handler that takes none.
  PIXPOINT p{4, 5};
  clicks = 0;
  EXPECT_EQ(r[2].function(&p, MOUSE_LEFTSINGLE), 0) << "mouse functions return FALSE";
  EXPECT_EQ(clicks, 1);
  r[3].function(&p, MOUSE_DOWN_REPEAT);
  EXPECT_EQ(last_point.x, 4);
  EXPECT_EQ(last_flags, MOUSE_DOWN_REPEAT);

  EXPECT_EQ(bare.rects()[0].rect_type, static_cast<uint32_t>(MOUSE_RECT_PARENT));
  EXPECT_EQ(bare.rects()[1].rect_type, static_cast<uint32_t>(MOUSE_RECT_END_PARENT));
}

// ---------------------------------------------------------------------------------------------

TEST(HoldCounter, ClicksAndFrames) {
  struct Case {
    int start;
    int direction;
    int after_press;
  };
  // From 0 a press jumps to 12 in its direction. In the direction already held it adds 2 while the
  // count is 10 or less, so 1 gives 3 and 10 gives 12, while 11 and 12 stay. A press against the
  // held direction changes nothing. Negative counts mirror this.
  const Case cases[] = {
      {0, +1, 12},  {0, -1, -12},   {1, +1, 3},     {10, +1, 12}, {11, +1, 11}, {12, +1, 12},
      {-1, -1, -3}, {-10, -1, -12}, {-11, -1, -11}, {5, -1, 5},   {-5, +1, -5},
  };
  for (const Case& c : cases) {
    int8_t counter = static_cast<int8_t>(c.start);
    kit::hold_press(counter, c.direction);
    EXPECT_EQ(counter, c.after_press) << "start " << c.start << " direction " << c.direction;
  }
  int8_t counter = 0;
  kit::hold_press(counter, -1);
  int frames_held = 0;
  // Each step moves the counter one towards 0, here from -12, and the loop ends when held turns
  // false at 0.
  while (kit::held(counter)) {
    kit::hold_step(counter);
    ++frames_held;
  }
  EXPECT_EQ(frames_held, 12) << "a first press holds for 12 frames";
  kit::hold_step(counter);
  EXPECT_EQ(counter, 0) << "a released counter stays at 0";
}

// Converting a double outside the target's range to an integer is undefined in C++, so the limit
// has to come before the cast. Inside the range the fraction is cut towards zero: 7.9 gives 7 and
// -12.7 gives -12. NaN has no nearest end and gives 0.
TEST(Saturate, OutOfRangeDoublesStoreTheNearestEnd) {
  EXPECT_EQ(kit::saturate<uint8_t>(-3.0), 0);
  EXPECT_EQ(kit::saturate<uint8_t>(300.0), 255);
  EXPECT_EQ(kit::saturate<uint8_t>(7.9), 7);
  EXPECT_EQ(kit::saturate<int16_t>(-40000.0), -32768);
  EXPECT_EQ(kit::saturate<int16_t>(-12.7), -12);
  EXPECT_EQ(kit::saturate<uint32_t>(5e12), 4294967295u);
  EXPECT_EQ(kit::saturate<int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ClampInPlace, WritesTheLimitedValueBack) {
  uint16_t pressure = 6000;
  // The same limited value is both returned and stored, so a caller can go on computing with the
  // result while the variable stays in range.
  EXPECT_EQ(kit::clamp_in_place<uint16_t>(pressure, 0, 5000), 5000.0);
  EXPECT_EQ(pressure, 5000);
  double fpm = -7000;
  EXPECT_EQ(kit::clamp_in_place(fpm, -6000.0, 6000.0), -6000.0);
  EXPECT_EQ(fpm, -6000.0);
  double inside = 12.5;
  EXPECT_EQ(kit::clamp_in_place(inside, 0.0, 100.0), 12.5);
}

}  // namespace

// An instrument shown by two gauges: one record, named in the field table by the gauge that
// runs it.
#define PROBE_STATE(X) X(double, probe_display, 5.0) X(uint8_t, probe_flag, 1)
namespace probe {
// The list is expanded here into the record, with each field's type, name and initial value.
TARNOPEL_INSTRUMENT_STATE(Probe, probe_record, PROBE_STATE)
}  // namespace probe
namespace probe_unit {
// The same list is expanded a second time, now into the table of names, types and addresses. Both
// places must use one list, or the table would not match the record.
TARNOPEL_INSTRUMENT_FIELDS(probe_vx, probe::probe_record, PROBE_STATE)
}  // namespace probe_unit

namespace {

TEST(InstrumentState, OneRecordNamedByTheGaugeThatRunsIt) {
  const FIELD_GROUP& group = probe_unit::gauge_fields_probe_vx;
  EXPECT_STREQ(group.owner, "probe_vx");
  ASSERT_EQ(group.count, 2u);
  EXPECT_STREQ(group.entries[0].name, "probe_display");
  EXPECT_EQ(group.entries[0].type, static_cast<uint32_t>(FIELD_TYPE_F64));
  // The table holds the addresses of the live fields, so a reader of the table sees the gauge's
  // current values.
  EXPECT_EQ(group.entries[0].address, &probe::probe_record.probe_display);
  EXPECT_STREQ(group.entries[1].name, "probe_flag");
  EXPECT_EQ(group.entries[1].address, &probe::probe_record.probe_flag);
  EXPECT_EQ(probe::probe_record.probe_display, 5.0) << "the record holds its initial values at load";
  EXPECT_EQ(probe::probe_record.probe_flag, 1);
}

TEST(KeepHostInStep, SendsOnlyWhenTheTokenReadsExactlyTheOtherState) {
  struct Case {
    bool wanted_on;
    double token;
    int on_events;
    int off_events;
  };
  // An event goes out for on at exactly 0.0 and for off at exactly 1.0. Values between, such as
  // 0.5 or 0.999, send nothing. Negative zero compares equal to 0.0 and counts as off.
  const Case cases[] = {
      {true, 0.0, 1, 0},  {true, 1.0, 0, 0},    {true, 0.5, 0, 0},  {false, 1.0, 0, 1},
      {false, 0.0, 0, 0}, {false, 0.999, 0, 0}, {true, -0.0, 1, 0},
  };
  for (const Case& c : cases) {
    fake_events.clear();
    fake_tokens[0x16c] = c.token;
    // The last argument, 7, is the value that must travel with whichever event is sent; the loop
    // below checks it on each one.
    kit::keep_host_in_step(c.wanted_on, 0x16c, 0x102C1, 0x102C2, 7);
    int on = 0;
    int off = 0;
    for (const auto& [id, value] : fake_events) {
      EXPECT_EQ(value, 7u);
      on += id == 0x102C1;
      off += id == 0x102C2;
    }
    EXPECT_EQ(on, c.on_events) << "wanted " << c.wanted_on << " token " << c.token;
    EXPECT_EQ(off, c.off_events) << "wanted " << c.wanted_on << " token " << c.token;
  }
}

}  // namespace

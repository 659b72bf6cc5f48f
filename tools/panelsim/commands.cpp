#include "tools/panelsim/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "host/panel_config.h"
#include "tools/panelsim/recorder.h"

namespace panelsim {

// Returns normally on both outcomes, so a failed expectation does not by itself end the script.
// `got` is the actual value already formatted by the caller, and it is used only when the check
// fails.
void Session::check(bool holds, std::string_view got) {
  if (holds) {
    ++tally.passed;
    return;
  }
  ++tally.failed;
  out << file.string() << ':' << line << ": " << command << ": got " << got << '\n';
}

host::Renderer& Session::renderer_for_host() {
  if (renderer == nullptr) renderer = std::make_unique<host::Renderer>(host);
  return *renderer;
}

std::filesystem::path snapshot_path(const std::filesystem::path& out_dir, const std::filesystem::path& file) {
  return out_dir.empty() || file.is_absolute() ? file : out_dir / file;
}

void write_snapshot(const host::Image& image, const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw host::RenderError("cannot make the folder " + folder.string() + ": " + error.message());
  }
  image.write_png(path);
}

namespace {

// Being noreturn, it lets helpers such as choice_operand and value_slot end in a call to it
// without returning a value afterwards.
[[noreturn]] void fail(const std::string& message) { throw ScriptError(message); }

// A word as messages show it: 'bare' or "quoted".
std::string quoted_word(const Word& word) { return word.quoted ? quote(word.text) : "'" + word.text + "'"; }

// ---------------------------------------------------------------------------------------------
// Operands

double number_operand(const Word& word, std::string_view what) {
  // A quoted word is text even when it holds digits: 5 is accepted here and "5" is refused with
  // the same message as a word that does not parse.
  const std::optional<double> value = word.quoted ? std::nullopt : parse_number(word.text);
  if (!value) fail("bad " + std::string(what) + " " + quoted_word(word) + ": not a number");
  return *value;
}

// Both bounds are inclusive and appear in the message, so callers pass the exact range of the type
// they cast to afterwards.
int64_t integer_operand(const Word& word, std::string_view what, int64_t low, int64_t high) {
  const std::optional<int64_t> value = word.quoted ? std::nullopt : parse_integer(word.text, low, high);
  if (!value) {
    fail("bad " + std::string(what) + " " + quoted_word(word) + ": a whole number from " + std::to_string(low) +
         " to " + std::to_string(high) + " is needed");
  }
  return *value;
}

uint32_t id_operand(const Word& word, std::string_view what) {
  // The range check comes before the cast, so the narrowing cannot change the value.
  return static_cast<uint32_t>(integer_operand(word, what, 0, UINT32_MAX));
}

// A key event's value as the module sends it: a 32-bit word, read as signed (0xFFFFFCE0 is -800).
int32_t key_value_operand(const Word& word) {
  // The range joins the signed and the unsigned 32-bit ranges, so a script may write either form:
  // -800 and 0xFFFFFCE0 (4294966496) both pass.
  const int64_t value = integer_operand(word, "key event value", INT32_MIN, UINT32_MAX);
  // Going through uint32_t keeps the low 32 bits, and the second cast reads them as signed.
  // 4294966496 becomes 0xFFFFFCE0 and then -800; a value written as -800 takes the same path and
  // comes out unchanged.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Negative coordinates are accepted; nothing is checked here against the size of a gauge.
int32_t pixel_operand(const Word& word) {
  return static_cast<int32_t>(integer_operand(word, "pixel coordinate", INT32_MIN, INT32_MAX));
}

// The range starts at 1, so `frames 0` and a hold of 0 frames are script errors and do not pass as
// empty steps.
int frame_count_operand(const Word& word) {
  return static_cast<int>(integer_operand(word, "frame count", 1, INT32_MAX));
}

// Shared by the expect handlers, directly or through check_number, so they accept the same set of
// operators and refuse a quoted one.
Operator operator_operand(const Word& word) {
  const std::optional<Operator> op = word.quoted ? std::nullopt : parse_operator(word.text);
  if (!op) fail("bad operator " + quoted_word(word) + ": one of == != < <= > >= ~= is needed");
  return *op;
}

// One of a few literal words; returns its position in `choices`.
size_t choice_operand(const Word& word, std::initializer_list<std::string_view> choices) {
  // The index counts the choices passed over, so callers depend on the order of their list: with
  // {"on", "off"}, `on` gives 0 and `off` gives 1. Reordering a list changes what the caller's
  // test or switch means.
  size_t index = 0;
  for (const std::string_view choice : choices) {
    if (!word.quoted && word.text == choice) return index;
    ++index;
  }
  // Reached when no choice matched. The choices are joined for the message, for example "x or y or
  // angle expected, not 'z'".
  std::string list;
  for (const std::string_view choice : choices) list += (list.empty() ? "" : " or ") + std::string(choice);
  fail(list + " expected, not " + quoted_word(word));
}

// `main` stands for the ident of the main window and other words must be numbers. A quoted "main"
// falls through to id_operand and is refused there.
uint32_t window_operand(const Word& word) {
  if (!word.quoted && word.text == "main") return host::MAIN_WINDOW;
  return id_operand(word, "window ident");
}

const host::WindowState& known_window(const host::Host& host, const Word& word) {
  const uint32_t ident = window_operand(word);
  const host::WindowState* window = host.window(ident);
  if (window == nullptr) fail("unknown window " + host::window_name(ident) + " (print windows lists the known ones)");
  return *window;
}

// The lookup goes by the text alone, so a gauge name may be written bare or quoted. The index
// returned is what host.gauge and host.placement take.
int gauge_operand(const host::Host& host, const Word& word) {
  const std::optional<int> index = host.find_gauge(word.text);
  if (!index) fail("unknown gauge " + quoted_word(word));
  return *index;
}

const host::Field& field_operand(const host::Host& host, const Word& word) {
  std::string error;
  const host::Field* field = host.find_field(word.text, &error);
  // When the lookup gives a reason of its own, that reason is shown; the general "unknown state
  // variable" message is for a lookup that fails and leaves the error empty.
  if (field == nullptr) fail(error.empty() ? "unknown state variable " + quoted_word(word) : error);
  return *field;
}

// A gauge and one element of its chain, as named by `GAUGE ELEM`.
struct ElementRef {
  int gauge;
  const ELEMENT_HEADER* element;
  std::string where;  // "element 0:2 of elec_bus_bat_vx", for messages
};

// Resolves the gauge first and the path inside it second, so a misspelled gauge is reported before
// a bad path. It does not ask for the gauge to be placed: the element comes from the gauge's own
// record, which is enough for expect_visibility.
ElementRef element_operands(const host::Host& host, const Word& gauge_word, const Word& path_word) {
  const int gauge = gauge_operand(host, gauge_word);
  std::string where = "element " + path_word.text + " of " + gauge_word.text;
  std::string error;
  const ELEMENT_HEADER* element = host::Host::resolve_element(host.gauge(gauge), path_word.text, &error);
  if (element == nullptr) fail(error.empty() ? gauge_word.text + " has no " + where : where + ": " + error);
  return {gauge, element, std::move(where)};
}

// A gauge can be known to the host and still have no placement, so commands that need drawn data
// come through here to get a clear message.
const host::PlacedGauge& placed_gauge(const host::Host& host, int gauge, const Word& gauge_word) {
  const host::PlacedGauge* placed = host.placement(gauge);
  if (placed == nullptr) fail(gauge_word.text + " is not placed on the panel");
  return *placed;
}

// What the draw pass last took for the element; the gauge must be placed.
const host::ElementState& drawn_state(const host::Host& host, const ElementRef& ref, const Word& gauge_word) {
  const host::ElementState* state = host.element_state(placed_gauge(host, ref.gauge, gauge_word), ref.element);
  if (state == nullptr) fail(ref.where + " has no recorded state");
  return *state;
}

// ---------------------------------------------------------------------------------------------
// Element types

std::string_view type_name(uint32_t type) {
  // These short names appear in `print gauge`; type_description below gives the same types as
  // phrases for error messages. A new element type needs a case in both, and one in value_slot and
  // describe if it has values.
  switch (type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return "static";
    case ELEMENT_TYPE_NEEDLE: return "needle";
    case ELEMENT_TYPE_STRING: return "string";
    case ELEMENT_TYPE_SLIDER: return "slider";
    case ELEMENT_TYPE_ICON: return "icon";
    case ELEMENT_TYPE_MOVING_IMAGE: return "moving";
    case ELEMENT_TYPE_SPRITE: return "sprite";
    default: return "unknown";
  }
}

std::string type_description(uint32_t type) {
  switch (type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return "a static image";
    case ELEMENT_TYPE_NEEDLE: return "a needle";
    case ELEMENT_TYPE_STRING: return "a string";
    case ELEMENT_TYPE_SLIDER: return "a slider";
    case ELEMENT_TYPE_ICON: return "an icon";
    case ELEMENT_TYPE_MOVING_IMAGE: return "a moving image";
    case ELEMENT_TYPE_SPRITE: return "a sprite";
    default: return "an element of type " + std::to_string(type);
  }
}

// Which entry of ElementState::value a check reads: needles, strings and icons have one value;
// sliders and moving images x and y; sprites x, y and angle.
int value_slot(const ElementRef& ref, const Word* component) {
  // The slot depends on the element's type, and a component given or left out against that type is
  // a script error. For a sprite, `angle` is the third choice and gives slot 2.
  const uint32_t type = ref.element->element_type;
  const std::string what = ref.where + " is " + type_description(type);
  switch (type) {
    case ELEMENT_TYPE_NEEDLE:
    case ELEMENT_TYPE_STRING:
    case ELEMENT_TYPE_ICON:
      if (component != nullptr) fail(what + ": it has one value, without x, y or angle");
      return 0;
    case ELEMENT_TYPE_SLIDER:
    case ELEMENT_TYPE_MOVING_IMAGE:
      if (component == nullptr) fail(what + ": name its x or y value");
      // The position in the list is the index into ElementState::value, so x must stay first and y
      // second, as describe also reads them.
      return static_cast<int>(choice_operand(*component, {"x", "y"}));
    case ELEMENT_TYPE_SPRITE:
      if (component == nullptr) fail(what + ": name its x, y or angle value");
      return static_cast<int>(choice_operand(*component, {"x", "y", "angle"}));
    default: fail(what + ": it has no value");
  }
}

// One line of `print gauge`: path, type, bitmap, position, shown or hidden, values, text.
std::string describe(const host::ElementState& state) {
  // The value slots read below follow the same layout as value_slot, so a number printed here is
  // the one `expect value` compares. Types without values, such as static images, end after the
  // shown or hidden mark.
  const ELEMENT_HEADER& element = *state.element;
  std::string line = state.path + ' ' + std::string(type_name(element.element_type)) +
                     " bitmap=" + std::to_string(element.resource_id) + " at=" + std::to_string(element.position.x) +
                     ',' + std::to_string(element.position.y) + (state.shown() ? " shown" : " hidden");
  switch (element.element_type) {
    case ELEMENT_TYPE_NEEDLE:
    case ELEMENT_TYPE_ICON: line += " value=" + format_number(state.value[0]); break;
    case ELEMENT_TYPE_STRING: line += " value=" + format_number(state.value[0]) + " text=" + quote(state.text); break;
    case ELEMENT_TYPE_SLIDER:
    case ELEMENT_TYPE_MOVING_IMAGE:
      line += " x=" + format_number(state.value[0]) + " y=" + format_number(state.value[1]);
      break;
    case ELEMENT_TYPE_SPRITE:
      line += " x=" + format_number(state.value[0]) + " y=" + format_number(state.value[1]) +
              " angle=" + format_number(state.value[2]);
      break;
    default: break;
  }
  return line;
}

// ---------------------------------------------------------------------------------------------
// Setting up

void panel(Session& s, std::span<const Word> o) {
  // Only the bare word selects the full panel; a quoted "all" is taken as the name of a
  // configuration file.
  if (!o[0].quoted && o[0].text == "all") {
    s.host.set_panel(host::PanelConfig::all());
    return;
  }
  // The file name is resolved against the folder of the scenario file, not the working directory,
  // so a script works from wherever it is run. An absolute path replaces the folder, as path's
  // operator/ does.
  s.host.set_panel(host::PanelConfig::load(s.file.parent_path() / o[0].text));
}

void host_model(Session& s, std::span<const Word> o) { s.host.set_model(choice_operand(o[0], {"on", "off"}) == 0); }

// ---------------------------------------------------------------------------------------------
// Input

void set_token(Session& s, std::span<const Word> o) {
  s.host.tokens().set(id_operand(o[0], "token id"), number_operand(o[1], "value"));
}

// The simulator's own input: a key event of its keyboard, joystick or pedals (the brakes, the
// controls), acting with the next frame. It is not one of the module's key events.
void send_key(Session& s, std::span<const Word> o) {
  // The value travels as a signed 32-bit word: beyond its range it saturates.
  const double v = o.size() > 1 ? std::trunc(number_operand(o[1], "value")) : 0.0;
  const int32_t value = std::isnan(v) ? 0 : static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
  s.host.send_key_event(id_operand(o[0], "key event id"), value);
}

void set_named(Session& s, std::span<const Word> o) { s.host.set_named(o[0].text, number_operand(o[1], "value")); }

void set_calc(Session& s, std::span<const Word> o) { s.host.set_calculator(o[0].text, number_operand(o[1], "value")); }

void set_state(Session& s, std::span<const Word> o) {
  // The field is looked up before the value is parsed, because the rule below depends on the
  // field's type.
  const host::Field& field = field_operand(s.host, o[0]);
  const double value = number_operand(o[1], "value");
  // A sound handle is a buffer pointer of the module: only "none" can be written safely.
  if (field.type == FIELD_TYPE_SOUND_HANDLE && value != 0.0) {
    fail(o[0].text + " is a sound handle: it can only be set to 0 (none)");
  }
  field.write(value);
}

PIXPOINT point_operands(const Word& x, const Word& y) { return PIXPOINT{pixel_operand(x), pixel_operand(y)}; }

void click(Session& s, std::span<const Word> o) {
  s.host.click(gauge_operand(s.host, o[0]), point_operands(o[1], o[2]));
}

void right_click(Session& s, std::span<const Word> o) {
  s.host.right_click(gauge_operand(s.host, o[0]), point_operands(o[1], o[2]));
}

void move(Session& s, std::span<const Word> o) { s.host.move(gauge_operand(s.host, o[0]), point_operands(o[1], o[2])); }

// The recording's block takes the held frames in one go: they cannot be run in turns.
void hold(Session& s, std::span<const Word> o) {
  const int gauge = gauge_operand(s.host, o[0]);
  const PIXPOINT point = point_operands(o[1], o[2]);
  const int count = frame_count_operand(o[3]);
  if (s.flight_recorder != nullptr) s.flight_recorder->reserve(count);
  s.host.hold(gauge, point, count);
}

// The word goes through known_window first, so an unknown ident ends as a script error before the
// host is asked to open anything.
void open_window(Session& s, std::span<const Word> o) { s.host.open_window(known_window(s.host, o[0]).ident); }

void close_window(Session& s, std::span<const Word> o) { s.host.close_window(known_window(s.host, o[0]).ident); }

// While the flight is recorded, the frames run in as many turns as the recording's block needs
// to be written out between them: a frame does no I/O.
void frames(Session& s, std::span<const Word> o) {
  int count = frame_count_operand(o[0]);
  if (s.flight_recorder == nullptr) {
    s.host.run_frames(count);
    return;
  }
  while (count > 0) {
    const int turn = s.flight_recorder->make_room(count);
    s.host.run_frames(turn);
    count -= turn;
  }
}

void clear(Session& s, std::span<const Word>) { s.host.clear_log(); }

// ---------------------------------------------------------------------------------------------
// Checks

void check_number(Session& s, double actual, const Word& op, const Word& expected) {
  // The operator is parsed before the expected value, so when both are wrong the message is about
  // the operator. Either mistake throws before anything is counted, which leaves the tally to real
  // comparisons.
  const Operator comparison = operator_operand(op);
  s.check(holds(actual, comparison, number_operand(expected, "value")), format_number(actual));
}

void expect_state(Session& s, std::span<const Word> o) {
  // Reads the field at the moment the line runs, while `expect value` and `expect text` use what
  // the draw pass recorded.
  check_number(s, field_operand(s.host, o[0]).read(), o[1], o[2]);
}

// Shared by `expect shown` and `expect hidden`; `shown` is the state the script wants, and the
// state found is what a failed check reports.
void expect_visibility(Session& s, std::span<const Word> o, bool shown) {
  const ElementRef ref = element_operands(s.host, o[0], o[1]);
  // The hidden bit lives in the gauge's own element record: it can be read whether or not the
  // gauge is placed.
  const bool is_shown = (ref.element->image_flags & IMAGE_HIDDEN) == 0;
  s.check(is_shown == shown, is_shown ? "shown" : "hidden");
}

void expect_shown(Session& s, std::span<const Word> o) { expect_visibility(s, o, true); }

void expect_hidden(Session& s, std::span<const Word> o) { expect_visibility(s, o, false); }

// Common part of the two `expect value` forms; `component` is null for the form without x, y or
// angle. The element and its slot are settled before the recorded state is fetched, so naming a
// wrong component is reported even for a gauge that is not placed.
void expect_value_of(Session& s, const Word& gauge, const Word& path, const Word* component, const Word& op,
                     const Word& expected) {
  const ElementRef ref = element_operands(s.host, gauge, path);
  const int slot = value_slot(ref, component);
  check_number(s, drawn_state(s.host, ref, gauge).value[slot], op, expected);
}

void expect_value(Session& s, std::span<const Word> o) { expect_value_of(s, o[0], o[1], nullptr, o[2], o[3]); }

void expect_value_component(Session& s, std::span<const Word> o) { expect_value_of(s, o[0], o[1], &o[2], o[3], o[4]); }

void expect_text(Session& s, std::span<const Word> o) {
  const ElementRef ref = element_operands(s.host, o[0], o[1]);
  // The type is tested before the recorded state is fetched, so a needle gives "not a string"
  // whether or not its gauge is placed.
  if (ref.element->element_type != ELEMENT_TYPE_STRING) {
    fail(ref.where + " is " + type_description(ref.element->element_type) + ", not a string");
  }
  const host::ElementState& state = drawn_state(s.host, ref, o[0]);
  // The match is exact, including case and blanks. The expected text may be written bare when it
  // is a single word, since its quoting is not looked at.
  s.check(state.text == o[2].text, quote(state.text));
}

// Without a value, events with the id count whatever they carry; with one, both must match. The
// count is returned as a double so that check_number can compare it like other numbers.
double count_key_events(const host::Host& host, uint32_t id, std::optional<int32_t> value) {
  const auto& events = host.key_events();
  return static_cast<double>(std::count_if(events.begin(), events.end(), [&](const host::KeyEvent& event) {
    return event.id == id && (!value || event.value == *value);
  }));
}

void expect_key(Session& s, std::span<const Word> o) {
  check_number(s, count_key_events(s.host, id_operand(o[0], "key event id"), std::nullopt), o[1], o[2]);
}

// The operands follow the form `ID value V OP N`: o[1] is the literal word `value`, already
// matched by fits, so V is o[2] and the comparison starts at o[3].
void expect_key_value(Session& s, std::span<const Word> o) {
  const uint32_t id = id_operand(o[0], "key event id");
  check_number(s, count_key_events(s.host, id, key_value_operand(o[2])), o[3], o[4]);
}

void expect_keys(Session& s, std::span<const Word> o) {
  // Counts the events of all ids together, so `expect keys == 0` states that the host's list is
  // empty.
  check_number(s, static_cast<double>(s.host.key_events().size()), o[0], o[1]);
}

void expect_window(Session& s, std::span<const Word> o) {
  const host::WindowState& window = known_window(s.host, o[0]);
  const bool want_open = choice_operand(o[1], {"open", "closed"}) == 0;
  s.check(window.open == want_open, window.open ? "open" : "closed");
}

// A sound by resource name; the module must keep a handle for it.
host::SoundStatus sound_operand(const host::Host& host, const Word& word) {
  // A HostError from the lookup is rethrown as a ScriptError with the same text, so an unknown
  // sound is reported like other script mistakes.
  host::SoundStatus status;
  try {
    status = host.sound(word.text);
  } catch (const host::HostError& e) {
    fail(e.what());
  }
  // A sound can exist by name without a state variable that holds its handle, and then there is no
  // state to check. The message names the variable looked for, with A to Z turned to lower case:
  // CLICK gives sound_click.
  if (status.field == nullptr) {
    std::string field = "sound_";
    for (char c : status.name) field += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    fail("the module keeps no handle for sound " + std::string(status.name) + " (no state variable " + field + ")");
  }
  return status;
}

void expect_sound_state(Session& s, std::span<const Word> o) {
  const host::SoundStatus sound = sound_operand(s.host, o[0]);
  bool in_state = false;
  // The case numbers are positions in this list, so the two must change together. `missing` is the
  // default case and is the exact opposite of `loaded`.
  switch (choice_operand(o[1], {"playing", "stopped", "looping", "loaded", "missing"})) {
    case 0: in_state = sound.playing(); break;
    case 1: in_state = sound.stopped(); break;
    case 2: in_state = sound.looping(); break;
    case 3: in_state = sound.loaded(); break;
    default: in_state = !sound.loaded(); break;
  }
  s.check(in_state, sound.state());
}

// A sound that is not loaded has had no Play calls: the module tests the handle first.
void expect_sound_plays(Session& s, std::span<const Word> o) {
  const host::SoundStatus sound = sound_operand(s.host, o[0]);
  // A buffer that is not known counts as 0 plays, so `plays == 0` holds for it. o[1] is the
  // literal `plays`, which is why the comparison starts at o[2].
  check_number(s, sound.buffer.known ? sound.buffer.plays : 0.0, o[2], o[3]);
}

void expect_sound_volume(Session& s, std::span<const Word> o) {
  const host::SoundStatus sound = sound_operand(s.host, o[0]);
  // Both operands are parsed before the buffer is looked at, so a misspelled operator or number is
  // reported even when the sound has no volume to compare.
  const Operator comparison = operator_operand(o[2]);
  const double expected = number_operand(o[3], "volume");
  // Without a live buffer the check fails whatever the operator is, so even `volume != 0` does not
  // hold. The plays check differs: it still uses the count of a released buffer.
  if (!sound.buffer.known || sound.buffer.released) {
    s.check(false, sound.state());  // no buffer, no volume
    return;
  }
  s.check(holds(sound.buffer.volume, comparison, expected), format_number(sound.buffer.volume));
}

void expect_named(Session& s, std::span<const Word> o) { check_number(s, s.host.named(o[0].text), o[1], o[2]); }

void expect_token(Session& s, std::span<const Word> o) {
  check_number(s, s.host.tokens().get(id_operand(o[0], "token id")), o[1], o[2]);
}

// ---------------------------------------------------------------------------------------------
// Looking around

void print_state(Session& s, std::span<const Word> o) {
  s.out << o[0].text << " = " << format_number(field_operand(s.host, o[0]).read()) << '\n';
}

void print_gauge(Session& s, std::span<const Word> o) {
  // Prints the elements recorded for the placement, so a gauge that is not placed is an error here
  // and not an empty listing.
  const host::PlacedGauge& placed = placed_gauge(s.host, gauge_operand(s.host, o[0]), o[0]);
  for (const host::ElementState& state : placed.elements) s.out << describe(state) << '\n';
}

void print_keys(Session& s, std::span<const Word>) {
  // The id is printed in hex and the value in signed decimal, so an event sent as 0xFFFFFCE0 is
  // listed with -800.
  for (const host::KeyEvent& event : s.host.key_events()) {
    s.out << format_hex(event.id) << ' ' << event.value << " frame " << event.frame << '\n';
  }
}

// One line per sound, in the order of the sound table:
//   CLICK stopped volume -2000 plays 1 position 0/3970
//   HI missing
void print_sounds(Session& s, std::span<const Word>) {
  for (const std::string_view name : host::cockpit_sound_names) {
    // Asks the host directly and does not use sound_operand, so a sound for which the module keeps
    // no handle is listed and does not stop the command.
    const host::SoundStatus sound = s.host.sound(name);
    s.out << name << ' ' << sound.state();
    // The same test as in expect_sound_volume: the buffer figures are printed only while there is
    // a buffer that has not been released.
    if (sound.buffer.known && !sound.buffer.released) {
      s.out << " volume " << sound.buffer.volume << " plays " << sound.buffer.plays << " position "
            << sound.buffer.position << '/' << sound.buffer.size;
    }
    s.out << '\n';
  }
}

void print_windows(Session& s, std::span<const Word>) {
  for (const host::WindowState& window : s.host.windows()) {
    s.out << host::window_name(window.ident) << (window.open ? " open" : " closed");
    if (!window.title.empty()) s.out << ' ' << quote(window.title);
    s.out << '\n';
  }
}

// ---------------------------------------------------------------------------------------------
// Seeing

// The first placement of the gauge on an open window: the one the user sees.
const host::PlacedGauge& shown_placement(const host::Host& host, int gauge, const Word& gauge_word) {
  placed_gauge(host, gauge, gauge_word);
  for (const host::PlacedGauge& placed : host.placements()) {
    const host::WindowState* window = host.window(placed.window);
    if (placed.gauge == gauge && window != nullptr && window->open) return placed;
  }
  fail(gauge_word.text + " is on no open window");
}

// `snapshot main|IDENT|GAUGE FILE`: a window, or one gauge at its placed size, as drawn after the
// last frame. The renderer only reads: the cockpit goes on as it would have.
void snapshot(Session& s, std::span<const Word> o) {
  const bool is_window = !o[0].quoted && (o[0].text == "main" || parse_integer(o[0].text, 0, UINT32_MAX).has_value());
  const std::filesystem::path path = snapshot_path(s.out_dir, o[1].text);
  host::Renderer& renderer = s.renderer_for_host();
  if (is_window) {
    const host::WindowState& window = known_window(s.host, o[0]);
    if (!window.open) fail("window " + host::window_name(window.ident) + " is closed: there is nothing to see");
    write_snapshot(renderer.draw_window(window.ident), path);
  } else {
    const int gauge = gauge_operand(s.host, o[0]);
    write_snapshot(renderer.draw_gauge(shown_placement(s.host, gauge, o[0])), path);
  }
}

// ---------------------------------------------------------------------------------------------
// The language. A command with several forms has one row per form; the form whose operand count
// and literal words fit the line runs.

constexpr Command commands[] = {
    {"panel", "all|FILE", Phase::setup, panel},
    {"host model", "on|off", Phase::any, host_model},

    {"set token", "ID VALUE", Phase::run, set_token},
    {"set named", "NAME VALUE", Phase::run, set_named},
    {"set calc", "EXPR VALUE", Phase::run, set_calc},
    {"set state", "FIELD VALUE", Phase::run, set_state},
    {"send key", "ID", Phase::run, send_key},
    {"send key", "ID VALUE", Phase::run, send_key},
    {"click", "GAUGE X Y", Phase::run, click},
    {"rclick", "GAUGE X Y", Phase::run, right_click},
    {"move", "GAUGE X Y", Phase::run, move},
    {"hold", "GAUGE X Y N", Phase::run, hold},
    {"open", "IDENT", Phase::run, open_window},
    {"close", "IDENT", Phase::run, close_window},
    {"frames", "N", Phase::run, frames},
    {"clear", "", Phase::run, clear},

    {"expect state", "FIELD OP VALUE", Phase::run, expect_state},
    {"expect shown", "GAUGE ELEM", Phase::run, expect_shown},
    {"expect hidden", "GAUGE ELEM", Phase::run, expect_hidden},
    {"expect value", "GAUGE ELEM OP VALUE", Phase::run, expect_value},
    {"expect value", "GAUGE ELEM x|y|angle OP VALUE", Phase::run, expect_value_component},
    {"expect text", "GAUGE ELEM TEXT", Phase::run, expect_text},
    {"expect key", "ID OP N", Phase::run, expect_key},
    {"expect key", "ID value V OP N", Phase::run, expect_key_value},
    {"expect keys", "OP N", Phase::run, expect_keys},
    {"expect window", "IDENT open|closed", Phase::run, expect_window},
    {"expect sound", "SOUND playing|stopped|looping|loaded|missing", Phase::run, expect_sound_state},
    {"expect sound", "SOUND plays OP N", Phase::run, expect_sound_plays},
    {"expect sound", "SOUND volume OP V", Phase::run, expect_sound_volume},
    {"expect named", "NAME OP VALUE", Phase::run, expect_named},
    {"expect token", "ID OP VALUE", Phase::run, expect_token},

    {"print state", "FIELD", Phase::run, print_state},
    {"print gauge", "GAUGE", Phase::run, print_gauge},
    {"print keys", "", Phase::run, print_keys},
    {"print sounds", "", Phase::run, print_sounds},
    {"print windows", "", Phase::run, print_windows},

    {"snapshot", "WHAT FILE", Phase::run, snapshot},
};

// Cuts the text at spaces; repeated, leading and trailing ones give no empty parts. The parts are
// views into `text`, so the text must outlive them, which holds for the string literals in the
// table.
std::vector<std::string_view> split_blanks(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    // find returns npos when no space is left, and min turns that into the end of the text, so the
    // last word is taken whole.
    const size_t end = std::min(text.find(' '), text.size());
    if (end > 0) parts.push_back(text.substr(0, end));
    // Skips the word and the space after it. The last word has no space after it: for "N", end + 1
    // is 2 but the size is 1, and removing more than the size is undefined behaviour.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return parts;
}

// How many of the line's first words are the command's name (written bare, not quoted); 0 when
// the line does not begin with it.
size_t name_length(const Command& command, std::span<const Word> words) {
  // Example: for `expect key 5 == 1` the row "expect key" gives 2, "expect keys" gives 0 because
  // the second words differ, and "click" gives 0.
  const std::vector<std::string_view> name = split_blanks(command.name);
  if (words.size() < name.size()) return 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (words[i].quoted || words[i].text != name[i]) return 0;
  }
  return name.size();
}

// A literal operand is a lower-case word that must be written as it stands (`value` in
// `ID value V OP N`); alternatives such as `on|off` are checked by the handler, with a message.
bool is_literal(std::string_view operand) {
  // One character outside a to z is enough to make it a placeholder, so `N`, `on|off` and
  // `x|y|angle` are not literals. A literal with a digit or an underscore would therefore not be
  // enforced.
  return std::all_of(operand.begin(), operand.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether the operands fit one form of a command: one word per operand, literals as written.
bool fits(const Command& form, std::span<const Word> operands) {
  // The count alone separates `ID OP N` (3) from `ID value V OP N` (5). The sound forms with
  // `plays` and `volume` both take 4 operands, and there the literal word decides.
  const std::vector<std::string_view> expected = split_blanks(form.operands);
  if (expected.size() != operands.size()) return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (is_literal(expected[i]) && (operands[i].quoted || operands[i].text != expected[i])) return false;
  }
  return true;
}

// The message for words that name no command: an unknown first word, or an unknown second
// word after a first word that needs one ("expect", "set", "print", "host").
[[noreturn]] void unknown_command(std::span<const Word> words) {
  // Collects the second words that go with the first one, for the message. For `print` this
  // becomes " state, gauge, keys, sounds, windows,".
  std::string seconds;
  for (const Command& command : commands) {
    const std::vector<std::string_view> name = split_blanks(command.name);
    if (name.size() != 2 || name[0] != words[0].text) continue;
    const std::string second(name[1]);
    // A name with several forms has several rows, such as "expect sound", and must be listed once.
    // Searching with the blank and the comma around the word keeps `key` from being taken as
    // present because of `keys`.
    if (seconds.find(" " + second + ",") == std::string::npos) seconds += " " + second + ",";
  }
  // Nothing was collected when the first word starts no two-word command. A quoted first word is
  // refused as well, since command names must be written bare.
  if (seconds.empty() || words[0].quoted) fail("unknown command " + quoted_word(words[0]));
  // Drops the last comma; the line above has made sure that the string is not empty.
  seconds.pop_back();
  if (words.size() < 2) fail("'" + words[0].text + "' needs one of:" + seconds);
  fail("unknown command '" + words[0].text + ' ' + words[1].text + "' ('" + words[0].text + "' takes" + seconds + ")");
}

// A command without operands, such as `clear`, gets no trailing blank.
std::string usage(const Command& command) {
  return std::string(command.name) + (command.operands.empty() ? "" : " ") + std::string(command.operands);
}

// Creates the placed gauges before the first command that needs them; refuses `panel` after.
void enter_phase(Session& s, const Command& command) {
  // Called after the operands have fitted a form and before its handler runs, so handlers of
  // run-phase commands find the host started.
  switch (command.phase) {
    case Phase::setup:
      // The panel decides what start() creates, so it is refused once the host has started. `host
      // model` has Phase::any and does not start the host, so it may stand before `panel`.
      if (s.host.started()) fail("'" + std::string(command.name) + "' must come before every command but 'host model'");
      break;
    case Phase::any: break;
    case Phase::run:
      // The test makes the first run-phase command start the host and later ones leave it as it
      // is.
      if (!s.host.started()) s.host.start();
      break;
  }
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run of the program.
std::span<const Command> command_table() { return commands; }

// `words` must hold at least one word, because the path for unknown commands reads words[0].
void run_command(Session& session, std::span<const Word> words) {
  // The forms of the command the line names: the rows with the longest name that matches.
  size_t longest = 0;
  // name_length gives 0 for rows that do not match, so a longest of 0 means that no row's name
  // begins the line.
  for (const Command& command : commands) longest = std::max(longest, name_length(command, words));
  if (longest == 0) unknown_command(words);
  std::vector<const Command*> forms;
  for (const Command& command : commands) {
    // Rows that match the same words with the same length have the same name, so the first of the
    // forms can speak for all of them in the messages below.
    if (name_length(command, words) == longest) forms.push_back(&command);
  }
  // The list has at least one entry here, since `longest` came from a row. Only the first form is
  // tested, so rows that share a name must either all have a handler or all lack one.
  if (forms.front()->handler == nullptr) {
    fail("'" + std::string(forms.front()->name) + "' is not available yet in this host");
  }

  const std::span<const Word> operands = words.subspan(longest);
  for (const Command* form : forms) {
    // The first form in table order that fits is the one that runs, so forms of one name must
    // differ in operand count or in a literal word.
    if (!fits(*form, operands)) continue;
    // Done only after a form fits, so a line with a wrong number of operands does not start the
    // host. The handler parses the values later, so a bad number in a run-phase command is
    // reported after the start.
    enter_phase(session, *form);
    form->handler(session, operands);
    return;
  }

  // No form fitted, so all of them are shown. `expect key 5` gives "usage: expect key ID OP N |
  // expect key ID value V OP N".
  std::string usages;
  for (const Command* form : forms) usages += (usages.empty() ? "" : " | ") + usage(*form);
  fail("usage: " + usages);
}

}  // namespace panelsim

// The small kit every gauge unit is written with.
//
// A gauge is declared as data: its element chain (kit::Chain of element declarations), its
// mouse boxes (kit::MouseRects) and its callback. The kit turns the declarations into the
// host's records in static storage at compile time, so nothing runs at load and nothing is
// allocated. At run time the gauge logic shows and hides elements by their depth in the chain,
// keeps hold counters for spring-loaded switches, keeps the host's switches in step and clamps
// displayed values in place.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "module/gauge_list.h"
#include "module/host_services.h"
#include "platform/field_table.h"
#include "platform/panel.h"
#include "platform/sound_device.h"
#include "sound/sound_bank.h"

namespace tarnopel::kit {

// ---------------------------------------------------------------------------------------------
// Value sources: an element takes its value from a host token or from its update callback.
// When both are given the host refreshes the token first and the callback may read it.

template <typename Callback>
struct Source {
  uint32_t token = TOKEN_NONE;
  Callback callback = nullptr;

  constexpr Source() = default;
  constexpr Source(Callback cb) : callback(cb) {}  // NOLINT: a callback is a source
  constexpr Source(uint32_t token_id, Callback cb = nullptr) : token(token_id), callback(cb) {}
};

// A source that is a host token alone: `kit::token(0x28)`.
struct TokenId {
  uint32_t id;
};
constexpr TokenId token(uint32_t id) { return TokenId{id}; }

namespace detail {
inline constexpr FAILURE_RECORD no_failures[1] = {{0, 0}};

constexpr MODULE_VAR module_var(uint32_t token) { return MODULE_VAR{token, MODULE_VAR_NONE, {0.0}}; }

constexpr ELEMENT_HEADER header(uint32_t type, uint32_t bitmap, PIXPOINT at, uint32_t flags,
                                const FAILURE_RECORD* failures) {
  return ELEMENT_HEADER{type, bitmap, at, flags, failures, nullptr};
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Element declarations. Each is an aggregate written with designated initializers in the gauge
// unit; `rec` is the host's record, filled in by the chain that holds the element. `failures`
// is the element's list of host failures, ended by a zero key; none by default.

struct StaticImage {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;

  ELEMENT_STATIC_IMAGE rec{};
  constexpr void build() { rec.header = detail::header(ELEMENT_TYPE_STATIC_IMAGE, bitmap, at, flags, failures); }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

struct Icon {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;
  Source<ICON_UPDATE_CALLBACK> value{};

  ELEMENT_ICON rec{};
  constexpr void build() {
    rec.header = detail::header(ELEMENT_TYPE_ICON, bitmap, at, flags, failures);
    rec.source_var = detail::module_var(value.token);
    rec.update_cb = value.callback;
    rec.picture_count = 1;
  }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

struct Needle {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};  // the pivot on the gauge
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;
  Source<NEEDLE_UPDATE_CALLBACK> value{};
  PIXPOINT pivot{0, 0};  // the pivot inside the needle bitmap
  std::span<const NONLINEARITY> calibration{};
  double max_degrees_per_update = 0.0;  // 0: the needle jumps to its value

  ELEMENT_NEEDLE rec{};
  constexpr void build() {
    rec.header = detail::header(ELEMENT_TYPE_NEEDLE, bitmap, at, flags, failures);
    rec.source_var = detail::module_var(value.token);
    rec.update_cb = value.callback;
    rec.needle_pivot = pivot;
    rec.nonlinearity = calibration.empty() ? nullptr : calibration.data();
    rec.nonlinearity_count = static_cast<uint32_t>(calibration.size());
    rec.max_degrees_per_tick = max_degrees_per_update;
  }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

inline constexpr size_t string_capacity = 63;

struct String {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;
  Source<STRING_UPDATE_CALLBACK> value{};
  PIXPOINT size{0, 0};
  const char* font = "Courier New";
  uint32_t color = 0x00FFFFFF;
  uint32_t background = 0;

  ELEMENT_STRING rec{};
  char text[string_capacity + 1]{};
  constexpr void build() {
    rec.header = detail::header(ELEMENT_TYPE_STRING, bitmap, at, flags, failures);
    rec.source_var[0] = detail::module_var(value.token);
    rec.source_var[1] = detail::module_var(TOKEN_NONE);
    rec.source_var[2] = detail::module_var(TOKEN_NONE);
    rec.update_cb = value.callback;
    rec.size = size;
    rec.fg_color = color;
    rec.bg_color = background;
    rec.font_name = font;
    rec.font_weight = 400;
    rec.max_string_length = string_capacity;
    rec.string = text;
  }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

struct Slider {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;
  Source<SLIDER_UPDATE_CALLBACK> x{};
  double scale_x = 0.0;
  Source<SLIDER_UPDATE_CALLBACK> y{};
  double scale_y = 0.0;

  ELEMENT_SLIDER rec{};
  constexpr void build() {
    rec.header = detail::header(ELEMENT_TYPE_SLIDER, bitmap, at, flags, failures);
    rec.source_var_x = detail::module_var(x.token);
    rec.update_x = x.callback;
    rec.scale_x = scale_x;
    rec.source_var_y = detail::module_var(y.token);
    rec.update_y = y.callback;
    rec.scale_y = scale_y;
  }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

struct Range {
  double min = 0.0;
  double max = 0.0;
};

struct MovingImage {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;
  Source<MOVING_IMAGE_UPDATE_CALLBACK> x{};
  Range range_x{};
  Source<MOVING_IMAGE_UPDATE_CALLBACK> y{};
  Range range_y{};

  ELEMENT_MOVING_IMAGE rec{};
  constexpr void build() {
    rec.header = detail::header(ELEMENT_TYPE_MOVING_IMAGE, bitmap, at, flags, failures);
    rec.source_var_x = detail::module_var(x.token);
    rec.update_x = x.callback;
    rec.min_x = range_x.min;
    rec.max_x = range_x.max;
    rec.source_var_y = detail::module_var(y.token);
    rec.update_y = y.callback;
    rec.min_y = range_y.min;
    rec.max_y = range_y.max;
  }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

struct Sprite {
  uint32_t bitmap = 0;
  PIXPOINT at{0, 0};
  uint32_t flags = 0;
  const FAILURE_RECORD* failures = detail::no_failures;
  PIXPOINT texture_centre{0, 0};  // the point of the gauge the bitmap turns about
  double texture_scale_x = 1.0;   // the bitmap drawn at this fraction of its size
  double texture_scale_y = 1.0;
  Source<SPRITE_UPDATE_CALLBACK> x{};
  double scale_x = 1.0;
  Source<SPRITE_UPDATE_CALLBACK> y{};
  double scale_y = 1.0;
  Source<SPRITE_UPDATE_CALLBACK> angle{};
  double scale_angle = 1.0;

  ELEMENT_SPRITE rec{};
  constexpr void build() {
    rec.header = detail::header(ELEMENT_TYPE_SPRITE, bitmap, at, flags, failures);
    rec.source_var_x = detail::module_var(x.token);
    rec.update_x = x.callback;
    rec.scale_x = scale_x;
    rec.source_var_y = detail::module_var(y.token);
    rec.update_y = y.callback;
    rec.scale_y = scale_y;
    rec.source_var_angle = detail::module_var(angle.token);
    rec.update_angle = angle.callback;
    rec.scale_angle = scale_angle;
    rec.texture_center = texture_centre;
    rec.texture_scale_x = texture_scale_x;
    rec.texture_scale_y = texture_scale_y;
  }
  constexpr ELEMENT_HEADER& head() { return rec.header; }
};

// ---------------------------------------------------------------------------------------------
// Element trees.
//
// Nearly every gauge's elements form a chain: each element's next-element list holds the one
// element after it. A few gauges branch; they pass kit::Links, the children of each element by
// index (0 ends a list: the root is never anybody's child).

inline constexpr size_t max_children = 8;

template <size_t N>
struct Links {
  std::array<std::array<uint8_t, max_children>, N> children{};
};

struct AsChain {};

// A gauge has at least its root element.
template <typename... Elements>
requires(sizeof...(Elements) >= 1) class Chain {
 public:
  static constexpr size_t size = sizeof...(Elements);

  constexpr explicit Chain(Elements... elements) : Chain(chain_links(), elements...) {}

  constexpr Chain(const Links<size>& links, Elements... elements) : elements_(elements...) {
    build(std::index_sequence_for<Elements...>{});
    for (size_t i = 0; i < size; ++i) {
      size_t k = 0;
      for (uint8_t child : links.children[i]) {
        if (child == 0) break;
        next_[i][k++] = headers_[child];
      }
      next_[i][k] = nullptr;
      headers_[i]->next_element = k == 0 ? nullptr : next_[i].data();
    }
    list_[0] = headers_[0];
    list_[1] = nullptr;
    // depth n: n hops along the first entry of each next-element list
    size_t index = 0;
    depths_ = 0;
    for (;;) {
      depth_index_[depths_++] = index;
      if (links.children[index][0] == 0) break;
      index = links.children[index][0];
    }
  }

  // The gauge's element list: the root, then null.
  constexpr ELEMENT_HEADER* const* elements_list() const { return list_.data(); }

  constexpr size_t depth_count() const { return depths_; }

  ELEMENT_HEADER& at_depth(size_t depth) { return *headers_[depth_index_[depth]]; }
  const ELEMENT_HEADER& at_depth(size_t depth) const { return *headers_[depth_index_[depth]]; }

  // Element I of the declaration, with its own record type.
  template <size_t I>
  auto& element() {
    return std::get<I>(elements_);
  }

  // Show and hide touch the hidden bit alone; the other image flags stay as declared.
  void show(size_t depth) { at_depth(depth).image_flags &= ~IMAGE_HIDDEN; }
  void hide(size_t depth) { at_depth(depth).image_flags |= IMAGE_HIDDEN; }
  void set_shown(size_t depth, bool shown) { shown ? show(depth) : hide(depth); }
  bool shown(size_t depth) const { return (at_depth(depth).image_flags & IMAGE_HIDDEN) == 0; }

  // Shows exactly one of several alternative images (a switch drawn in its positions).
  void show_only(std::initializer_list<size_t> depths, size_t shown_depth) {
    for (size_t d : depths) set_shown(d, d == shown_depth);
  }

 private:
  static constexpr Links<size> chain_links() {
    Links<size> links{};
    for (size_t i = 0; i + 1 < size; ++i) links.children[i][0] = static_cast<uint8_t>(i + 1);
    return links;
  }

  template <size_t... I>
  constexpr void build(std::index_sequence<I...>) {
    ((std::get<I>(elements_).build(), headers_[I] = &std::get<I>(elements_).head()), ...);
  }

  std::tuple<Elements...> elements_;
  std::array<ELEMENT_HEADER*, size> headers_{};
  std::array<std::array<ELEMENT_HEADER*, max_children + 1>, size> next_{};
  std::array<ELEMENT_HEADER*, 2> list_{};
  std::array<size_t, size> depth_index_{};
  size_t depths_ = 0;
};

template <typename... Elements>
Chain(Elements...) -> Chain<Elements...>;
template <size_t N, typename... Elements>
Chain(const Links<N>&, Elements...) -> Chain<Elements...>;

// ---------------------------------------------------------------------------------------------
// Mouse boxes.

// Adapts a plain function to the host's mouse-function signature. The function may take the
// point (relative to the gauge) and the mouse flags, or nothing; mouse functions return FALSE.
template <auto F>
int32_t mouse(PIXPOINT* point, uint32_t flags) {
  if constexpr (std::invocable<decltype(F), PIXPOINT, uint32_t>) {
    F(*point, flags);
  } else if constexpr (std::invocable<decltype(F), PIXPOINT>) {
    F(*point);
  } else {
    F();
  }
  return 0;
}

struct Box {
  PIXPOINT at{0, 0};
  PIXPOINT size{0, 0};
  uint32_t cursor = CURSOR_HAND;
  uint32_t flags = MOUSE_LEFTSINGLE;
  MOUSE_FUNCTION function = nullptr;
};

// The list the host reads: a parent record, the optional tooltip, the child boxes, the end.
template <size_t Boxes>
class MouseRects {
 public:
  constexpr explicit MouseRects(const char* tooltip, const std::array<Box, Boxes>& boxes) {
    size_t i = 0;
    rects_[i++] = record(MOUSE_RECT_PARENT, Box{{0, 0}, {0, 0}, CURSOR_NONE, MOUSE_NONE, nullptr});
    if (tooltip != nullptr) {
      MOUSERECT tip = record(MOUSE_RECT_TOOLTIP_TEXT, Box{{0, 0}, {0, 0}, CURSOR_NONE, MOUSE_NONE, nullptr});
      tip.tooltip_text = tooltip;
      rects_[i++] = tip;
    }
    for (const Box& box : boxes) rects_[i++] = record(MOUSE_RECT_CHILD, box);
    rects_[i++] = record(MOUSE_RECT_END_PARENT, Box{{0, 0}, {0, 0}, CURSOR_NONE, MOUSE_NONE, nullptr});
    rects_[i] = record(MOUSE_RECT_EOL, Box{{0, 0}, {0, 0}, CURSOR_NONE, MOUSE_NONE, nullptr});
  }

  constexpr const MOUSERECT* rects() const { return rects_.data(); }

 private:
  static constexpr MOUSERECT record(uint32_t type, const Box& box) {
    MOUSERECT r{};
    r.rect_type = type;
    r.box_position = box.at;
    r.box_size = box.size;
    r.cursor = box.cursor;
    r.help_id = 0;
    r.mouse_flags = box.flags;
    r.event_id = 0;
    r.function = box.function;
    r.argument = 0;
    return r;
  }

  std::array<MOUSERECT, Boxes + 4> rects_{};
};

template <typename... B>
constexpr auto boxes(const char* tooltip, B... b) {
  return MouseRects<sizeof...(B)>(tooltip, std::array<Box, sizeof...(B)>{b...});
}

// ---------------------------------------------------------------------------------------------
// Gauge headers.

namespace detail {
void standard_query();
void standard_install(void* resource_file_handle);
void standard_initialize();
void standard_update();
void standard_generate(uint32_t phase);
void standard_draw();
void standard_kill();
}  // namespace detail

constexpr GAUGEHDR header(GaugeId id, ELEMENT_HEADER* const* elements, const MOUSERECT* rects,
                          GAUGE_CALLBACK callback) {
  const GaugeListEntry& entry = gauge_entry(id);
  GAUGEHDR h{};
  h.gauge_header_version = GAUGE_HEADER_VERSION;
  h.gauge_name = entry.name_string;
  h.elements_list = elements;
  h.query_routine = detail::standard_query;
  h.install_routine = detail::standard_install;
  h.initialize_routine = detail::standard_initialize;
  h.update_routine = detail::standard_update;
  h.generate_routine = detail::standard_generate;
  h.draw_routine = detail::standard_draw;
  h.kill_routine = detail::standard_kill;
  h.size_mm = PIXPOINT{entry.width_mm, 0};
  h.mouse_rect = rects;
  h.gauge_callback = callback;
  h.user_data = 0;
  return h;
}

template <typename ChainT, typename RectsT>
constexpr GAUGEHDR header(GaugeId id, const ChainT& chain, const RectsT& rects, GAUGE_CALLBACK callback) {
  return header(id, chain.elements_list(), rects.rects(), callback);
}

// Adapts a per-frame function to the gauge callback: it runs for PANEL_SERVICE_PRE_UPDATE only.
template <auto F>
void on_update(GAUGEHDR*, int32_t service_id, uintptr_t) {
  if (service_id == PANEL_SERVICE_PRE_UPDATE) F();
}

// The callback of a gauge that does nothing in any service.
inline void ignore_services(GAUGEHDR*, int32_t, uintptr_t) {}

// ---------------------------------------------------------------------------------------------
// Named state of a gauge unit, for the field table.

template <typename T>
constexpr uint32_t field_type() {
  if constexpr (std::is_same_v<T, uint8_t>)
    return FIELD_TYPE_U8;
  else if constexpr (std::is_same_v<T, int8_t>)
    return FIELD_TYPE_I8;
  else if constexpr (std::is_same_v<T, uint16_t>)
    return FIELD_TYPE_U16;
  else if constexpr (std::is_same_v<T, int16_t>)
    return FIELD_TYPE_I16;
  else if constexpr (std::is_same_v<T, uint32_t>)
    return FIELD_TYPE_U32;
  else if constexpr (std::is_same_v<T, int32_t>)
    return FIELD_TYPE_I32;
  else if constexpr (std::is_same_v<T, float>)
    return FIELD_TYPE_F32;
  else if constexpr (std::is_same_v<T, double>)
    return FIELD_TYPE_F64;
  else if constexpr (std::is_same_v<T, SOUND_BUFFER*>)
    return FIELD_TYPE_SOUND_HANDLE;
  else
    static_assert(!sizeof(T), "no field type for this C++ type");
}

template <typename T>
constexpr FIELD_ENTRY field(const char* name, T& variable) {
  return FIELD_ENTRY{name, field_type<T>(), &variable};
}

// Declares a unit's private state from one list, X(type, name, initial), and its field group:
//   #define MY_STATE(X) X(uint8_t, display_mode, 0)
//   TARNOPEL_GAUGE_STATE(testgauge2k, MY_STATE)
// gives `state.display_mode` in the unit and `gauge_fields_testgauge2k` for the field table.
#define TARNOPEL_STATE_MEMBER_(type, name, initial) type name = initial;
#define TARNOPEL_STATE_ENTRY_(type, name, initial) ::tarnopel::kit::field(#name, state.name),
#define TARNOPEL_STATE_FIELDS_(gauge, LIST)                                   \
  namespace {                                                                 \
  constinit const FIELD_ENTRY state_fields[] = {LIST(TARNOPEL_STATE_ENTRY_)}; \
  }                                                                           \
  constinit const FIELD_GROUP gauge_fields_##gauge = {#gauge, state_fields,   \
                                                      static_cast<uint32_t>(std::size(state_fields))};
#define TARNOPEL_GAUGE_STATE(gauge, LIST) \
  namespace {                             \
  struct State {                          \
    LIST(TARNOPEL_STATE_MEMBER_)          \
  };                                      \
  constinit State state{};                \
  }                                       \
  TARNOPEL_STATE_FIELDS_(gauge, LIST)

// An instrument that several gauges show (its own gauge and copies of it on other windows)
// keeps one record of state that they all read. Its header declares the record from the list,
// and the unit of the gauge that runs the instrument names it in the field table; the copies
// have TARNOPEL_NO_GAUGE_STATE:
//   #define RADIO_ALTIMETER_STATE(X) X(double, ralt_display_ft, 0.0)
//   TARNOPEL_INSTRUMENT_STATE(RadioAltimeter, radio_altimeter, RADIO_ALTIMETER_STATE)  // header
//   TARNOPEL_INSTRUMENT_FIELDS(ralt_vx, instruments::radio_altimeter, RADIO_ALTIMETER_STATE)
#define TARNOPEL_INSTRUMENT_STATE(Type, record, LIST) \
  struct Type {                                       \
    LIST(TARNOPEL_STATE_MEMBER_)                      \
  };                                                  \
  inline constinit Type record{};
#define TARNOPEL_INSTRUMENT_FIELDS(gauge, record, LIST) \
  namespace {                                           \
  constexpr auto& state = record;                       \
  }                                                     \
  TARNOPEL_STATE_FIELDS_(gauge, LIST)

// A unit with no named private state.
#define TARNOPEL_NO_GAUGE_STATE(gauge) constinit const FIELD_GROUP gauge_fields_##gauge = {#gauge, nullptr, 0};

// ---------------------------------------------------------------------------------------------
// Run-time helpers of the gauge logic.

// Flags of the shared record hold 0 or 1 and count as on only at exactly 1.
constexpr bool on(uint8_t flag) { return flag == 1; }
constexpr uint8_t flag(bool value) { return value ? 1 : 0; }

// Stores a double into an integer field. Out-of-range values saturate instead of being
// undefined; NaN stores 0.
template <std::integral T>
constexpr T saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// Limits a shared value to its dial's range, writes the limited value back into the shared
// field and returns it for display.
template <typename T>
double clamp_in_place(T& field, T low, T high) {
  field = std::clamp(field, low, high);
  return static_cast<double>(field);
}

// Hold counters of spring-loaded switches and push buttons (boxes that repeat while held).
// A press toward one side sets a counter at rest to 10 that way, and then pushes a counter of
// 1 to 10 on that side two further from 0, so the very first press already gives 12 and the
// repeats while held keep it between 10 and 12. A push toward one side does nothing while the
// switch still springs back from the other. Each frame moves the counter one step toward 0;
// the switch is held while it is not 0. Direction +1 or -1 (only signed counters go negative).
template <std::integral T>
void hold_press(T& counter, int direction = +1) {
  if (counter == 0) counter = static_cast<T>(10 * direction);
  const bool on_this_side = direction > 0 ? (counter >= 1 && counter <= 10) : (counter <= -1 && counter >= -10);
  if (on_this_side) counter = static_cast<T>(counter + 2 * direction);
}

template <std::integral T>
void hold_step(T& counter) {
  if (counter > 0)
    --counter;
  else if (counter < 0)
    ++counter;
}

template <std::integral T>
constexpr bool held(T counter) {
  return counter != 0;
}

// Keeps a host switch in step with the simulated one. The host token is read fresh; the on
// event goes out only while the switch is wanted on and the token reads exactly 0.0, the off
// event only while it is wanted off and the token reads exactly 1.0, so a toggle event is never
// sent twice for one change. Pass the same event twice for a toggle.
inline void keep_host_in_step(bool wanted_on, uint32_t token_id, uint32_t on_event, uint32_t off_event,
                              uint32_t value = 0) {
  const double host = services::token(token_id);
  if (wanted_on && host == 0.0)
    services::key_event(on_event, value);
  else if (!wanted_on && host == 1.0)
    services::key_event(off_event, value);
}

// The switch idiom: a box that selects a position plays "CLICK" and stores the position only
// when it changes; clicking the position already set does nothing. Returns whether it moved.
template <std::integral T, std::integral V>
bool select_position(T& position, V wanted) {
  const T target = static_cast<T>(wanted);
  if (position == target) return false;
  sound::play(aircraft_state.sound_click);
  position = target;
  return true;
}

// A box that puts a switch of the shared record into one position, with the click of the
// switch only when it moves: `kit::position_box<&AircraftState::ac_phase_selector, 2>(at, size)`.
template <auto Member, auto Position>
void select() {
  select_position(aircraft_state.*Member, Position);
}

template <auto Member, auto Position>
constexpr Box position_box(PIXPOINT at, PIXPOINT size, uint32_t cursor = CURSOR_HAND) {
  return Box{
      .at = at, .size = size, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = mouse<select<Member, Position>>};
}

}  // namespace tarnopel::kit

/*
 * Runs a gauge module outside the simulator: it hands the module a table of panel services, then
 * drives its gauges frame by frame and keeps the results for inspection. Calls go both ways. The
 * host invokes gauge, element and mouse callbacks, and these call back through static functions
 * that find their host in a thread-local pointer, so a ModuleCall must be alive around any of
 * them. Panel and model are chosen before start, which most operations trigger by themselves on
 * first use. Key events are queued and take effect at the start of the next frame, while window
 * calls and variable writes act at once.
 */
#include "host/host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "host/calculator_table.h"
#include "host/needle.h"
#include "host/receivers.h"

namespace host {

namespace {

// run_frames adds 1 to this token and 1/18 to the next one in each frame, so 18 frames move them
// by 18 and by about 1.
constexpr uint32_t TOKEN_TICKS = 0x1;
constexpr uint32_t TOKEN_SECONDS = 0x25c;
// The trailing space belongs to the prefix: gauge_short_name removes it too, so short names do not
// begin with a blank.
constexpr std::string_view NAME_PREFIX = "quarnelo ";
// 65536 entries, reserved for each of the three logs. Up to that size, recording an event or a
// window operation inside a frame does not allocate.
constexpr size_t LOG_RESERVE = 1 << 16;

// The named variables of the aircraft's other modules that the cockpit reads or writes.
constexpr const char* shared_named_variables[] = {
    "airport_extpwr_connected", "forward_door_open", "airport_stairs_available", "Chute_deploy", "leftTurbineRPM",
    "rightTurbineRPM",          "TRIM_CORR",
};

// The host whose module is running. Every call into the module goes through a ModuleCall, so a
// service the module calls back always finds its own host, even with several hosts alive. The
// host's sound system is made current with it: the sound devices and buffers the module creates
// and plays are that host's.
thread_local Host* active_host = nullptr;

// Scope guard that nests: it remembers the host that was active before and puts it back, so a call
// made while another host's module is running leaves that outer call intact. It cannot be copied,
// because a second destructor would restore the pointer twice.
class ModuleCall {
 public:
  // previous_ takes the old pointer in the initializer list, before the body overwrites
  // active_host. Setting the pointer first would make the guard restore itself.
  explicit ModuleCall(Host* host) : previous_(active_host), sound_(&host->sounds()) { active_host = host; }
  ~ModuleCall() { active_host = previous_; }
  ModuleCall(const ModuleCall&) = delete;
  ModuleCall& operator=(const ModuleCall&) = delete;

 private:
  Host* previous_;
  SoundSystem::Scope sound_;
};

// Converts a double to an integer type by clamping, because a plain cast of a value out of range
// is undefined. For uint8_t, 300 gives 255, -5 gives 0 and 3.9 is cut to 3.
template <typename T>
T saturate(double value) {
  // NaN fails both comparisons below and would reach the cast, so it is turned into 0 first.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// Capacity kept for a string element's text, so the draw pass never grows it.
constexpr size_t text_reserve = 64;

// var_value holds an integer or a floating-point number, depending on var_type. Every type other
// than MODULE_VAR_INT32 is read as the floating-point member.
double module_var_value(const MODULE_VAR& var) {
  return var.var_type == MODULE_VAR_INT32 ? static_cast<double>(var.var_value.d) : var.var_value.n;
}

// One value of an element: its token is refreshed first, then its callback (if any) gives the
// value, else the token does.
template <typename Element, typename Callback>
double take_value(const TokenStore& tokens, MODULE_VAR& var, Callback callback, Element* element) {
  // The refresh has to come before the callback, which receives the whole element and can read
  // this variable from it. With TOKEN_NONE and no callback, the value already stored in the
  // variable is returned.
  if (var.id != TOKEN_NONE) tokens.fill(var);
  return callback != nullptr ? callback(element) : module_var_value(var);
}

// The right and bottom edges are outside: a box at x 10 with width 5 takes 10 to 14 but not 15.
// Two boxes that share an edge therefore never both contain the same point.
bool contains(const MOUSERECT& r, PIXPOINT p) {
  return p.x >= r.box_position.x && p.x < r.box_position.x + r.box_size.x && p.y >= r.box_position.y &&
         p.y < r.box_position.y + r.box_size.y;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The panel services the module reaches through ImportTable.

struct Services {
  // The element services do nothing because the host walks the element trees itself, in
  // gauge_elements and draw. They still fill their slots in the table, so a module that calls one
  // reaches a real function.
  static void element_query(ELEMENT_HEADER*) {}
  static void element_install(ELEMENT_HEADER*, void*) {}
  static void element_initialize(ELEMENT_HEADER*) {}
  static void element_update(ELEMENT_HEADER*) {}
  static void element_generate(ELEMENT_HEADER*, uint32_t) {}
  static void element_plot(ELEMENT_HEADER*) {}
  static void element_kill(ELEMENT_HEADER*) {}

  // Like the other services below, it tolerates being called with no host active, for instance
  // from module code that runs outside a ModuleCall.
  static void lookup_var(MODULE_VAR* var) {
    if (active_host != nullptr && var != nullptr) active_host->lookup_var(var);
  }
  // The result says whether a host took the event, not whether the event had an effect: it is
  // queued here and applied when the next frame begins.
  static int32_t trigger_key_event(uint32_t id, uint32_t value) {
    if (active_host == nullptr) return 0;
    active_host->trigger_key_event(id, value);
    return 1;
  }
  // Unlike a panel key event, this changes the window during the call, so gauges that come later
  // in the same frame already see the new state.
  static int32_t panel_window_toggle(uint32_t ident) {
    if (active_host == nullptr) return 0;
    active_host->toggle_window(ident);
    return 1;
  }
  // 0 is never a valid id, since register_named_variable numbers from 1. Reading id 0 gives 0.0
  // and writing to it is ignored.
  static int32_t register_named_variable(const char* name) {
    return active_host != nullptr && name != nullptr ? active_host->register_named_variable(name) : 0;
  }
  static double get_named_variable_value(int32_t id) {
    return active_host != nullptr ? active_host->get_named_variable_value(id) : 0.0;
  }
  static void set_named_variable_value(int32_t id, double value) {
    if (active_host != nullptr) active_host->set_named_variable_value(id, value);
  }
  static int32_t execute_calculator_code(const char* code, double* fvalue, int32_t* ivalue, const char** svalue) {
    return active_host != nullptr && active_host->execute_calculator_code(code, fvalue, ivalue, svalue) ? 1 : 0;
  }

  // The host's named variables as its aircraft model publishes them (the engines' turbine
  // speeds): registered like the module's, so only the first frame adds a name.
  struct ModelVariables final : NamedVariables {
    explicit ModelVariables(Host& h) : host(h) {}
    void set(const char* name, double value) override {
      // The name is looked up on every call. Registering a known name just returns its existing
      // id, so repeated frames keep writing to the same slot.
      host.set_named_variable_value(host.register_named_variable(name), value);
    }
    Host& host;
  };
};

// ---------------------------------------------------------------------------------------------
// Fields

double Field::read() const {
  // The address points at the module's own variable, so each read sees its current value. Integers
  // of up to 32 bits and floats fit in a double without loss. A sound handle has no numeric
  // meaning and reads as 1 when set and 0 when null.
  switch (type) {
    case FIELD_TYPE_U8: return *static_cast<const uint8_t*>(address);
    case FIELD_TYPE_I8: return *static_cast<const int8_t*>(address);
    case FIELD_TYPE_U16: return *static_cast<const uint16_t*>(address);
    case FIELD_TYPE_I16: return *static_cast<const int16_t*>(address);
    case FIELD_TYPE_U32: return *static_cast<const uint32_t*>(address);
    case FIELD_TYPE_I32: return *static_cast<const int32_t*>(address);
    case FIELD_TYPE_F32: return *static_cast<const float*>(address);
    case FIELD_TYPE_F64: return *static_cast<const double*>(address);
    case FIELD_TYPE_SOUND_HANDLE: return *static_cast<void* const*>(address) == nullptr ? 0.0 : 1.0;
    default: return 0.0;
  }
}

// Integer types go through saturate, so writing 70000 to a u16 stores 65535 instead of wrapping.
// The method can be const because it changes the module's memory, not the Field. An unknown type
// is left untouched.
void Field::write(double value) const {
  switch (type) {
    case FIELD_TYPE_U8: *static_cast<uint8_t*>(address) = saturate<uint8_t>(value); break;
    case FIELD_TYPE_I8: *static_cast<int8_t*>(address) = saturate<int8_t>(value); break;
    case FIELD_TYPE_U16: *static_cast<uint16_t*>(address) = saturate<uint16_t>(value); break;
    case FIELD_TYPE_I16: *static_cast<int16_t*>(address) = saturate<int16_t>(value); break;
    case FIELD_TYPE_U32: *static_cast<uint32_t*>(address) = saturate<uint32_t>(value); break;
    case FIELD_TYPE_I32: *static_cast<int32_t*>(address) = saturate<int32_t>(value); break;
    case FIELD_TYPE_F32: *static_cast<float*>(address) = static_cast<float>(value); break;
    case FIELD_TYPE_F64: *static_cast<double*>(address) = value; break;
    case FIELD_TYPE_SOUND_HANDLE:
      // A sound handle is the module's own buffer: a user can only make it none (a sound that
      // failed to load). The buffer stays with the host's sound system, which frees it.
      if (value == 0.0) *static_cast<void**>(address) = nullptr;
      break;
    default: break;
  }
}

std::string Field::type_name() const {
  switch (type) {
    case FIELD_TYPE_U8: return "u8";
    case FIELD_TYPE_I8: return "i8";
    case FIELD_TYPE_U16: return "u16";
    case FIELD_TYPE_I16: return "i16";
    case FIELD_TYPE_U32: return "u32";
    case FIELD_TYPE_I32: return "i32";
    case FIELD_TYPE_F32: return "float";
    case FIELD_TYPE_F64: return "double";
    case FIELD_TYPE_SOUND_HANDLE: return "sound";
    default: return "?";
  }
}

// ---------------------------------------------------------------------------------------------
// Loading

Host::Host(const std::filesystem::path& module_file)
    : module_([&]() -> ModuleFile {
        // The module is opened in the initializer list, where the constructor body cannot catch
        // its exceptions. The lambda turns a loading failure into a HostError, the same type the
        // later checks throw.
        try {
          return ModuleFile(module_file);
        } catch (const std::exception& e) {
          throw HostError(e.what());
        }
      }()) {
  // The table must be complete before module_init runs below, since the module may use a service
  // from there on.
  services_.element_list_query = Services::element_query;
  services_.element_list_install = Services::element_install;
  services_.element_list_initialize = Services::element_initialize;
  services_.element_list_update = Services::element_update;
  services_.element_list_generate = Services::element_generate;
  services_.element_list_plot = Services::element_plot;
  services_.element_list_kill = Services::element_kill;
  services_.lookup_var = Services::lookup_var;
  services_.trigger_key_event = Services::trigger_key_event;
  services_.panel_window_toggle = Services::panel_window_toggle;
  services_.register_named_variable = Services::register_named_variable;
  services_.get_named_variable_value = Services::get_named_variable_value;
  services_.set_named_variable_value = Services::set_named_variable_value;
  services_.execute_calculator_code = Services::execute_calculator_code;

  IMPORT_TABLE* imports = module_.import_table();
  // The id is checked before the pointer is stored, so a module asking for some other import never
  // receives this table.
  if (imports->panels.id != IMPORT_PANELS_ID)
    throw HostError("the module's ImportTable does not ask for the panel services");
  // The module gets the address of a member of this host, not a copy, so the table has to stay in
  // place for as long as module code can run.
  imports->panels.pointer = &services_;

  const GAUGESLINKAGE* linkage = module_.linkage();
  // A null header ends the list. Positions in gauges_ become the gauge indexes used by placements
  // and by the mouse calls.
  for (size_t i = 0; i <= GAUGE_COUNT && linkage->gauge_header_ptr[i] != nullptr; ++i) {
    gauges_.push_back(linkage->gauge_header_ptr[i]);
  }
  {
    // The guard covers module_init as well, so services and sound devices used during
    // initialization already belong to this host. The inner block ends it straight afterwards.
    ModuleCall call(this);
    if (linkage->module_init != nullptr) linkage->module_init();
  }

  // The field table is optional, and without it the host has no fields to look up. A group without
  // an owner gets an empty owner name, which find_field accepts as a bare name and which sound
  // requires of a handle field.
  if (const FIELD_TABLE* table = module_.field_table()) {
    for (uint32_t g = 0; g < table->group_count; ++g) {
      const FIELD_GROUP* group = table->groups[g];
      for (uint32_t k = 0; k < group->count; ++k) {
        const FIELD_ENTRY& e = group->entries[k];
        fields_.push_back(Field{e.name, group->owner != nullptr ? group->owner : "", e.type, e.address});
      }
    }
  }

  // The variables the aircraft's other modules share with this one exist from the start, as in
  // the simulator, where their owners register them when they load: the module's first use of
  // one in a frame (the parachute's first deployment) finds it and allocates nothing.
  for (const char* name : shared_named_variables) register_named_variable(name);

  key_log_.reserve(LOG_RESERVE);
  pending_events_.reserve(LOG_RESERVE);
  window_log_.reserve(LOG_RESERVE);
}

Host::~Host() {
  // The kill call mirrors the install call sent by start, so a host that never started sends none.
  // It goes out before module_deinit, while the module's shared state still exists.
  if (started_) {
    for (PlacedGauge& placed : placed_) call_gauge(placed, PANEL_SERVICE_PRE_KILL, 0);
  }
  ModuleCall call(this);
  if (module_.linkage()->module_deinit != nullptr) module_.linkage()->module_deinit();
}

// With the prefix, "quarnelo x" becomes "x". A name without it is returned whole, and a null name
// becomes an empty string.
std::string Host::gauge_short_name(int index) const {
  std::string_view name = gauge(index).gauge_name != nullptr ? gauge(index).gauge_name : "";
  if (name.starts_with(NAME_PREFIX)) name.remove_prefix(NAME_PREFIX.size());
  return std::string(name);
}

// Compares whole names, case included, and returns the first match if two gauges share a short
// name.
std::optional<int> Host::find_gauge(std::string_view short_name) const {
  for (int i = 0; i < gauge_count(); ++i) {
    if (gauge_short_name(i) == short_name) return i;
  }
  return std::nullopt;
}

// Accepts "owner.name" or a bare name. The bare form succeeds only when exactly one field has that
// name, so a caller never silently gets the wrong gauge's field. The result points into fields_,
// which the constructor fills. The error text is optional.
const Field* Host::find_field(std::string_view name, std::string* error) const {
  const size_t dot = name.find('.');
  // The split is at the first dot, so any further dots belong to the field name.
  if (dot != std::string_view::npos) {
    const std::string_view owner = name.substr(0, dot);
    const std::string_view bare = name.substr(dot + 1);
    for (const Field& f : fields_) {
      if (f.owner == owner && f.name == bare) return &f;
    }
    if (error) *error = "unknown field '" + std::string(name) + "'";
    return nullptr;
  }
  const Field* found = nullptr;
  std::string qualified;
  int matches = 0;
  for (const Field& f : fields_) {
    if (f.name != name) continue;
    ++matches;
    found = &f;
    if (!qualified.empty()) qualified += ", ";
    // The full names are gathered during the search so that an ambiguous name can be answered with
    // the spellings that would work.
    qualified += f.owner.empty() ? f.name : f.owner + "." + f.name;
  }
  if (matches == 1) return found;
  if (error) {
    *error = matches == 0 ? "unknown field '" + std::string(name) + "'"
                          : "field '" + std::string(name) + "' is carried by several gauges: " + qualified;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Setting up

void Host::set_model(bool on) {
  // start parks the model and then installs the gauges, so a later switch would leave the tokens
  // without that initial state.
  if (started_) throw HostError("the aircraft model is chosen before the gauges are created");
  model_on_ = on;
}

void Host::set_panel(PanelConfig config) {
  if (started_) throw HostError("the panel configuration is chosen before the gauges are created");
  // All names are checked before panel_ is replaced, so a throw leaves the previous configuration
  // in place. start relies on this check when it dereferences find_gauge.
  for (const PanelPlacement& p : config.placements) {
    if (!find_gauge(p.gauge)) throw HostError(p.origin + ": unknown gauge '" + p.gauge + "'");
  }
  panel_ = std::move(config);
}

namespace {

// Every element of a gauge's tree in chain order, each with the path a user names it by.
void collect_elements(ELEMENT_HEADER* element, const std::string& path, bool on_first_path, size_t depth,
                      std::vector<ElementState>& out) {
  // Paths follow the chain of first children: the root is "0", its first child "1", that one's
  // first child "2". Any other child adds its position counted from 1, so the second child of "1"
  // is "1:2", and below such a branch every level adds another number, as in "1:2:1".
  ElementState state;
  state.element = element;
  state.path = path;
  if (element->element_type == ELEMENT_TYPE_STRING) state.text.reserve(text_reserve);
  if (element->element_type == ELEMENT_TYPE_NEEDLE) {
    // The dial angles are worked out once here and reused by draw in each frame.
    state.dial = dial_angles(*reinterpret_cast<const ELEMENT_NEEDLE*>(element));
  }
  out.push_back(std::move(state));
  if (element->next_element == nullptr) return;
  for (size_t k = 0; element->next_element[k] != nullptr; ++k) {
    ELEMENT_HEADER* child = element->next_element[k];
    // Only a first child reached through first children alone is named by its depth. Once the walk
    // leaves that chain, the flag stays false for the whole subtree.
    if (k == 0 && on_first_path) {
      collect_elements(child, std::to_string(depth + 1), true, depth + 1, out);
    } else {
      collect_elements(child, path + ":" + std::to_string(k + 1), false, depth + 1, out);
    }
  }
}

}  // namespace

// Gives an empty list for a gauge without elements. Each call builds fresh states, so two
// placements of one gauge keep separate needle angles and texts.
std::vector<ElementState> Host::gauge_elements(const GAUGEHDR& gauge) {
  std::vector<ElementState> elements;
  if (gauge.elements_list != nullptr && gauge.elements_list[0] != nullptr) {
    collect_elements(gauge.elements_list[0], "0", true, 0, elements);
  }
  return elements;
}

void Host::start() {
  if (started_) return;
  // Set before any work, because the install callbacks at the end can toggle a window, which calls
  // require_started. With the flag still clear, start would run again inside itself.
  started_ = true;

  windows_.clear();
  // The built-in windows come first and the panel's are merged into them. MAIN_WINDOW is open from
  // the start and marked always_open, so later close requests do not affect it.
  for (const PanelWindow& w : cockpit_windows()) {
    windows_.push_back(
        WindowState{w.ident, w.title, w.open_at_start || w.ident == MAIN_WINDOW, w.ident == MAIN_WINDOW});
  }
  for (const PanelWindow& w : panel_.windows) {
    WindowState* existing = find_window(w.ident);
    if (existing == nullptr) {
      windows_.push_back(
          WindowState{w.ident, w.title, w.open_at_start || w.ident == MAIN_WINDOW, w.ident == MAIN_WINDOW});
    } else {
      // A panel can rename a built-in window or make it open at the start, but it cannot close one
      // that is open by default: an empty title or a false flag leaves the existing setting.
      if (!w.title.empty()) existing->title = w.title;
      existing->open = existing->open || w.open_at_start;
    }
  }

  if (panel_.every_gauge) {
    for (int i = 0; i < gauge_count(); ++i)
      placed_.push_back(PlacedGauge{i, MAIN_WINDOW, {0, 0}, {}, {}, PlacedGauge::no_window, nullptr});
  } else {
    for (const PanelPlacement& p : panel_.placements) {
      placed_.push_back(
          PlacedGauge{*find_gauge(p.gauge), p.window, p.position, {}, {}, PlacedGauge::no_window, nullptr});
    }
  }
  for (PlacedGauge& placed : placed_) {
    // The window number is resolved to an index once, sparing a search in every frame. If no
    // window matches, the index stays no_window.
    for (size_t w = 0; w < windows_.size(); ++w) {
      if (windows_[w].ident == placed.window) placed.window_index = w;
    }
    const GAUGEHDR& g = gauge(placed.gauge);
    placed.callback = g.gauge_callback;
    placed.elements = gauge_elements(g);
    // valued lists the elements that draw has to compute in each frame. Images without a value and
    // icons with a fixed one are left out here, so the draw pass skips them at no cost.
    for (size_t k = 0; k < placed.elements.size(); ++k) {
      ElementState& state = placed.elements[k];
      const uint32_t type = state.element->element_type;
      if (type == ELEMENT_TYPE_STATIC_IMAGE) continue;
      if (type == ELEMENT_TYPE_ICON) {
        // An icon with neither a token nor a callback (every icon of this cockpit: shown and
        // hidden by its flag alone) has the one value its record declares: taken here, once.
        const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(state.element);
        if (icon->update_cb == nullptr && icon->source_var.id == TOKEN_NONE) {
          state.value[0] = module_var_value(icon->source_var);
          continue;
        }
      }
      placed.valued.push_back({static_cast<uint32_t>(k), type});
    }
  }

  // The model is parked before the install calls, so a gauge that looks up tokens while installing
  // finds whatever state the model has set.
  if (model_on_) model_.park(tokens_);

  // A separate loop, so all placements, windows and element states exist before the first callback
  // runs. A gauge placed twice is installed twice.
  for (PlacedGauge& placed : placed_) {
    call_gauge(placed, PANEL_SERVICE_PRE_INSTALL, reinterpret_cast<uintptr_t>(module_.instance()));
  }
}

void Host::require_started() {
  if (!started_) start();
}

// For calls outside a frame: it sets up its own ModuleCall each time. Within a frame
// call_gauge_in_frame is used instead, which depends on the guard that run_frames holds around
// both passes.
void Host::call_gauge(PlacedGauge& placed, int32_t service, uintptr_t extra) {
  GAUGEHDR* g = gauges_[static_cast<size_t>(placed.gauge)];
  if (g->gauge_callback == nullptr) return;
  ModuleCall call(this);
  g->gauge_callback(g, service, extra);
}

void Host::call_gauge_in_frame(PlacedGauge& placed) {
  if (placed.callback != nullptr)
    placed.callback(gauges_[static_cast<size_t>(placed.gauge)], PANEL_SERVICE_PRE_UPDATE, 0);
}

// ---------------------------------------------------------------------------------------------
// Frames

void Host::run_frames(int count) {
  // A count of zero or less still starts the host but runs no frame.
  require_started();
  for (int n = 0; n < count; ++n) {
    // A recording's block of preallocated frames is written out here, between frames, when
    // the next frame would not fit: a frame itself does no I/O.
    if (sounds_.recording_block_full()) sounds_.flush_recording();
    // A button held down over a box that repeats calls it again before each frame.
    if (held_.box != nullptr) repeat_held_box();
    // The number rises after the held box was repeated, so events from that repeat carry the
    // previous frame's number, while those from this frame's callbacks carry the new one.
    ++frame_;
    tokens_.set(TOKEN_TICKS, tokens_.get(TOKEN_TICKS) + 1.0);
    tokens_.set(TOKEN_SECONDS, tokens_.get(TOKEN_SECONDS) + 1.0 / 18.0);

    // Events are applied before the model and the gauges run. Those a gauge triggers later in this
    // frame land in the emptied list and wait for the next one. Window operations called here
    // append to window_log_, not to the list being walked.
    for (const KeyEvent& e : pending_events_) {
      const uint32_t value = static_cast<uint32_t>(e.value);
      if (e.id == KEY_PANEL_TOGGLE || e.id == KEY_PANEL_OPEN || e.id == KEY_PANEL_CLOSE ||
          e.id == KEY_ATC_WINDOW_TOGGLE || e.id == KEY_ATC_WINDOW_CLOSE) {
        apply_window_event(e.id, value);
      } else if (model_on_) {
        model_.apply(e.id, e.value, tokens_);
      }
    }
    pending_events_.clear();
    if (model_on_) {
      Services::ModelVariables named(*this);
      // The model steps before the gauges, so their callbacks read tokens and named variables of
      // this frame rather than of the last.
      model_.step(tokens_, named);
    }

    {
      // One call into the module for the whole frame: the gauges' callbacks, then the draw pass.
      ModuleCall call(this);
      // Two passes, so that every callback has run before any element is evaluated: an element may
      // show something that a gauge later in the list computes. Gauges on closed windows take part
      // in neither pass.
      for (PlacedGauge& placed : placed_) {
        // The window is checked right before each call, so a callback that closes a window also
        // stops the gauges on it that have not run yet.
        if (on_open_window(placed)) call_gauge_in_frame(placed);
      }
      for (PlacedGauge& placed : placed_) {
        if (on_open_window(placed)) draw(placed);
      }
    }
    sounds_.advance_frame();  // 1/18 s of sound: mix the playing buffers, advance their positions
    // From now on the held box is due a repeat before each frame. Its press counted as the call
    // for the frame just finished.
    if (held_.box != nullptr) held_.repeating = true;
    // The observer comes last and sees a finished frame: values drawn, sound advanced.
    if (observer_ != nullptr) observer_->frame_done(*this);
  }
}

void Host::draw(PlacedGauge& placed) {
  // Must run inside a ModuleCall, since the element callbacks can use the services. The element
  // type decides which record the header is cast to, so a wrong type would read foreign memory.
  for (const PlacedGauge::Valued& valued : placed.valued) {
    ElementState& state = placed.elements[valued.index];
    ELEMENT_HEADER* h = state.element;
    switch (valued.type) {
      case ELEMENT_TYPE_NEEDLE: {
        auto* e = reinterpret_cast<ELEMENT_NEEDLE*>(h);
        state.value[0] = take_value(tokens_, e->source_var, e->update_cb, e);
        const double target = needle_angle(*e, state.dial, state.value[0]);
        // The first draw puts the needle straight on its target, since there is no earlier angle
        // to move from. After that max_degrees_per_tick is applied from the previous angle. The
        // last argument is true for a needle without a nonlinearity table.
        state.needle_angle =
            state.needle_drawn
                ? rate_limited_angle(state.needle_angle, target, e->max_degrees_per_tick, e->nonlinearity_count == 0)
                : target;
        state.needle_drawn = true;
        break;
      }
      case ELEMENT_TYPE_STRING: {
        auto* e = reinterpret_cast<ELEMENT_STRING*>(h);
        // A text can combine several variables, so all of them are refreshed before the callback
        // formats it. Only the first one supplies the value when there is no callback.
        for (MODULE_VAR& var : e->source_var) {
          if (var.id != TOKEN_NONE) lookup_var(&var);
        }
        state.value[0] = e->update_cb != nullptr ? e->update_cb(e) : module_var_value(e->source_var[0]);
        if (e->string != nullptr) {
          // Copied after the callback, which may have just rewritten the buffer. strnlen stops at
          // max_string_length, so a text that fills its buffer without a terminator is not read
          // past the end.
          state.text.assign(e->string, strnlen(e->string, e->max_string_length));
        }
        break;
      }
      case ELEMENT_TYPE_SLIDER: {
        auto* e = reinterpret_cast<ELEMENT_SLIDER*>(h);
        state.value[0] = take_value(tokens_, e->source_var_x, e->update_x, e);
        state.value[1] = take_value(tokens_, e->source_var_y, e->update_y, e);
        break;
      }
      case ELEMENT_TYPE_ICON: {
        auto* e = reinterpret_cast<ELEMENT_ICON*>(h);
        state.value[0] = take_value(tokens_, e->source_var, e->update_cb, e);
        break;
      }
      case ELEMENT_TYPE_MOVING_IMAGE: {
        auto* e = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(h);
        state.value[0] = take_value(tokens_, e->source_var_x, e->update_x, e);
        state.value[1] = take_value(tokens_, e->source_var_y, e->update_y, e);
        break;
      }
      case ELEMENT_TYPE_SPRITE: {
        auto* e = reinterpret_cast<ELEMENT_SPRITE*>(h);
        state.value[0] = take_value(tokens_, e->source_var_x, e->update_x, e);
        state.value[1] = take_value(tokens_, e->source_var_y, e->update_y, e);
        // A sprite uses three values: x, y and the angle, in that order. Sliders and moving images
        // use the first two in the same way.
        state.value[2] = take_value(tokens_, e->source_var_angle, e->update_angle, e);
        break;
      }
      default: break;  // a static image has no value
    }
  }
}

// The bounds check also covers a placement whose window does not exist in this configuration: it
// counts as closed.
bool Host::on_open_window(const PlacedGauge& placed) const {
  return placed.window_index < windows_.size() && windows_[placed.window_index].open;
}

// ---------------------------------------------------------------------------------------------
// Mouse

const PlacedGauge* Host::placement(int gauge) const {
  // Returns the first placement whether or not its window is open, and null for a gauge that is
  // not placed or while the host has not started.
  for (const PlacedGauge& p : placed_) {
    if (p.gauge == gauge) return &p;
  }
  return nullptr;
}

size_t Host::first_open_placement(int gauge) const {
  for (size_t i = 0; i < placed_.size(); ++i) {
    if (placed_[i].gauge == gauge && on_open_window(placed_[i])) return i;
  }
  // The size stands for "none": dispatch_to_placement rejects it as out of range, so a click on a
  // hidden gauge just returns false.
  return placed_.size();
}

bool Host::dispatch_mouse(int gauge, PIXPOINT point, uint32_t flags, const MOUSERECT** taken) {
  // start fills placed_, so it has to run before the search in the next line.
  require_started();
  return dispatch_to_placement(first_open_placement(gauge), point, flags, taken);
}

bool Host::dispatch_to_placement(size_t placement, PIXPOINT point, uint32_t flags, const MOUSERECT** taken) {
  require_started();
  if (placement >= placed_.size() || !on_open_window(placed_[placement])) return false;
  // The event kinds a box must accept: left click, right click, pointer movement.
  const uint32_t wanted = flags & (MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE | MOUSE_MOVE);
  const MOUSERECT* r = find_child_box(this->gauge(placed_[placement].gauge).mouse_rect, [&](const MOUSERECT& box) {
    // Both conditions are part of the search, so a box under the point that does not accept this
    // kind of event does not block another one that does.
    return contains(box, point) && (box.mouse_flags & wanted) != 0;
  });
  if (r == nullptr) return false;
  // A box without a function still takes the event: the result is true although nothing is called.
  if (r->function != nullptr) {
    ModuleCall call(this);
    PIXPOINT relative = point;
    r->function(&relative, flags);
  }
  if (taken != nullptr) *taken = r;
  return true;
}

// A pure lookup: it ignores the accepted event kinds and whether the gauge is visible, and it
// calls nothing in the module.
const MOUSERECT* Host::box_at(int gauge, PIXPOINT point) const {
  return find_child_box(this->gauge(gauge).mouse_rect, [&](const MOUSERECT& box) { return contains(box, point); });
}

bool Host::click(int gauge, PIXPOINT point) { return dispatch_mouse(gauge, point, MOUSE_LEFTSINGLE); }
bool Host::right_click(int gauge, PIXPOINT point) { return dispatch_mouse(gauge, point, MOUSE_RIGHTSINGLE); }
bool Host::move(int gauge, PIXPOINT point) { return dispatch_mouse(gauge, point, MOUSE_MOVE); }

bool Host::click_placement(size_t placement, PIXPOINT point) {
  return dispatch_to_placement(placement, point, MOUSE_LEFTSINGLE);
}
bool Host::right_click_placement(size_t placement, PIXPOINT point) {
  return dispatch_to_placement(placement, point, MOUSE_RIGHTSINGLE);
}
bool Host::move_placement(size_t placement, PIXPOINT point) {
  return dispatch_to_placement(placement, point, MOUSE_MOVE);
}

// The press is the call for the first frame and the repeats come before the later ones. Holding a
// repeating box for 3 frames therefore calls it 3 times, and 0 frames still calls it once. The
// frames run even if no box took the press.
bool Host::hold(int gauge, PIXPOINT point, int frames) {
  require_started();
  const bool took = press(first_open_placement(gauge), point);
  run_frames(frames);
  release();
  return took;
}

bool Host::press(size_t placement, PIXPOINT point) {
  // There is one button, so a new press ends the previous hold, even if it hits nothing.
  release();
  const MOUSERECT* box = nullptr;
  const bool took = dispatch_to_placement(placement, point, MOUSE_LEFTSINGLE, &box);
  // A box that does not repeat is called once and not held. Requiring a function here lets
  // repeat_held_box call it without a check.
  if (took && box != nullptr && (box->mouse_flags & MOUSE_DOWN_REPEAT) != 0 && box->function != nullptr) {
    held_ = HeldBox{box, placement, point, false};
  }
  return took;
}

void Host::release() { held_ = HeldBox{}; }

std::optional<size_t> Host::held_placement() const {
  if (held_.box == nullptr) return std::nullopt;
  return held_.placement;
}

void Host::repeat_held_box() {
  if (!held_.repeating) return;  // the press itself was the call before the first frame
  if (held_.placement >= placed_.size() || !on_open_window(placed_[held_.placement])) {
    held_ = HeldBox{};  // the box went away with its window: the button holds nothing any more
    return;
  }
  ModuleCall call(this);
  // The function gets a copy, so whatever it does to the point, the next repeat starts from the
  // original position.
  PIXPOINT relative = held_.point;
  held_.box->function(&relative, MOUSE_DOWN_REPEAT);
}

// ---------------------------------------------------------------------------------------------
// Windows

WindowState* Host::find_window(uint32_t ident) {
  for (WindowState& w : windows_) {
    if (w.ident == ident) return &w;
  }
  return nullptr;
}

const WindowState* Host::window(uint32_t ident) const {
  for (const WindowState& w : windows_) {
    if (w.ident == ident) return &w;
  }
  return nullptr;
}

void Host::set_window_open(uint32_t ident, bool open, WindowOperation::Kind kind) {
  // Every request is logged, including those for unknown or always-open windows that change
  // nothing below.
  window_log_.push_back(WindowOperation{kind, ident, frame_});
  WindowState* w = find_window(ident);
  if (w == nullptr || w->always_open) return;  // a window the configuration does not have
  w->open = open;
}

void Host::toggle_window(uint32_t ident) {
  require_started();
  const WindowState* w = window(ident);
  // An unknown window has no state to flip, so it is logged as a request to open. The log thus
  // shows what the module asked for even when the panel lacks that window.
  set_window_open(ident, w == nullptr || !w->open, WindowOperation::Kind::toggle);
}

void Host::open_window(uint32_t ident) {
  require_started();
  set_window_open(ident, true, WindowOperation::Kind::open);
}

void Host::close_window(uint32_t ident) {
  require_started();
  set_window_open(ident, false, WindowOperation::Kind::close);
}

void Host::apply_window_event(uint32_t id, uint32_t value) {
  switch (id) {
    case KEY_PANEL_TOGGLE: toggle_window(value); break;
    case KEY_PANEL_OPEN: open_window(value); break;
    case KEY_PANEL_CLOSE: close_window(value); break;
    case KEY_ATC_WINDOW_TOGGLE: atc_window_shown_ = true; break;
    case KEY_ATC_WINDOW_CLOSE: atc_window_shown_ = false; break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Variables

void Host::lookup_var(MODULE_VAR* var) { tokens_.fill(*var); }

void Host::trigger_key_event(uint32_t id, uint32_t value) {
  // The value is kept as signed: 0xFFFFFFFF is stored as -1, and run_frames casts it back when it
  // is a window number.
  const KeyEvent e{id, static_cast<int32_t>(value), frame_};
  key_log_.push_back(e);
  pending_events_.push_back(e);
}

void Host::send_key_event(uint32_t id, int32_t value) {
  require_started();
  // Events sent from outside are queued but not logged, so key_log_ holds just what came through
  // trigger_key_event.
  pending_events_.push_back(KeyEvent{id, value, frame_});
}

int32_t Host::register_named_variable(const char* name) {
  const std::string_view key(name);
  const auto it = named_ids_.find(key);
  // Registering twice is harmless: the same id comes back and the stored value is kept.
  if (it != named_ids_.end()) return it->second;
  named_values_.push_back(0.0);
  // Taken after the push, so ids start at 1: the first variable has id 1 and lives at index 0.
  const auto id = static_cast<int32_t>(named_values_.size());
  named_ids_.emplace(std::string(key), id);
  return id;
}

// An id outside 1 to the current count reads as 0.0, which the caller cannot tell from a variable
// that holds zero.
double Host::get_named_variable_value(int32_t id) const {
  return id >= 1 && static_cast<size_t>(id) <= named_values_.size() ? named_values_[static_cast<size_t>(id) - 1] : 0.0;
}

void Host::set_named_variable_value(int32_t id, double value) {
  if (id >= 1 && static_cast<size_t>(id) <= named_values_.size()) named_values_[static_cast<size_t>(id) - 1] = value;
}

double Host::named(std::string_view name) const {
  // Unlike set_named, reading an unknown name does not create it.
  const auto it = named_ids_.find(name);
  return it == named_ids_.end() ? 0.0 : get_named_variable_value(it->second);
}

void Host::set_named(std::string_view name, double value) {
  // A string_view need not end in a null character, so a temporary string supplies the C string
  // that registration expects.
  set_named_variable_value(register_named_variable(std::string(name).c_str()), value);
}

// A snapshot sorted by name; later changes to the variables do not show in it.
std::map<std::string, double, std::less<>> Host::named_variables() const {
  std::map<std::string, double, std::less<>> out;
  for (const auto& [name, id] : named_ids_) out.emplace(name, get_named_variable_value(id));
  return out;
}

void Host::set_calculator(std::string_view expression, double value) {
  // An expression that stands for a token sets the token (a receiver is tuned there, ...).
  if (const CalculatorToken* bound = calculator_token(expression)) {
    // Dividing here undoes the multiplication in calculator. With a scale of 2, setting 10 stores
    // 5 in the token and reads back as 10, while gauges that look up the token see 5.
    tokens_.set(bound->token, value / bound->scale);
    return;
  }
  // Looked up first so that setting a known expression again does not build a new string.
  const auto it = calculator_.find(expression);
  if (it != calculator_.end()) {
    it->second = value;
  } else {
    calculator_.emplace(std::string(expression), value);
  }
}

// The expression is matched as text, not evaluated: it is either bound to a token, set earlier
// through set_calculator, or 0.
double Host::calculator(std::string_view expression) const {
  if (const CalculatorToken* bound = calculator_token(expression)) {
    return tokens_.get(bound->token) * bound->scale;
  }
  const auto it = calculator_.find(expression);
  return it != calculator_.end() ? it->second : 0.0;
}

// Each output is optional. The integer result is cut and clamped, so 2.7 gives 2 and 3e9 gives
// 2147483647. No text result is produced, and its pointer is set to null so the caller does not
// use a stale one.
bool Host::execute_calculator_code(const char* code, double* fvalue, int32_t* ivalue, const char** svalue) {
  const double result = code != nullptr ? calculator(code) : 0.0;
  if (fvalue != nullptr) *fvalue = result;
  if (ivalue != nullptr) *ivalue = saturate<int32_t>(result);
  if (svalue != nullptr) *svalue = nullptr;
  return true;
}

void Host::clear_log() {
  // Clearing a vector keeps its capacity, so the reserved space survives. Events still waiting in
  // pending_events_ are not touched.
  key_log_.clear();
  window_log_.clear();
  sounds_.clear_plays();
}

// ---------------------------------------------------------------------------------------------
// Sounds

std::string_view SoundStatus::state() const {
  // The order matters, as each test assumes the earlier ones passed: the playing and looping flags
  // say something only about a known buffer that has not been released.
  if (field == nullptr) return "no handle";
  if (handle == nullptr) return "missing";
  if (!buffer.known) return "unknown";
  if (buffer.released) return "released";
  if (!buffer.playing) return "stopped";
  return buffer.looping ? "looping" : "playing";
}

SoundStatus Host::sound(std::string_view name) const {
  // Compares without regard to case. The casts to unsigned char are needed because std::tolower is
  // undefined for negative char values.
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  const auto it = std::find_if(cockpit_sound_names.begin(), cockpit_sound_names.end(),
                               [&](std::string_view known) { return same(known, name); });
  if (it == cockpit_sound_names.end()) {
    std::string list;
    for (std::string_view known : cockpit_sound_names) {
      if (!list.empty()) list += ' ';
      list += known;
    }
    throw HostError("unknown sound '" + std::string(name) + "' (the sounds: " + list + ")");
  }
  SoundStatus status;
  status.name = *it;
  // The field is found by naming convention: "sound_" plus the listed name in lower case, so "Abc"
  // would look for "sound_abc". It uses the listed spelling, not the one the caller typed.
  std::string field_name = "sound_";
  for (char c : *it) field_name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Field& f : fields_) {
    if (f.owner.empty() && f.name == field_name && f.type == FIELD_TYPE_SOUND_HANDLE) status.field = &f;
  }
  if (status.field != nullptr) {
    // Read from the module's variable at the time of the call, so the status follows a handle that
    // was set to null through Field::write. Without a field this step is skipped and state reports
    // "no handle".
    status.handle = *static_cast<SOUND_BUFFER* const*>(status.field->address);
    status.buffer = sounds_.buffer(status.handle);
  }
  return status;
}

void Host::record_wav(const std::filesystem::path& path) {
  // Recording errors are passed on as HostError here and in the two methods below, so callers need
  // to handle one exception type.
  try {
    sounds_.record_to_file(path);
  } catch (const SoundError& e) {
    throw HostError(e.what());
  }
}

void Host::record_into(WavRecorder& recorder) {
  try {
    sounds_.record_into(&recorder);
  } catch (const SoundError& e) {
    throw HostError(e.what());
  }
}

void Host::finish_wav() {
  try {
    sounds_.finish_recording();
  } catch (const SoundError& e) {
    throw HostError(e.what());
  }
}

// ---------------------------------------------------------------------------------------------
// Elements

ELEMENT_HEADER* Host::resolve_element(const GAUGEHDR& gauge, std::string_view path, std::string* error) {
  auto fail = [&](const std::string& message) -> ELEMENT_HEADER* {
    if (error) *error = message;
    return nullptr;
  };
  auto parse = [](std::string_view word, size_t& out) {
    // At most six digits, so the number stays below 1000000 and the multiplication cannot
    // overflow. Signs and spaces are rejected as well.
    if (word.empty() || word.size() > 6) return false;
    out = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + static_cast<size_t>(c - '0');
    }
    return true;
  };
  size_t depth = 0;
  size_t entry = 0;
  const size_t colon = path.find(':');
  // Without a colon, substr receives npos and yields the whole path. K counts from 1, so "2:0" is
  // refused along with words that are not numbers.
  if (!parse(path.substr(0, colon), depth) ||
      (colon != std::string_view::npos && (!parse(path.substr(colon + 1), entry) || entry == 0))) {
    return fail("bad element '" + std::string(path) + "' (expected N or N:K)");
  }
  if (gauge.elements_list == nullptr || gauge.elements_list[0] == nullptr) return fail("the gauge has no elements");
  ELEMENT_HEADER* e = gauge.elements_list[0];
  // Follows the first child N times. "2:3" goes down two levels and then takes the third child,
  // index 2, of the element reached; "0" is the root.
  for (size_t d = 0; d < depth; ++d) {
    if (e->next_element == nullptr || e->next_element[0] == nullptr) {
      return fail("the gauge's chain has no element at depth " + std::to_string(depth) +
                  " (deepest: " + std::to_string(d) + ")");
    }
    e = e->next_element[0];
  }
  if (colon == std::string_view::npos) return e;
  // The child list carries no length, just a null at its end, so it is counted before it is
  // indexed. An element without a list counts 0 and every K fails.
  size_t count = 0;
  while (e->next_element != nullptr && e->next_element[count] != nullptr) ++count;
  if (entry > count) {
    return fail("the element at depth " + std::to_string(depth) + " has " + std::to_string(count) +
                " next element(s), not " + std::to_string(entry));
  }
  return e->next_element[entry - 1];
}

// Matches by address within one placement, so the same element of a gauge placed twice has a
// separate state in each. Null means the element is not in this placement's tree.
const ElementState* Host::element_state(const PlacedGauge& placed, const ELEMENT_HEADER* element) const {
  for (const ElementState& s : placed.elements) {
    if (s.element == element) return &s;
  }
  return nullptr;
}

}  // namespace host

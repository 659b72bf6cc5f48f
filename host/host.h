// The stand-in host: what the simulator's panel system does for a gauge module, on Linux.
//
// A Host loads its own fresh copy of the module file, writes its panel services into the
// module's ImportTable, reads Linkage, creates the gauges its panel configuration places and
// runs frames: clock, key events, aircraft model, gauge callbacks, draw pass. Mouse events and
// window operations arrive between frames. Everything it sees the module do (key events,
// window operations, element values and texts) is kept for inspection.
//
// One thread; several Host objects may live side by side, each with its own module copy. The
// frame path allocates nothing once the first frame has run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/aircraft_model.h"
#include "host/module_file.h"
#include "host/panel_config.h"
#include "host/sound_system.h"
#include "host/token_store.h"
#include "platform/field_table.h"
#include "platform/panel.h"

namespace host {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct KeyEvent {
  uint32_t id;
  int32_t value;   // as the module passed it, read as a signed 32-bit integer
  uint64_t frame;  // frames run before the event was sent
};

struct WindowOperation {
  enum class Kind : uint8_t { open, close, toggle };
  Kind kind;
  uint32_t ident;
  uint64_t frame;
};

// A named state variable of the module, as its field table lists it.
struct Field {
  std::string name;   // the bare name
  std::string owner;  // "" for the shared aircraft state, else the gauge's short name
  uint32_t type;      // FIELD_TYPE_*
  void* address;

  double read() const;
  void write(double value) const;  // converts, saturating for integer fields
  std::string type_name() const;   // "u8", "i16", "double", "sound", ...
};

// What the draw pass last took for one element of one placed gauge.
struct ElementState {
  ELEMENT_HEADER* element = nullptr;
  std::string path;                   // "3" for depth 3, "0:2" for the second child of the root, ...
  double value[3] = {0.0, 0.0, 0.0};  // needle/string/icon: [0]; x, y: [0], [1]; sprite angle: [2]
  double needle_angle = 0.0;          // degrees clockwise from up, after calibration and rate limit
  bool needle_drawn = false;          // the needle has been drawn once (rate limit starts there)
  std::string text;                   // string elements: the text the element last produced
  std::vector<double> dial;           // needles: the angles of the calibration points (needle.h)
  bool shown() const { return (element->image_flags & IMAGE_HIDDEN) == 0; }
};

// One gauge placed on one window.
struct PlacedGauge {
  int gauge = 0;  // index in the gauge table
  uint32_t window = 0;
  PIXPOINT position{0, 0};
  std::vector<ElementState> elements;  // every element of the tree, in chain order
  // The elements that take a value each frame, in chain order, with their types: the draw pass
  // walks this list. Static images have no value; an icon without a token or a callback keeps
  // the value its record declares, taken at start.
  struct Valued {
    uint32_t index;  // in `elements`
    uint32_t type;   // ELEMENT_TYPE_*
  };
  std::vector<Valued> valued;
  size_t window_index = no_window;    // its window in Host::windows(), found once at start
  GAUGE_CALLBACK callback = nullptr;  // the header's callback, read once at start
  static constexpr size_t no_window = SIZE_MAX;
};

struct WindowState {
  uint32_t ident = 0;
  std::string title;
  bool open = false;
  bool always_open = false;
};

// One of the module's sixteen sounds, found by its resource name through the module's handle
// field `sound_` + lower-case name, with what the host's sound system knows of that buffer.
struct SoundStatus {
  std::string_view name;           // the resource name, as the module names it ("CLICK")
  const Field* field = nullptr;    // the handle field; nullptr when the module has none
  SOUND_BUFFER* handle = nullptr;  // none (nullptr) until the sound has loaded
  SoundBufferInfo buffer;          // the sound system's record of the handle

  bool loaded() const { return handle != nullptr; }
  bool playing() const { return buffer.known && !buffer.released && buffer.playing; }
  bool looping() const { return playing() && buffer.looping; }
  bool stopped() const { return loaded() && !playing(); }
  // "missing", "stopped", "playing" (once), "looping"; "released" or "unknown" for a handle that
  // is not a live buffer of this host; "no handle" when the module has no field for the sound.
  std::string_view state() const;
};

class Host;

// Something that watches every frame of a host: panelsim's flight recorder. frame_done() comes
// at the end of each frame, inside it: it may read the host and copy what it reads into storage
// set aside beforehand, and nothing more (no allocation, no I/O, no lock). Whatever it keeps is
// written out by its owner between calls of run_frames.
class FrameObserver {
 public:
  virtual void frame_done(const Host& host) noexcept = 0;

 protected:
  ~FrameObserver() = default;
};

// The first child box of a gauge's mouse list (the boxes of its parent, up to the parent's end)
// for which `f(box)` is true, or nullptr. Every reader of the list walks it so.
template <typename F>
const MOUSERECT* find_child_box(const MOUSERECT* rects, F&& f) {
  if (rects == nullptr) return nullptr;
  for (const MOUSERECT* r = rects; r->rect_type != MOUSE_RECT_EOL && r->rect_type != MOUSE_RECT_END_PARENT; ++r) {
    if (r->rect_type == MOUSE_RECT_CHILD && f(*r)) return r;
  }
  return nullptr;
}

class Host {
 public:
  // Loads a fresh copy of the module file. Throws HostError when the file cannot be loaded or
  // does not export the gauge records.
  explicit Host(const std::filesystem::path& module_file);
  ~Host();  // destroys the placed gauges (service 12) and unloads the module
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // --- The module's records -------------------------------------------------------------------
  const GAUGESLINKAGE& linkage() const { return *module_.linkage(); }
  const IMPORT_TABLE& import_table() const { return *module_.import_table(); }
  int gauge_count() const { return static_cast<int>(gauges_.size()); }
  const GAUGEHDR& gauge(int index) const { return *gauges_.at(static_cast<size_t>(index)); }
  std::string gauge_short_name(int index) const;  // the name string without "quarnelo "
  std::optional<int> find_gauge(std::string_view short_name) const;

  const std::vector<Field>& fields() const { return fields_; }
  // Finds a field by bare name or by GAUGE.NAME. A bare name carried by several gauges is
  // ambiguous: nullptr, and `error` lists the qualified names.
  const Field* find_field(std::string_view name, std::string* error = nullptr) const;

  // --- Setting up (before start) ---------------------------------------------------------------
  void set_model(bool on);
  bool model_on() const { return model_on_; }
  void set_panel(PanelConfig config);  // throws HostError after start or on unknown gauges
  const PanelConfig& panel() const { return panel_; }

  // Creates every placed gauge (service 2). Called by the first frame or input if not before.
  void start();
  bool started() const { return started_; }

  // --- Running ---------------------------------------------------------------------------------
  void run_frames(int count);
  uint64_t frame() const { return frame_; }
  // Every following frame is shown to `observer` (nullptr: to none), which must outlive that.
  void observe_frames(FrameObserver* observer) { observer_ = observer; }
  FrameObserver* frame_observer() const { return observer_; }

  // Mouse events, in gauge pixels. They reach the first placement of the gauge that lies on an
  // open window; they return false when no box took the event.
  bool click(int gauge, PIXPOINT point);
  bool right_click(int gauge, PIXPOINT point);
  bool move(int gauge, PIXPOINT point);
  // The left button held over `point` for `frames` frames: the box's function is called before
  // each frame, first with the click flag, then with the repeat flag if the box repeats.
  bool hold(int gauge, PIXPOINT point, int frames);

  // The same events for one placement (an index of placements()), as a pointer over a window
  // finds it: nothing happens (false) when the index is not a placement or its window is
  // closed.
  bool click_placement(size_t placement, PIXPOINT point);
  bool right_click_placement(size_t placement, PIXPOINT point);
  bool move_placement(size_t placement, PIXPOINT point);
  // The left button goes down over `point` of a placement and stays down: the box takes a click
  // at once. A box that repeats while held is then called with the repeat flag before every
  // frame but the first, until release(), another press, or its window closes. A box that does
  // not repeat took its click and is not held. Returns false when no box took the click.
  bool press(size_t placement, PIXPOINT point);
  void release();  // the left button comes up; nothing when nothing is held
  // The placement whose box is held, if any.
  std::optional<size_t> held_placement() const;
  // The mouse box of a gauge under `point` (gauge pixels), whatever events it takes; nullptr
  // where the gauge has none. A pointer over a see-through gauge without a box there reaches
  // the gauge below it.
  const MOUSERECT* box_at(int gauge, PIXPOINT point) const;

  // A key event of the simulator's own input (its keyboard, joystick and pedals), as opposed to
  // one the module sends: it acts with the next frame like the module's, but it is not recorded
  // among the module's key events.
  void send_key_event(uint32_t id, int32_t value);

  // The user opens or closes a window.
  void open_window(uint32_t ident);
  void close_window(uint32_t ident);

  // --- The host's variables --------------------------------------------------------------------
  TokenStore& tokens() { return tokens_; }
  const TokenStore& tokens() const { return tokens_; }
  double named(std::string_view name) const;
  void set_named(std::string_view name, double value);
  // Every named variable that the module or a user has registered, with its value.
  std::map<std::string, double, std::less<>> named_variables() const;
  // The value the calculator returns for exactly that expression. The expressions the ADF
  // panels and the bearing indicator read are the receivers' tokens (receivers.h): setting one
  // sets its token.
  void set_calculator(std::string_view expression, double value);
  // What the calculator gives the module for the expression: 0.0 for one nothing has set.
  double calculator(std::string_view expression) const;

  // --- What the module did ---------------------------------------------------------------------
  const std::vector<KeyEvent>& key_events() const { return key_log_; }
  const std::vector<WindowOperation>& window_operations() const { return window_log_; }
  void clear_log();  // forgets recorded key events, window operations and sound plays

  const std::vector<WindowState>& windows() const { return windows_; }
  const WindowState* window(uint32_t ident) const;
  bool atc_window_shown() const { return atc_window_shown_; }

  const std::vector<PlacedGauge>& placements() const { return placed_; }
  // The first placement of the gauge, or nullptr when it is not placed.
  const PlacedGauge* placement(int gauge) const;
  // Resolves "N" (depth N) or "N:K" (entry K of the next-element list at depth N).
  static ELEMENT_HEADER* resolve_element(const GAUGEHDR& gauge, std::string_view path, std::string* error);
  // Every element of a gauge's tree in chain order, with its path, as a placement holds them
  // (the values as at load: nothing drawn yet).
  static std::vector<ElementState> gauge_elements(const GAUGEHDR& gauge);
  const ElementState* element_state(const PlacedGauge& placed, const ELEMENT_HEADER* element) const;

  // The module file this host loaded.
  const ModuleFile& module() const { return module_; }

  // --- Sound -----------------------------------------------------------------------------------
  // The host's sound system: current around every call into the module, advanced by every frame
  // (after the draw pass), so the module's devices and buffers are this host's.
  SoundSystem& sounds() { return sounds_; }
  const SoundSystem& sounds() const { return sounds_; }
  // One of cockpit_sound_names, in any case; throws HostError for another name.
  SoundStatus sound(std::string_view name) const;
  // Records the mix of every following frame into a WAV file, finished by finish_wav() or when
  // the host is destroyed. Throws HostError when the file cannot be created.
  void record_wav(const std::filesystem::path& path);
  // Records into a recorder shared with other hosts in turn (panelsim --wav); it must outlive
  // the recording, which ends with finish_wav() or the host.
  void record_into(WavRecorder& recorder);
  // Ends the recording; throws HostError when the file could not be written.
  void finish_wav();

 private:
  friend struct Services;

  void require_started();
  bool dispatch_mouse(int gauge, PIXPOINT point, uint32_t flags, const MOUSERECT** taken = nullptr);
  // The first placement of the gauge on an open window, or placed_.size().
  size_t first_open_placement(int gauge) const;
  bool dispatch_to_placement(size_t placement, PIXPOINT point, uint32_t flags, const MOUSERECT** taken = nullptr);
  // Before a frame: the held box's repeat, once the first frame after its press has run.
  void repeat_held_box();
  void apply_window_event(uint32_t id, uint32_t value);
  void toggle_window(uint32_t ident);
  void set_window_open(uint32_t ident, bool open, WindowOperation::Kind kind);
  WindowState* find_window(uint32_t ident);
  bool on_open_window(const PlacedGauge& placed) const;
  void call_gauge(PlacedGauge& placed, int32_t service, uintptr_t extra);
  // The frame's gauge callbacks and draw pass run inside one call into the module (ModuleCall).
  void call_gauge_in_frame(PlacedGauge& placed);
  void draw(PlacedGauge& placed);

  // services the module calls
  void lookup_var(MODULE_VAR* var);
  void trigger_key_event(uint32_t id, uint32_t value);
  int32_t register_named_variable(const char* name);
  double get_named_variable_value(int32_t id) const;
  void set_named_variable_value(int32_t id, double value);
  bool execute_calculator_code(const char* code, double* fvalue, int32_t* ivalue, const char** svalue);

  ModuleFile module_;
  PANELS services_{};
  std::vector<GAUGEHDR*> gauges_;
  std::vector<Field> fields_;

  bool model_on_ = true;
  bool started_ = false;
  PanelConfig panel_;
  std::vector<WindowState> windows_;
  std::vector<PlacedGauge> placed_;
  bool atc_window_shown_ = false;

  uint64_t frame_ = 0;
  TokenStore tokens_;
  AircraftModel model_;
  std::map<std::string, int32_t, std::less<>> named_ids_;  // ids start at 1
  std::vector<double> named_values_;                       // by id - 1
  std::map<std::string, double, std::less<>> calculator_;

  // The left button held down over a box that repeats (press/release, hold).
  struct HeldBox {
    const MOUSERECT* box = nullptr;  // nullptr: nothing held
    size_t placement = 0;
    PIXPOINT point{0, 0};
    bool repeating = false;  // the first frame since the press has run
  };
  HeldBox held_;

  std::vector<KeyEvent> key_log_;
  std::vector<KeyEvent> pending_events_;  // received since the last frame, applied by the next
  std::vector<WindowOperation> window_log_;

  SoundSystem sounds_;
  FrameObserver* observer_ = nullptr;
};

}  // namespace host

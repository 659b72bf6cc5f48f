// The cockpit in real time, for the browser cockpit (panelsim serve).
//
// One thread, the cockpit thread, owns a Host and its Renderer. Every tick of the wall clock
// (18 a second, the host's own 1/18 s a frame) it
//
//   1. runs the tasks queued for it since the last tick: the user's mouse events, windows opened
//      and closed, pause, one frame, speed, a fresh start;
//   2. runs the frames of the tick: one at 1x, four at 4x, none while paused (one on "step");
//   3. outside the frames, draws the gauges of the open windows that changed, and publishes an
//      immutable Snapshot: what each placement shows (a GaugePicture per placement, with a
//      version), the open windows, the sounds and what they did since the last tick.
//
// Everyone else (the HTTP server's threads) reads the latest snapshot and queues tasks; nobody
// but the cockpit thread touches the host. Publishing swaps one shared pointer under a mutex
// that is held for nothing else, between frames: the frames themselves stay free of locks,
// allocation and I/O. A reader that is slow or gone never holds the cockpit up: it reads the
// latest snapshot when it comes back, and what it missed is skipped.
//
// Pictures are copies of the renderer's images, made only for the placements that were drawn
// anew. Their PNG files are made on the first request for them, by the thread that asks (once,
// whoever else asks too), so encoding costs the cockpit thread nothing and an image nobody looks
// at is never encoded.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "host/renderer.h"

namespace panelsim {

// How a fresh cockpit starts: as the module loads (the load panel waits for the crew's choice),
// or with the load panel's COLD START or EASY START chosen, as a crew would click them.
enum class StartKind : uint8_t { load, cold, easy };
std::optional<StartKind> parse_start_kind(std::string_view word);
std::string_view start_kind_name(StartKind kind);

struct CockpitOptions {
  std::filesystem::path module;
  host::PanelConfig panel = host::PanelConfig::all();
  double frames_per_second = 18.0;  // ticks of the wall clock a second
  StartKind start = StartKind::load;
};

// A request the cockpit refuses, with the HTTP status that says why (404 unknown, 409 not now).
class CockpitRefusal : public std::runtime_error {
 public:
  CockpitRefusal(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// One placement's image as the cockpit drew it, never changed once published.
class GaugePicture {
 public:
  GaugePicture(uint64_t version, const host::Image& drawn);  // copies the pixels
  uint64_t version() const { return version_; }
  const host::Image& image() const { return image_; }
  // The PNG file of the picture: made on the first call, by that thread; thread-safe.
  const std::vector<std::byte>& png() const;

  // Every PNG made so far, by every picture: how many and how long they took.
  static uint64_t encoded_count();
  static double encoded_seconds();

 private:
  uint64_t version_;
  host::Image image_;
  mutable std::once_flag encoded_;
  mutable std::vector<std::byte> png_;
};

// The windows, placements and mouse boxes of one cockpit session, in window pixels.
struct LayoutBox {
  int x, y, width, height;
  uint32_t cursor;       // CURSOR_*
  uint32_t mouse_flags;  // MOUSE_*
};
struct LayoutPlacement {
  size_t index;  // in Host::placements()
  std::string gauge;
  int x, y, width, height;
  std::vector<LayoutBox> boxes;  // the gauge's child boxes in list order
};
struct LayoutWindow {
  uint32_t ident;
  std::string title;
  bool always_open;
  int width, height;  // to the right and bottom edges of its gauges, as the renderer draws it
  std::vector<LayoutPlacement> placements;
};
struct Layout {
  uint64_t session;
  std::vector<LayoutWindow> windows;  // the windows that hold gauges
  const LayoutWindow* window(uint32_t ident) const;
};

// One of the cockpit's sounds as the page should play it.
struct SoundState {
  std::string_view name;
  bool loaded = false;
  bool playing = false;
  bool looping = false;
  int32_t volume = 0;   // hundredths of a decibel
  uint64_t starts = 0;  // how often it has started to play this session (a play of a playing sound is no start)
  double offset = 0.0;  // where in the recording its last start began, seconds
  uint64_t stops = 0;   // how often it was stopped before its end (a loop stopped, a once-play cut short)
};

// The cockpit thread's figures over the last seconds.
struct CockpitStats {
  double frame_rate = 0.0;  // frames run a second of wall clock
  double tick_rate = 0.0;   // ticks a second
  // Per tick, mean and most over the last second, milliseconds:
  double tick_ms_mean = 0.0, tick_ms_max = 0.0;      // all of a tick's work
  double frames_ms_mean = 0.0, frames_ms_max = 0.0;  // the frames
  double draw_ms_mean = 0.0, draw_ms_max = 0.0;      // drawing the changed gauges and copying their pictures
  double pictures_per_tick = 0.0;                    // pictures published a tick
  uint64_t late_ticks = 0;                           // ticks that began more than a tick late
};

struct Snapshot {
  uint64_t serial = 0;   // 1, 2, 3, ... one per publication
  uint64_t session = 0;  // a new number for every fresh host
  uint64_t frame = 0;
  bool paused = false;
  int speed = 1;         // frames a tick
  int64_t time_ms = 0;   // the wall clock when the tick began, milliseconds since 1970
  std::shared_ptr<const Layout> layout;
  std::vector<uint32_t> open_windows;                         // with gauges, in the host's order
  std::vector<std::shared_ptr<const GaugePicture>> pictures;  // by placement; nullptr: not drawn yet
  std::vector<SoundState> sounds;                             // host::cockpit_sound_names' order
  CockpitStats stats;
  std::string error;  // the last drawing error of the session, if any
};

// What the state inspector shows: every field, every token, the named variables and the last
// key events, as they were between two frames.
struct FieldNames {
  std::vector<std::string> names;  // GAUGE.NAME for a gauge's private variable
  std::vector<std::string> types;  // "u8", "double", ...
};
struct InspectorData {
  uint64_t frame = 0;
  struct FieldValue {
    const std::string* name;
    const std::string* type;
    double value;
  };
  std::vector<FieldValue> fields;
  struct TokenValue {
    uint32_t id;
    const char* name;  // nullptr for an id the token table does not list
    const char* unit;
    double value;
  };
  std::vector<TokenValue> tokens;
  std::vector<std::pair<std::string, double>> named;
  std::vector<host::KeyEvent> keys;  // the last ones, oldest first
  uint64_t keys_total = 0;           // key events sent this session
  std::shared_ptr<const FieldNames> field_names;  // keeps the names and types alive
};

struct MouseResult {
  bool hit = false;  // a gauge lies under the pixel
  size_t placement = 0;
  std::string gauge;
  PIXPOINT pixel{0, 0};  // the face pixel
  bool taken = false;    // a box took the event
};

enum class MouseAction : uint8_t { down, up, click, right, move };
std::optional<MouseAction> parse_mouse_action(std::string_view word);

// The cockpit thread's side: what a task may do. Only tasks (on the cockpit thread) see it.
class CockpitEngine;

class Cockpit {
 public:
  // Loads the module (host::HostError, host::RenderError), starts the session and the thread.
  explicit Cockpit(CockpitOptions options);
  ~Cockpit();  // stops the thread
  Cockpit(const Cockpit&) = delete;
  Cockpit& operator=(const Cockpit&) = delete;

  void stop();
  bool stopped() const;

  std::shared_ptr<const Snapshot> latest() const;
  // The first snapshot newer than `serial`; the latest one when the timeout passes or the
  // cockpit stops first.
  std::shared_ptr<const Snapshot> wait_newer(uint64_t serial, std::chrono::milliseconds timeout) const;

  // Queues work for the cockpit thread, run at the start of its next tick, between frames.
  // False when the queue is full or the cockpit has stopped.
  using Task = std::function<void(CockpitEngine&)>;
  static constexpr size_t task_limit = 256;
  bool post(Task task);

  // Runs f(engine) on the cockpit thread and waits for its result; nullopt when it could not be
  // queued or did not run within the timeout. What f throws is thrown here.
  template <typename F>
  auto call(F f, std::chrono::milliseconds timeout = std::chrono::seconds(10))
      -> std::optional<std::invoke_result_t<F, CockpitEngine&>> {
    using Result = std::invoke_result_t<F, CockpitEngine&>;
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> future = promise->get_future();
    const bool queued = post([promise, f = std::move(f)](CockpitEngine& engine) mutable {
      try {
        promise->set_value(f(engine));
      } catch (...) {
        promise->set_exception(std::current_exception());
      }
    });
    if (!queued || future.wait_for(timeout) != std::future_status::ready) return std::nullopt;
    return future.get();
  }

 private:
  friend class CockpitEngine;
  void publish(std::shared_ptr<const Snapshot> snapshot);

  mutable std::mutex snapshot_mutex_;
  mutable std::condition_variable snapshot_changed_;
  std::shared_ptr<const Snapshot> latest_;
  bool finished_ = false;  // under snapshot_mutex_: no snapshot will follow

  std::mutex task_mutex_;
  std::condition_variable wake_;  // a stop, for the thread's sleep between ticks
  std::vector<Task> tasks_;
  bool stopping_ = false;

  std::unique_ptr<CockpitEngine> engine_;  // made once the members above are
  std::thread thread_;
};

class CockpitEngine {
 public:
  CockpitEngine(Cockpit& cockpit, CockpitOptions options);
  ~CockpitEngine();

  host::Host& host() { return *host_; }
  host::Renderer& renderer() { return *renderer_; }
  const Layout& layout() const { return *layout_; }
  uint64_t session() const { return session_; }

  // The user's input, between frames. Refusals: an unknown window (404), a closed one (409).
  MouseResult mouse(uint32_t window, int x, int y, MouseAction action);
  void set_window_open(uint32_t window, bool open);

  void set_paused(bool paused);
  bool paused() const { return paused_; }
  void step();  // one frame at the next tick, paused or not
  void set_speed(int frames_per_tick);
  int speed() const { return speed_; }
  // A fresh host from the module file; throws CockpitRefusal (409) when the panel has no load
  // panel to choose a start on. The cockpit goes on as it was until the fresh one is ready.
  void restart(StartKind kind);

  InspectorData inspect() const;

 private:
  friend class Cockpit;
  struct SoundTrack;

  void run();  // the cockpit thread
  void tick(std::chrono::steady_clock::time_point start);
  void begin_session(std::unique_ptr<host::Host> fresh);
  std::unique_ptr<host::Host> fresh_host(StartKind kind) const;
  void build_layout();
  int draw_pictures();  // returns how many placements were drawn anew
  void publish(int64_t time_ms);
  void track_sounds();
  void collect_key_events();

  Cockpit& cockpit_;
  CockpitOptions options_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<host::Renderer> renderer_;  // draws host_: goes before it
  std::shared_ptr<const Layout> layout_;
  std::shared_ptr<const FieldNames> field_names_;
  uint64_t session_ = 0;
  uint64_t serial_ = 0;
  uint64_t picture_version_ = 0;

  bool paused_ = false;
  bool step_ = false;
  int speed_ = 1;

  std::vector<std::shared_ptr<const GaugePicture>> pictures_;  // by placement
  std::vector<uint64_t> drawn_generation_;                     // the renderer's, when last copied
  std::vector<bool> undrawable_;                               // placements the renderer cannot draw
  std::string draw_error_;

  struct SoundTrack {
    const host::Field* field = nullptr;
    bool playing = false;
    bool looping = false;
    double position = 0.0;  // sample frames
    uint32_t plays = 0;
    SoundState state;
  };
  std::vector<SoundTrack> sounds_;

  std::deque<host::KeyEvent> keys_;  // the last key_history ones
  size_t keys_seen_ = 0;             // of host().key_events()
  uint64_t keys_total_ = 0;

  // figures
  struct TickRecord {
    std::chrono::steady_clock::time_point at;
    int frames;
    double tick_ms, frames_ms, draw_ms;
    int pictures;
  };
  std::deque<TickRecord> records_;
  uint64_t late_ticks_ = 0;
  CockpitStats stats() const;
};

}  // namespace panelsim

// A pilot's session in the cockpit, and what the rest of the simulator sees of the aircraft in
// it: what tells whether the aircraft's systems keep running while the panel windows that show
// them are closed (tests/panel_systems_test.cpp, tests/census/gauge_census.cpp).
//
// A Session is a stand-in host on a fresh copy of the module, with the host's aircraft model on,
// a panel configuration and a way of keeping the windows (Windows below). The pilot clicks the
// gauges by name wherever they are placed: a gauge on a closed window has its window opened for
// the click and closed again, so the click reaches the gauge and no frame runs in between.
//
// What the aircraft did is what other modules and the simulator see (Outside): the shared
// aircraft state, every host token, the key events the module sent, the named variables and the
// sounds. The gauges' own state (GAUGE.field) is not in it: a display that has not been drawn
// while its window was closed is the display's business.
//
// The flights themselves are in tests/pilot_flights.h. FlightRecord and FlightComparison (at
// the end) keep one flight's views frame by frame and compare another flight with them.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "host/sound_system.h"

namespace tarnopel_test {

// How the pilot keeps the panel windows between frames.
enum class Windows {
  as_they_are,    // as the module and the clicks leave them
  all_open,       // every window is opened before each frame
  only_the_main,  // every window but the main panel is closed before each frame
};

// What the rest of the simulator sees of the aircraft after a frame.
struct Outside {
  std::vector<double> shared;                         // the shared fields, in field-table order
  std::vector<double> tokens;                         // every token the host held at start, by id
  size_t key_events = 0;                              // the key events the module has sent
  std::vector<std::pair<std::string, double>> named;  // the named variables
  std::vector<double> sounds;                         // per sound: plays, playing, looping, volume
};

// One difference between two views of the aircraft, for messages: "gen1_online 1 / 0".
struct Difference {
  std::string what;
  std::string values;
};

class Session {
 public:
  Session(host::PanelConfig panel, Windows windows) : host_(TARNOPEL_MODULE_FILE), windows_(windows) {
    host_.set_panel(std::move(panel));
    host_.start();
    for (const host::Field& f : host_.fields())
      if (f.owner.empty()) shared_.push_back(&f);
    for (const auto& [id, value] : host_.tokens().values()) token_ids_.push_back(id);
  }

  host::Host& host() { return host_; }
  const host::Host& host() const { return host_; }

  // Called after every frame the pilot runs (after a hold, once).
  void on_frame(std::function<void(Session&)> observer) { observer_ = std::move(observer); }

  // --- The pilot ---------------------------------------------------------------------------------
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      keep_windows();
      host_.run_frames(1);
      if (observer_) observer_(*this);
    }
  }

  // A left click at (x, y) of the gauge. Throws when the gauge is not placed or no box takes the
  // click: a flight that clicks beside a box would test nothing.
  void click(std::string_view gauge, int x, int y) {
    const int g = index(gauge);
    WindowOpenedForClick open(*this, g);
    if (!host_.click(g, PIXPOINT{x, y}))
      throw std::runtime_error("no box of " + std::string(gauge) + " at " + std::to_string(x) + "," +
                               std::to_string(y));
  }

  // The left button held over (x, y) for n frames, which run. The gauge's window, if closed,
  // stays open for those frames: the button is held on a panel the pilot looks at.
  void hold(std::string_view gauge, int x, int y, int n) {
    const int g = index(gauge);
    const std::optional<uint32_t> closed = closed_window_of(g);
    if (closed) host_.open_window(*closed);
    const bool took = host_.hold(g, PIXPOINT{x, y}, n);
    if (closed) host_.close_window(*closed);
    if (!took) throw std::runtime_error("no box of " + std::string(gauge) + " to hold");
    if (observer_) observer_(*this);
  }

  // A key event of the simulator's own input (its throttles, brakes, controls).
  void send_key(uint32_t id, int32_t value = 0) { host_.send_key_event(id, value); }
  void token(uint32_t id, double value) { host_.tokens().set(id, value); }
  double token(uint32_t id) const { return host_.tokens().get(id); }
  double state(std::string_view field) const {
    const host::Field* f = host_.find_field(field);
    if (f == nullptr) throw std::runtime_error("no field " + std::string(field));
    return f->read();
  }

  // Fails the flight (throws) when a condition it relies on does not hold.
  void require(bool holds, std::string_view what) const {
    if (!holds) throw std::runtime_error("the flight did not go as written: " + std::string(what));
  }

  // --- What the aircraft did ----------------------------------------------------------------------
  Outside outside() const {
    Outside o;
    o.shared.reserve(shared_.size());
    for (const host::Field* f : shared_) o.shared.push_back(f->read());
    o.tokens.reserve(token_ids_.size());
    for (uint32_t id : token_ids_) o.tokens.push_back(host_.tokens().get(id));
    o.key_events = host_.key_events().size();
    for (const auto& [name, value] : host_.named_variables()) o.named.emplace_back(name, value);
    for (std::string_view name : host::cockpit_sound_names) {
      const host::SoundStatus s = host_.sound(name);
      o.sounds.push_back(s.buffer.plays);
      o.sounds.push_back(s.playing() ? 1.0 : 0.0);
      o.sounds.push_back(s.looping() ? 1.0 : 0.0);
      o.sounds.push_back(s.buffer.volume);
    }
    return o;
  }

  // The differences between what this session's aircraft shows now and `other`, another
  // session's at the same frame, but for the shared fields named in `ignored`. Key events are
  // compared by FlightComparison.
  std::vector<Difference> differences(const Outside& other, const std::set<std::string>* ignored = nullptr) const {
    std::vector<Difference> found;
    const Outside mine = outside();
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    auto pair = [](double a, double b) { return number(a) + " / " + number(b); };
    for (size_t i = 0; i < mine.shared.size() && i < other.shared.size(); ++i) {
      if (same(mine.shared[i], other.shared[i])) continue;
      if (ignored != nullptr && ignored->contains(shared_[i]->name)) continue;
      found.push_back({shared_[i]->name, pair(mine.shared[i], other.shared[i])});
    }
    for (size_t i = 0; i < mine.tokens.size() && i < other.tokens.size(); ++i)
      if (!same(mine.tokens[i], other.tokens[i]))
        found.push_back({hex(token_ids_[i]), pair(mine.tokens[i], other.tokens[i])});
    if (mine.named != other.named) found.push_back({"named variables", "differ"});
    for (size_t i = 0; i < mine.sounds.size() && i < other.sounds.size(); ++i) {
      if (same(mine.sounds[i], other.sounds[i])) continue;
      static constexpr const char* aspect[] = {"plays", "playing", "looping", "volume"};
      found.push_back({"sound " + std::string(host::cockpit_sound_names[i / 4]) + " " + aspect[i % 4],
                       pair(mine.sounds[i], other.sounds[i])});
    }
    return found;
  }

  static std::string describe(const host::KeyEvent& e) {
    char text[64];
    std::snprintf(text, sizeof text, "0x%x,%d at frame %llu", e.id, e.value, static_cast<unsigned long long>(e.frame));
    return text;
  }

  static std::string hex(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", id);
    return std::string("token ") + text;
  }

 private:
  static std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
  }
  int index(std::string_view gauge) const {
    const std::optional<int> g = host_.find_gauge(gauge);
    if (!g) throw std::runtime_error("no gauge " + std::string(gauge));
    return *g;
  }

  // The window of the gauge's first placement when that window is closed; none when the gauge
  // shows on an open window.
  std::optional<uint32_t> closed_window_of(int gauge) const {
    std::optional<uint32_t> closed;
    for (const host::PlacedGauge& p : host_.placements()) {
      if (p.gauge != gauge) continue;
      const host::WindowState* w = host_.window(p.window);
      if (w != nullptr && w->open) return std::nullopt;
      if (!closed) closed = p.window;
    }
    if (!closed) throw std::runtime_error("gauge " + host_.gauge_short_name(gauge) + " is not placed");
    return closed;
  }

  // Opens the gauge's window for one click when it is closed, and closes it again.
  class WindowOpenedForClick {
   public:
    WindowOpenedForClick(Session& s, int gauge) : session_(s), window_(s.closed_window_of(gauge)) {
      if (window_) session_.host_.open_window(*window_);
    }
    ~WindowOpenedForClick() {
      if (window_) session_.host_.close_window(*window_);
    }
    WindowOpenedForClick(const WindowOpenedForClick&) = delete;
    WindowOpenedForClick& operator=(const WindowOpenedForClick&) = delete;

   private:
    Session& session_;
    std::optional<uint32_t> window_;
  };

  void keep_windows() {
    if (windows_ == Windows::as_they_are) return;
    for (const host::WindowState& w : host_.windows()) {
      if (w.always_open) continue;
      if (windows_ == Windows::all_open && !w.open) host_.open_window(w.ident);
      if (windows_ == Windows::only_the_main && w.open) host_.close_window(w.ident);
    }
  }

  host::Host host_;
  Windows windows_;
  std::vector<const host::Field*> shared_;
  std::vector<uint32_t> token_ids_;
  std::function<void(Session&)> observer_;
};

// What a flight showed after each of its frames.
struct FlightRecord {
  std::vector<Outside> frames;
  std::vector<host::KeyEvent> keys;  // every key event the module sent, in order
};

inline FlightRecord record_flight(Session& s, void (*fly)(Session&)) {
  FlightRecord r;
  s.on_frame([&](Session& me) { r.frames.push_back(me.outside()); });
  fly(s);
  s.on_frame(nullptr);
  r.keys = s.host().key_events();
  return r;
}

// Compares a session with a recorded flight after each of its frames, and keeps the first
// difference. What the comparison leaves out: the shared fields named, and the key events the
// filter picks, in both flights.
class FlightComparison {
 public:
  using KeyFilter = std::function<bool(const host::KeyEvent&)>;  // true: left out

  explicit FlightComparison(const FlightRecord& record, std::set<std::string> ignored_fields = {},
                            KeyFilter ignored_keys = nullptr)
      : record_(record), ignored_fields_(std::move(ignored_fields)), ignored_keys_(std::move(ignored_keys)) {
    kept_before_.reserve(record.keys.size() + 1);
    for (const host::KeyEvent& e : record.keys) {
      kept_before_.push_back(theirs_.size());
      if (!left_out(e)) theirs_.push_back(e);
    }
    kept_before_.push_back(theirs_.size());
  }

  // After each frame of the session: what it shows against what the record showed then.
  void compare(const Session& s) {
    const size_t frame = frames_++;
    if (first_) return;
    if (frame >= record_.frames.size()) {
      first_ = "the flight ran more frames than the one it is compared with";
      return;
    }
    const Outside& then = record_.frames[frame];
    std::string text;
    const std::vector<Difference> d = s.differences(then, &ignored_fields_);
    for (size_t i = 0; i < d.size() && i < 4; ++i) text += " " + d[i].what + " " + d[i].values + ",";
    if (d.size() > 4) text += " and " + std::to_string(d.size() - 4) + " more,";
    const std::vector<host::KeyEvent>& log = s.host().key_events();
    for (; seen_ < log.size(); ++seen_)
      if (!left_out(log[seen_])) mine_.push_back(log[seen_]);
    const size_t theirs_now = kept_before_[std::min(then.key_events, record_.keys.size())];
    for (size_t i = compared_; i < mine_.size() || i < theirs_now; ++i) {
      const bool both = i < mine_.size() && i < theirs_now;
      if (both && mine_[i].id == theirs_[i].id && mine_[i].value == theirs_[i].value &&
          mine_[i].frame == theirs_[i].frame)
        continue;
      text += " key event #" + std::to_string(i) + " " + (i < mine_.size() ? Session::describe(mine_[i]) : "none") +
              " / " + (i < theirs_now ? Session::describe(theirs_[i]) : "none") + ",";
      break;
    }
    compared_ = std::min(mine_.size(), theirs_now);
    if (!text.empty()) first_ = "frame " + std::to_string(frame + 1) + ":" + text;
  }

  // The first frame that differed, and how; none while every frame has been alike.
  const std::optional<std::string>& first_difference() const { return first_; }
  size_t frames() const { return frames_; }

 private:
  bool left_out(const host::KeyEvent& e) const { return ignored_keys_ && ignored_keys_(e); }

  const FlightRecord& record_;
  std::set<std::string> ignored_fields_;
  KeyFilter ignored_keys_;
  std::vector<host::KeyEvent> theirs_;  // the record's key events, but those left out
  std::vector<size_t> kept_before_;     // by index in record_.keys: how many of theirs_ come before
  std::vector<host::KeyEvent> mine_;    // the session's, but those left out
  size_t seen_ = 0;                     // the session's key events looked at
  size_t compared_ = 0;                 // mine_ and theirs_ found alike up to here
  size_t frames_ = 0;
  std::optional<std::string> first_;
};

}  // namespace tarnopel_test

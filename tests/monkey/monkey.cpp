// The monkey: a user who never stops clicking, and a host that reports nonsense.
//
// Every gauge of the module is placed on the main window and the frames run, with the aircraft
// model on and off. Between frames the monkey clicks, right-clicks, holds and moves the pointer
// on random points of the gauges' boxes, sends the simulator's key events that the cockpit knows,
// opens and closes windows, and now and then sets tokens that the cockpit reads to hostile
// values (not a number, infinities, +-1e308, negative and huge numbers), later back to sane
// ones. After every frame it checks:
//
//   - every switch, selector and state field holds a value it may hold (field_ranges.h);
//   - no double or float field of the module's state is infinite or not a number;
//   - the frame allocated nothing;
//   - once the tokens have been sane for a while, every double field is of a sane size again
//     and every element the draw pass took has a finite value.
//
// A run is fixed by its seed: the seed is printed, and a failure replays with the same
// arguments. Under the sanitizers (the CI's second build) undefined behaviour ends the run.
//
//   monkey [--seed N] [--frames N] [--model on|off|both] [--module PATH]
//
// Exit status 0 when every check held, 1 when one failed, 2 on bad usage or a load failure.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/aircraft_model.h"
#include "host/host.h"
#include "host/panel_config.h"
#include "host/token_table.h"
#include "tests/allocation/allocation_counter.h"
#include "tests/monkey/field_ranges.h"

namespace {

// ---------------------------------------------------------------------------------------------
// What the monkey plays with.

// Values a broken host, a damaged flight plan or another module may leave in a token.
constexpr double hostile_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    1e308,
    -1e308,
    -1.0,
    -1e6,
    2147483648.0,   // one past the largest 32-bit integer
    -2147483649.0,  // one below the smallest
    4294967296.0,
    9.3e18,  // past the largest 64-bit integer
    1e12,
};

// Key events of the simulator's own input that the cockpit and the host's aircraft know besides
// the aircraft model's table: the airframe's, the radios', the autopilot's and the clock's.
constexpr uint32_t extra_key_events[] = {
    0x1021F, 0x10220, 0x100DE, 0x100DF, 0x1003B, 0x10043, 0x10210, 0x10211, 0x100FA, 0x100D8, 0x10306, 0x1004C, 0x10099,
    0x1009F, 0x100A0, 0x1009E, 0x10048, 0x10050, 0x10305, 0x11000, 0x11001, 0x11002, 0x11010, 0x10065, 0x10064, 0x10067,
    0x10066, 0x10069, 0x10068, 0x1006b, 0x1006a, 0x10070, 0x10082, 0x10073, 0x10397, 0x100b4, 0x10100, 0x100ff, 0x1022e,
    0x10111, 0x10119, 0x1010f, 0x10117, 0x10113, 0x1011b, 0x1010d, 0x10115, 0x10116, 0x100be, 0x101a1, 0x101a0, 0x101fa,
    0x1024c, 0x101f4, 0x11080, 0x11081, 0x11082, 0x11083, 0x11084, 0x11085, 0x11086, 0x11087, 0x10079, 0x1007a, 0x1007b,
    0x1007c, 0x101f8, 0x10309, 0x1011c, 0x103CA, 0x103CB, 0x103CC, 0x103D1, 0x103D2,
};

constexpr int hostile_frames_min = 20;
constexpr int hostile_frames_max = 300;
constexpr int recovery_frames = 400;  // sane tokens for this long, then the cockpit must be sane
// A double field larger than this once the tokens have long been sane has kept a hostile value.
constexpr double sane_magnitude = 1e9;
constexpr uint64_t log_clear_period = 256;  // frames; the host's logs never outgrow their reserve

struct Box {
  int gauge;
  int32_t x, y, w, h;
  uint32_t flags;
};

struct CheckedField {
  const host::Field* field;
  int64_t low;
  int64_t high;
};

struct Options {
  uint64_t seed = 1;
  uint64_t frames = 100000;
  bool model_on = true;
  bool model_off = true;
  std::string module = TARNOPEL_MODULE_FILE;
};

class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

std::string number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

class Monkey {
 public:
  Monkey(const Options& options, bool model) : host_(options.module), rng_(options.seed), model_(model) {
    host_.set_model(model);
    host_.set_panel(host::PanelConfig::all());
    host_.start();
    collect_boxes();
    collect_fields();
    for (const host::KeyEffect& e : host::AircraftModel::default_effects()) keys_.push_back(e.event);
    keys_.insert(keys_.end(), std::begin(extra_key_events), std::end(extra_key_events));
    for (const host::PanelWindow& w : host::cockpit_windows()) {
      if (w.ident != host::MAIN_WINDOW) windows_.push_back(w.ident);
    }
    for (const host::TokenInfo& t : host::token_table()) tokens_.push_back(t.id);
    snapshot_.resize(tokens_.size());
    host_.run_frames(1);
    saved_.reserve(16);
  }

  // Runs `frames` frames; throws Failure at the first check that does not hold.
  void run(uint64_t frames) {
    for (uint64_t n = 0; n < frames;) {
      if (host_.frame() % log_clear_period == 0) host_.clear_log();
      act();
      const int held = hold_frames_;
      const long before = allocations.load(std::memory_order_relaxed);
      if (held > 0) {
        host_.hold(hold_box_.gauge, hold_point_, held);
      } else {
        host_.run_frames(1);
      }
      const long allocated = allocations.load(std::memory_order_relaxed) - before;
      if (allocated != 0) fail(std::to_string(allocated) + " allocation(s) in the frame after " + last_action_);
      hold_frames_ = 0;
      n += static_cast<uint64_t>(std::max(held, 1));
      check_fields();
      step_tokens();
    }
  }

  size_t box_count() const { return boxes_.size(); }
  size_t checked_count() const { return checked_.size(); }
  size_t double_count() const { return doubles_.size(); }
  uint64_t hostile_episodes() const { return hostile_episodes_; }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw Failure("model " + std::string(model_ ? "on" : "off") + ", frame " + std::to_string(host_.frame()) + ": " +
                  what);
  }

  void collect_boxes() {
    for (int g = 0; g < host_.gauge_count(); ++g) {
      const MOUSERECT* r = host_.gauge(g).mouse_rect;
      for (; r != nullptr && r->rect_type != MOUSE_RECT_EOL && r->rect_type != MOUSE_RECT_END_PARENT; ++r) {
        if (r->rect_type != MOUSE_RECT_CHILD || r->box_size.x <= 0 || r->box_size.y <= 0) continue;
        boxes_.push_back(Box{g, r->box_position.x, r->box_position.y, r->box_size.x, r->box_size.y, r->mouse_flags});
      }
    }
    if (boxes_.empty()) throw Failure("the module has no boxes to click");
  }

  void collect_fields() {
    for (const host::Field& f : host_.fields()) {
      if (f.type == FIELD_TYPE_F64 || f.type == FIELD_TYPE_F32) {
        doubles_.push_back(&f);
        continue;
      }
      if (std::find(std::begin(monkey::flag_fields), std::end(monkey::flag_fields), f.name) !=
          std::end(monkey::flag_fields)) {
        checked_.push_back({&f, 0, 1});
        continue;
      }
      for (const monkey::FieldRange& r : monkey::ranged_fields) {
        if (r.name == f.name) checked_.push_back({&f, r.low, r.high});
      }
    }
  }

  template <typename T>
  T pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng_)];
  }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int one_in) { return below(one_in) == 0; }

  // Zero to three user actions before the frame.
  void act() {
    const int actions = below(4);
    for (int a = 0; a < actions; ++a) {
      const int kind = below(20);
      if (kind < 12) {
        const Box& b = boxes_[static_cast<size_t>(below(static_cast<int>(boxes_.size())))];
        const PIXPOINT p{b.x + below(b.w), b.y + below(b.h)};
        switch (below(4)) {
          case 0: host_.click(b.gauge, p); break;
          case 1: host_.right_click(b.gauge, p); break;
          case 2: host_.move(b.gauge, p); break;
          default:
            hold_box_ = b;
            hold_point_ = p;
            hold_frames_ = 1 + below(12);
            break;
        }
        last_action_ = "a mouse event on gauge " + host_.gauge_short_name(b.gauge) + " at " + std::to_string(p.x) +
                       "," + std::to_string(p.y);
        if (hold_frames_ > 0) return;  // the hold runs the frames
      } else if (kind < 17) {
        const uint32_t key = pick(keys_);
        int32_t value = 0;
        // Extreme values only while the host is hostile anyway: they may leave a token at an
        // extreme (a course of -2^31 degrees) that only the end of the episode puts right.
        switch (below(hostile_left_ > 0 ? 5 : 3)) {
          case 0: value = 0; break;
          case 1: value = below(32); break;
          case 2: value = below(20000) - 4000; break;
          case 3: value = std::numeric_limits<int32_t>::min() + below(2); break;
          default: value = std::numeric_limits<int32_t>::max() - below(2); break;
        }
        if (key == KEY_PANEL_TOGGLE || key == KEY_PANEL_OPEN || key == KEY_PANEL_CLOSE) {
          value = static_cast<int32_t>(pick(windows_));
        }
        host_.send_key_event(key, value);
        last_action_ = "key event " + std::to_string(key) + " value " + std::to_string(value);
      } else {
        const uint32_t ident = pick(windows_);
        if (chance(2)) {
          host_.open_window(ident);
        } else {
          host_.close_window(ident);
        }
        last_action_ = "window " + std::to_string(ident);
      }
    }
  }

  // The tokens' weather: sane, then hostile for a while, then sane again and checked.
  void step_tokens() {
    host::TokenStore& t = host_.tokens();
    if (hostile_left_ > 0) {
      if (--hostile_left_ == 0) {
        // Every token as it was before the episode (the hostile ones and any that a hostile key
        // event moved), set as a user sets them: the model takes its state back from them.
        for (size_t k = 0; k < tokens_.size(); ++k) {
          if (!same(t.get(tokens_[k]), snapshot_[k])) t.set(tokens_[k], snapshot_[k]);
        }
        saved_.clear();
        recovery_left_ = recovery_frames;
        last_action_ = "tokens made sane again";
      } else if (chance(8)) {
        // The model may have written its own value back: insist.
        for (const auto& [id, value] : saved_) t.set(id, hostile_values[below(std::size(hostile_values))]);
      }
      return;
    }
    if (recovery_left_ > 0) {
      if (--recovery_left_ == 0) check_recovered();
      return;
    }
    if (!chance(200)) return;
    ++hostile_episodes_;
    for (size_t k = 0; k < tokens_.size(); ++k) snapshot_[k] = t.get(tokens_[k]);
    const int count = 1 + below(8);
    last_action_ = "hostile tokens:";
    for (int k = 0; k < count; ++k) {
      const uint32_t id = pick(tokens_);
      if (std::none_of(saved_.begin(), saved_.end(), [&](const auto& s) { return s.first == id; })) {
        saved_.emplace_back(id, t.get(id));
      }
      const double v = hostile_values[below(std::size(hostile_values))];
      t.set(id, v);
      last_action_ += " " + std::to_string(id) + "=" + number(v);
    }
    hostile_left_ = hostile_frames_min + below(hostile_frames_max - hostile_frames_min);
  }

  void check_fields() const {
    for (const CheckedField& c : checked_) {
      const double v = c.field->read();
      if (v < static_cast<double>(c.low) || v > static_cast<double>(c.high)) {
        fail(name(*c.field) + " = " + number(v) + ", outside " + std::to_string(c.low) + ".." + std::to_string(c.high) +
             " (last: " + last_action_ + ")");
      }
    }
    for (const host::Field* f : doubles_) {
      const double v = f->read();
      if (!std::isfinite(v)) fail(name(*f) + " = " + number(v) + " (last: " + last_action_ + ")");
    }
  }

  void check_recovered() const {
    for (const host::Field* f : doubles_) {
      const double v = f->read();
      if (std::find(std::begin(monkey::latched_fields), std::end(monkey::latched_fields), f->name) !=
          std::end(monkey::latched_fields)) {
        continue;
      }
      if (!(std::fabs(v) <= sane_magnitude)) {
        fail(name(*f) + " = " + number(v) + " " + std::to_string(recovery_frames) +
             " frames after the tokens were sane");
      }
    }
    for (const host::PlacedGauge& p : host_.placements()) {
      for (const host::ElementState& e : p.elements) {
        if (e.element->element_type == ELEMENT_TYPE_STATIC_IMAGE) continue;
        const bool finite = std::isfinite(e.value[0]) && std::isfinite(e.value[1]) && std::isfinite(e.value[2]) &&
                            std::isfinite(e.needle_angle);
        if (!finite) {
          fail("element " + e.path + " of " + host_.gauge_short_name(p.gauge) + " drawn at " + number(e.value[0]) +
               ", " + number(e.value[1]) + ", " + number(e.value[2]) + " (angle " + number(e.needle_angle) + ") " +
               std::to_string(recovery_frames) + " frames after the tokens were sane");
        }
      }
    }
  }

  static bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

  static std::string name(const host::Field& f) { return f.owner.empty() ? f.name : f.owner + "." + f.name; }

  host::Host host_;
  std::mt19937_64 rng_;
  bool model_;
  std::vector<Box> boxes_;
  std::vector<CheckedField> checked_;
  std::vector<const host::Field*> doubles_;
  std::vector<uint32_t> keys_;
  std::vector<uint32_t> windows_;
  std::vector<uint32_t> tokens_;

  Box hold_box_{};
  PIXPOINT hold_point_{0, 0};
  int hold_frames_ = 0;
  std::vector<std::pair<uint32_t, double>> saved_;  // the hostile tokens of this episode
  std::vector<double> snapshot_;                    // every token before it, by tokens_
  int hostile_left_ = 0;
  int recovery_left_ = 0;
  uint64_t hostile_episodes_ = 0;
  std::string last_action_ = "nothing yet";
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--seed" && has_value) {
      o.seed = std::strtoull(argv[++i], nullptr, 0);
    } else if (a == "--frames" && has_value) {
      o.frames = std::strtoull(argv[++i], nullptr, 0);
    } else if (a == "--model" && has_value) {
      const std::string_view m = argv[++i];
      if (m != "on" && m != "off" && m != "both") return false;
      o.model_on = m != "off";
      o.model_off = m != "on";
    } else if (a == "--module" && has_value) {
      o.module = argv[++i];
    } else {
      return false;
    }
  }
  return o.frames > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: monkey [--seed N] [--frames N] [--model on|off|both] [--module PATH]\n");
    return 2;
  }
  std::printf("monkey: seed %llu, %llu frames with the model%s\n", static_cast<unsigned long long>(options.seed),
              static_cast<unsigned long long>(options.frames),
              options.model_on && options.model_off ? " on and as many off"
              : options.model_on                    ? " on"
                                                    : " off");
  std::fflush(stdout);
  int passed = 0;
  int failed = 0;
  for (const bool model : {true, false}) {
    if ((model && !options.model_on) || (!model && !options.model_off)) continue;
    const auto start = std::chrono::steady_clock::now();
    try {
      Monkey monkey(options, model);
      monkey.run(options.frames);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf(
          "model %s: %llu frames in %.1f s, %zu boxes, %zu switch and state fields, %zu double fields, "
          "%llu hostile token episodes: every check held\n",
          model ? "on" : "off", static_cast<unsigned long long>(options.frames), seconds, monkey.box_count(),
          monkey.checked_count(), monkey.double_count(), static_cast<unsigned long long>(monkey.hostile_episodes()));
      ++passed;
    } catch (const Failure& f) {
      std::printf("monkey: seed %llu: %s\n", static_cast<unsigned long long>(options.seed), f.what());
      ++failed;
    } catch (const std::exception& e) {
      std::printf("monkey: %s\n", e.what());
      return 2;
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

/*
 * Runs a simulated cockpit on its own thread and hands immutable snapshots of it to other threads.
 * Those threads queue tasks under one mutex and read the latest snapshot under another, so they
 * meet the engine just at those two points. Each tick takes the queued tasks, runs the host's
 * frames, follows sounds and key events, copies gauges whose drawing changed, and publishes. A
 * session is one host with its renderer, layout and per-placement tables; a restart builds the new
 * host first and then replaces them all together. Stopping ends the loop, runs the tasks still
 * queued, and then wakes readers that wait for a snapshot.
 */
#include "tools/panelsim/cockpit.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>

#include "platform/sound_device.h"

namespace panelsim {

namespace {

using Clock = std::chrono::steady_clock;

// The load panel: the start configuration window, and its two halves.
constexpr uint32_t LOAD_PANEL_WINDOW = 10520;
constexpr std::string_view LOAD_PANEL_GAUGE = "panload";
constexpr PIXPOINT COLD_START_POINT{135, 100};  // "COLD START", the left half
constexpr PIXPOINT EASY_START_POINT{400, 100};  // "EASY START", the right half
// The start-up configuration asks for the crew's choice in its first frames; a crew clicks
// after two, as examples/easy_start.scn does.
constexpr int frames_before_the_choice = 2;
// Counted in passes of the loop in fresh_host, each of which looks first and then runs one frame,
// so the last look comes after 89 frames.
constexpr int load_panel_wait_limit = 90;

constexpr size_t key_history = 1000;  // key events the inspector shows
// The host keeps every key event it is sent; the cockpit runs for hours, so it hands them to
// its own short history and clears the host's log well before the log outgrows what the host
// set aside for it (a frame must not have to grow it).
constexpr size_t host_log_limit = 16384;

constexpr auto figures_window = std::chrono::seconds(1);
constexpr auto rate_window = std::chrono::seconds(2);

// Shared by all pictures of the process and atomic, because png() adds to them on whichever thread
// asks for a picture first.
std::atomic<uint64_t> pngs_encoded{0};
std::atomic<uint64_t> png_nanoseconds{0};

// For the time stamp readers see. Durations and the tick schedule use the steady clock instead, so
// setting the system time does not disturb them.
int64_t wall_clock_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double milliseconds_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// A private copy of a drawn image: the renderer draws into its own images again at the next
// change, and a published picture never changes.
host::Image copy_of(const host::Image& drawn) {
  cairo_surface_t* from = drawn.surface();
  if (from == nullptr) throw host::RenderError("no image to copy");
  // Cairo may hold drawing back; the flush makes the pixels in memory complete before they are
  // read directly.
  cairo_surface_flush(from);
  const int width = cairo_image_surface_get_width(from);
  const int height = cairo_image_surface_get_height(from);
  std::shared_ptr<cairo_surface_t> to(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                      cairo_surface_destroy);
  if (cairo_surface_status(to.get()) != CAIRO_STATUS_SUCCESS) throw host::RenderError("cannot copy an image");
  cairo_surface_flush(to.get());
  const int from_stride = cairo_image_surface_get_stride(from);
  const int to_stride = cairo_image_surface_get_stride(to.get());
  const unsigned char* source = cairo_image_surface_get_data(from);
  unsigned char* target = cairo_image_surface_get_data(to.get());
  // Row by row, since the two surfaces may pad their rows differently. Four bytes a pixel are
  // copied, so the drawn image has to be in a 32-bit format as the copy is.
  for (int y = 0; y < height; ++y) {
    std::memcpy(target + static_cast<ptrdiff_t>(y) * to_stride, source + static_cast<ptrdiff_t>(y) * from_stride,
                static_cast<size_t>(width) * 4);
  }
  // The pixels were written behind cairo's back, so it must drop whatever it has cached about the
  // surface before anyone uses it.
  cairo_surface_mark_dirty(to.get());
  return host::Image(std::move(to));
}

// Maps a length on the gauge's face to its placed size: 10 on a face 100 wide, placed 150 wide,
// gives 15. Halves round away from zero, and face_extent must not be 0.
int scaled(int value, int placed_extent, int face_extent) {
  return static_cast<int>(std::lround(static_cast<double>(value) * placed_extent / face_extent));
}

}  // namespace

std::optional<StartKind> parse_start_kind(std::string_view word) {
  if (word == "load") return StartKind::load;
  if (word == "cold") return StartKind::cold;
  if (word == "easy") return StartKind::easy;
  return std::nullopt;
}

std::string_view start_kind_name(StartKind kind) {
  switch (kind) {
    case StartKind::load: return "load";
    case StartKind::cold: return "cold";
    case StartKind::easy: return "easy";
  }
  // Reached just by a value outside the enumerators, such as one cast from a number.
  return "?";
}

std::optional<MouseAction> parse_mouse_action(std::string_view word) {
  if (word == "down") return MouseAction::down;
  if (word == "up") return MouseAction::up;
  if (word == "click") return MouseAction::click;
  if (word == "right") return MouseAction::right;
  if (word == "move") return MouseAction::move;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Pictures

GaugePicture::GaugePicture(uint64_t version, const host::Image& drawn) : version_(version), image_(copy_of(drawn)) {}

const std::vector<std::byte>& GaugePicture::png() const {
  // Threads that ask at the same time wait here for the one that encodes. If the encoding throws,
  // the flag stays unset, the counters stay as they were, and the next caller tries again. The
  // returned reference is good as long as the picture lives.
  std::call_once(encoded_, [this] {
    const Clock::time_point start = Clock::now();
    png_ = image_.png();
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    png_nanoseconds.fetch_add(static_cast<uint64_t>(spent), std::memory_order_relaxed);
    pngs_encoded.fetch_add(1, std::memory_order_relaxed);
  });
  return png_;
}

uint64_t GaugePicture::encoded_count() { return pngs_encoded.load(std::memory_order_relaxed); }
double GaugePicture::encoded_seconds() { return static_cast<double>(png_nanoseconds.load()) * 1e-9; }

// The pointer leads into this layout and lives no longer than it does. A window without a
// placement in the layout gives nullptr, even if the host knows it.
const LayoutWindow* Layout::window(uint32_t ident) const {
  for (const LayoutWindow& w : windows) {
    if (w.ident == ident) return &w;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The cockpit: what other threads see

Cockpit::Cockpit(CockpitOptions options) : engine_(std::make_unique<CockpitEngine>(*this, std::move(options))) {
  // The thread starts last: by now the engine's constructor has published the first snapshot, so
  // latest_ is never null for a reader. If that constructor throws, no thread exists that would
  // need joining.
  thread_ = std::thread([this] { engine_->run(); });
}

Cockpit::~Cockpit() { stop(); }

// May be called again, as the destructor does after an explicit stop; the join is then skipped. It
// must not be called from a task, because the cockpit thread would be joining itself.
void Cockpit::stop() {
  {
    std::lock_guard lock(task_mutex_);
    // Set under the mutex the thread sleeps with; otherwise the change could fall between its test
    // of the flag and its sleep, and the notification would be lost until the next tick.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard lock(snapshot_mutex_);
    // Only after the join, since a tick in progress may still publish, and finished_ promises that
    // nothing follows.
    finished_ = true;
  }
  snapshot_changed_.notify_all();
}

bool Cockpit::stopped() const {
  std::lock_guard lock(snapshot_mutex_);
  return finished_;
}

std::shared_ptr<const Snapshot> Cockpit::latest() const {
  std::lock_guard lock(snapshot_mutex_);
  return latest_;
}

std::shared_ptr<const Snapshot> Cockpit::wait_newer(uint64_t serial, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(snapshot_mutex_);
  // Serials start at 1, so a reader that has seen nothing passes 0 and returns at once. The test
  // also covers spurious wake-ups and a snapshot published before the wait began.
  snapshot_changed_.wait_for(lock, timeout, [&] { return finished_ || latest_->serial > serial; });
  return latest_;
}

bool Cockpit::post(Task task) {
  std::lock_guard lock(task_mutex_);
  // After a stop the thread empties the queue one last time; a task accepted later would never
  // run. Nobody is woken for a new task, as it waits for the next tick anyway.
  if (stopping_ || tasks_.size() >= task_limit) return false;
  tasks_.push_back(std::move(task));
  return true;
}

void Cockpit::publish(std::shared_ptr<const Snapshot> snapshot) {
  {
    std::lock_guard lock(snapshot_mutex_);
    latest_ = std::move(snapshot);
  }
  snapshot_changed_.notify_all();
}

// ---------------------------------------------------------------------------------------------
// The cockpit thread

CockpitEngine::CockpitEngine(Cockpit& cockpit, CockpitOptions options)
    : cockpit_(cockpit), options_(std::move(options)) {
  // Written as a negation so that NaN is refused too; a plain test for <= 0.0 would let it
  // through.
  if (!(options_.frames_per_second > 0.0)) throw std::invalid_argument("the cockpit needs a positive frame rate");
  // The first session is built, drawn and published on the constructing thread, before the cockpit
  // thread exists, so no locking is needed around the engine's own state.
  begin_session(fresh_host(options_.start));
  collect_key_events();
  draw_pictures();
  publish(wall_clock_ms());
}

CockpitEngine::~CockpitEngine() {
  renderer_.reset();
  host_.reset();
}

// Touches nothing of the running session, so a throw from here costs only the host being built.
// The caller waits while the module loads and the frames below run.
std::unique_ptr<host::Host> CockpitEngine::fresh_host(StartKind kind) const {
  auto fresh = std::make_unique<host::Host>(options_.module);
  fresh->set_panel(options_.panel);
  fresh->start();
  if (kind == StartKind::load) return fresh;
  const std::optional<int> load_panel = fresh->find_gauge(LOAD_PANEL_GAUGE);
  const auto open_load_panel = [&]() -> std::optional<size_t> {
    // Asked anew after each frame, since the frames may open or close windows. A panel without the
    // gauge never matches, and the search ends in the refusal below.
    const std::vector<host::PlacedGauge>& placed = fresh->placements();
    for (size_t p = 0; p < placed.size(); ++p) {
      const host::WindowState* w = fresh->window(placed[p].window);
      if (load_panel && placed[p].gauge == *load_panel && w != nullptr && w->open) return p;
    }
    return std::nullopt;
  };
  std::optional<size_t> at;
  for (int n = 0; n < load_panel_wait_limit; ++n) {
    // Passes 0 and 1 just run a frame; the first look is at n = 2, after two frames.
    if (n >= frames_before_the_choice && (at = open_load_panel())) break;
    fresh->run_frames(1);
  }
  if (!at) {
    throw CockpitRefusal(409, "the panel shows no load panel (panload, window " +
                                  host::window_name(LOAD_PANEL_WINDOW) + ") to choose a start on");
  }
  fresh->click_placement(*at, kind == StartKind::easy ? EASY_START_POINT : COLD_START_POINT);
  return fresh;
}

void CockpitEngine::begin_session(std::unique_ptr<host::Host> fresh) {
  // The old session ends here. Pause, speed, snapshot serials and picture versions carry on into
  // the new one, so a version number never stands for two different pictures.
  renderer_.reset();
  host_ = std::move(fresh);
  renderer_ = std::make_unique<host::Renderer>(*host_);
  ++session_;
  // These three tables are indexed by placement, like placements() itself. They must have their
  // size before build_layout, which marks placements it cannot measure.
  const size_t count = host_->placements().size();
  pictures_.assign(count, nullptr);
  drawn_generation_.assign(count, 0);
  undrawable_.assign(count, false);
  draw_error_.clear();
  build_layout();

  // Made once a session, in the order of fields(), because inspect() pairs names and values by
  // index. A new object each time leaves earlier inspector data with the names it points to.
  auto names = std::make_shared<FieldNames>();
  for (const host::Field& f : host_->fields()) {
    names->names.push_back(f.owner.empty() ? f.name : f.owner + "." + f.name);
    names->types.push_back(f.type_name());
  }
  field_names_ = std::move(names);

  sounds_.clear();
  for (std::string_view name : host::cockpit_sound_names) {
    SoundTrack track;
    // The field belongs to this host, so the tracks have to be rebuilt with every session and
    // never outlive it.
    track.field = host_->sound(name).field;
    track.state.name = name;
    sounds_.push_back(track);
  }
  track_sounds();  // where the fresh host's sounds stand: nothing started yet this session
  for (SoundTrack& t : sounds_) t.state.starts = t.state.stops = 0;

  keys_.clear();
  keys_seen_ = 0;
  keys_total_ = 0;
}

// Takes each window's placements in placement order, which gives the window its size and mouse
// boxes. A window left without any measurable gauge is dropped, and mouse() then refuses it as
// unknown.
void CockpitEngine::build_layout() {
  auto layout = std::make_shared<Layout>();
  layout->session = session_;
  const std::vector<host::PlacedGauge>& placed = host_->placements();
  for (const host::WindowState& w : host_->windows()) {
    LayoutWindow window{w.ident, w.title.empty() ? host::window_name(w.ident) : w.title, w.always_open, 1, 1, {}};
    for (size_t p = 0; p < placed.size(); ++p) {
      if (placed[p].window != w.ident) continue;
      const int gauge = placed[p].gauge;
      PIXPOINT face{0, 0};
      PIXPOINT size{0, 0};
      // A gauge that cannot be measured loses its own placement and no more. It is not tried again
      // this session, and the first message of the session is the one kept.
      try {
        face = renderer_->gauge_size(gauge);
        size = renderer_->placed_size(gauge);
      } catch (const host::RenderError& e) {
        undrawable_[p] = true;
        if (draw_error_.empty()) draw_error_ = e.what();
        continue;
      }
      LayoutPlacement lp{p, host_->gauge_short_name(gauge), placed[p].position.x, placed[p].position.y,
                         size.x, size.y, {}};
      host::find_child_box(host_->gauge(gauge).mouse_rect, [&](const MOUSERECT& r) {
        // Both edges are scaled, rather than position and size, so boxes that touch on the face
        // still touch when placed. At 150 for 100, boxes at 1 and 2, each 1 wide, become 2 to 3
        // and 3 to 5; scaling the width alone would make the first reach 4 and overlap the second.
        const int x0 = scaled(r.box_position.x, size.x, face.x);
        const int y0 = scaled(r.box_position.y, size.y, face.y);
        const int x1 = scaled(r.box_position.x + r.box_size.x, size.x, face.x);
        const int y1 = scaled(r.box_position.y + r.box_size.y, size.y, face.y);
        lp.boxes.push_back(LayoutBox{lp.x + x0, lp.y + y0, x1 - x0, y1 - y0, r.cursor, r.mouse_flags});
        return false;  // every box
      });
      // The lower bound is the width so far, so it can only grow: a gauge ending at 500 sets 500,
      // and a later one ending at 400 leaves it. The upper bound is 32768.
      window.width = std::clamp(lp.x + lp.width, window.width, 1 << 15);
      window.height = std::clamp(lp.y + lp.height, window.height, 1 << 15);
      window.placements.push_back(std::move(lp));
    }
    if (!window.placements.empty()) layout->windows.push_back(std::move(window));
  }
  layout_ = std::move(layout);
}

void CockpitEngine::run() {
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.frames_per_second));
  Clock::time_point next = Clock::now() + period;
  for (;;) {
    {
      std::unique_lock lock(cockpit_.task_mutex_);
      // Only a stop ends the sleep early. When next has already passed, the wait returns at once
      // and the tick follows without a pause.
      cockpit_.wake_.wait_until(lock, next, [&] { return cockpit_.stopping_; });
      if (cockpit_.stopping_) break;
    }
    const Clock::time_point start = Clock::now();
    // At 18 ticks a second the period is about 55.6 ms, so a tick due at 100 ms that begins at 160
    // ms counts as late.
    if (start - next > period) ++late_ticks_;
    tick(start);
    // Counted from the due time, not from the end of the work, so the length of a tick does not
    // slow the rate.
    next += period;
    // Far behind (a debugger, a machine that slept): go on from now rather than run the missed
    // ticks in a burst.
    if (Clock::now() - next > std::chrono::seconds(1)) next = Clock::now() + period;
  }
  // The tasks queued before the stop still run, so that whoever waits for one hears back.
  std::vector<Cockpit::Task> last;
  {
    std::lock_guard lock(cockpit_.task_mutex_);
    // post() refuses since stopping_ was set, so nothing can join the queue after this swap.
    last.swap(cockpit_.tasks_);
  }
  for (Cockpit::Task& task : last) task(*this);
}

void CockpitEngine::tick(Clock::time_point start) {
  const int64_t time_ms = wall_clock_ms();
  std::vector<Cockpit::Task> tasks;
  {
    std::lock_guard lock(cockpit_.task_mutex_);
    // Swapped out so that the tasks run without the lock: others can post meanwhile, and a task
    // may itself post another, which then runs at the next tick.
    tasks.swap(cockpit_.tasks_);
  }
  for (Cockpit::Task& task : tasks) {
    // A failing task costs neither the later ones nor the tick. What a function given to call()
    // throws goes to its caller and does not arrive here.
    try {
      task(*this);
    } catch (const std::exception& e) {
      std::cerr << "panelsim serve: a task failed: " << e.what() << '\n';
    }
  }

  // A step outranks both pause and speed: at speed 4 it runs one frame, and since step() also
  // pauses, the next tick runs none. Several steps queued for the same tick make one frame.
  const int frames = step_ ? 1 : paused_ ? 0 : speed_;
  step_ = false;
  const Clock::time_point frames_start = Clock::now();
  if (frames > 0) host_->run_frames(frames);
  const Clock::time_point frames_end = Clock::now();

  // Must come before collect_key_events, which may reset the play counts; a sound started in these
  // frames would then go unnoticed.
  track_sounds();
  collect_key_events();
  const int drawn = draw_pictures();
  const Clock::time_point drawn_end = Clock::now();

  publish(time_ms);
  const Clock::time_point end = Clock::now();
  // Recorded after publishing, so that tick_ms includes it; a snapshot's figures therefore end
  // with the tick before. Records are kept a second longer than the longest window that stats()
  // looks at.
  records_.push_back(TickRecord{start, frames, milliseconds_between(start, end),
                                milliseconds_between(frames_start, frames_end),
                                milliseconds_between(frames_end, drawn_end), drawn});
  while (!records_.empty() && end - records_.front().at > rate_window + std::chrono::seconds(1)) records_.pop_front();
}

void CockpitEngine::track_sounds() {
  // Compares each buffer with what the last tick saw. The handle is read anew every time, because
  // the module's variable may point to another buffer by now.
  for (SoundTrack& t : sounds_) {
    SOUND_BUFFER* handle = t.field != nullptr ? *static_cast<SOUND_BUFFER* const*>(t.field->address) : nullptr;
    const host::SoundBufferInfo b = handle != nullptr ? host_->sounds().buffer(handle) : host::SoundBufferInfo{};
    const bool live = b.known && !b.released;
    const bool playing = live && b.playing;
    const bool looping = playing && b.looping;
    // Play starts a buffer that is not playing from where it stands; on a playing one it
    // changes nothing to hear.
    if (live && b.plays > t.plays && !t.playing) {
      ++t.state.starts;
      // The start is placed where the buffer stood at the last tick: position 11025 at 22050
      // frames a second gives 0.5 s. The play count also reveals a sound that began and ended
      // between two ticks.
      t.state.offset = b.sample_rate > 0 ? t.position / b.sample_rate : 0.0;
    }
    // A once-play that reaches its end rewinds to the start; one that stops anywhere else, and
    // every loop that stops, was stopped.
    if (t.playing && !playing && (t.looping || (live && b.position_frames > 0.0))) ++t.state.stops;
    // Remembered for the next tick, and only now, as both tests above need the previous values.
    t.playing = playing;
    t.looping = looping;
    t.position = live ? b.position_frames : 0.0;
    t.plays = live ? b.plays : 0;
    t.state.loaded = handle != nullptr;
    t.state.playing = playing;
    t.state.looping = looping;
    t.state.volume = live ? b.volume : 0;
  }
}

void CockpitEngine::collect_key_events() {
  const std::vector<host::KeyEvent>& log = host_->key_events();
  // keys_seen_ is how far into the host's log earlier calls have read: with 9 seen and 12 logged,
  // entries 9 to 11 are copied and the total grows by 3.
  for (size_t i = keys_seen_; i < log.size(); ++i) {
    keys_.push_back(log[i]);
    if (keys_.size() > key_history) keys_.pop_front();
  }
  keys_total_ += log.size() - keys_seen_;
  keys_seen_ = log.size();
  if (log.size() > host_log_limit) {
    host_->clear_log();  // also the sounds' play counts: counted afresh from 0
    keys_seen_ = 0;
    // With an old count of 7 left here, the next play, counted as 1, would not look like a new
    // one.
    for (SoundTrack& t : sounds_) t.plays = 0;
  }
}

int CockpitEngine::draw_pictures() {
  int drawn = 0;
  const std::vector<host::PlacedGauge>& placed = host_->placements();
  for (size_t p = 0; p < placed.size(); ++p) {
    if (undrawable_[p]) continue;
    const host::WindowState* w = host_->window(placed[p].window);
    // A closed window's gauges keep their last picture, which stays in the snapshots until the
    // window is open again and the gauge has changed.
    if (w == nullptr || !w->open) continue;
    try {
      const host::Image& image = renderer_->draw_gauge(placed[p]);
      const uint64_t generation = renderer_->generation(p);
      // The null test forces a first picture whatever the generation is, since drawn_generation_
      // starts at 0 and could match by chance.
      if (pictures_[p] != nullptr && generation == drawn_generation_[p]) continue;
      drawn_generation_[p] = generation;
      // A new object replaces the pointer; snapshots already handed out keep the old picture alive
      // and unchanged.
      pictures_[p] = std::make_shared<const GaugePicture>(++picture_version_, image);
      ++drawn;
    } catch (const host::RenderError& e) {
      undrawable_[p] = true;  // a bitmap the module lacks stays lacking
      if (draw_error_.empty()) draw_error_ = e.what();
    }
  }
  return drawn;
}

// Runs every tick, paused or not, so the serial rises even when nothing has changed. Layout and
// pictures are shared by pointer, while sounds and figures are copied.
void CockpitEngine::publish(int64_t time_ms) {
  auto s = std::make_shared<Snapshot>();
  s->serial = ++serial_;
  s->session = session_;
  s->frame = host_->frame();
  s->paused = paused_;
  s->speed = speed_;
  s->time_ms = time_ms;
  s->layout = layout_;
  for (const LayoutWindow& w : layout_->windows) {
    const host::WindowState* state = host_->window(w.ident);
    if (state != nullptr && state->open) s->open_windows.push_back(w.ident);
  }
  s->pictures = pictures_;
  for (const SoundTrack& t : sounds_) s->sounds.push_back(t.state);
  s->stats = stats();
  s->error = draw_error_;
  cockpit_.publish(std::move(s));
}

CockpitStats CockpitEngine::stats() const {
  CockpitStats out;
  out.late_ticks = late_ticks_;
  if (records_.empty()) return out;
  const Clock::time_point last = records_.back().at;
  // Rates: the ticks after the first in the window, over the time since it.
  const TickRecord* first = nullptr;
  int frames = 0;
  int ticks = 0;
  int measured = 0;
  int pictures = 0;
  for (const TickRecord& r : records_) {
    if (last - r.at <= rate_window) {
      if (first == nullptr) {
        first = &r;
      } else {
        // The first tick only marks the start of the span. With ticks of one frame at 0, 0.5 and
        // 1.0 s, two frames over one second give 2 a second; counting all three would give 3.
        frames += r.frames;
        ++ticks;
      }
    }
    if (last - r.at < figures_window) {
      ++measured;
      out.tick_ms_mean += r.tick_ms;
      out.frames_ms_mean += r.frames_ms;
      out.draw_ms_mean += r.draw_ms;
      out.tick_ms_max = std::max(out.tick_ms_max, r.tick_ms);
      out.frames_ms_max = std::max(out.frames_ms_max, r.frames_ms);
      out.draw_ms_max = std::max(out.draw_ms_max, r.draw_ms);
      pictures += r.pictures;
    }
  }
  // first is set by now, because the newest record lies in its own window. With a single record
  // the span is 0 and the rates stay 0.
  const double span = std::chrono::duration<double>(last - first->at).count();
  if (span > 0.0) {
    out.frame_rate = frames / span;
    out.tick_rate = ticks / span;
  }
  if (measured > 0) {
    out.tick_ms_mean /= measured;
    out.frames_ms_mean /= measured;
    out.draw_ms_mean /= measured;
    out.pictures_per_tick = static_cast<double>(pictures) / measured;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// What tasks do

MouseResult CockpitEngine::mouse(uint32_t window, int x, int y, MouseAction action) {
  MouseResult result;
  // Handled before any check of window or pixel, so a press can be let go over a closed window or
  // outside all of them. The result then reports no hit.
  if (action == MouseAction::up) {
    host_->release();
    return result;
  }
  const host::WindowState* state = host_->window(window);
  const LayoutWindow* shown = layout_->window(window);
  if (state == nullptr || shown == nullptr) throw CockpitRefusal(404, "unknown window " + host::window_name(window));
  if (!state->open) throw CockpitRefusal(409, "window " + host::window_name(window) + " is closed");
  // The far edges are excluded: in a window 500 wide, x runs from 0 to 499.
  if (x < 0 || y < 0 || x >= shown->width || y >= shown->height) {
    throw CockpitRefusal(400, "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is outside window " +
                                  host::window_name(window) + " of " + std::to_string(shown->width) + "x" +
                                  std::to_string(shown->height));
  }
  // Lets go of a press whose release never came, so that a new one starts from a clear state. A
  // move or a right click leaves a held press alone.
  if (action == MouseAction::down || action == MouseAction::click) host_->release();
  // The pointer reaches the last placed gauge with a box under it: the night overlays laid over
  // whole panels have none, and the clicks go through them.
  const std::optional<host::Renderer::Hit> hit =
      renderer_->gauge_at(window, x, y, [this](const host::Renderer::Hit& h) {
        return host_->box_at(host_->placements()[h.placement].gauge, h.pixel) != nullptr;
      });
  // A pixel without a mouse box under it is no refusal; the caller gets hit = false.
  if (!hit) return result;
  result.hit = true;
  result.placement = hit->placement;
  result.gauge = host_->gauge_short_name(host_->placements()[hit->placement].gauge);
  result.pixel = hit->pixel;
  switch (action) {
    case MouseAction::down: result.taken = host_->press(hit->placement, hit->pixel); break;
    case MouseAction::click: result.taken = host_->click_placement(hit->placement, hit->pixel); break;
    case MouseAction::right: result.taken = host_->right_click_placement(hit->placement, hit->pixel); break;
    case MouseAction::move: result.taken = host_->move_placement(hit->placement, hit->pixel); break;
    case MouseAction::up: break;
  }
  return result;
}

void CockpitEngine::set_window_open(uint32_t window, bool open) {
  // Looks at the host's windows rather than the layout, so a window without gauges can be opened
  // and closed too.
  const host::WindowState* state = host_->window(window);
  if (state == nullptr) throw CockpitRefusal(404, "unknown window " + host::window_name(window));
  if (state->always_open && !open) throw CockpitRefusal(409, "the main window is always open");
  if (open) {
    host_->open_window(window);
  } else {
    host_->close_window(window);
  }
}

void CockpitEngine::set_paused(bool paused) { paused_ = paused; }

void CockpitEngine::step() {
  paused_ = true;
  step_ = true;
}

void CockpitEngine::set_speed(int frames_per_tick) {
  // Speed changes the frames in a tick, not the tick rate: 4 at 18 ticks a second makes 72 frames
  // a second. A refused value leaves the old speed in force.
  if (frames_per_tick < 1 || frames_per_tick > 16) {
    throw CockpitRefusal(400, "speed " + std::to_string(frames_per_tick) + ": 1 to 16 frames a tick");
  }
  speed_ = frames_per_tick;
}

void CockpitEngine::restart(StartKind kind) {
  begin_session(fresh_host(kind));  // a refusal leaves the running cockpit as it was
}

InspectorData CockpitEngine::inspect() const {
  InspectorData d;
  d.frame = host_->frame();
  d.field_names = field_names_;
  const std::vector<host::Field>& fields = host_->fields();
  d.fields.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    // Points into the shared name lists, which the result holds on to, so it stays readable on
    // another thread even after a restart has replaced field_names_.
    d.fields.push_back({&field_names_->names[i], &field_names_->types[i], fields[i].read()});
  }
  for (const auto& [id, value] : host_->tokens().values()) {
    const host::TokenInfo* info = host::find_token(id);
    d.tokens.push_back({id, info != nullptr ? info->name : nullptr, info != nullptr ? info->unit : nullptr, value});
  }
  for (const auto& [name, value] : host_->named_variables()) d.named.emplace_back(name, value);
  d.keys.assign(keys_.begin(), keys_.end());
  // Counts the whole session, so it exceeds the number of keys listed once more than 1000 have
  // been sent.
  d.keys_total = keys_total_;
  return d;
}

}  // namespace panelsim

/*
 * Serves the cockpit to browsers over HTTP: the page and its assets, a live event stream, gauge
 * pictures, sounds, inspection data and the requests that act on the cockpit. Handlers answer from
 * the latest snapshot where that is enough, and pass work that needs the engine to the cockpit
 * with a time limit. Each stream remembers what it has sent, so later events list only the
 * pictures and sounds that changed. Layout text and recordings are cached under one mutex. The
 * server must be bound before it is started and stopped while its cockpit still exists, which the
 * command's entry point does around a wait for SIGINT or SIGTERM.
 */
#include "tools/panelsim/serve.h"

#include <httplib.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>
#include <thread>

#include "host/sound_system.h"
#include "platform/resources.h"
#include "tools/panelsim/web_assets.h"

namespace panelsim {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The limit on_cockpit passes with each call; a call that brings back no result is answered with
// 503.
constexpr auto call_timeout = std::chrono::seconds(10);
// A page's stream waits this long for a new snapshot before it looks whether the server stops.
constexpr auto stream_wait = std::chrono::milliseconds(250);
// A page hears at least this often, with the cockpit's figures, even when nothing changes.
constexpr auto stream_heartbeat = std::chrono::seconds(1);
// Each open stream holds a thread of the server; the rest serve pictures and requests.
constexpr size_t server_threads = event_stream_limit + 64;
// Counted in bytes, as it is compared with the size of the filter string.
constexpr size_t filter_limit = 200;
// The largest uint64_t, 18446744073709551615, has 20 digits, so a longer text is no version.
constexpr size_t version_digits_limit = 20;

// A request refused before it reaches the cockpit.
[[noreturn]] void refuse(int status, const std::string& message) { throw CockpitRefusal(status, message); }

// The no-store header keeps browsers from showing an old answer again, since these bodies describe
// the cockpit at one moment.
void reply_json(httplib::Response& res, const json& body, int status = 200) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(), "application/json");
}

void reply_error(httplib::Response& res, int status, std::string_view message) {
  reply_json(res, json{{"error", message}}, status);
}

// A value as JSON: numbers that are not finite become the strings "nan", "inf" and "-inf".
json number(double value) {
  // JSON has no literal for these values, and the library would write null for all three, which
  // would hide from the page which one it was.
  if (std::isfinite(value)) return value;
  if (std::isnan(value)) return "nan";
  return value > 0 ? "inf" : "-inf";
}

std::string hex(uint32_t value) {
  // A uint32_t needs at most eight hex digits, so the buffer cannot run short. The result is lower
  // case and not padded: 255 gives 0xff.
  char text[16];
  const auto [end, error] = std::to_chars(text, text + sizeof(text), value, 16);
  return "0x" + std::string(text, error == std::errc{} ? end : text);
}

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
  // be negative, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// --- Request bodies ---------------------------------------------------------------------------

json parse_body(const httplib::Request& req) {
  // A page of any other site open in the same browser can post to this address, but without
  // asking only as a form or as plain text. Taking JSON alone keeps such pages from clicking in
  // the cockpit: for a JSON post the browser first asks the server's leave, which it never gives.
  const std::string type = req.get_header_value("Content-Type");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "application/json; charset=utf-8" passes too.
  if (type.rfind("application/json", 0) != 0) refuse(415, "the body must be application/json");
  // The last argument turns exceptions off: bad input comes back as a discarded value, which
  // becomes a 400 here instead of the 500 that answer gives other exceptions.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded()) refuse(400, "the body is not JSON");
  if (!body.is_object()) refuse(400, "the body is not a JSON object");
  return body;
}

// The result refers into body, so body must outlive it. A missing key ends the request with 400,
// so callers need no check of their own.
const json& member(const json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) refuse(400, std::string("\"") + key + "\" is missing");
  return *it;
}

// Reads a whole number from low to high, both included, or refuses with 400. A number written with
// a fraction, such as 3.0, is parsed as floating point and refused as well.
int64_t integer_member(const json& body, const char* key, int64_t low, int64_t high) {
  const json& value = member(body, key);
  if (!value.is_number_integer()) refuse(400, std::string("\"") + key + "\" is not a whole number");
  // The library keeps large positive numbers as unsigned, and reading one as int64_t would wrap:
  // 18446744073709551615 would come out as -1 and could pass a range that allows negatives. Such a
  // value is marked here and refused below, where the message quotes it as it was sent.
  const bool too_big = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  const int64_t v = too_big ? INT64_MAX : value.get<int64_t>();
  if (too_big || v < low || v > high) {
    refuse(400, std::string("\"") + key + "\" is " + value.dump() + ", not from " + std::to_string(low) + " to " +
                    std::to_string(high));
  }
  return v;
}

std::string string_member(const json& body, const char* key) {
  const json& value = member(body, key);
  if (!value.is_string()) refuse(400, std::string("\"") + key + "\" is not a string");
  return value.get<std::string>();
}

bool bool_member(const json& body, const char* key) {
  const json& value = member(body, key);
  if (!value.is_boolean()) refuse(400, std::string("\"") + key + "\" is not true or false");
  return value.get<bool>();
}

// "main" or a panel ident.
uint32_t window_member(const json& body) {
  const json& value = member(body, "window");
  if (value.is_string() && value.get<std::string>() == "main") return host::MAIN_WINDOW;
  // Any string other than "main" also lands here and is refused as not a whole number. The bounds
  // make the cast lossless.
  return static_cast<uint32_t>(integer_member(body, "window", 0, UINT32_MAX));
}

// --- What the page is sent --------------------------------------------------------------------

std::string_view cursor_name(uint32_t cursor) {
  switch (cursor) {
    case CURSOR_NONE: return "none";
    case CURSOR_NORMAL: return "normal";
    case CURSOR_UPARROW: return "up";
    case CURSOR_DOWNARROW: return "down";
    case CURSOR_LEFTARROW: return "left";
    case CURSOR_RIGHTARROW: return "right";
    case CURSOR_HAND: return "hand";
    case CURSOR_CROSSHAIR: return "crosshair";
    case CURSOR_GRAB: return "grab";
    default: return "normal";
  }
}

// Describes the windows, their placements and the mouse boxes of one session. Boxes are plain
// arrays in the order x, y, width, height, cursor, flags, so the page depends on that order. The
// flag bits are spelled out once under mouse_flags so that the page can read the last element.
json layout_json(const Layout& layout) {
  json windows = json::array();
  for (const LayoutWindow& w : layout.windows) {
    json placements = json::array();
    for (const LayoutPlacement& p : w.placements) {
      json boxes = json::array();
      for (const LayoutBox& b : p.boxes) {
        boxes.push_back(json::array({b.x, b.y, b.width, b.height, cursor_name(b.cursor), b.mouse_flags}));
      }
      placements.push_back(json{{"index", p.index},
                                {"gauge", p.gauge},
                                {"x", p.x},
                                {"y", p.y},
                                {"width", p.width},
                                {"height", p.height},
                                {"boxes", std::move(boxes)}});
    }
    windows.push_back(json{{"ident", w.ident},
                           {"name", host::window_name(w.ident)},
                           {"title", w.title},
                           {"always_open", w.always_open},
                           {"width", w.width},
                           {"height", w.height},
                           {"placements", std::move(placements)}});
  }
  return json{{"session", layout.session},
              {"mouse_flags",
               {{"left", MOUSE_LEFTSINGLE}, {"right", MOUSE_RIGHTSINGLE}, {"move", MOUSE_MOVE}, {"repeat", MOUSE_DOWN_REPEAT}}},
              {"windows", std::move(windows)}};
}

json sound_json(const SoundState& s) {
  return json{{"name", s.name},         {"loaded", s.loaded}, {"playing", s.playing},
              {"looping", s.looping},   {"volume", s.volume}, {"starts", s.starts},
              {"offset", number(s.offset)}, {"stops", s.stops}};
}

// The offset is left out: a sound whose offset alone moved is not sent again, but a sound sent for
// another reason carries its current offset. Names are not compared either, because frame_event
// matches sounds by their index.
bool same_sound(const SoundState& a, const SoundState& b) {
  return a.loaded == b.loaded && a.playing == b.playing && a.looping == b.looping && a.volume == b.volume &&
         a.starts == b.starts && a.stops == b.stops;
}

json stats_json(const CockpitStats& s) {
  return json{{"frame_rate", number(s.frame_rate)},
              {"tick_rate", number(s.tick_rate)},
              {"tick_ms", {{"mean", number(s.tick_ms_mean)}, {"max", number(s.tick_ms_max)}}},
              {"frames_ms", {{"mean", number(s.frames_ms_mean)}, {"max", number(s.frames_ms_max)}}},
              {"draw_ms", {{"mean", number(s.draw_ms_mean)}, {"max", number(s.draw_ms_max)}}},
              {"pictures_per_tick", number(s.pictures_per_tick)},
              {"late_ticks", s.late_ticks}};
}

// What one page's stream has sent it, so that each event carries only what changed.
struct StreamState {
  // False until the first event has been built; that event is then a full one.
  bool started = false;
  // The last snapshot looked at, even if it led to no event; wait_newer is asked for one after it.
  uint64_t serial = 0;
  uint64_t session = 0;
  uint64_t frame = 0;
  bool paused = false;
  int speed = 0;
  // By placement index, the picture version the page was last told of; 0 stands for no picture.
  std::vector<uint64_t> versions;
  std::vector<uint32_t> windows;
  std::vector<SoundState> sounds;
  std::string error;
  // When something was last written, an event or a keep-alive comment; the heartbeat is measured
  // from here.
  Clock::time_point sent_at;
};

// The next `frame` event for a page, or "" when nothing changed and a heartbeat is not due.
std::string frame_event(const Snapshot& s, StreamState& st) {
  // A new page has nothing to compare with, and after a restart the old session's values mean
  // nothing, so both cases send every picture and sound.
  const bool full = !st.started || st.session != s.session;
  const Clock::time_point now = Clock::now();
  json pictures = json::array();
  // Placements not seen before start at 0, which differs from the version of any picture that is
  // announced.
  st.versions.resize(s.pictures.size(), 0);
  for (size_t p = 0; p < s.pictures.size(); ++p) {
    const uint64_t version = s.pictures[p] != nullptr ? s.pictures[p]->version() : 0;
    // Only the index and version go out; the page fetches the picture itself from /gauge. With 3
    // remembered and 5 in the snapshot, placement 7 yields [7,5], and version 4 is never
    // mentioned.
    if (version != 0 && (full || version != st.versions[p])) pictures.push_back(json::array({p, version}));
    // A picture that disappears is stored as 0 without being announced, so it is announced when it
    // comes back, even under the same version.
    st.versions[p] = version;
  }
  json sounds = json::array();
  st.sounds.resize(s.sounds.size());
  for (size_t i = 0; i < s.sounds.size(); ++i) {
    if (full || !same_sound(s.sounds[i], st.sounds[i])) sounds.push_back(sound_json(s.sounds[i]));
    st.sounds[i] = s.sounds[i];
  }
  const bool changed = full || !pictures.empty() || !sounds.empty() || s.frame != st.frame ||
                       s.paused != st.paused || s.speed != st.speed || s.open_windows != st.windows ||
                       s.error != st.error;
  // Recorded before the early return below. Otherwise a snapshot that changed nothing would still
  // count as new, and the stream would be handed it again at once instead of waiting.
  st.serial = s.serial;
  if (!changed && now - st.sent_at < stream_heartbeat) return {};
  json event{{"serial", s.serial},         {"session", s.session}, {"frame", s.frame},
             {"paused", s.paused},         {"speed", s.speed},     {"time", s.time_ms},
             {"windows", s.open_windows},  {"pictures", std::move(pictures)},
             {"sounds", std::move(sounds)}};
  if (full) event["full"] = true;
  if (full || now - st.sent_at >= stream_heartbeat) event["stats"] = stats_json(s.stats);
  // An error that clears is a change as well: the empty text is sent so that the page can take the
  // old message down.
  if (full || s.error != st.error) event["error"] = s.error;
  st.started = true;
  st.session = s.session;
  st.frame = s.frame;
  st.paused = s.paused;
  st.speed = s.speed;
  st.windows = s.open_windows;
  st.error = s.error;
  st.sent_at = now;
  // The blank line ends the event. The dump is a single line, with line breaks inside strings
  // escaped, so one data field holds all of it.
  return "event: frame\ndata: " + event.dump() + "\n\n";
}

std::string status_reason(int status) {
  switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 413: return "the request is too large";
    case 414: return "the address is too long";
    case 503: return "the cockpit cannot take more now";
    default: return "request refused";
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct CockpitServer::Impl {
  // Not owned: the cockpit must outlive the server, whose threads use it until stop returns.
  Cockpit& cockpit;
  httplib::Server server;
  std::thread thread;
  // Set by the listening thread as its last act. It lets start give up waiting when listening
  // fails at once, and tells stop when it may join.
  std::atomic<bool> listen_returned{false};
  // Streams now open, limited by event_stream_limit because each one occupies a thread of the
  // pool.
  std::atomic<size_t> streams{0};
  // Set once by stop and read by the streams, which end themselves when they see it.
  std::atomic<bool> stopping{false};

  // Guards the three members below. It is held for lookups, stores and building the layout text,
  // but not during a call to the cockpit.
  std::mutex cache_mutex;
  uint64_t layout_session = 0;
  std::string layout_text;
  // Recordings by sound name, filled on first request and never dropped. An empty string is kept
  // for a sound the module lacks, so the cockpit is not asked for it again.
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> recordings;

  explicit Impl(Cockpit& c) : cockpit(c) {
    // A page that goes away while it is sent something must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The library takes ownership of the pool returned here.
    server.new_task_queue = [] { return new httplib::ThreadPool(server_threads); };
    // A port another server holds is refused, not shared with it (the library's own options
    // would let two servers take turns at one port).
    server.set_socket_options([](int sock) {
      // SO_REUSEADDR lets the port be bound again right after a restart, while connections of the
      // last run still linger in TIME_WAIT. SO_REUSEPORT, which would allow the sharing, is not
      // set.
      int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // An answer goes out as soon as it is written: a picture's headers and body, an event's
    // chunk, are not held back waiting for the page's acknowledgement of the last one.
    server.set_tcp_nodelay(true);
    // The library answers a larger body with 413 before a handler runs, and the error handler
    // below gives that answer its text.
    server.set_payload_max_length(request_body_limit);
    // A connection kept open holds a pool thread while it idles, so it is let go after 5 seconds
    // without a new request.
    server.set_keep_alive_timeout(5);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) {
          // An error that already has a body came from reply_error with a more exact message,
          // which must not be replaced by the general one.
          if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
          res.set_content(json{{"error", status_reason(res.status)}}.dump(), "application/json");
          return httplib::Server::HandlerResponse::Handled;
        }));
    // Catches what is thrown in handlers that do not go through answer, such as layout and status.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      reply_error(res, 500, "the server failed to answer");
    });
    routes();
  }

  // Runs a handler's body: a refusal becomes its status, anything else a 500.
  template <typename F>
  static void answer(httplib::Response& res, F body) {
    // The handlers make their refusals before they fill in the response, so one thrown midway
    // leaves no half-built reply behind.
    try {
      body();
    } catch (const CockpitRefusal& e) {
      reply_error(res, e.status(), e.what());
    } catch (const std::exception& e) {
      reply_error(res, 500, e.what());
    }
  }

  // Runs f with the engine and returns its result. Without a result it refuses, which throws, so
  // it is to be called inside answer. The functions given to it capture by value, so none of them
  // relies on the handler's locals once the wait is over.
  template <typename F>
  auto on_cockpit(F f) {
    auto result = cockpit.call(std::move(f), call_timeout);
    if (!result) refuse(503, "the cockpit did not take the request (stopping, or too many waiting)");
    return std::move(*result);
  }

  // The library tries patterns in the order they are registered. The general file pattern also
  // matches names such as layout.json and state.json, so it has to stay last.
  void routes() {
    server.Get("/", [](const httplib::Request&, httplib::Response& res) { send_asset(res, "index.html"); });
    server.Get("/events", [this](const httplib::Request&, httplib::Response& res) { events(res); });
    server.Get("/layout.json", [this](const httplib::Request&, httplib::Response& res) { layout(res); });
    // At most six digits, so the number fits any size_t and std::stoul in picture cannot overflow.
    server.Get(R"(/gauge/([0-9]{1,6})\.png)",
               [this](const httplib::Request& req, httplib::Response& res) { picture(req, res); });
    server.Get(R"(/sound/([A-Z0-9_]{1,24})\.wav)",
               [this](const httplib::Request& req, httplib::Response& res) { recording(req, res); });
    server.Get("/state.json", [this](const httplib::Request& req, httplib::Response& res) { state(req, res); });
    server.Get("/status.json", [this](const httplib::Request&, httplib::Response& res) { status(res); });
    server.Post("/mouse", [this](const httplib::Request& req, httplib::Response& res) { mouse(req, res); });
    server.Post("/window", [this](const httplib::Request& req, httplib::Response& res) { window(req, res); });
    server.Post("/control", [this](const httplib::Request& req, httplib::Response& res) { control(req, res); });
    server.Post("/restart", [this](const httplib::Request& req, httplib::Response& res) { restart(req, res); });
    // The page's other files, by their exact names: nothing else of the disk is reachable.
    server.Get(R"(/([A-Za-z0-9_][A-Za-z0-9_.-]{0,63}))", [](const httplib::Request& req, httplib::Response& res) {
      // The pattern allows no slash and no leading dot, and a name that find_web_asset does not
      // know gets 404.
      send_asset(res, req.matches[1].str());
    });
  }

  static void send_asset(httplib::Response& res, std::string_view name) {
    const WebAsset* asset = find_web_asset(name);
    if (asset == nullptr) {
      reply_error(res, 404, "not found");
      return;
    }
    // A browser may keep the file but must ask again before using it, so an updated page is not
    // hidden by an old copy.
    res.set_header("Cache-Control", "no-cache");
    res.set_content(asset->data.data(), asset->data.size(), std::string(web_content_type(name)).c_str());
  }

  // --- Streams --------------------------------------------------------------------------------

  void events(httplib::Response& res) {
    // fetch_add returns the count before this page, so with a limit of N those that read 0 to N -
    // 1 get in. Adding first and giving back on refusal keeps two pages that arrive together from
    // both taking the last place. An accepted page's place is returned by the callback at the end
    // of the provider.
    if (streams.fetch_add(1) >= event_stream_limit) {
      streams.fetch_sub(1);
      reply_error(res, 503, "too many pages are watching");
      return;
    }
    // Shared because the handler returns before the stream starts, and the library stores the
    // provider as a copyable function; every copy must see the same state.
    auto st = std::make_shared<StreamState>();
    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, st](size_t, httplib::DataSink& sink) {
          // The latest snapshot each time: a page that fell behind skips what it missed.
          std::shared_ptr<const Snapshot> s =
              st->started ? cockpit.wait_newer(st->serial, stream_wait) : cockpit.latest();
          // Looked at after each wait, so a quiet stream notices a stop after about stream_wait,
          // not only when the next snapshot comes.
          if (stopping.load() || cockpit.stopped()) {
            sink.done();
            return true;
          }
          // An unchanged serial means the wait ran out. The first pass has to build an event
          // whatever the serial is, as the page has nothing yet.
          const std::string event = s->serial != st->serial || !st->started ? frame_event(*s, *st) : std::string();
          if (event.empty()) {
            // Returning true without writing keeps the stream open, and the library simply calls
            // the provider again.
            if (Clock::now() - st->sent_at < stream_heartbeat) return true;
            const std::string comment = ": still here\n\n";  // keeps the page's connection known alive
            st->sent_at = Clock::now();
            return sink.write(comment.data(), comment.size());
          }
          return sink.write(event.data(), event.size());
        },
        [this](bool) { streams.fetch_sub(1); });
  }

  // --- Reading --------------------------------------------------------------------------------

  void layout(httplib::Response& res) {
    const std::shared_ptr<const Snapshot> s = cockpit.latest();
    std::string text;
    {
      std::lock_guard lock(cache_mutex);
      // A layout belongs to a session, so the text is rebuilt only when the session differs; pages
      // that load meanwhile share one dump.
      if (layout_session != s->layout->session) {
        layout_text = layout_json(*s->layout).dump();
        layout_session = s->layout->session;
      }
      // Copied so that the lock is released before the response is filled.
      text = layout_text;
    }
    res.set_header("Cache-Control", "no-store");
    res.set_content(text, "application/json");
  }

  void picture(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const size_t placement = std::stoul(req.matches[1].str());
      // The shared pointer keeps this snapshot and its pictures alive even if the cockpit
      // publishes a newer one during the answer.
      const std::shared_ptr<const Snapshot> s = cockpit.latest();
      if (placement >= s->pictures.size() || s->pictures[placement] == nullptr) {
        refuse(404, "placement " + std::to_string(placement) + " has no picture");
      }
      const std::shared_ptr<const GaugePicture> picture = s->pictures[placement];
      bool exact = false;
      if (req.has_param("v")) {
        const std::string v = req.get_param_value("v");
        uint64_t version = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), version);
        // std::from_chars stops at the first character that is no digit, so 12x ends early and is
        // refused; a sign or a number beyond uint64_t is an error. The length check also refuses
        // long runs of leading zeros.
        if (v.empty() || v.size() > version_digits_limit || error != std::errc{} || end != v.data() + v.size()) {
          refuse(400, "the version is not a whole number");
        }
        // With version 7 as the latest, v=7 is exact and may be cached for good, v=5 is answered
        // with version 7 and not cached, and v=8 is refused.
        if (version > picture->version()) refuse(404, "no such version yet");
        exact = version == picture->version();
      }
      const std::vector<std::byte>& png = picture->png();
      // A version's picture never changes; an older version is answered with the latest one,
      // which no cache keeps under the older name.
      res.set_header("Cache-Control", exact ? "public, max-age=31536000, immutable" : "no-store");
      // Tells the page which version it really got when it asked for an older one or for none.
      res.set_header("X-Picture-Version", std::to_string(picture->version()));
      res.set_content(reinterpret_cast<const char*>(png.data()), png.size(), "image/png");
    });
  }

  void recording(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const std::string name = req.matches[1].str();
      // Only names in this list go further, so requests cannot fill the cache with names of their
      // own.
      if (std::find(host::cockpit_sound_names.begin(), host::cockpit_sound_names.end(), name) ==
          host::cockpit_sound_names.end()) {
        refuse(404, "the cockpit has no sound " + name);
      }
      std::shared_ptr<const std::string> bytes;
      {
        // Held for the lookup only. The call to the cockpit below may take seconds, and layout and
        // other sounds need the same mutex meanwhile.
        std::lock_guard lock(cache_mutex);
        const auto found = recordings.find(name);
        if (found != recordings.end()) bytes = found->second;
      }
      if (bytes == nullptr) {
        // The module's own resource, as its sound bank loads it; the same in every session.
        bytes = on_cockpit([name](CockpitEngine& engine) {
          uint32_t size = 0;
          const void* data = ResourceFindData(engine.host().module().instance(), name.c_str(), &size);
          // The bytes are copied into a string, so the cached recording does not depend on the
          // module staying loaded. A missing resource becomes an empty string.
          return std::make_shared<const std::string>(data != nullptr ? static_cast<const char*>(data) : "",
                                                     data != nullptr ? size : 0);
        });
        std::lock_guard lock(cache_mutex);
        // Two first requests for one sound can both load it; emplace keeps the entry that came
        // first, and each request answers with its own equal copy.
        recordings.emplace(name, bytes);
      }
      if (bytes->empty()) refuse(404, "the module carries no recording " + name);
      res.set_header("Cache-Control", "public, max-age=3600");
      res.set_content(*bytes, "audio/wav");
    });
  }

  void state(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      // Without the parameter this is an empty string, which keeps everything.
      const std::string filter = lower(req.get_param_value("filter"));
      if (filter.size() > filter_limit) refuse(400, "the filter is longer than " + std::to_string(filter_limit));
      // Only the inspection runs on the cockpit; filtering and building the JSON happen here, so
      // they take none of its time.
      const InspectorData d = on_cockpit([](CockpitEngine& engine) { return engine.inspect(); });
      const auto keep = [&filter](std::string_view text) {
        // The filter is already in lower case, so lowering the text as well makes this a search
        // for a part of it regardless of case.
        return filter.empty() || lower(text).find(filter) != std::string::npos;
      };
      json fields = json::array();
      for (const InspectorData::FieldValue& f : d.fields) {
        if (keep(*f.name)) fields.push_back(json::array({*f.name, *f.type, number(f.value)}));
      }
      json tokens = json::array();
      for (const InspectorData::TokenValue& t : d.tokens) {
        const std::string id = hex(t.id);
        const std::string name = t.name != nullptr ? t.name : "";
        // Either the id or the name may match, and since both sides are lower case, 0X1F finds the
        // id 0x1f.
        if (keep(id) || keep(name)) {
          tokens.push_back(json::array({id, name, t.unit != nullptr ? t.unit : "", number(t.value)}));
        }
      }
      json named = json::array();
      for (const auto& [name, value] : d.named) {
        if (keep(name)) named.push_back(json::array({name, number(value)}));
      }
      json keys = json::array();
      for (auto k = d.keys.rbegin(); k != d.keys.rend(); ++k) {  // the latest first
        const std::string id = hex(k->id);
        // Key events carry no name here, so the filter applies to the hex id alone.
        if (keep(id)) keys.push_back(json::array({id, k->value, k->frame}));
      }
      // The totals count the entries before filtering, so the page can tell how many the filter
      // left out.
      reply_json(res, json{{"frame", d.frame},
                           {"filter", filter},
                           {"fields", std::move(fields)},
                           {"tokens", std::move(tokens)},
                           {"named", std::move(named)},
                           {"keys", std::move(keys)},
                           {"keys_total", d.keys_total},
                           {"totals", {{"fields", d.fields.size()}, {"tokens", d.tokens.size()}, {"named", d.named.size()}}}});
    });
  }

  // Answers from the latest snapshot and a few counters without on_cockpit, so it does not end in
  // that method's 503.
  void status(httplib::Response& res) {
    const std::shared_ptr<const Snapshot> s = cockpit.latest();
    // Read once, so the test against zero and the division below use the same count even while
    // other threads encode.
    const uint64_t encoded = GaugePicture::encoded_count();
    reply_json(res, json{{"serial", s->serial},
                         {"session", s->session},
                         {"frame", s->frame},
                         {"paused", s->paused},
                         {"speed", s->speed},
                         {"time", s->time_ms},
                         {"windows", s->open_windows},
                         {"stats", stats_json(s->stats)},
                         {"streams", streams.load()},
                         {"pngs_encoded", encoded},
                         {"png_ms_mean", encoded > 0 ? GaugePicture::encoded_seconds() * 1000.0 / encoded : 0.0},
                         {"error", s->error}});
  }

  // --- Input ----------------------------------------------------------------------------------

  void mouse(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const json body = parse_body(req);
      const std::string word = string_member(body, "action");
      const std::optional<MouseAction> action = parse_mouse_action(word);
      if (!action) refuse(400, "action \"" + word + "\": one of down, up, click, right, move");
      // Handled before window, x and y are read: a release needs only the action, so it is
      // accepted even when the pointer has left the window.
      if (*action == MouseAction::up) {
        on_cockpit([](CockpitEngine& engine) { return engine.mouse(0, 0, 0, MouseAction::up); });
        reply_json(res, json{{"released", true}});
        return;
      }
      const uint32_t ident = window_member(body);
      const std::shared_ptr<const Snapshot> s = cockpit.latest();
      // Points into the layout that s holds, so s must stay in scope while w is used.
      const LayoutWindow* w = s->layout->window(ident);
      if (w == nullptr) refuse(404, "unknown window " + host::window_name(ident));
      // Whether it is open is the cockpit's to say, as it stands when the event arrives there.
      const int x = static_cast<int>(integer_member(body, "x", 0, w->width - 1));
      // The last pixel is height - 1: for a window 480 high, y may be 0 to 479.
      const int y = static_cast<int>(integer_member(body, "y", 0, w->height - 1));
      const MouseResult r = on_cockpit([=](CockpitEngine& engine) { return engine.mouse(ident, x, y, *action); });
      json out{{"hit", r.hit}, {"taken", r.taken}};
      // The gauge and the position within it are given only for a hit, so the page must look at
      // hit first.
      if (r.hit) {
        out["placement"] = r.placement;
        out["gauge"] = r.gauge;
        out["pixel"] = json::array({r.pixel.x, r.pixel.y});
      }
      reply_json(res, out);
    });
  }

  void window(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const json body = parse_body(req);
      const uint32_t ident = window_member(body);
      const bool open = bool_member(body, "open");
      // The state is read back in the same call that changes it, so the reply gives what the host
      // holds afterwards, not an echo of the request.
      const bool done = on_cockpit([=](CockpitEngine& engine) {
        engine.set_window_open(ident, open);
        return engine.host().window(ident)->open;
      });
      reply_json(res, json{{"window", ident}, {"open", done}});
    });
  }

  void control(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const json body = parse_body(req);
      const std::string action = string_member(body, "action");
      int speed = 0;
      if (action == "speed") {
        // Read only for the speed action; the other three ignore a speed in the body.
        speed = static_cast<int>(integer_member(body, "speed", 1, 16));
      } else if (action != "pause" && action != "run" && action != "step") {
        refuse(400, "action \"" + action + "\": one of pause, run, step, speed");
      }
      // The action was checked above, so exactly one of the four conditions holds. Pause and speed
      // are returned from the same call, so no other request can come between the change and the
      // report.
      const auto [paused, now_speed] = on_cockpit([=](CockpitEngine& engine) {
        if (action == "pause") engine.set_paused(true);
        if (action == "run") engine.set_paused(false);
        if (action == "step") engine.step();
        if (action == "speed") engine.set_speed(speed);
        return std::pair{engine.paused(), engine.speed()};
      });
      reply_json(res, json{{"paused", paused}, {"speed", now_speed}});
    });
  }

  void restart(const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const json body = parse_body(req);
      const std::string word = string_member(body, "start");
      const std::optional<StartKind> kind = parse_start_kind(word);
      if (!kind) refuse(400, "start \"" + word + "\": one of load, cold, easy");
      // The reply names the session after the restart. When the number differs from the one a
      // stream remembers, its next event is a full one, and the layout text is rebuilt on the next
      // request for it.
      const uint64_t session = on_cockpit([k = *kind](CockpitEngine& engine) {
        engine.restart(k);
        return engine.session();
      });
      reply_json(res, json{{"session", session}, {"start", start_kind_name(*kind)}});
    });
  }
};

CockpitServer::CockpitServer(Cockpit& cockpit) : impl_(std::make_unique<Impl>(cockpit)) {}

// Calling stop again after an explicit stop does no harm: the thread is already joined by then.
CockpitServer::~CockpitServer() { stop(); }

// Claims the port and returns the one in use; port 0 lets the system pick a free one. It must come
// before start, which only listens on what was bound here. Failure throws, with no thread started
// yet.
int CockpitServer::bind(const std::string& address, int port) {
  if (port < 0 || port > 65535) throw std::runtime_error("port " + std::to_string(port) + ": 0 to 65535");
  const int bound = port == 0 ? impl_->server.bind_to_any_port(address)
                              : (impl_->server.bind_to_port(address, port) ? port : -1);
  if (bound <= 0) {
    throw std::runtime_error("cannot listen on " + address + " port " + std::to_string(port) +
                             " (in use, or not an address of this machine)");
  }
  return bound;
}

void CockpitServer::start() {
  impl_->listen_returned = false;
  impl_->thread = std::thread([this] {
    impl_->server.listen_after_bind();
    // Set on failure as well, so neither the loop below nor the one in stop can wait for ever on a
    // listener that never ran.
    impl_->listen_returned = true;
  });
  // The library's stop() does nothing before its listening loop has begun: a stop that came at
  // once would be lost and the thread would listen for ever. Start returns once it listens.
  while (!impl_->server.is_running() && !impl_->listen_returned) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void CockpitServer::stop() {
  // Set before the library is stopped: its listening call returns only after the pool's threads
  // finish, and an open stream would hold its thread until it sees this flag.
  impl_->stopping = true;
  if (impl_->thread.joinable()) {
    // The request to stop is repeated until the listening thread reports that it has returned;
    // only then is the join sure to end soon.
    while (!impl_->listen_returned) {
      impl_->server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl_->thread.join();
  } else {
    impl_->server.stop();
  }
}

// A page about to be refused is counted for a moment, so this can briefly exceed the limit.
size_t CockpitServer::streams() const { return impl_->streams.load(); }

// ---------------------------------------------------------------------------------------------

std::filesystem::path default_serve_panel() {
  // The error_code forms are used so that a path that is missing or cannot be read moves on to the
  // next choice instead of throwing.
  std::error_code error;
  const std::filesystem::path built_from = std::filesystem::path(PANELSIM_SOURCE_DIR) / "examples" / "panel.cfg";
  if (std::filesystem::is_regular_file(built_from, error)) return built_from;
  // On Linux this link gives the running program's own path, whatever the working directory is.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two levels up from the program: /opt/sim/bin/panelsim leads to /opt/sim/examples/panel.cfg.
    const std::filesystem::path beside = self.parent_path().parent_path() / "examples" / "panel.cfg";
    if (std::filesystem::is_regular_file(beside, error)) return beside;
  }
  // An empty path makes serve put every gauge on the main window.
  return {};
}

// Starts everything in order, waits for a signal and shuts down. Returns 2, with a message on err,
// when the panel, the cockpit or the port fails, and 0 after a signal.
int serve(const ServeOptions& options, std::ostream& out, std::ostream& err) {
  // SIGINT and SIGTERM are waited for here; every thread made from now on leaves them to us.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // Has to come before the cockpit and the server make their threads, as a thread inherits the
  // mask of its creator. A Ctrl-C during startup is not lost: it stays pending until sigwait takes
  // it.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  CockpitOptions cockpit_options;
  cockpit_options.module = options.module;
  cockpit_options.start = options.start;
  const std::filesystem::path panel = options.panel.empty() ? default_serve_panel() : options.panel;
  try {
    cockpit_options.panel = panel.empty() ? host::PanelConfig::all() : host::PanelConfig::load(panel);
  } catch (const std::exception& e) {
    err << "panelsim serve: " << e.what() << '\n';
    return 2;
  }
  std::unique_ptr<Cockpit> cockpit;
  try {
    cockpit = std::make_unique<Cockpit>(std::move(cockpit_options));
  } catch (const std::exception& e) {
    err << "panelsim serve: " << e.what() << '\n';
    return 2;
  }
  // Declared after the cockpit, so it is destroyed first on every return path, while the cockpit
  // it refers to still exists.
  CockpitServer server(*cockpit);
  int port = 0;
  try {
    port = server.bind(options.address, options.port);
  } catch (const std::exception& e) {
    err << "panelsim serve: " << e.what() << '\n';
    return 2;
  }
  server.start();
  const bool ipv6 = options.address.find(':') != std::string::npos;
  out << "panelsim serve: the cockpit (" << (panel.empty() ? std::string("every gauge on the main window") : panel.string())
      << ")\npanelsim serve: open http://" << (ipv6 ? "[" : "") << options.address << (ipv6 ? "]" : "") << ':'
      << port << "/   (Ctrl-C stops it)" << std::endl;
  if (options.address != "127.0.0.1" && options.address != "localhost" && options.address != "::1") {
    out << "panelsim serve: listening beyond this machine: whoever reaches the port flies the cockpit" << std::endl;
  }
  int signal_number = 0;
  // The main thread sleeps here for the whole run; the work is done by the threads of the cockpit
  // and the server.
  sigwait(&stop_signals, &signal_number);
  out << "panelsim serve: stopping" << std::endl;
  // The server goes first, so requests still being answered find a working cockpit, and none
  // arrives after it has stopped.
  server.stop();
  cockpit->stop();
  return 0;
}

}  // namespace panelsim

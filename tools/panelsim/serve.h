// panelsim serve: the cockpit flown in a browser.
//
// An HTTP server (cpp-httplib) in front of a Cockpit (cockpit.h). The page, the files of
// tools/panelsim/web/ built into panelsim, shows every open window from its gauges' pictures,
// sends the mouse back, plays the cockpit's sounds and shows the state inspector.
//
//   GET  /                       the page (and /NAME: its other files, by exact name only)
//   GET  /events                 Server-Sent Events: one `frame` event a tick when anything
//                                changed: frame, open windows, the pictures that changed
//                                (placement and version), the sounds that changed
//   GET  /layout.json            the windows, their placements' rectangles and mouse boxes
//   GET  /gauge/P.png?v=V        placement P's picture, version V (cached for good); without V
//                                or for an older V, the latest (not cached)
//   GET  /sound/NAME.wav         one of the cockpit's recordings, from the module's resources
//   GET  /state.json?filter=T    the inspector: fields, tokens, named variables, key events
//   GET  /status.json            frame, speed, the cockpit thread's figures
//   POST /mouse    {"window":W,"x":X,"y":Y,"action":"down|up|click|right|move"}
//   POST /window   {"window":W,"open":true|false}
//   POST /control  {"action":"pause|run|step|speed","speed":N}
//   POST /restart  {"start":"load|cold|easy"}
//
// Requests that are malformed, too large or name what does not exist get a 4xx and change
// nothing. It listens on 127.0.0.1 unless told otherwise, and has no accounts of its own:
// anyone who reaches the port flies the cockpit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "tools/panelsim/cockpit.h"

namespace panelsim {

struct ServeOptions {
  std::filesystem::path module;
  std::filesystem::path panel;  // empty: examples/panel.cfg of the source tree, else every gauge on one window
  std::string address = "127.0.0.1";
  int port = 8018;  // 0: any free port
  StartKind start = StartKind::load;
};

inline constexpr size_t request_body_limit = 4096;  // bytes: every request body is a small object
inline constexpr size_t event_stream_limit = 64;    // pages watching at once

class CockpitServer {
 public:
  explicit CockpitServer(Cockpit& cockpit);
  ~CockpitServer();  // stops
  CockpitServer(const CockpitServer&) = delete;
  CockpitServer& operator=(const CockpitServer&) = delete;

  // Binds the address; returns the port (the one chosen for port 0). Throws std::runtime_error.
  int bind(const std::string& address, int port);
  // Serves on a thread of its own until stop().
  void start();
  void stop();

  size_t streams() const;  // event streams open now

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The panel configuration serve uses by default: examples/panel.cfg of the source tree panelsim
// was built from, or beside the binary's folder; empty when there is none.
std::filesystem::path default_serve_panel();

// Runs the cockpit server until SIGINT or SIGTERM: prints the address to open on `out`.
// Returns 0, or 2 (with a message on `err`) when the module, the panel or the address fail.
int serve(const ServeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace panelsim

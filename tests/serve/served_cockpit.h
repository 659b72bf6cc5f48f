// A browser cockpit served in the test's own process: the cockpit of examples/panel.cfg in real
// time, its server on an ephemeral port of 127.0.0.1, and httplib clients to talk to it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/panel_config.h"
#include "tools/panelsim/cockpit.h"
#include "tools/panelsim/serve.h"

namespace serve_test {

struct ServedCockpit {
  std::unique_ptr<panelsim::Cockpit> cockpit;
  std::unique_ptr<panelsim::CockpitServer> server;
  int port = 0;

  explicit ServedCockpit(panelsim::StartKind start = panelsim::StartKind::load) {
    panelsim::CockpitOptions options;
    options.module = TARNOPEL_MODULE_FILE;
    options.panel = host::PanelConfig::load(std::string(TARNOPEL_SOURCE_DIR) + "/examples/panel.cfg");
    options.start = start;
    cockpit = std::make_unique<panelsim::Cockpit>(std::move(options));
    server = std::make_unique<panelsim::CockpitServer>(*cockpit);
    port = server->bind("127.0.0.1", 0);
    server->start();
  }
  ~ServedCockpit() {
    server.reset();
    cockpit.reset();
  }

  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(std::chrono::seconds(15));
    return c;
  }

  // f(engine) on the cockpit thread; throws when it did not run.
  template <typename F>
  auto on_cockpit(F f) const {
    auto result = cockpit->call(std::move(f));
    if (!result) throw std::runtime_error("the cockpit did not run the call");
    return std::move(*result);
  }

  double field(const std::string& name) const {
    return on_cockpit([name](panelsim::CockpitEngine& e) {
      const host::Field* f = e.host().find_field(name);
      if (f == nullptr) throw std::runtime_error("no field " + name);
      return f->read();
    });
  }

  uint64_t frame() const { return cockpit->latest()->frame; }

  // Waits until the cockpit has run `frames` more frames.
  void run_frames(uint64_t frames) const {
    const uint64_t until = frame() + frames;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (frame() < until) {
      if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("the cockpit stopped running frames");
      cockpit->wait_newer(cockpit->latest()->serial, std::chrono::milliseconds(200));
    }
  }

  // POSTs a JSON body; returns the status and the parsed answer (null when it is not JSON).
  std::pair<int, nlohmann::json> post(const std::string& path, const std::string& body) const {
    httplib::Client c = client();
    const auto result = c.Post(path, body, "application/json");
    if (!result) throw std::runtime_error("no answer from " + path);
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
  }
  std::pair<int, nlohmann::json> post(const std::string& path, const nlohmann::json& body) const {
    return post(path, body.dump());
  }

  nlohmann::json get_json(const std::string& path) const {
    httplib::Client c = client();
    const auto result = c.Get(path);
    if (!result || result->status != 200) throw std::runtime_error("GET " + path + " failed");
    return nlohmann::json::parse(result->body);
  }
};

}  // namespace serve_test

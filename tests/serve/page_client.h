// Pages watching the browser cockpit, as the load test and the serve benchmark play them.
//
//   watching  reads the event stream and fetches every picture an event names, the latest
//             version of each placement first, one request at a time, as the page does
//   stalled   asks for the event stream and never reads it, with a small receive buffer: the
//             server's writes to it fill up and block
//   vanishing asks for the event stream, reads the start of it and hangs up, again and again
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tools/panelsim/cockpit.h"

namespace serve_test {

enum class PageKind { watching, stalled, vanishing };

class PageClient {
 public:
  PageClient(int port, PageKind kind) : port_(port) {
    switch (kind) {
      case PageKind::watching:
        threads_.emplace_back([this] { read_events(); });
        threads_.emplace_back([this] { fetch_pictures(); });
        break;
      case PageKind::stalled: threads_.emplace_back([this] { stall(); }); break;
      case PageKind::vanishing: threads_.emplace_back([this] { vanish(); }); break;
    }
  }
  ~PageClient() { stop(); }
  PageClient(const PageClient&) = delete;
  PageClient& operator=(const PageClient&) = delete;

  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wanted_changed_.notify_all();
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
  }

  uint64_t bytes() const { return event_bytes_.load() + picture_bytes_.load(); }
  uint64_t event_bytes() const { return event_bytes_.load(); }
  uint64_t picture_bytes() const { return picture_bytes_.load(); }
  uint64_t events() const { return events_.load(); }
  uint64_t pictures() const { return pictures_.load(); }
  uint64_t failed_pictures() const { return failed_pictures_.load(); }
  uint64_t connections() const { return connections_.load(); }
  // How long after its tick began an event arrived, milliseconds: the most and the mean.
  double delay_max_ms() const {
    std::lock_guard lock(mutex_);
    return delay_max_;
  }
  double delay_mean_ms() const {
    std::lock_guard lock(mutex_);
    return delays_ > 0 ? delay_sum_ / delays_ : 0.0;
  }

 private:
  bool stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  static int64_t wall_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  void take_event(const std::string& data) {
    const nlohmann::json event = nlohmann::json::parse(data, nullptr, false);
    if (event.is_discarded() || !event.is_object()) return;
    ++events_;
    const double delay = static_cast<double>(wall_ms() - event.value("time", int64_t{0}));
    std::lock_guard lock(mutex_);
    delay_max_ = std::max(delay_max_, delay);
    delay_sum_ += delay;
    ++delays_;
    for (const auto& pair : event["pictures"]) wanted_[pair[0].get<size_t>()] = pair[1].get<uint64_t>();
    wanted_changed_.notify_all();
  }

  void read_events() {
    while (!stopping()) {
      httplib::Client client("127.0.0.1", port_);
      client.set_read_timeout(std::chrono::seconds(5));
      std::string pending;
      ++connections_;
      client.Get("/events", [&](const char* data, size_t length) {
        event_bytes_ += length;
        pending.append(data, length);
        for (size_t end; (end = pending.find("\n\n")) != std::string::npos;) {
          const std::string block = pending.substr(0, end);
          pending.erase(0, end + 2);
          const size_t at = block.find("data: ");
          if (at != std::string::npos) take_event(block.substr(at + 6));
        }
        return !stopping();
      });
    }
  }

  void fetch_pictures() {
    httplib::Client client("127.0.0.1", port_);
    client.set_keep_alive(true);
    for (;;) {
      std::map<size_t, uint64_t> batch;
      {
        std::unique_lock lock(mutex_);
        wanted_changed_.wait(lock, [&] { return stopping_ || !wanted_.empty(); });
        if (stopping_) return;
        batch.swap(wanted_);
      }
      for (const auto& [placement, version] : batch) {
        const auto result =
            client.Get("/gauge/" + std::to_string(placement) + ".png?v=" + std::to_string(version));
        if (result && result->status == 200) {
          picture_bytes_ += result->body.size();
          ++pictures_;
        } else {
          ++failed_pictures_;
        }
        if (stopping()) return;
      }
    }
  }

  int connect_raw(int receive_buffer) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (receive_buffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof(receive_buffer));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
      ::close(fd);
      return -1;
    }
    static constexpr char request[] = "GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (::send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL) < 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  void stall() {
    const int fd = connect_raw(1024);
    if (fd >= 0) ++connections_;
    std::unique_lock lock(mutex_);
    wanted_changed_.wait(lock, [&] { return stopping_; });
    if (fd >= 0) ::close(fd);
  }

  void vanish() {
    while (!stopping()) {
      const int fd = connect_raw(0);
      if (fd >= 0) {
        ++connections_;
        char start[256];
        const ssize_t got = ::recv(fd, start, sizeof(start), 0);
        if (got > 0) event_bytes_ += static_cast<uint64_t>(got);
        ::close(fd);
      }
      std::unique_lock lock(mutex_);
      wanted_changed_.wait_for(lock, std::chrono::milliseconds(200), [&] { return stopping_; });
    }
  }

  const int port_;
  mutable std::mutex mutex_;
  std::condition_variable wanted_changed_;
  bool stopping_ = false;
  std::map<size_t, uint64_t> wanted_;  // placement -> the latest version heard of
  std::atomic<uint64_t> event_bytes_{0};
  std::atomic<uint64_t> picture_bytes_{0};
  std::atomic<uint64_t> events_{0};
  std::atomic<uint64_t> pictures_{0};
  std::atomic<uint64_t> failed_pictures_{0};
  std::atomic<uint64_t> connections_{0};
  double delay_max_ = 0.0;
  double delay_sum_ = 0.0;
  uint64_t delays_ = 0;
  std::vector<std::thread> threads_;
};

// What a run of pages against a cockpit came to.
struct LoadFigures {
  int watching = 0, stalled = 0, vanishing = 0;
  double seconds = 0.0;
  uint64_t frames = 0;
  double frame_rate = 0.0;       // frames the cockpit ran a second of wall clock
  uint64_t late_ticks = 0;       // ticks that began more than a tick late
  double bytes_per_page = 0.0;   // a second, received by a watching page (events and pictures)
  double event_bytes_per_page = 0.0;
  double pictures_per_page = 0.0;     // a second
  double failed_pictures = 0.0;       // over the run, all pages
  double delay_mean_ms = 0.0, delay_max_ms = 0.0;  // an event's arrival after its tick began
  double tick_ms_mean = 0.0, tick_ms_max = 0.0;    // the cockpit thread's tick, second by second
  double draw_ms_mean = 0.0, draw_ms_max = 0.0;
  double pictures_per_tick = 0.0;
  double png_ms_mean = 0.0;  // a PNG made for a request, on the server's threads
  uint64_t pngs = 0;
};

// Runs the pages for `seconds` against the cockpit's server on `port`, measuring from the
// moment every page has started.
inline LoadFigures run_pages(const panelsim::Cockpit& cockpit, int port, int watching, int stalled, int vanishing,
                             double seconds) {
  using Clock = std::chrono::steady_clock;
  LoadFigures f;
  f.watching = watching;
  f.stalled = stalled;
  f.vanishing = vanishing;
  std::vector<std::unique_ptr<PageClient>> pages;
  for (int i = 0; i < watching; ++i) pages.push_back(std::make_unique<PageClient>(port, PageKind::watching));
  for (int i = 0; i < stalled; ++i) pages.push_back(std::make_unique<PageClient>(port, PageKind::stalled));
  for (int i = 0; i < vanishing; ++i) pages.push_back(std::make_unique<PageClient>(port, PageKind::vanishing));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // every page's first, whole picture

  const uint64_t pngs_before = panelsim::GaugePicture::encoded_count();
  const double png_seconds_before = panelsim::GaugePicture::encoded_seconds();
  std::vector<uint64_t> bytes_before;
  std::vector<uint64_t> event_bytes_before;
  std::vector<uint64_t> pictures_before;
  for (const auto& p : pages) {
    bytes_before.push_back(p->bytes());
    event_bytes_before.push_back(p->event_bytes());
    pictures_before.push_back(p->pictures());
  }
  const std::shared_ptr<const panelsim::Snapshot> first = cockpit.latest();
  const Clock::time_point start = Clock::now();
  int samples = 0;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::shared_ptr<const panelsim::Snapshot> s = cockpit.latest();
    ++samples;
    f.tick_ms_mean += s->stats.tick_ms_mean;
    f.tick_ms_max = std::max(f.tick_ms_max, s->stats.tick_ms_max);
    f.draw_ms_mean += s->stats.draw_ms_mean;
    f.draw_ms_max = std::max(f.draw_ms_max, s->stats.draw_ms_max);
    f.pictures_per_tick += s->stats.pictures_per_tick;
    if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
  }
  const std::shared_ptr<const panelsim::Snapshot> last = cockpit.latest();
  f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  f.frames = last->frame - first->frame;
  f.frame_rate = static_cast<double>(f.frames) / f.seconds;
  f.late_ticks = last->stats.late_ticks - first->stats.late_ticks;
  f.tick_ms_mean /= samples;
  f.draw_ms_mean /= samples;
  f.pictures_per_tick /= samples;
  for (int i = 0; i < watching; ++i) {
    const PageClient& p = *pages[static_cast<size_t>(i)];
    f.bytes_per_page += static_cast<double>(p.bytes() - bytes_before[static_cast<size_t>(i)]);
    f.event_bytes_per_page += static_cast<double>(p.event_bytes() - event_bytes_before[static_cast<size_t>(i)]);
    f.pictures_per_page += static_cast<double>(p.pictures() - pictures_before[static_cast<size_t>(i)]);
    f.delay_mean_ms += p.delay_mean_ms();
    f.delay_max_ms = std::max(f.delay_max_ms, p.delay_max_ms());
  }
  if (watching > 0) {
    const double per = watching * f.seconds;
    f.bytes_per_page /= per;
    f.event_bytes_per_page /= per;
    f.pictures_per_page /= per;
    f.delay_mean_ms /= watching;
  }
  for (const auto& p : pages) f.failed_pictures += static_cast<double>(p->failed_pictures());
  f.pngs = panelsim::GaugePicture::encoded_count() - pngs_before;
  f.png_ms_mean =
      f.pngs > 0 ? (panelsim::GaugePicture::encoded_seconds() - png_seconds_before) * 1000.0 / f.pngs : 0.0;
  for (auto& p : pages) p->stop();
  return f;
}

}  // namespace serve_test

// The browser cockpit's server (panelsim serve), served in-process on an ephemeral port of
// 127.0.0.1 and talked to with an HTTP client: the page and only its files, the layout, the
// pictures, the mouse reaching the placement under the pointer, a held button, the sounds, the
// controls, the inspector; and every kind of bad request refused with a 4xx that changes nothing.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/serve/served_cockpit.h"
#include "tools/panelsim/scenario.h"
#include "tools/panelsim/web_assets.h"

namespace {

using nlohmann::json;
using serve_test::ServedCockpit;

// The ident under which the layout lists the window holding elec_mas_sw_vx. bad_requests() spells
// the same number out in its "open as a string" case, which expects 400 for the value of "open";
// with an ident the cockpit does not have, another refusal could come first. Keep the two equal.
constexpr uint32_t ELECTRICAL_PANEL = 10080;

// Searches windows in layout order and returns the first placement with that gauge name, or null
// when none has it. The pointer leads into the caller's layout, so that must be a named object
// that outlives it, not a temporary. `window` is written only on a match and keeps its old value
// otherwise.
const json* placement_of(const json& layout, const std::string& gauge, uint32_t* window = nullptr) {
  for (const json& w : layout["windows"]) {
    for (const json& p : w["placements"]) {
      if (p["gauge"] == gauge) {
        if (window != nullptr) *window = w["ident"].get<uint32_t>();
        return &p;
      }
    }
  }
  return nullptr;
}

// The middle of box `k` of a placement, in window pixels.
std::pair<int, int> box_middle(const json& placement, size_t k) {
  // A box is an array: x, y, width, height, cursor, mouse flags. at() throws for a box that does
  // not exist, where operator[] on a const array would be undefined. The halves are whole numbers:
  // a box at 3 with width 37 gives 3 + 18 = 21, well inside its edges.
  const json& b = placement["boxes"].at(k);
  return {b[0].get<int>() + b[2].get<int>() / 2, b[1].get<int>() + b[3].get<int>() / 2};
}

// Bytes a raw client sends, exactly as written, and the status line of the answer.
std::string raw_status_line(int port, const std::string& request) {
  // A plain socket, so that the path goes out byte for byte. A client library may tidy or encode
  // "/../" before sending, and then the server would not see the path the case is about.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return "no connection";
  }
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  // The limit holds for each recv, not for the whole answer. When it runs out recv returns -1,
  // which ends the loop below, so a silent server costs ten seconds and does not hang the test.
  timeval timeout{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  // The status line may arrive in pieces, so the parts are joined until the first line end shows
  // up. The search stands before recv in the condition: once the line is complete nothing more is
  // read, which could block on a connection the server keeps open.
  for (ssize_t got; answer.find("\r\n") == std::string::npos && (got = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;) {
    answer.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  // Without a line end find gives npos and substr returns all that came, possibly nothing. The
  // caller checks the length before it cuts the status out.
  return answer.substr(0, answer.find("\r\n"));
}

// ---------------------------------------------------------------------------------------------
// Bad input

// Everything that says what the cockpit is: its state variables and tokens (their digest), the
// frame, the windows, the session, the key events, the speed.
struct CockpitState {
  uint64_t digest, frame, session, keys;
  // The idents of the open windows only, in the host's order, so that opening or closing one
  // changes the list.
  std::vector<uint32_t> windows;
  bool paused;
  int speed;
  bool held;
  // The default comparison takes in every member, so a field added here and filled in state_of()
  // is checked without further work.
  friend bool operator==(const CockpitState&, const CockpitState&) = default;
};

// Gathers all the values within one on_cockpit call, so that they are not picked up in separate
// calls with frames running between them. The result owns its list of windows and refers to
// nothing in the engine afterwards.
CockpitState state_of(const ServedCockpit& c) {
  return c.on_cockpit([](panelsim::CockpitEngine& e) {
    std::vector<uint32_t> open;
    for (const host::WindowState& w : e.host().windows()) {
      if (w.open) open.push_back(w.ident);
    }
    return CockpitState{panelsim::state_digest(e.host()), e.host().frame(), e.session(),
                        e.host().key_events().size(), open, e.paused(), e.speed(),
                        e.host().held_placement().has_value()};
  });
}

// One refused request and the exact status it must get. For RAW, `path` holds the whole request,
// headers included, and `body` stays empty; for GET `body` is not sent.
struct BadRequest {
  const char* what;
  const char* method;  // GET, POST, or RAW (the request's bytes as they stand)
  std::string path;
  std::string body;
  int status;
};


std::vector<BadRequest> bad_requests() {
  // As many spaces as the limit allows for the whole body, so with the JSON around them the body
  // is too long whatever the limit is. Spaces before the closing brace are valid JSON, which
  // leaves the size as the only reason to refuse it.
  const std::string big_padding(panelsim::request_body_limit, ' ');
  // The valid part of a click, without braces or coordinates. Each case adds its own x and y, so
  // that the coordinate under test is the one thing wrong with the request.
  const std::string mouse = R"("action":"click","window":0)";
  // The statuses tell the reasons apart: 400 for a malformed body or value, 404 for a window, path
  // or picture that does not exist, 409 for closing the main window, 413 and 414 for size, 415 for
  // the content type. The three 415 cases carry a valid step command whose 17 bytes match their
  // Content-Length. Were one accepted, the paused cockpit would advance a frame and the final
  // comparison would fail.
  return {
      {"not JSON", "POST", "/mouse", "window=0&x=1", 400},
      {"JSON but not an object", "POST", "/mouse", "[0, 1, 2]", 400},
      {"a truncated object", "POST", "/mouse", R"({"window":0,"x":1,)", 400},
      {"empty body", "POST", "/window", "", 400},
      {"no action", "POST", "/mouse", R"({"window":0,"x":1,"y":1})", 400},
      {"an unknown action", "POST", "/mouse", R"({"window":0,"x":1,"y":1,"action":"kick"})", 400},
      {"an unknown window", "POST", "/mouse", R"({"window":4242,"x":1,"y":1,"action":"click"})", 404},
      {"a window ident beyond 32 bits", "POST", "/mouse", R"({"window":18446744073709551615,"x":1,"y":1,"action":"click"})", 400},
      {"a negative x", "POST", "/mouse", "{" + mouse + R"(,"x":-1,"y":1})", 400},
      {"x beyond the window", "POST", "/mouse", "{" + mouse + R"(,"x":100000,"y":1})", 400},
      {"y beyond the window", "POST", "/mouse", "{" + mouse + R"(,"x":1,"y":99999999999})", 400},
      {"a fractional x", "POST", "/mouse", "{" + mouse + R"(,"x":1.5,"y":1})", 400},
      {"x as a string", "POST", "/mouse", "{" + mouse + R"(,"x":"1","y":1})", 400},
      {"a body over the limit", "POST", "/mouse", "{" + mouse + R"(,"x":1,"y":1)" + big_padding + "}", 413},
      {"window: an unknown one", "POST", "/window", R"({"window":4242,"open":true})", 404},
      {"window: the main one closed", "POST", "/window", R"({"window":"main","open":false})", 409},
      {"window: open as a string", "POST", "/window", R"({"window":10080,"open":"yes"})", 400},
      {"control: an unknown action", "POST", "/control", R"({"action":"fly"})", 400},
      {"control: speed 0", "POST", "/control", R"({"action":"speed","speed":0})", 400},
      {"control: speed 99", "POST", "/control", R"({"action":"speed","speed":99})", 400},
      {"control: speed missing", "POST", "/control", R"({"action":"speed"})", 400},
      {"restart: an unknown start", "POST", "/restart", R"({"start":"warm"})", 400},
      {"restart: start as a number", "POST", "/restart", R"({"start":2})", 400},
      {"an unknown path", "GET", "/nothing-here", "", 404},
      {"an unknown POST path", "POST", "/shutdown", "{}", 404},
      {"GET on a POST path", "GET", "/mouse", "", 404},
      {"a picture of no placement", "GET", "/gauge/99999.png", "", 404},
      {"a picture version that is not a number", "GET", "/gauge/0.png?v=abc", "", 400},
      {"a picture version from the future", "GET", "/gauge/0.png?v=99999999999", "", 404},
      {"a sound the cockpit does not have", "GET", "/sound/NOPE.wav", "", 404},
      {"a sound name in lower case", "GET", "/sound/click.wav", "", 404},
      {"an inspector filter over the limit", "GET", "/state.json?filter=" + std::string(300, 'a'), "", 400},
      {"a request line over the limit", "GET", "/" + std::string(9000, 'a'), "", 414},
      // Posts another site's page could make without the browser asking leave: a form, plain
      // text, no type at all
      {"a post as plain text", "RAW",
       "POST /control HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: 17\r\n\r\n"
       R"({"action":"step"})",
       "", 415},
      {"a post as a form", "RAW",
       "POST /control HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
       "Content-Length: 17\r\n\r\n"
       R"({"action":"step"})",
       "", 415},
      {"a post without a type", "RAW",
       "POST /control HTTP/1.1\r\nHost: x\r\nContent-Length: 17\r\n\r\n"
       R"({"action":"step"})",
       "", 415},
      // Paths that try to leave the page's files
      {"dot dot", "RAW", "GET /../CMakeLists.txt HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"dot dot twice", "RAW", "GET /../../../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"dot dot alone", "RAW", "GET /.. HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"encoded dot dot", "RAW", "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"encoded slash", "RAW", "GET /..%2f..%2fCMakeLists.txt HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"doubly encoded", "RAW", "GET /%252e%252e%252fCMakeLists.txt HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"a page file then dot dot", "RAW", "GET /index.html/../../README.md HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"dot dot under gauge", "RAW", "GET /gauge/../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"dot dot under sound", "RAW", "GET /sound/..%2f..%2fassets%2fsounds%2fCLICK.wav HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"an absolute path", "RAW", "GET //etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"a backslash", "RAW", "GET /..\\..\\README.md HTTP/1.1\r\nHost: x\r\n\r\n", "", 404},
      {"a file of the source tree by name", "GET", "/cockpit.cpp", "", 404},
      {"the page's folder", "GET", "/web/index.html", "", 404},
  };
}

TEST(Serve, BadRequestsGetA4xxAndChangeNothing) {
  ServedCockpit c;
  // The cockpit still: nothing may change unless a request changes it.
  ASSERT_EQ(c.post("/control", json{{"action", "pause"}}).first, 200);
  // Waits up to a second for a snapshot newer than the present one, so that a frame under way when
  // the pause arrived is behind us before the state is taken. The result is not looked at: running
  // out the second is no failure here.
  c.cockpit->wait_newer(c.cockpit->latest()->serial, std::chrono::seconds(1));
  const CockpitState before = state_of(c);
  ASSERT_TRUE(before.paused);

  // The requests share one cockpit and the state is compared once, after the last of them. A
  // status that differs is reported under its case's name; a changed state is reported for the
  // table as a whole.
  for (const BadRequest& r : bad_requests()) {
    SCOPED_TRACE(r.what);
    int status = 0;
    std::string body;
    if (std::string_view(r.method) == "RAW") {
      const std::string line = raw_status_line(c.port, r.path);
      // "HTTP/1.1 404" is 12 characters: eight of version, a space, then the status at positions 9
      // to 11. A shorter line would make the substr below throw or cut a wrong number.
      ASSERT_GE(line.size(), 12u) << line;
      status = std::stoi(line.substr(9, 3));
    } else {
      // A new client for each request, so that a connection the server closes after one refusal
      // cannot spoil the next case.
      httplib::Client client = c.client();
      const auto result = std::string_view(r.method) == "GET" ? client.Get(r.path)
                                                                : client.Post(r.path, r.body, "application/json");
      // False means that no answer came at all. A refusal is still an answer, so a dropped
      // connection does not pass for one.
      ASSERT_TRUE(result);
      status = result->status;
      body = result->body;
    }
    EXPECT_EQ(status, r.status) << body;
    // Nothing of the disk ever comes back.
    EXPECT_EQ(body.find("root:"), std::string::npos);
    // The traversal paths aim at /etc/passwd, whose first entry usually begins with "root:", and
    // at CMakeLists.txt, where this command stands. Either text in an answer would mean that a
    // file had been read.
    EXPECT_EQ(body.find("cmake_minimum_required"), std::string::npos);
  }
  // The frame number is part of the comparison, so even a single frame run by one of the requests
  // fails the test.
  EXPECT_EQ(state_of(c), before);
}

TEST(Serve, RefusesAPortAnotherServerHolds) {
  ServedCockpit c;
  panelsim::CockpitServer second(*c.cockpit);
  // The port comes from the first server, so it is certain to be taken. Socket options such as
  // SO_REUSEPORT can let two listeners share a port without an error; bind() has to report the
  // clash by throwing.
  EXPECT_THROW(second.bind("127.0.0.1", c.port), std::runtime_error);
}

// ---------------------------------------------------------------------------------------------
// The page and what it is sent

TEST(Serve, ServesThePageFromItsBuiltInFilesOnly) {
  ServedCockpit c;
  httplib::Client client = c.client();
  const auto index = client.Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(index->body.find("cockpit.js"), std::string::npos);
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(panelsim::web_assets().empty());
  for (const panelsim::WebAsset& asset : panelsim::web_assets()) {
    SCOPED_TRACE(std::string(asset.name));
    const auto file = client.Get("/" + std::string(asset.name));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, asset.data);
    EXPECT_EQ(file->get_header_value("Content-Type"), panelsim::web_content_type(asset.name));
    // The same bytes as the file beside the source.
    std::ifstream source(std::string(TARNOPEL_SOURCE_DIR) + "/tools/panelsim/web/" + std::string(asset.name),
                         std::ios::binary);
    // A source file that cannot be opened reads as an empty string here, so it shows up as a
    // difference from the built-in bytes and not as a skipped check.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(source), {}), asset.data);
  }
}

TEST(Serve, LayoutGivesEveryWindowItsPlacementsAndBoxesInWindowPixels) {
  ServedCockpit c;
  const json layout = c.get_json("/layout.json");
  ASSERT_TRUE(layout["windows"].is_array());
  EXPECT_EQ(layout["windows"][0]["ident"], host::MAIN_WINDOW);
  EXPECT_EQ(layout["windows"][0]["always_open"], true);
  uint32_t window = 0;
  const json* master = placement_of(layout, "elec_mas_sw_vx", &window);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(window, ELECTRICAL_PANEL);
  // Its three positions, left to right, hand cursor, left click.
  ASSERT_EQ((*master)["boxes"].size(), 3u);
  const int x = (*master)["x"];
  const int y = (*master)["y"];
  // Offsets from the placement's corner; adding x and y shows that the layout gives window pixels
  // and not gauge pixels. The boxes start 36 apart and are 37 wide, so neighbours share one
  // column: the first covers 3 to 39 and the second starts at 39. box_middle() stays clear of it.
  const int boxes[3][2] = {{3, 5}, {39, 5}, {75, 5}};
  for (size_t k = 0; k < 3; ++k) {
    const json& b = (*master)["boxes"][k];
    EXPECT_EQ(b[0].get<int>(), x + boxes[k][0]);
    EXPECT_EQ(b[1].get<int>(), y + boxes[k][1]);
    EXPECT_EQ(b[2].get<int>(), 37);
    EXPECT_EQ(b[4], "hand");
    EXPECT_EQ(b[5].get<uint32_t>(), MOUSE_LEFTSINGLE);
  }
  const json* recorder = placement_of(layout, "elec_recorder_vx");
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ((*recorder)["boxes"][0][5].get<uint32_t>(), MOUSE_LEFT_REPEAT);
  // Every placement lies inside its window.
  for (const json& w : layout["windows"]) {
    for (const json& p : w["placements"]) {
      // The right edge is exclusive, so equality is allowed: a gauge 100 wide at x 0 fills pixels
      // 0 to 99 of a window 100 wide.
      EXPECT_LE(p["x"].get<int>() + p["width"].get<int>(), w["width"].get<int>());
      EXPECT_LE(p["y"].get<int>() + p["height"].get<int>(), w["height"].get<int>());
    }
  }
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> png_size(const std::string& png) {
  // Four bytes, highest first. Each goes through unsigned char because plain char may be signed:
  // 0x90 would otherwise widen to 0xFFFFFF90 and overwrite the higher bytes. For example 00 00 01
  // 2C gives 300.
  const auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
  };
  // The 8-byte signature, the first chunk's length and its name take 16 bytes; width and height
  // follow, up to byte 24. The letters start at 1, after the signature's leading byte. Anything
  // else yields 0 by 0, which matches no drawn placement.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {be32(16), be32(20)};
}

TEST(Serve, PicturesAreThePlacementsAtTheirSizeAndAVersionIsCachedForGood) {
  ServedCockpit c;
  const json layout = c.get_json("/layout.json");
  const json* master = placement_of(layout, "elec_mas_sw_vx");
  ASSERT_NE(master, nullptr);
  // The placement's index in the layout is also its place in the snapshot's pictures and the
  // number in its picture's address.
  const size_t p = (*master)["index"];
  ASSERT_EQ(c.post("/window", json{{"window", ELECTRICAL_PANEL}, {"open", true}}).first, 200);
  c.run_frames(2);
  const auto snapshot = c.cockpit->latest();
  // A placement that has not been drawn has a null picture, so the window is opened and two frames
  // are run before the version is read.
  ASSERT_NE(snapshot->pictures.at(p), nullptr);
  const uint64_t version = snapshot->pictures[p]->version();

  httplib::Client client = c.client();
  const auto exact = client.Get("/gauge/" + std::to_string(p) + ".png?v=" + std::to_string(version));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->status, 200);
  EXPECT_EQ(exact->get_header_value("Content-Type"), "image/png");
  // A browser may keep this for a year (31536000 seconds is 365 days) without asking again. That
  // is right only because the address names the version and the version still matches.
  EXPECT_EQ(exact->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(png_size(exact->body),
            std::make_pair((*master)["width"].get<uint32_t>(), (*master)["height"].get<uint32_t>()));

  // The selector moved ("COUPE", or "RESEAU BORD" from there): a new version; the old one's
  // address gets the new picture, uncached.
  const auto [x, y] = box_middle(*master, c.field("elec_master_selector") == 0 ? 2 : 1);
  // The box was chosen to differ from the present position: at 0 the third box leads to 2,
  // otherwise the middle one leads back to 0. Clicking the position already set would leave
  // nothing new to draw.
  ASSERT_EQ(c.post("/mouse", json{{"window", ELECTRICAL_PANEL}, {"x", x}, {"y", y}, {"action", "click"}}).first, 200);
  c.run_frames(2);
  const uint64_t moved = c.cockpit->latest()->pictures[p]->version();
  EXPECT_GT(moved, version);
  const auto old = client.Get("/gauge/" + std::to_string(p) + ".png?v=" + std::to_string(version));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->status, 200);
  // The old address now yields other bytes than before. If a cache kept them, version and picture
  // would no longer belong together, so the answer must not be stored and names its real version
  // in a header.
  EXPECT_EQ(old->get_header_value("Cache-Control"), "no-store");
  EXPECT_EQ(old->get_header_value("X-Picture-Version"), std::to_string(moved));
  EXPECT_NE(old->body, exact->body);
}

// ---------------------------------------------------------------------------------------------
// Input

TEST(Serve, AClickReachesTheGaugeUnderThePointerAtItsFacePixel) {
  ServedCockpit c;
  const json layout = c.get_json("/layout.json");
  const json* master = placement_of(layout, "elec_mas_sw_vx");
  ASSERT_NE(master, nullptr);
  // At load every window is open for the start-up configuration.
  ASSERT_EQ(c.post("/window", json{{"window", ELECTRICAL_PANEL}, {"open", true}}).first, 200);
  // The boxes do not follow the values: the left one gives 1, the middle 0 and the right 2. The
  // round passes through the middle between the two sides, so from the second click on each one
  // changes the selector.
  const struct {
    size_t box;
    double selector;
  } positions[] = {{0, 1}, {1, 0}, {2, 2}, {1, 0}};
  for (const auto& position : positions) {
    SCOPED_TRACE(position.box);
    const auto [x, y] = box_middle(*master, position.box);
    const auto [status, answer] =
        c.post("/mouse", json{{"window", ELECTRICAL_PANEL}, {"x", x}, {"y", y}, {"action", "click"}});
    ASSERT_EQ(status, 200) << answer.dump();
    EXPECT_EQ(answer["gauge"], "elec_mas_sw_vx");
    EXPECT_EQ(answer["placement"], (*master)["index"]);
    EXPECT_EQ(answer["taken"], true);
    // The face pixel under the window pixel (the selector is drawn at its face's size).
    EXPECT_EQ(answer["pixel"][0].get<int>(), x - (*master)["x"].get<int>());
    EXPECT_EQ(answer["pixel"][1].get<int>(), y - (*master)["y"].get<int>());
    EXPECT_EQ(c.field("elec_master_selector"), position.selector);
  }
  // A pixel no gauge covers.
  const json windows = layout["windows"];
  // The bottom right pixel, width - 1 and height - 1, is the last one inside the window. A click
  // there is a valid request that meets no gauge: 200 with "taken" false, unlike a coordinate
  // beyond the edge, which is refused with 400.
  for (const json& w : windows) {
    if (w["ident"] != ELECTRICAL_PANEL) continue;
    const auto [status, answer] = c.post(
        "/mouse", json{{"window", ELECTRICAL_PANEL}, {"x", w["width"].get<int>() - 1}, {"y", w["height"].get<int>() - 1},
                       {"action", "click"}});
    EXPECT_EQ(status, 200);
    EXPECT_EQ(answer["taken"], false);
  }
}

TEST(Serve, ClosedWindowsTakeNoClicks) {
  ServedCockpit c(panelsim::StartKind::cold);
  const json layout = c.get_json("/layout.json");
  const json* master = placement_of(layout, "elec_mas_sw_vx");
  // Chosen, the start-up configuration closes the windows it held open.
  while (c.field("startup_sequence_step") != 11) c.run_frames(1);
  ASSERT_EQ(c.post("/window", json{{"window", ELECTRICAL_PANEL}, {"open", false}}).first, 200);
  c.run_frames(1);
  ASSERT_FALSE(c.on_cockpit([](panelsim::CockpitEngine& e) { return e.host().window(ELECTRICAL_PANEL)->open; }));
  const double before = c.field("elec_master_selector");
  // Aims at a position other than the present one, so that an unchanged selector proves the click
  // was dropped.
  const auto [x, y] = box_middle(*master, before == 0 ? 2 : 1);
  const auto [status, answer] =
      c.post("/mouse", json{{"window", ELECTRICAL_PANEL}, {"x", x}, {"y", y}, {"action", "click"}});
  EXPECT_EQ(status, 409) << answer.dump();
  EXPECT_EQ(c.field("elec_master_selector"), before);
}

TEST(Serve, AButtonHeldDownRepeatsUntilItIsLetGo) {
  ServedCockpit c;
  const json layout = c.get_json("/layout.json");
  uint32_t window = 0;
  const json* recorder = placement_of(layout, "elec_recorder_vx", &window);
  ASSERT_NE(recorder, nullptr);
  ASSERT_EQ(c.post("/window", json{{"window", window}, {"open", true}}).first, 200);
  const std::string counter = "elec_recorder_vx.recorder_test_counter";
  // The field is named by gauge and variable, as it belongs to one gauge. Zero at the start makes
  // the later reading above zero the work of this press.
  ASSERT_EQ(c.field(counter), 0);

  const auto [x, y] = box_middle(*recorder, 0);
  const auto [status, answer] = c.post("/mouse", json{{"window", window}, {"x", x}, {"y", y}, {"action", "down"}});
  ASSERT_EQ(status, 200);
  EXPECT_EQ(answer["taken"], true);
  // A single press holds the push for 12 frames; held, it goes on being pushed.
  c.run_frames(40);
  // Forty frames are far more than the 12 a single press lasts, so a counter still above zero can
  // only come from the repeats.
  EXPECT_GT(c.field(counter), 0);
  // Letting go names no window and no point: it ends whatever is held, wherever the pointer is by
  // then. The 20 frames that follow outlast the 12 of the last repeat.
  ASSERT_EQ(c.post("/mouse", json{{"action", "up"}}).first, 200);
  c.run_frames(20);
  EXPECT_EQ(c.field(counter), 0) << "sprung back once let go";
}

// ---------------------------------------------------------------------------------------------
// Sounds, controls, the inspector

TEST(Serve, ASoundPlayedIsAStartForThePageAndItsRecordingIsServed) {
  ServedCockpit c;
  const json layout = c.get_json("/layout.json");
  const json* master = placement_of(layout, "elec_mas_sw_vx");
  ASSERT_EQ(c.post("/window", json{{"window", ELECTRICAL_PANEL}, {"open", true}}).first, 200);
  // Looks in the newest snapshot at each call and returns a copy, so two calls can be compared. A
  // missing CLICK throws, so that no made-up state enters the comparison.
  const auto click_state = [&] {
    for (const panelsim::SoundState& s : c.cockpit->latest()->sounds) {
      if (s.name == "CLICK") return s;
    }
    throw std::runtime_error("no CLICK");
  };
  // At 4x a CLICK starts and ends within one tick: it is a start all the same.
  for (const int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    ASSERT_EQ(c.post("/control", json{{"action", "speed"}, {"speed", speed}}).first, 200);
    c.run_frames(8);
    const uint64_t starts = click_state().starts;
    const double before = c.field("elec_master_selector");
    const auto [x, y] = box_middle(*master, before == 2 ? 1 : 2);
    ASSERT_EQ(c.post("/mouse", json{{"window", ELECTRICAL_PANEL}, {"x", x}, {"y", y}, {"action", "click"}}).first, 200);
    c.run_frames(8);
    const panelsim::SoundState s = click_state();
    // The count of starts is compared because the playing flag can be false both before and after
    // a short sound. Exactly one more also rules out a click that sounds twice.
    EXPECT_EQ(s.starts, starts + 1);
    EXPECT_EQ(s.offset, 0.0);
    EXPECT_EQ(s.volume, -2000);
    EXPECT_FALSE(s.playing) << "a click is over in a few frames";
  }

  httplib::Client client = c.client();
  const auto wav = client.Get("/sound/CLICK.wav");
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->status, 200);
  EXPECT_EQ(wav->get_header_value("Content-Type"), "audio/wav");
  std::ifstream asset(std::string(TARNOPEL_SOURCE_DIR) + "/assets/sounds/CLICK.wav", std::ios::binary);
  EXPECT_EQ(wav->body, std::string(std::istreambuf_iterator<char>(asset), {})) << "the module's own recording";
}

TEST(Serve, PauseStepSpeedAndAFreshStart) {
  ServedCockpit c;
  ASSERT_EQ(c.post("/control", json{{"action", "pause"}}).second["paused"], true);
  c.cockpit->wait_newer(c.cockpit->latest()->serial, std::chrono::seconds(1));
  const uint64_t paused_at = c.frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(c.frame(), paused_at);
  ASSERT_EQ(c.post("/control", json{{"action", "step"}}).first, 200);
  c.cockpit->wait_newer(c.cockpit->latest()->serial, std::chrono::seconds(1));
  // One step is one frame, and the line after it shows that stepping does not end the pause.
  EXPECT_EQ(c.frame(), paused_at + 1);
  EXPECT_TRUE(c.cockpit->latest()->paused);

  const auto [status, answer] = c.post("/control", json{{"action", "speed"}, {"speed", 4}});
  EXPECT_EQ(answer["speed"], 4);
  ASSERT_EQ(c.post("/control", json{{"action", "run"}}).first, 200);
  const uint64_t from = c.frame();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Divides by the time measured, since a sleep may last longer than asked: 80 frames in 1.2
  // seconds are 67 a second, not 80. At four frames a tick the limit of 60 asks for more than 15
  // ticks a second.
  const double rate = static_cast<double>(c.frame() - from) /
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(rate, 60.0) << "four frames a tick";

  const uint64_t session = c.cockpit->latest()->session;
  const auto [restarted, fresh] = c.post("/restart", json{{"start", "easy"}});
  ASSERT_EQ(restarted, 200) << fresh.dump();
  EXPECT_EQ(fresh["session"], session + 1);
  EXPECT_EQ(c.field("start_config_choice"), 2) << "EASY START chosen on the load panel";
  // The frame count begins again with the new cockpit. The one before had run more than 60 frames
  // in the rate check alone, so a count carried over would exceed 40.
  EXPECT_LT(c.frame(), 40u) << "a fresh cockpit's frames";
  const auto [cold, _] = c.post("/restart", json{{"start", "cold"}});
  ASSERT_EQ(cold, 200);
  EXPECT_EQ(c.field("start_config_choice"), 1) << "COLD START";
}

TEST(Serve, InspectorListsFieldsTokensAndKeyEventsFiltered) {
  ServedCockpit c(panelsim::StartKind::easy);
  c.run_frames(5);
  const json all = c.get_json("/state.json");
  EXPECT_EQ(all["fields"].size(), all["totals"]["fields"].get<size_t>());
  EXPECT_EQ(all["tokens"].size(), all["totals"]["tokens"].get<size_t>());
  EXPECT_GT(all["fields"].size(), 500u);
  EXPECT_GT(all["keys"].size(), 0u) << "the easy start sends key events";
  // The latest first.
  for (size_t k = 1; k < all["keys"].size(); ++k) EXPECT_GE(all["keys"][k - 1][2], all["keys"][k][2]);

  // The filter is in capitals and the field's name is not, so the match must ignore case. A row
  // holds the name, the type and the value, in that order.
  const json one = c.get_json("/state.json?filter=ELEC_MASTER_SELECTOR");
  ASSERT_EQ(one["fields"].size(), 1u);
  EXPECT_EQ(one["fields"][0][0], "elec_master_selector");
  EXPECT_EQ(one["fields"][0][1], "u8");
  EXPECT_EQ(one["fields"][0][2].get<double>(), c.field("elec_master_selector"));
  EXPECT_TRUE(one["tokens"].empty());
  // A private variable by its gauge's name, a token by its id.
  EXPECT_EQ(c.get_json("/state.json?filter=elec_recorder_vx.")["fields"][0][0],
            "elec_recorder_vx.recorder_test_counter");
  const json ticks = c.get_json("/state.json?filter=0x1");
  // The filter matches parts of an id, so others that contain "0x1" may be listed as well. The
  // test therefore looks for the token among the rows and does not count them.
  EXPECT_TRUE(std::any_of(ticks["tokens"].begin(), ticks["tokens"].end(), [](const json& t) { return t[0] == "0x1"; }));
}

// ---------------------------------------------------------------------------------------------
// The event stream

TEST(Serve, EventsCarryEverythingFirstThenOnlyWhatChanged) {
  ServedCockpit c;
  c.run_frames(5);  // the start-up configuration has opened its windows
  httplib::Client client = c.client();
  std::vector<json> events;
  // The network's pieces need not end where an event ends. What follows the last blank line stays
  // here until the rest arrives.
  std::string pending;
  client.Get("/events", [&](const char* data, size_t length) {
    pending.append(data, length);
    // One piece may complete several events, so the loop runs until no blank line is left. Only
    // blocks named "frame" are kept; their JSON begins after the 19 characters of "event: frame",
    // the line end and "data: ".
    for (size_t end; (end = pending.find("\n\n")) != std::string::npos;) {
      const std::string block = pending.substr(0, end);
      pending.erase(0, end + 2);
      if (block.rfind("event: frame\ndata: ", 0) == 0) events.push_back(json::parse(block.substr(19)));
    }
    // Returning false makes the client break off the endless stream. Get then reports a cancelled
    // request, which is why its result is not checked.
    return events.size() < 10;
  });
  ASSERT_EQ(events.size(), 10u);
  const json& first = events[0];
  EXPECT_EQ(first["full"], true);
  const auto snapshot = c.cockpit->latest();
  size_t drawn = 0;
  // Counts the placements that have a picture. The five frames at the start let the windows open
  // first, so that the number taken now can stand for the one at the first event.
  for (const auto& p : snapshot->pictures) drawn += p != nullptr;
  EXPECT_EQ(first["pictures"].size(), drawn);
  EXPECT_EQ(first["sounds"].size(), host::cockpit_sound_names.size());
  ASSERT_TRUE(first.contains("stats"));
  for (size_t k = 1; k < events.size(); ++k) {
    EXPECT_FALSE(events[k].contains("full"));
    EXPECT_GT(events[k]["frame"].get<uint64_t>(), events[k - 1]["frame"].get<uint64_t>());
    EXPECT_LT(events[k]["pictures"].size(), drawn) << "only the pictures drawn anew";
  }
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The server learns of the closed connection in its own time, so the test asks every 50 ms for
  // up to ten seconds.
  while (c.server->streams() != 0 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(c.server->streams(), 0u) << "the page gone, its stream ended";
}

}  // namespace

// The gauges' bitmaps as the module carries them: every id a chain names is embedded as
// "BMP<id>", decodes as an 8-bit RGB or RGBA PNG, and is big enough for the elements that draw
// it. The picture itself is judged by eye, not here; what is checked is what a drawing of the
// gauge relies on: a face holds every element, a needle reaches its scale, a drum has one cell
// per value.

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/resources.h"
#include "tools/panelsim/elements.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  int bit_depth = 0;
  int colour_type = 0;
  std::vector<uint8_t> rgba;  // decoded, 4 bytes a pixel

  uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  bool black(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
  // Drawn where the element is see-through: neither alpha 0 nor pure black.
  bool ink(int x, int y) const { return alpha(x, y) != 0 && !black(x, y); }
};

uint32_t big_endian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Reads the header of a PNG and decodes it; an error message when it is not one.
std::string decode(const void* data, uint32_t size, Picture& out) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 33 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return "not a PNG";
  }
  out.width = big_endian(bytes + 16);
  out.height = big_endian(bytes + 20);
  out.bit_depth = bytes[24];
  out.colour_type = bytes[25];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, size) == 0) return image.message;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) return image.message;
  return "";
}

// The roles the generator's description file gives the bitmaps (drums are the strips).
std::map<uint32_t, std::string> described_roles() {
  std::ifstream in(fs::path(TARNOPEL_SOURCE_DIR) / "tools/make_bitmaps/bitmaps.txt");
  std::map<uint32_t, std::string> roles;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    uint32_t id = 0;
    std::string role;
    if (words >> id >> role) roles[id] = role;
  }
  return roles;
}

double reach(const ELEMENT_NEEDLE& needle) {
  double r = 0.0;
  for (uint32_t i = 0; i < needle.nonlinearity_count; ++i) {
    const PIXPOINT p = needle.nonlinearity[i].point;
    r = std::max(r, std::hypot(p.x - needle.header.position.x, p.y - needle.header.position.y));
  }
  return r;
}

// Every picture once, loaded from the module a host has loaded, with the elements drawing it.
class Bitmaps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_ = new host::Host(TARNOPEL_MODULE_FILE);
    for (const panelsim::ListedElement& e : panelsim::listed_elements(*host_)) {
      if (e.element->resource_id != 0) uses_[e.element->resource_id].push_back(e);
    }
  }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
    uses_.clear();
    pictures_.clear();
  }

  // The decoded picture of `id` from the module's resources; fails the test when absent.
  static const Picture* picture(uint32_t id) {
    auto found = pictures_.find(id);
    if (found != pictures_.end()) return &found->second;
    uint32_t size = 0;
    const std::string name = "BMP" + std::to_string(id);
    const void* data = ResourceFindData(host_->module().instance(), name.c_str(), &size);
    if (data == nullptr) {
      ADD_FAILURE() << "the module carries no resource " << name;
      return nullptr;
    }
    Picture p;
    const std::string error = decode(data, size, p);
    if (!error.empty()) {
      ADD_FAILURE() << name << ": " << error;
      return nullptr;
    }
    return &pictures_.emplace(id, std::move(p)).first->second;
  }

  static host::Host* host_;
  static std::map<uint32_t, std::vector<panelsim::ListedElement>> uses_;
  static std::map<uint32_t, Picture> pictures_;
};

host::Host* Bitmaps::host_ = nullptr;
std::map<uint32_t, std::vector<panelsim::ListedElement>> Bitmaps::uses_;
std::map<uint32_t, Picture> Bitmaps::pictures_;

TEST_F(Bitmaps, EveryNamedIdIsEmbeddedAsItsAssetAndDecodes) {
  ASSERT_GT(uses_.size(), 500u) << "the chains name the cockpit's pictures";
  for (const auto& [id, uses] : uses_) {
    SCOPED_TRACE("bitmap " + std::to_string(id) + " of " + uses.front().gauge_name);
    const Picture* p = picture(id);
    if (p == nullptr) continue;
    EXPECT_EQ(p->bit_depth, 8);
    EXPECT_TRUE(p->colour_type == PNG_COLOR_TYPE_RGB || p->colour_type == PNG_COLOR_TYPE_RGB_ALPHA)
        << "colour type " << p->colour_type;
    EXPECT_GT(p->width, 0u);
    EXPECT_GT(p->height, 0u);
    // The resource is the committed file, byte for byte.
    uint32_t size = 0;
    const void* data = ResourceFindData(host_->module().instance(), ("BMP" + std::to_string(id)).c_str(), &size);
    std::ifstream file(fs::path(TARNOPEL_SOURCE_DIR) / "assets/bitmaps" / (std::to_string(id) + ".png"),
                       std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(data != nullptr && bytes.size() == size && std::memcmp(bytes.data(), data, size) == 0);
  }
  uint32_t size = 0;
  EXPECT_EQ(ResourceFindData(host_->module().instance(), "BMP0", &size), nullptr) << "0 names no bitmap";
}

// A gauge is as large as its root picture: every element's position lies on it, and the
// pictures placed whole (static images and icons) lie on it entirely.
TEST_F(Bitmaps, EachFaceHoldsItsElements) {
  for (int g = 0; g < host_->gauge_count(); ++g) {
    const std::vector<host::ElementState> elements = host::Host::gauge_elements(host_->gauge(g));
    const Picture* face = picture(elements.front().element->resource_id);
    if (face == nullptr) continue;
    const auto w = static_cast<int>(face->width), h = static_cast<int>(face->height);
    for (const host::ElementState& state : elements) {
      const ELEMENT_HEADER& e = *state.element;
      SCOPED_TRACE(host_->gauge_short_name(g) + " element " + state.path);
      EXPECT_TRUE(e.position.x >= 0 && e.position.x < w && e.position.y >= 0 && e.position.y < h)
          << "at (" << e.position.x << "," << e.position.y << ") on a face of " << w << "x" << h;
      if ((e.element_type == ELEMENT_TYPE_ICON || e.element_type == ELEMENT_TYPE_STATIC_IMAGE) &&
          &e != elements[0].element) {
        const Picture* p = picture(e.resource_id);
        if (p == nullptr) continue;
        EXPECT_LE(e.position.x + static_cast<int>(p->width), w) << "bitmap " << e.resource_id;
        EXPECT_LE(e.position.y + static_cast<int>(p->height), h) << "bitmap " << e.resource_id;
      }
    }
  }
}

// A needle's bitmap points right from its pivot: its blade is drawn out to the farthest point
// of its scale, along the row of the pivot.
TEST_F(Bitmaps, NeedlesReachTheirScales) {
  int checked = 0;
  for (const auto& [id, uses] : uses_) {
    for (const panelsim::ListedElement& use : uses) {
      if (use.element->element_type != ELEMENT_TYPE_NEEDLE) continue;
      const auto& needle = *reinterpret_cast<const ELEMENT_NEEDLE*>(use.element);
      SCOPED_TRACE(use.gauge_name + " element " + use.path + ", bitmap " + std::to_string(id));
      const Picture* p = picture(id);
      if (p == nullptr) continue;
      const int px = needle.needle_pivot.x, py = needle.needle_pivot.y;
      ASSERT_TRUE(py >= 0 && py < static_cast<int>(p->height)) << "the pivot's row lies on the bitmap";
      if (needle.nonlinearity_count == 0) continue;  // a knob or a pointer turning whole: no scale
      int tip = -1;
      for (int y = std::max(0, py - 1); y <= std::min(static_cast<int>(p->height) - 1, py + 1); ++y) {
        for (int x = static_cast<int>(p->width) - 1; x > tip; --x) {
          if (p->ink(x, y)) {
            tip = x;
            break;
          }
        }
      }
      EXPECT_GE(tip - px, reach(needle) - 3.0) << "the blade ends " << tip - px << " px from the pivot";
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// A drum strip is one cell per value of its range, all the same height; sprites turn about a
// point of their bitmap.
TEST_F(Bitmaps, DrumsHaveACellPerValueAndSpritesTheirCentre) {
  const std::map<uint32_t, std::string> roles = described_roles();
  int drums = 0;
  for (const auto& [id, uses] : uses_) {
    for (const panelsim::ListedElement& use : uses) {
      SCOPED_TRACE(use.gauge_name + " element " + use.path + ", bitmap " + std::to_string(id));
      if (use.element->element_type == ELEMENT_TYPE_MOVING_IMAGE && roles.count(id) && roles.at(id) == "drum") {
        const auto& m = *reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(use.element);
        const bool down = m.max_y != m.min_y;
        const int cells = static_cast<int>(std::lround(std::fabs(down ? m.max_y - m.min_y : m.max_x - m.min_x))) + 1;
        const Picture* p = picture(id);
        if (p == nullptr) continue;
        const int length = static_cast<int>(down ? p->height : p->width);
        EXPECT_EQ(length % cells, 0) << length << " px for " << cells << " cells";
        EXPECT_GE(length / cells, 6) << "a cell tall enough for a character";
        ++drums;
      }
      if (use.element->element_type == ELEMENT_TYPE_SPRITE) {
        const auto& s = *reinterpret_cast<const ELEMENT_SPRITE*>(use.element);
        const Picture* p = picture(id);
        if (p == nullptr) continue;
        // It turns about its middle: the texture centre, a point of the gauge, seen from the
        // bitmap's top left corner at the element's position, in the bitmap's own pixels.
        const double bx = (s.texture_center.x - s.header.position.x) / s.texture_scale_x;
        const double by = (s.texture_center.y - s.header.position.y) / s.texture_scale_y;
        if (bx >= 1 && by >= 1) {
          EXPECT_NEAR(p->width, 2 * bx + 1, 2.0);
          EXPECT_NEAR(p->height, 2 * by + 1, 2.0);
        }
      }
    }
  }
  EXPECT_GT(drums, 30) << "the radios, counters and altimeter drums";
}

// The listing the build checks the assets against: each id once, ascending, never 0, and the
// text listing's rows as the chains declare them.
TEST(ElementListing, IdsOnceAscendingAndRowsAsDeclared) {
  std::ostringstream out, err;
  ASSERT_EQ(panelsim::list_elements(TARNOPEL_MODULE_FILE, panelsim::ElementFormat::ids, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  uint32_t previous = 0;
  size_t count = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    uint32_t id = 0;
    std::string gauge, path;
    ASSERT_TRUE(words >> id >> gauge >> path) << line;
    EXPECT_GT(id, previous) << line;
    previous = id;
    ++count;
  }
  EXPECT_GT(count, 500u);

  std::ostringstream text;
  ASSERT_EQ(panelsim::list_elements(TARNOPEL_MODULE_FILE, panelsim::ElementFormat::text, text, err), 0);
  const std::string listing = text.str();
  for (const char* row : {
           "15 elec_mas_sw_vx 120mm 0 static_image bitmap=848 at=0,0 flags=0x4001\n",
           "15 elec_mas_sw_vx 120mm 1 icon bitmap=1056 at=35,26 flags=0x40000003 pictures=1\n",
           "0 testgauge2k 36mm 0:2 string bitmap=0 at=0,144 flags=0x6 size=200,30 font=\"Courier New\" "
           "fg_color=0xFFFFFF bg_color=0x0 max_length=63\n",
           "27 elec_volt_dc_vx 137mm 1 needle bitmap=544 at=67,83 flags=0x4003 pivot=-1,3 "
           "calibration=0@9,50;10@37,23;20@77,15;30@114,33;35@127,51 max_degrees_per_tick=6\n",
       }) {
    EXPECT_NE(listing.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(panelsim::list_elements("/nonexistent/tarnopel.gau", panelsim::ElementFormat::json, text, err), 2);
  EXPECT_NE(err.str().find("cannot load the module"), std::string::npos);
}

}  // namespace

// The renderer on the render fixture's known bitmaps (tests/fixture/render_fixture.h): each kind
// of element drawn at known values and checked on the pixels that show it, the image flags, the
// windows, the cache and the errors; and the whole cockpit drawn without changing anything in it.

#include "host/renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "tests/fixture/render_fixture.h"

namespace {

namespace rf = render_fixture;
using host::Rgba;

bool looks(Rgba p, rf::Colour c, int tolerance = 3) {
  return p.a == 255 && std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
         std::abs(p.b - c.b) <= tolerance;
}

std::string show(Rgba p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + " a" +
         std::to_string(p.a) + ")";
}

#define EXPECT_PIXEL(image, x, y, colour)         \
  EXPECT_TRUE(looks((image).pixel(x, y), colour)) \
      << "pixel (" << (x) << "," << (y) << ") is " << show((image).pixel(x, y))

// A host on a fresh copy of the render fixture, and a renderer of its own.
struct Drawing {
  std::unique_ptr<host::Host> host;
  std::unique_ptr<host::Renderer> renderer;

  explicit Drawing(std::string_view panel = {}, bool model = false) {
    host = std::make_unique<host::Host>(RENDER_FIXTURE_MODULE_FILE);
    host->set_model(model);
    if (!panel.empty()) host->set_panel(host::PanelConfig::parse(panel, "render.panel"));
    host->start();
    renderer = std::make_unique<host::Renderer>(*host);
  }

  void set(uint32_t token, double value) { host->tokens().set(token, value); }
  void set_field(std::string_view name, double value) { host->find_field(name)->write(value); }
  void frame() { host->run_frames(1); }

  const host::Image& gauge(std::string_view name) {
    return renderer->draw_gauge(*host->placement(*host->find_gauge(name)));
  }
};

// ---------------------------------------------------------------------------------------------
// Element kinds

TEST(Renderer, NeedleLandsWhereItsCalibrationSays) {
  struct Case {
    double value;
    int tip_x, tip_y;      // 20 pixels from the pivot: the red tip
    int shaft_x, shaft_y;  // 10 pixels from the pivot: the white shaft
  };
  const Case cases[] = {{0.0, 32, 12, 32, 22}, {90.0, 52, 32, 42, 32}, {180.0, 32, 52, 32, 42}};
  Drawing d;
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value));
    d.set(rf::TOKEN_NEEDLE, c.value);
    d.frame();
    const host::Image& image = d.gauge("rx_dial");
    EXPECT_PIXEL(image, c.tip_x, c.tip_y, rf::marker_red);
    EXPECT_PIXEL(image, c.shaft_x, c.shaft_y, rf::needle_white);
    for (const Case& other : cases) {
      if (other.value != c.value) {
        EXPECT_PIXEL(image, other.tip_x, other.tip_y, rf::face_grey);
      }
    }
    // beside the shaft, the needle bitmap is alpha 0 and transparent
    EXPECT_PIXEL(image, c.shaft_x + (c.value == 90.0 ? 0 : 3), c.shaft_y + (c.value == 90.0 ? 3 : 0), rf::face_grey);
  }
}

TEST(Renderer, HiddenElementLeavesTheBackground) {
  Drawing d;
  const int inside_x = rf::lamp_x + 4, inside_y = rf::lamp_y + 4;
  d.frame();
  EXPECT_PIXEL(d.gauge("rx_dial"), inside_x, inside_y, rf::face_grey);
  d.set_field("lamp_on", 1);
  d.frame();
  const host::Image& lit = d.gauge("rx_dial");
  EXPECT_PIXEL(lit, inside_x, inside_y, rf::lamp_green);
  // its pure black corners are transparent: the face shows through
  EXPECT_PIXEL(lit, rf::lamp_x, rf::lamp_y, rf::face_grey);
  EXPECT_PIXEL(lit, rf::lamp_x + rf::lamp_size - 1, rf::lamp_y + rf::lamp_size - 1, rf::face_grey);
  d.set_field("lamp_on", 0);
  d.frame();
  EXPECT_PIXEL(d.gauge("rx_dial"), inside_x, inside_y, rf::face_grey);
}

TEST(Renderer, IconShowsThePictureItsValueNames) {
  const struct {
    double value;
    int picture;
  } cases[] = {{0.0, 0}, {1.0, 1}, {1.7, 1}, {5.0, 1}, {-3.0, 0}};
  Drawing d;
  for (const auto& c : cases) {
    d.set(rf::TOKEN_PICTURE, c.value);
    d.frame();
    EXPECT_PIXEL(d.gauge("rx_dial"), rf::picture_x + 5, rf::picture_y + 5, rf::picture_colours[c.picture])
        << "value " << c.value;
  }
}

// Pixels of the text colour (yellow: red and green high, blue low) in a column range of the box.
int text_pixels(const host::Image& image, int from_x, int to_x) {
  int count = 0;
  for (int y = rf::text_y; y < rf::text_y + rf::text_h; ++y) {
    for (int x = from_x; x < to_x; ++x) {
      const Rgba p = image.pixel(x, y);
      if (p.r > 150 && p.g > 150 && p.b < 100) ++count;
    }
  }
  return count;
}

TEST(Renderer, StringTextAppearsInItsBox) {
  Drawing d;
  const int box_end = rf::text_x + rf::text_w;
  d.set(rf::TOKEN_TEXT, 42);
  d.frame();
  ASSERT_EQ(d.host->placement(0)->elements[4].text, "42");
  const host::Image& image = d.gauge("rx_dial");
  // "42" at the left of the box, in the box's height: two character cells of a monospaced font
  EXPECT_GT(text_pixels(image, rf::text_x, rf::text_x + rf::text_w / 2), 10);
  EXPECT_EQ(text_pixels(image, rf::text_x + rf::text_w / 2 + 2, box_end), 0);
  EXPECT_PIXEL(image, box_end - 2, rf::text_y + 1, (rf::Colour{0, 0, 128}));    // the background colour
  EXPECT_PIXEL(image, box_end, rf::text_y + 4, rf::face_grey);                  // beside the box
  EXPECT_PIXEL(image, rf::text_x + 2, rf::text_y + rf::text_h, rf::face_grey);  // under it

  // A text wider than its box is cut at the box's edge.
  d.set(rf::TOKEN_TEXT, 88888888);
  d.frame();
  const host::Image& long_text = d.gauge("rx_dial");
  EXPECT_GT(text_pixels(long_text, rf::text_x + rf::text_w / 2 + 2, box_end), 10);
  for (int y = rf::text_y; y < rf::text_y + rf::text_h; ++y) EXPECT_PIXEL(long_text, box_end, y, rf::face_grey);
}

TEST(Renderer, SliderMovesByValueTimesScale) {
  Drawing d;
  d.frame();
  EXPECT_PIXEL(d.gauge("rx_movers"), rf::slider_x + 2, rf::slider_y + 2, rf::puck_yellow);
  d.set(rf::TOKEN_SLIDER_X, 5);  // x scale 2, y scale 3
  d.set(rf::TOKEN_SLIDER_Y, 4);
  d.frame();
  const host::Image& moved = d.gauge("rx_movers");
  EXPECT_PIXEL(moved, rf::slider_x + 10 + 2, rf::slider_y + 12 + 2, rf::puck_yellow);
  EXPECT_PIXEL(moved, rf::slider_x + 10, rf::slider_y + 12, rf::puck_yellow);
  EXPECT_PIXEL(moved, rf::slider_x + 10 - 1, rf::slider_y + 12, rf::face_grey);
  EXPECT_PIXEL(moved, rf::slider_x + 2, rf::slider_y + 2, rf::face_grey);
}

TEST(Renderer, MovingImageShowsTheCellOfItsValueThroughItsWindow) {
  Drawing d;
  // The drum has no mask: its window is one cell of the strip, 8x8.
  const int wx = rf::drum_x + 3;
  const struct {
    double value;
    int cell;
  } drum_cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 4}, {-2, 0}};
  for (const auto& c : drum_cases) {
    d.set(rf::TOKEN_DRUM, c.value);
    d.frame();
    const host::Image& image = d.gauge("rx_movers");
    EXPECT_PIXEL(image, wx, rf::drum_y, rf::drum_colours[c.cell]) << "drum at " << c.value;
    EXPECT_PIXEL(image, wx, rf::drum_y + rf::drum_cell - 1, rf::drum_colours[c.cell]) << "drum at " << c.value;
    EXPECT_PIXEL(image, wx, rf::drum_y + rf::drum_cell, rf::face_grey) << "below the window, drum at " << c.value;
  }
  // Half way between two values the window shows half of each cell.
  d.set(rf::TOKEN_DRUM, 1.5);
  d.frame();
  EXPECT_PIXEL(d.gauge("rx_movers"), wx, rf::drum_y + 1, rf::drum_colours[1]);
  EXPECT_PIXEL(d.gauge("rx_movers"), wx, rf::drum_y + 6, rf::drum_colours[2]);

  // The band is seen through its mask (the bitmap after it, 10x10), sliding sideways.
  for (int k = 0; k < rf::band_cells; ++k) {
    d.set(rf::TOKEN_BAND, k);
    d.frame();
    const host::Image& image = d.gauge("rx_movers");
    EXPECT_PIXEL(image, rf::band_x + 1, rf::band_y + 5, rf::band_colours[k]) << "band at " << k;
    EXPECT_PIXEL(image, rf::band_x + rf::band_cell - 1, rf::band_y + 5, rf::band_colours[k]) << "band at " << k;
    EXPECT_PIXEL(image, rf::band_x + rf::band_cell, rf::band_y + 5, rf::face_grey) << "right of the window";
    EXPECT_PIXEL(image, rf::band_x + 5, rf::band_y + rf::band_cell, rf::face_grey) << "under the window";
  }
}

TEST(Renderer, SpriteTurnsAboutItsCentreAndMovesAlongItsTurnedAxes) {
  // The arrow points up, its red block 8 pixels above its centre (10 * 0.5 scale: 4 pixels for
  // the small sprite, which also moves 2 pixels a unit of x).
  const struct {
    double angle, x;
    int red_x, red_y;      // the arrow of the sprite at (24,50)
    int small_x, small_y;  // the arrow of the small sprite at (84,50)
  } cases[] = {
      {0, 0, 24, 42, 84, 46},   {90, 0, 16, 50, 80, 50},  // counterclockwise: the arrow points left
      {180, 0, 24, 58, 84, 54}, {-90, 0, 32, 50, 88, 50}, {0, 5, 24, 42, 94, 46},  // x moves the small sprite right ...
      {90, 5, 16, 50, 80, 40},  // ... and, turned a quarter to the left, up
  };
  Drawing d;
  for (const auto& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + " x " + std::to_string(c.x));
    d.set(rf::TOKEN_ANGLE, c.angle);
    d.set(rf::TOKEN_SPRITE_X, c.x);
    d.frame();
    const host::Image& image = d.gauge("rx_movers");
    EXPECT_PIXEL(image, c.red_x, c.red_y, rf::marker_red);
    EXPECT_PIXEL(image, c.small_x, c.small_y, rf::marker_red);
    EXPECT_PIXEL(image, rf::sprite_x, rf::sprite_y, rf::face_grey) << "the centre is transparent";
    if (c.angle != 0) {
      EXPECT_PIXEL(image, 24, 42, rf::face_grey) << "the arrow has left the top";
    }
  }
}

TEST(Renderer, WithoutTheTransparencyFlagAnImageIsOpaque) {
  Drawing d;
  d.frame();
  const host::Image& image = d.gauge("rx_movers");
  // the arrow bitmap drawn as an icon without IMAGE_USE_TRANSPARENCY: its alpha-0 pixels black
  EXPECT_PIXEL(image, rf::opaque_icon_x + 1, rf::opaque_icon_y + 1, (rf::Colour{0, 0, 0}));
  EXPECT_PIXEL(image, rf::opaque_icon_x + 15, rf::opaque_icon_y + 15, (rf::Colour{0, 0, 0}));
  EXPECT_PIXEL(image, rf::opaque_icon_x + 10, rf::opaque_icon_y + 2, rf::marker_red);
  // ... while the sprites of the same bitmap, with the flag, let the face show
  EXPECT_PIXEL(image, rf::sprite_x + 8, rf::sprite_y + 8, rf::face_grey);
}

TEST(Renderer, AtNightOnlyBrightElementsKeepTheirBrightness) {
  Drawing d({}, true);  // the host's clock of the day runs with the aircraft model
  d.set_field("lamp_on", 1);
  const struct {
    double hour;
    double light;
  } cases[] = {{12, 1.0}, {23, host::night_light}, {6, host::night_light}, {7, 1.0}, {19, host::night_light}};
  for (const auto& c : cases) {
    SCOPED_TRACE("hour " + std::to_string(c.hour));
    d.set(0x3, c.hour);
    d.frame();
    EXPECT_DOUBLE_EQ(host::panel_light(*d.host), c.light);
    const host::Image& image = d.gauge("rx_dial");
    const auto shaded = static_cast<uint8_t>(std::lround(rf::face_grey.r * c.light));
    EXPECT_PIXEL(image, 20, 50, (rf::Colour{shaded, shaded, shaded})) << "the face is not bright";
    EXPECT_PIXEL(image, rf::lamp_x + 4, rf::lamp_y + 4, rf::lamp_green) << "the lamp is";
  }
  // With the model off the host keeps no time of day: daylight.
  Drawing off;
  off.set(0x3, 23);
  EXPECT_DOUBLE_EQ(host::panel_light(*off.host), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Gauges, windows and the cache

TEST(Renderer, GaugeIsDrawnAtItsRootBitmapsSize) {
  Drawing d;
  const struct {
    std::string_view gauge;
    int width, height;
  } cases[] = {{"rx_dial", rf::face_size, rf::face_size},
               {"rx_movers", rf::movers_width, rf::movers_height},
               {"rx_tile", rf::tile_width, rf::tile_height}};
  for (const auto& c : cases) {
    const host::Image& image = d.gauge(c.gauge);
    EXPECT_EQ(image.width(), c.width) << c.gauge;
    EXPECT_EQ(image.height(), c.height) << c.gauge;
    const PIXPOINT size = d.renderer->gauge_size(*d.host->find_gauge(c.gauge));
    EXPECT_EQ(size.x, c.width);
    EXPECT_EQ(size.y, c.height);
  }
}

TEST(Renderer, FaceWiderThanItsDesignWidthIsScaledToItAndWindowPixelsMapBackToFacePixels) {
  constexpr std::string_view half_on_main =
      "window main \"Main panel\"\n"
      "gauge rx_tile 0 0\n"
      "gauge rx_half 10 4\n";
  Drawing d(half_on_main);
  d.frame();
  const int gauge = *d.host->find_gauge("rx_half");
  EXPECT_EQ(d.renderer->gauge_size(gauge).x, rf::face_size);
  EXPECT_EQ(d.renderer->placed_size(gauge).x, rf::face_size / 2);
  EXPECT_EQ(d.renderer->placed_size(gauge).y, rf::face_size / 2);
  const host::Image& half = d.gauge("rx_half");
  ASSERT_EQ(half.width(), rf::face_size / 2);
  ASSERT_EQ(half.height(), rf::face_size / 2);
  // the 4x4 marker at the face's corner shows as 2x2
  EXPECT_PIXEL(half, 0, 0, rf::marker_red);
  EXPECT_PIXEL(half, 1, 1, rf::marker_red);
  EXPECT_PIXEL(half, 3, 3, rf::face_grey);
  EXPECT_PIXEL(half, 31, 31, rf::face_grey);

  const host::Image& main = d.renderer->draw_window(host::MAIN_WINDOW);
  EXPECT_EQ(main.width(), 10 + rf::face_size / 2);
  EXPECT_EQ(main.height(), 4 + rf::face_size / 2);
  EXPECT_PIXEL(main, 10, 4, rf::marker_red);
  EXPECT_PIXEL(main, 41, 35, rf::face_grey);

  const struct {
    int x, y;
    std::optional<std::string_view> gauge;
    int face_x, face_y;
  } cases[] = {
      {10, 4, "rx_half", 1, 1},    // the gauge's first pixel: the centre of face pixels 0..1
      {41, 35, "rx_half", 63, 63},  // its last
      {12, 5, "rx_half", 5, 3},
      {11, 5, "rx_half", 3, 3},     // over the tile, the half gauge placed after it is on top
      {2, 2, "rx_tile", 2, 2},      // the tile, at scale 1
      {42, 4, std::nullopt, 0, 0},  // right of every gauge
      {9, 20, std::nullopt, 0, 0},  // below the tile, left of the half gauge
      {-1, 0, std::nullopt, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const std::optional<host::Renderer::Hit> hit = d.renderer->gauge_at(host::MAIN_WINDOW, c.x, c.y);
    ASSERT_EQ(hit.has_value(), c.gauge.has_value());
    if (!hit) continue;
    EXPECT_EQ(d.host->placements()[hit->placement].gauge, *d.host->find_gauge(*c.gauge));
    EXPECT_EQ(hit->pixel.x, c.face_x);
    EXPECT_EQ(hit->pixel.y, c.face_y);
  }
  // Among the placements a test accepts (the mouse: those with a box there), a pixel of the
  // half gauge over the tile reaches the tile below it.
  const int tile = *d.host->find_gauge("rx_tile");
  const auto tiles_only = [&](const host::Renderer::Hit& h) { return d.host->placements()[h.placement].gauge == tile; };
  const std::optional<host::Renderer::Hit> below = d.renderer->gauge_at(host::MAIN_WINDOW, 12, 5, tiles_only);
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(d.host->placements()[below->placement].gauge, tile);
  EXPECT_EQ(below->pixel.x, 12);
  EXPECT_EQ(below->pixel.y, 5);
  EXPECT_FALSE(d.renderer->gauge_at(host::MAIN_WINDOW, 30, 20, tiles_only).has_value());  // the half gauge alone
}

constexpr std::string_view two_windows =
    "window main \"Main panel\"\n"
    "gauge rx_tile 10 20\n"
    "gauge rx_dial 40 0\n"
    "gauge rx_tile 5 70\n"
    "gauge rx_tile 100 60\n"  // over the dial's lower right corner
    "window 10080 \"Electrical panel\" open\n"
    "gauge rx_movers 0 0\n"
    "window 10090 \"Start panel\"\n"
    "gauge rx_tile 0 0\n";

TEST(Renderer, WindowHasEveryGaugeAtItsPlacedRectangle) {
  Drawing d(two_windows);
  d.set(rf::TOKEN_NEEDLE, 90);
  d.frame();
  const host::Image& main = d.renderer->draw_window(host::MAIN_WINDOW);
  // to the right and bottom edges of its gauges: the dial (40 + 64) and the tiles (70 + 12, 100 + 16)
  EXPECT_EQ(main.width(), 116);
  EXPECT_EQ(main.height(), 82);
  const rf::Colour black{0, 0, 0};
  const struct {
    int x, y;
    rf::Colour left;  // what lies just left of the tile
  } tiles[] = {{10, 20, black}, {5, 70, black}, {100, 60, rf::face_grey}};
  for (const auto& t : tiles) {
    SCOPED_TRACE("tile at " + std::to_string(t.x) + "," + std::to_string(t.y));
    EXPECT_PIXEL(main, t.x, t.y, rf::tile_magenta);
    EXPECT_PIXEL(main, t.x + rf::tile_width - 1, t.y + rf::tile_height - 1, rf::tile_magenta);
    EXPECT_PIXEL(main, t.x - 1, t.y + 1, t.left);
    if (t.y + rf::tile_height < main.height()) {
      EXPECT_PIXEL(main, t.x + 1, t.y + rf::tile_height, black);
    }
  }
  // the dial at (40,0): its face with the red marker at its top left, its needle at 90 degrees
  EXPECT_PIXEL(main, 40, 0, rf::marker_red);
  EXPECT_PIXEL(main, 40 + 4, 4, rf::face_grey);
  EXPECT_PIXEL(main, 40 + 52, 32, rf::marker_red);
  EXPECT_PIXEL(main, 39, 4, black);
  // the tile placed after the dial covers the dial's corner
  EXPECT_PIXEL(main, 101, 61, rf::tile_magenta);
  EXPECT_PIXEL(main, 99, 61, rf::face_grey);

  const host::Image& electrical = d.renderer->draw_window(10080);
  EXPECT_EQ(electrical.width(), rf::movers_width);
  EXPECT_EQ(electrical.height(), rf::movers_height);
  EXPECT_PIXEL(electrical, rf::slider_x, rf::slider_y, rf::puck_yellow);
}

TEST(Renderer, ClosedAndUnknownWindowsAreErrors) {
  Drawing d(two_windows);
  d.frame();
  EXPECT_THROW(d.renderer->draw_window(10090), host::RenderError);
  try {
    d.renderer->draw_window(4242);
    ADD_FAILURE() << "an unknown window was drawn";
  } catch (const host::RenderError& e) {
    EXPECT_NE(std::string(e.what()).find("4242"), std::string::npos) << e.what();
  }
  d.host->open_window(10090);
  EXPECT_EQ(d.renderer->draw_window(10090).width(), rf::tile_width);
}

TEST(Renderer, AnUnchangedGaugeIsNotDrawnAgain) {
  Drawing d(two_windows);
  d.frame();
  d.renderer->draw_window(host::MAIN_WINDOW);
  const uint64_t first = d.renderer->gauges_drawn();
  EXPECT_EQ(first, 4u) << "every placement once";
  const auto generations = [&d] {
    std::vector<uint64_t> out;
    for (size_t p = 0; p < d.host->placements().size(); ++p) out.push_back(d.renderer->generation(p));
    return out;
  };
  const std::vector<uint64_t> drawn_once = generations();
  d.host->run_frames(5);  // nothing moves
  const host::Image& again = d.renderer->draw_window(host::MAIN_WINDOW);
  EXPECT_EQ(d.renderer->gauges_drawn(), first);
  EXPECT_PIXEL(again, 40 + 32, 12, rf::marker_red) << "the needle at 0, as drawn before";

  d.set(rf::TOKEN_NEEDLE, 180);
  d.host->run_frames(3);
  EXPECT_EQ(d.renderer->gauges_drawn(), first) << "frames draw nothing";
  const host::Image& moved = d.renderer->draw_window(host::MAIN_WINDOW);
  EXPECT_EQ(d.renderer->gauges_drawn(), first + 1) << "the dial alone";
  {
    const std::vector<uint64_t> now = generations();
    ASSERT_EQ(now.size(), drawn_once.size());
    int redrawn = 0;
    for (size_t p = 0; p < now.size(); ++p) {
      if (p < 4) {
        EXPECT_GE(drawn_once[p], 1u) << "placement " << p << " on the main window was drawn";
      }
      if (now[p] != drawn_once[p]) {
        ++redrawn;
        EXPECT_EQ(now[p], drawn_once[p] + 1);
        EXPECT_EQ(d.host->placements()[p].position.x, 40) << "the dial's placement";
      }
    }
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(d.renderer->generation(now.size()), 0u) << "not a placement";
  }
  EXPECT_PIXEL(moved, 40 + 32, 52, rf::marker_red);
  EXPECT_PIXEL(moved, 40 + 32, 12, rf::face_grey);

  // showing an element is a change too
  d.set_field("lamp_on", 1);
  d.frame();
  EXPECT_PIXEL(d.renderer->draw_window(host::MAIN_WINDOW), 40 + rf::lamp_x + 4, rf::lamp_y + 4, rf::lamp_green);
  EXPECT_EQ(d.renderer->gauges_drawn(), first + 2);
}

TEST(Renderer, ValuesBeyondAnyDialLeaveTheElementOutOrHeldAndTheRestDrawn) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  const uint32_t tokens[] = {rf::TOKEN_NEEDLE, rf::TOKEN_PICTURE, rf::TOKEN_SLIDER_X, rf::TOKEN_SLIDER_Y,
                             rf::TOKEN_DRUM,   rf::TOKEN_BAND,    rf::TOKEN_ANGLE,    rf::TOKEN_SPRITE_X};
  Drawing d;
  for (const double value : {nan, inf, -inf, 1.0e300, -1.0e300, 4.0e9}) {
    SCOPED_TRACE("value " + std::to_string(value));
    for (const uint32_t token : tokens) d.set(token, value);
    d.frame();
    const host::Image& dial = d.gauge("rx_dial");
    const host::Image& movers = d.gauge("rx_movers");
    EXPECT_PIXEL(dial, 20, 20, rf::face_grey);
    EXPECT_PIXEL(movers, rf::opaque_icon_x + 10, rf::opaque_icon_y + 2, rf::marker_red) << "an element of no value";
    // a moving image holds its value within its range: one of its cells shows
    const Rgba drum = movers.pixel(rf::drum_x + 3, rf::drum_y + 3);
    EXPECT_TRUE(looks(drum, rf::drum_colours[0]) || looks(drum, rf::drum_colours[4])) << show(drum);
  }
}

TEST(Renderer, MissingOrUnreadableBitmapsAreErrorsThatNameThem) {
  Drawing d;
  d.frame();
  const struct {
    std::string_view gauge;
    std::vector<std::string_view> words;
  } cases[] = {{"rx_missing", {"rx_missing", "192", "BMP192"}}, {"rx_broken", {"rx_broken", "176", "not a PNG"}}};
  for (const auto& c : cases) {
    try {
      d.gauge(c.gauge);
      ADD_FAILURE() << c.gauge << " was drawn";
    } catch (const host::RenderError& e) {
      for (std::string_view word : c.words) EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
    }
  }
  // the gauges around them still draw
  EXPECT_PIXEL(d.gauge("rx_tile"), 0, 0, rf::tile_magenta);
}

TEST(Renderer, PngFilesReadBackAsDrawn) {
  Drawing d;
  d.set(rf::TOKEN_NEEDLE, 90);
  d.frame();
  const host::Image& drawn = d.gauge("rx_dial");
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarnopel_renderer_test.png";
  drawn.write_png(file);
  const host::Image read = host::Image::read_png(file);
  ASSERT_EQ(read.width(), drawn.width());
  ASSERT_EQ(read.height(), drawn.height());
  for (int y = 0; y < read.height(); ++y) {
    for (int x = 0; x < read.width(); ++x) ASSERT_EQ(read.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
  }
  std::filesystem::remove(file);
  EXPECT_THROW(drawn.write_png(std::filesystem::temp_directory_path()), host::RenderError) << "a directory";
  EXPECT_THROW(host::Image::read_png(file), host::RenderError) << "a file that is gone";
  EXPECT_THROW(drawn.pixel(drawn.width(), 0), std::out_of_range);
}

TEST(Renderer, FontsStandInByTheirMetrics) {
  EXPECT_EQ(host::font_stand_in("Courier New"), "Liberation Mono");
  EXPECT_EQ(host::font_stand_in("Arial"), "Liberation Sans");
  EXPECT_EQ(host::font_stand_in("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(host::font_stand_in("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(host::font_stand_in(""), "Liberation Mono");
}

// ---------------------------------------------------------------------------------------------
// The cockpit

// A plain opaque image for every bitmap the cockpit's gauges name: the module's own bitmaps are
// not needed to see that drawing leaves the cockpit as it was.
std::vector<std::byte> grey_png(int size) {
  const host::Image image(std::shared_ptr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size),
                                                           cairo_surface_destroy));
  cairo_t* cr = cairo_create(image.surface());
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  return image.png();
}

// Everything a frame leaves behind that a scenario can see.
struct Seen {
  uint64_t frame;
  size_t keys;
  std::vector<double> fields;
  std::vector<double> values;
  std::vector<std::string> texts;
  std::vector<uint32_t> flags;
  bool operator==(const Seen&) const = default;
};

Seen seen(const host::Host& h) {
  Seen s{h.frame(), h.key_events().size(), {}, {}, {}, {}};
  for (const host::Field& f : h.fields()) {
    if (f.type != FIELD_TYPE_SOUND_HANDLE) s.fields.push_back(f.read());
  }
  for (const host::PlacedGauge& p : h.placements()) {
    for (const host::ElementState& e : p.elements) {
      s.values.insert(s.values.end(), {e.value[0], e.value[1], e.value[2], e.needle_angle});
      s.texts.push_back(e.text);
      s.flags.push_back(e.element->image_flags);
    }
  }
  return s;
}

TEST(Renderer, DrawingTheWholeCockpitChangesNothingInIt) {
  const std::vector<std::byte> png = grey_png(48);
  host::Host drawn(TARNOPEL_MODULE_FILE);
  host::Host undrawn(TARNOPEL_MODULE_FILE);
  host::Renderer renderer(drawn, [&png](uint32_t) { return std::span<const std::byte>(png); });
  for (host::Host* h : {&drawn, &undrawn}) h->run_frames(20);
  for (int round = 0; round < 3; ++round) {
    const host::Image& main = renderer.draw_window(host::MAIN_WINDOW);
    EXPECT_GE(main.width(), 48);
    for (const host::PlacedGauge& p : drawn.placements()) renderer.draw_gauge(p);
    ASSERT_EQ(seen(drawn), seen(undrawn)) << "round " << round;
    for (host::Host* h : {&drawn, &undrawn}) h->run_frames(10);
  }
  EXPECT_EQ(seen(drawn), seen(undrawn));
  EXPECT_GE(renderer.gauges_drawn(), static_cast<uint64_t>(drawn.gauge_count()));
}

}  // namespace

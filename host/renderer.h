// The renderer: draws placed gauges and panel windows into images, as the panel system shows
// them, from the gauges' element records, the values the host's draw pass took for them
// (ElementState) and the module's bitmaps.
//
// It is an observer. It reads the host and the module's resources and calls nothing in the
// module, so drawing changes nothing in the cockpit; and it draws only when it is asked for an
// image (a snapshot), never as part of a frame. A gauge whose elements show what they showed
// when it was last drawn is not drawn again: its image is kept per placement, with what it
// showed.
//
// How the elements are drawn:
//   - Bitmaps are the module's resources "BMP<id>", PNG files (8-bit RGB or RGBA), decoded once.
//   - A gauge's elements are placed in the pixels of its face, its root element's bitmap; what
//     lies outside the face is cut off. The gauge is drawn scaled to the size it takes on its
//     window: its design width, and the face's height at the same scale.
//     Its elements are drawn in chain order (every element of the tree, depth first); a hidden
//     element (IMAGE_HIDDEN) is not drawn.
//   - IMAGE_USE_TRANSPARENCY: pure black pixels and pixels of alpha 0 are transparent, and the
//     alpha of the others blends. Without it an image is opaque: its transparent pixels are drawn
//     black.
//   - IMAGE_USE_BRIGHT: drawn unshaded. While the host's clock of the day says night, the
//     other elements are drawn darker (panel_light()).
//   - Static image: the bitmap at the element's position.
//   - Icon: picture k = the value, truncated and held within 0..picture_count - 1; picture k is
//     bitmap id + k, as the panel system numbers an icon's pictures.
//   - Needle: the bitmap points straight up from its pivot (needle_pivot, a pixel of the
//     bitmap); the pivot sits on the element's position and the bitmap is turned by the angle the
//     draw pass computed, degrees clockwise from up.
//   - String: the box at the element's position and size, filled with the background colour
//     (left out when black under IMAGE_USE_TRANSPARENCY), the text in the foreground colour
//     (colours are 0x00BBGGRR), in the font the element names (font_stand_in), as tall as the
//     box, placed by the element's DT_ flags (left and top when none).
//   - Slider: the bitmap at the position moved by (x value * scale_x, y value * scale_y).
//   - Moving image: a window at the element's position shows part of the bitmap (a strip). The
//     window is the size of the element's mask, bitmap id + 1, where the module has one; else the
//     strip's width by one character cell: the strip holds one cell per whole value of its y
//     range, top to bottom from the range's minimum. Each value is held within its range and
//     slides the strip behind the window: at the minimum the strip's top left corner is at the
//     window's, at the maximum its bottom right corner is at the window's.
//   - Sprite: the bitmap's top left corner sits on the element's position and it turns about
//     texture_center, a point of the gauge; the bitmap is scaled by texture_scale_x/y, turned
//     by angle value * scale_angle degrees (positive turns counterclockwise: the panel system's
//     sense for sprites, in which a compass card takes the heading with scale 1), and moved by
//     (x value * scale_x, y value * scale_y) gauge pixels along its own turned axes.
//   - A panel window is black where no gauge covers it; its gauges are drawn at their placed
//     positions in placement order. It reaches to the right and bottom edges of its gauges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/panel.h"

struct _cairo_surface;  // cairo's image, kept out of this header

namespace host {

class Host;
struct PlacedGauge;

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A pixel, not premultiplied.
struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// An image the renderer drew (or a PNG file read back).
class Image {
 public:
  Image() = default;
  int width() const;
  int height() const;
  // Throws std::out_of_range outside the image.
  Rgba pixel(int x, int y) const;
  // The bytes of a PNG file of the image (8-bit RGBA); throws RenderError when there is no image.
  std::vector<std::byte> png() const;
  // Writes a PNG file; throws RenderError when it cannot be written.
  void write_png(const std::filesystem::path& path) const;
  // Throws RenderError when the file cannot be read or is not a PNG.
  static Image read_png(const std::filesystem::path& path);

  // An image of cairo's (an image surface), which it keeps alive.
  explicit Image(std::shared_ptr<_cairo_surface> surface) : surface_(std::move(surface)) {}
  _cairo_surface* surface() const { return surface_.get(); }

 private:
  std::shared_ptr<_cairo_surface> surface_;
};

// Where the renderer takes a bitmap from: the PNG data of bitmap `id`, or an empty span when
// there is none. The data must stay valid while the renderer lives.
using BitmapSource = std::function<std::span<const std::byte>(uint32_t id)>;

// The module resource "BMP<id>" of the host's module, or an empty span.
std::span<const std::byte> module_bitmap(const Host& host, uint32_t id);

// The font that stands in for the one an element names: a free font of the same metrics
// ("Courier New" is drawn in "Liberation Mono"), or the name itself.
std::string_view font_stand_in(std::string_view font_name);

// The light on the panel, 1.0 in daylight. With the aircraft model on, the host keeps the time
// of the day (token 0x3, hours): from 19:00 to 06:59 it is night, and the panel's elements that
// are not bright are drawn at night_light of their brightness. With the model off the host
// keeps no time of day: daylight.
inline constexpr double night_light = 0.35;
double panel_light(const Host& host);

class Renderer {
 public:
  // Draws the host's gauges with the bitmaps of its module, or those of `source`.
  explicit Renderer(const Host& host);
  Renderer(const Host& host, BitmapSource source);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The size of a gauge's face, in the pixels its elements and mouse boxes are placed in: its
  // root element's bitmap's. Throws RenderError when the gauge has no root element or its bitmap
  // is missing.
  PIXPOINT gauge_size(int gauge);

  // The size a gauge takes on its window: its design width from the gauge header, and the
  // face's height scaled as its width is. Most faces are drawn at their design width; a few are
  // drawn larger and shown smaller (the attitude director's face is 319 pixels wide, and 188 on
  // the panel).
  PIXPOINT placed_size(int gauge);

  // One placement of the host (an entry of host.placements()) as it shows now, at its placed
  // size. The image stays valid until the next call. Throws RenderError on a bitmap that is
  // missing or not a PNG.
  const Image& draw_gauge(const PlacedGauge& placed);

  // Which gauge a pixel of a window shows: the last placed of the gauges whose rectangle holds
  // it, with the face pixel there (what the gauge's mouse boxes are given in). None when no
  // gauge covers the pixel.
  struct Hit {
    size_t placement;  // index in host.placements()
    PIXPOINT pixel;    // face pixel
  };
  std::optional<Hit> gauge_at(uint32_t ident, int x, int y);
  // The same among the placements that `accepts` takes at that pixel (the mouse: the last
  // placed gauge with a box under the pointer, through see-through overlays without one).
  std::optional<Hit> gauge_at(uint32_t ident, int x, int y, const std::function<bool(const Hit&)>& accepts);

  // A panel window and its gauges. Throws RenderError for an unknown or closed window.
  const Image& draw_window(uint32_t ident);

  // How many gauge images have been drawn, rather than taken as they were.
  uint64_t gauges_drawn() const;
  // How many times one placement's image has been drawn (0 before the first drawing): a new
  // number after draw_gauge means it drew the gauge anew rather than keep the image it had.
  uint64_t generation(size_t placement) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host

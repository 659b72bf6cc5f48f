#include "host/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/host.h"
#include "platform/resources.h"

namespace host {

namespace {

constexpr uint32_t TOKEN_CLOCK_HOURS = 0x3;
constexpr double first_daylight_hour = 7.0;
constexpr double first_night_hour = 19.0;

// The DrawText placements a string element may ask for; the others leave the text at the left
// and top of its box.
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;

// Beyond these an element is off any gauge, or cannot be drawn at all: it is left out rather than
// handed to cairo, whose coordinates are fixed-point.
constexpr double max_coordinate = 1.0e6;
constexpr double min_determinant = 1.0e-12;

using SharedSurface = std::shared_ptr<cairo_surface_t>;

SharedSurface share(cairo_surface_t* surface) { return SharedSurface(surface, cairo_surface_destroy); }

SharedSurface new_surface(int width, int height) {
  SharedSurface surface = share(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw RenderError("cannot make an image of " + std::to_string(width) + "x" + std::to_string(height) +
                      " pixels: " + cairo_status_to_string(status));
  }
  return surface;
}

// A cairo context that is destroyed on every way out.
class Context {
 public:
  explicit Context(cairo_surface_t* target) : cr_(cairo_create(target)) {}
  ~Context() { cairo_destroy(cr_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  cairo_t* get() const { return cr_; }
  void check(std::string_view what) const {
    const cairo_status_t status = cairo_status(cr_);
    if (status != CAIRO_STATUS_SUCCESS) throw RenderError(std::string(what) + ": " + cairo_status_to_string(status));
  }

 private:
  cairo_t* cr_;
};

struct ReadCursor {
  std::span<const std::byte> data;
  size_t at = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* out, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  if (cursor->data.size() - cursor->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, cursor->data.data() + cursor->at, length);
  cursor->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The PNG in `data`, as a premultiplied ARGB image whatever the file's own format; nullptr with
// `error` set when it is not a PNG cairo can read.
SharedSurface decode_png(std::span<const std::byte> data, std::string& error) {
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data.size() < sizeof(signature) || std::memcmp(data.data(), signature, sizeof(signature)) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  ReadCursor cursor{data};
  SharedSurface decoded = share(cairo_image_surface_create_from_png_stream(read_bytes, &cursor));
  const cairo_status_t status = cairo_surface_status(decoded.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    // cairo reports a damaged PNG as a read error or, for what libpng refuses, as out of memory
    error = std::string("a PNG file that cannot be read (") + cairo_status_to_string(status) + ")";
    return nullptr;
  }
  const int width = cairo_image_surface_get_width(decoded.get());
  const int height = cairo_image_surface_get_height(decoded.get());
  if (cairo_image_surface_get_format(decoded.get()) == CAIRO_FORMAT_ARGB32) return decoded;
  SharedSurface argb = new_surface(width, height);
  Context cr(argb.get());
  cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  cairo_surface_flush(argb.get());
  return argb;
}

uint32_t* row(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

// A bitmap as one kind of element draws it: black and alpha 0 transparent (keyed) or every
// pixel opaque, at a brightness.
SharedSurface make_variant(cairo_surface_t* decoded, bool keyed, double light) {
  const int width = cairo_image_surface_get_width(decoded);
  const int height = cairo_image_surface_get_height(decoded);
  SharedSurface out = new_surface(width, height);
  cairo_surface_flush(decoded);
  cairo_surface_flush(out.get());
  const auto scale = [light](uint32_t channel) { return static_cast<uint32_t>(std::lround(channel * light)); };
  for (int y = 0; y < height; ++y) {
    const uint32_t* from = row(decoded, y);
    uint32_t* to = row(out.get(), y);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = from[x];
      uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xFF;
      uint32_t g = (p >> 8) & 0xFF;
      uint32_t b = p & 0xFF;
      if (keyed && (r | g | b) == 0) {
        to[x] = 0;  // pure black, or nothing at all: transparent
        continue;
      }
      // Premultiplied: forcing alpha to 255 draws the pixel over black.
      if (!keyed) a = 255;
      if (light != 1.0) {
        r = scale(r);
        g = scale(g);
        b = scale(b);
      }
      to[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

std::string bitmap_name(uint32_t id) { return "BMP" + std::to_string(id); }

// The text of a string element as cairo takes it: the module writes 8-bit ANSI characters,
// read here as Latin-1; control characters are drawn as blanks.
std::string to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += ' ';
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

struct Colour {
  double r, g, b;
};

// A colour of the element records, 0x00BBGGRR, at a brightness.
Colour colour(uint32_t colorref, double light) {
  return {light * (colorref & 0xFF) / 255.0, light * ((colorref >> 8) & 0xFF) / 255.0,
          light * ((colorref >> 16) & 0xFF) / 255.0};
}

bool placeable(const cairo_matrix_t& m) {
  for (const double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) {
    if (!std::isfinite(v) || std::fabs(v) > max_coordinate) return false;
  }
  return std::fabs(m.xx * m.yy - m.xy * m.yx) > min_determinant;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The value an element takes, held within [low, high] whichever way round they are given.
double held(double value, double a, double b) {
  if (std::isnan(value)) return std::min(a, b);
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

// How far along its travel (0 to 1) a moving image's value puts the strip.
double travel_fraction(double value, double min, double max) {
  if (max == min) return 0.0;
  return (held(value, min, max) - min) / (max - min);
}

// A moving image's cells along an axis: one per whole value of the range, the minimum included.
int cells(double min, double max) {
  const double span = std::fabs(max - min);
  if (!std::isfinite(span) || span < 1.0) return 1;
  return static_cast<int>(std::min(span, 1.0e6)) + 1;
}

// The picture an icon shows: its value truncated, within its pictures.
uint32_t picture_index(double value, uint32_t picture_count) {
  const uint32_t last = picture_count == 0 ? 0 : picture_count - 1;
  if (std::isnan(value) || value <= 0.0) return 0;
  return value >= last ? last : static_cast<uint32_t>(value);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Images

int Image::width() const { return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0; }
int Image::height() const { return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0; }

Rgba Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) {
    throw std::out_of_range("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") outside an image of " +
                            std::to_string(width()) + "x" + std::to_string(height()));
  }
  cairo_surface_flush(surface_.get());
  const uint32_t p = row(surface_.get(), y)[x];
  const uint32_t a = p >> 24;
  const auto straight = [a](uint32_t premultiplied) {
    return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
  };
  return Rgba{straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF), static_cast<uint8_t>(a)};
}

std::vector<std::byte> Image::png() const {
  if (!surface_) throw RenderError("there is no image to write");
  std::vector<std::byte> bytes;
  const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::byte>*>(closure);
    const auto* first = reinterpret_cast<const std::byte*>(data);
    out->insert(out->end(), first, first + length);
    return CAIRO_STATUS_SUCCESS;
  };
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface_.get(), append, &bytes);
  if (status != CAIRO_STATUS_SUCCESS)
    throw RenderError(std::string("cannot make a PNG: ") + cairo_status_to_string(status));
  return bytes;
}

void Image::write_png(const std::filesystem::path& path) const {
  const std::string where = "cannot write " + path.string() + ": ";
  const std::vector<std::byte> bytes = png();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw RenderError(where + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    const int error = written ? errno : write_error;
    // No half-written picture left behind; what is not a plain file (a device) stays as it is.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    throw RenderError(where + std::strerror(error));
  }
}

Image Image::read_png(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RenderError("cannot read " + path.string() + ": " + std::strerror(errno));
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  SharedSurface surface = decode_png(std::as_bytes(std::span(bytes)), error);
  if (!surface) throw RenderError("cannot read " + path.string() + ": " + error);
  return Image(std::move(surface));
}

// ---------------------------------------------------------------------------------------------
// Where things come from

std::span<const std::byte> module_bitmap(const Host& host, uint32_t id) {
  uint32_t size = 0;
  const void* data = ResourceFindData(host.module().instance(), bitmap_name(id).c_str(), &size);
  if (data == nullptr) return {};
  return {static_cast<const std::byte*>(data), size};
}

std::string_view font_stand_in(std::string_view font_name) {
  struct StandIn {
    std::string_view font, stand_in;
  };
  static constexpr StandIn stand_ins[] = {
      {"Courier New", "Liberation Mono"}, {"Courier", "Liberation Mono"},          {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},   {"Times New Roman", "Liberation Serif"},
  };
  if (font_name.empty()) return "Liberation Mono";
  for (const StandIn& s : stand_ins) {
    if (s.font == font_name) return s.stand_in;
  }
  return font_name;
}

double panel_light(const Host& host) {
  if (!host.model_on()) return 1.0;
  const double hour = host.tokens().get(TOKEN_CLOCK_HOURS);
  return hour >= first_daylight_hour && hour < first_night_hour ? 1.0 : night_light;
}

// ---------------------------------------------------------------------------------------------
// The renderer

struct Renderer::Impl {
  // A bitmap decoded once, with the variants the elements have asked for.
  struct Bitmap {
    SharedSurface decoded;  // nullptr: the module has none
    int width = 0;
    int height = 0;
    struct Variant {
      bool keyed;
      double light;
      SharedSurface surface;
    };
    std::vector<Variant> variants;
  };

  // One placement's image, with what it showed when it was drawn.
  struct GaugeImage {
    Image image;
    bool valid = false;
    uint64_t generation = 0;
    std::vector<double> numbers;
    std::string texts;
  };

  struct WindowImage {
    Image image;
    std::vector<uint64_t> generations;  // of its placements, in order, when it was composed
  };

  const Host& host;
  BitmapSource source;
  std::unordered_map<uint32_t, Bitmap> bitmaps;
  std::vector<GaugeImage> gauges;  // by placement
  std::unordered_map<uint32_t, WindowImage> windows;
  uint64_t drawn = 0;
  // scratch for the key of what a gauge shows
  std::vector<double> numbers;
  std::string texts;

  Impl(const Host& h, BitmapSource s) : host(h), source(std::move(s)) {}

  Bitmap& bitmap(uint32_t id) {
    const auto found = bitmaps.find(id);
    if (found != bitmaps.end()) return found->second;
    Bitmap& b = bitmaps[id];
    const std::span<const std::byte> data = source(id);
    if (!data.empty()) {
      std::string error;
      b.decoded = decode_png(data, error);
      if (!b.decoded) {
        bitmaps.erase(id);
        throw RenderError("bitmap " + std::to_string(id) + " (resource " + bitmap_name(id) + "): " + error);
      }
      b.width = cairo_image_surface_get_width(b.decoded.get());
      b.height = cairo_image_surface_get_height(b.decoded.get());
    }
    return b;
  }

  // A bitmap an element cannot be drawn without.
  Bitmap& needed(uint32_t id) {
    Bitmap& b = bitmap(id);
    if (!b.decoded)
      throw RenderError("bitmap " + std::to_string(id) + " is not among the module's resources (" + bitmap_name(id) +
                        ")");
    return b;
  }

  cairo_surface_t* variant(Bitmap& b, bool keyed, double light) {
    for (const Bitmap::Variant& v : b.variants) {
      if (v.keyed == keyed && v.light == light) return v.surface.get();
    }
    b.variants.push_back({keyed, light, make_variant(b.decoded.get(), keyed, light)});
    return b.variants.back().surface.get();
  }

  size_t placement_index(const PlacedGauge& placed) const {
    const std::vector<PlacedGauge>& all = host.placements();
    for (size_t i = 0; i < all.size(); ++i) {
      if (&all[i] == &placed) return i;
    }
    throw RenderError("the gauge is not one of the host's placements");
  }

  std::string gauge_name(int gauge) const { return host.gauge_short_name(gauge); }

  PIXPOINT size_of(int gauge) {
    const GAUGEHDR& g = host.gauge(gauge);
    if (g.elements_list == nullptr || g.elements_list[0] == nullptr) {
      throw RenderError(gauge_name(gauge) + " has no root element to draw");
    }
    try {
      const Bitmap& root = needed(g.elements_list[0]->resource_id);
      return {root.width, root.height};
    } catch (const RenderError& e) {
      throw RenderError(gauge_name(gauge) + ": " + e.what());
    }
  }

  // The size a gauge takes on its window: its design width (the header's default width), and
  // its face's height at the same scale. A header without a width keeps the face's size.
  PIXPOINT placed_size_of(int gauge) { return placed_size_of(gauge, size_of(gauge)); }
  PIXPOINT placed_size_of(int gauge, PIXPOINT face) const {
    const int32_t width = host.gauge(gauge).size_mm.x;
    if (width <= 0 || width == face.x || face.x <= 0) return face;
    const double height = std::round(static_cast<double>(face.y) * width / face.x);
    return {width, static_cast<int32_t>(std::clamp(height, 1.0, double{1 << 15}))};
  }

  // What a placement shows, as far as drawing it goes: the light, every element's flags and, for
  // the shown ones, what their drawing depends on.
  void key_of(const PlacedGauge& placed, double light) {
    numbers.clear();
    texts.clear();
    numbers.push_back(light);
    for (const ElementState& s : placed.elements) {
      numbers.push_back(s.element->image_flags);
      if (!s.shown()) continue;
      switch (s.element->element_type) {
        case ELEMENT_TYPE_NEEDLE: numbers.push_back(s.needle_angle); break;
        case ELEMENT_TYPE_ICON: numbers.push_back(s.value[0]); break;
        case ELEMENT_TYPE_SLIDER:
        case ELEMENT_TYPE_MOVING_IMAGE: numbers.insert(numbers.end(), s.value, s.value + 2); break;
        case ELEMENT_TYPE_SPRITE: numbers.insert(numbers.end(), s.value, s.value + 3); break;
        case ELEMENT_TYPE_STRING:
          texts += s.text;
          texts += '\0';
          break;
        default: break;
      }
    }
  }

  static bool same(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
             return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
           });
  }

  // --- Drawing the elements --------------------------------------------------------------------

  // The bitmap placed by `m` (bitmap pixels to gauge pixels).
  static void paint(cairo_t* cr, cairo_surface_t* image, const cairo_matrix_t& m) {
    if (!placeable(m)) return;
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Outside the bitmap the source is nothing (EXTEND_NONE): a paint touches only where the
    // bitmap lands, without drawing its outline as a shape first.
    cairo_paint(cr);
    cairo_restore(cr);
  }

  static cairo_matrix_t translation(double x, double y) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, x, y);
    return m;
  }

  cairo_surface_t* image_of(uint32_t id, const ELEMENT_HEADER& h, double light) {
    return variant(needed(id), (h.image_flags & IMAGE_USE_TRANSPARENCY) != 0, light);
  }

  // Every needle bitmap is drawn pointing right, and turns clockwise by its angle. A calibrated
  // needle's angle is the bearing from the pivot to its calibration point, clockwise from up, so
  // the bitmap turns a quarter less; an uncalibrated needle's value is the bitmap's own turn (a
  // bearing b is shown with b - 90, as the radio magnetic indicators do).
  static double bitmap_rotation(const ELEMENT_NEEDLE& e, double needle_angle) {
    const bool calibrated = e.nonlinearity != nullptr && e.nonlinearity_count > 0;
    return calibrated ? needle_angle - 90.0 : needle_angle;
  }

  void draw_needle(cairo_t* cr, const ELEMENT_NEEDLE& e, const ElementState& s, double light) {
    cairo_surface_t* image = image_of(e.header.resource_id, e.header, light);
    // Pixel centres: the pivot pixel of the bitmap on the position pixel of the gauge.
    cairo_matrix_t m = translation(e.header.position.x + 0.5, e.header.position.y + 0.5);
    cairo_matrix_rotate(&m, radians(bitmap_rotation(e, s.needle_angle)));
    cairo_matrix_translate(&m, -(e.needle_pivot.x + 0.5), -(e.needle_pivot.y + 0.5));
    paint(cr, image, m);
  }

  void draw_icon(cairo_t* cr, const ELEMENT_ICON& e, const ElementState& s, double light) {
    const uint32_t picture = picture_index(s.value[0], e.picture_count);
    cairo_surface_t* image = image_of(e.header.resource_id + picture, e.header, light);
    paint(cr, image, translation(e.header.position.x, e.header.position.y));
  }

  void draw_slider(cairo_t* cr, const ELEMENT_SLIDER& e, const ElementState& s, double light) {
    cairo_surface_t* image = image_of(e.header.resource_id, e.header, light);
    paint(cr, image,
          translation(e.header.position.x + s.value[0] * e.scale_x, e.header.position.y + s.value[1] * e.scale_y));
  }

  void draw_moving_image(cairo_t* cr, const ELEMENT_MOVING_IMAGE& e, const ElementState& s, double light) {
    Bitmap& strip = needed(e.header.resource_id);
    const Bitmap& mask = bitmap(e.header.resource_id + 1);
    int window_w = strip.width;
    int window_h = std::max(1, strip.height / cells(e.min_y, e.max_y));
    if (mask.decoded) {
      window_w = mask.width;
      window_h = mask.height;
    }
    const double travel_x = std::max(0, strip.width - window_w);
    const double travel_y = std::max(0, strip.height - window_h);
    const double x = e.header.position.x;
    const double y = e.header.position.y;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, window_w, window_h);
    cairo_clip(cr);
    paint(cr, variant(strip, (e.header.image_flags & IMAGE_USE_TRANSPARENCY) != 0, light),
          translation(x - travel_fraction(s.value[0], e.min_x, e.max_x) * travel_x,
                      y - travel_fraction(s.value[1], e.min_y, e.max_y) * travel_y));
    cairo_restore(cr);
  }

  void draw_sprite(cairo_t* cr, const ELEMENT_SPRITE& e, const ElementState& s, double light) {
    cairo_surface_t* image = image_of(e.header.resource_id, e.header, light);
    // The bitmap, scaled, lies with its top left at the element's position; it moves by x and y
    // and the whole turns about the texture centre, a point of the gauge (an attitude sphere
    // pitches along the aircraft's own axis, then banks with it). Pixel centres throughout.
    const double cx = e.texture_center.x + 0.5, cy = e.texture_center.y + 0.5;
    cairo_matrix_t m = translation(cx, cy);
    cairo_matrix_rotate(&m, -radians(s.value[2] * e.scale_angle));
    cairo_matrix_translate(&m, s.value[0] * e.scale_x, s.value[1] * e.scale_y);
    cairo_matrix_translate(&m, e.header.position.x - cx, e.header.position.y - cy);
    cairo_matrix_scale(&m, e.texture_scale_x, e.texture_scale_y);
    paint(cr, image, m);
  }

  static void draw_string(cairo_t* cr, const ELEMENT_STRING& e, const ElementState& s, double light) {
    const double x = e.header.position.x;
    const double y = e.header.position.y;
    const double w = e.size.x;
    const double h = e.size.y;
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const bool see_through = (e.header.image_flags & IMAGE_USE_TRANSPARENCY) != 0 && (e.bg_color & 0xFFFFFF) == 0;
    if (!see_through) {
      const Colour bg = colour(e.bg_color, light);
      cairo_set_source_rgb(cr, bg.r, bg.g, bg.b);
      cairo_paint(cr);
    }
    const std::string family(font_stand_in(e.font_name != nullptr ? e.font_name : ""));
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           e.font_weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // As tall as the box: the font's ascent and descent together fill its height.
    cairo_set_font_size(cr, h);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    if (font.ascent + font.descent > 0) {
      cairo_set_font_size(cr, h * h / (font.ascent + font.descent));
      cairo_font_extents(cr, &font);
    }
    const std::string text = to_utf8(s.text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double tx = x;
    if ((e.draw_text_flags & DT_CENTER) != 0) {
      tx = x + (w - extents.x_advance) / 2;
    } else if ((e.draw_text_flags & DT_RIGHT) != 0) {
      tx = x + w - extents.x_advance;
    }
    double ty = y + font.ascent;
    if ((e.draw_text_flags & DT_VCENTER) != 0) {
      ty = y + (h - font.ascent - font.descent) / 2 + font.ascent;
    } else if ((e.draw_text_flags & DT_BOTTOM) != 0) {
      ty = y + h - font.descent;
    }
    const Colour fg = colour(e.fg_color, light);
    cairo_set_source_rgb(cr, fg.r, fg.g, fg.b);
    cairo_move_to(cr, tx, ty);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
  }

  void draw_element(cairo_t* cr, const ElementState& s, double light) {
    ELEMENT_HEADER* h = s.element;
    if (!s.shown()) return;
    const double shade = (h->image_flags & IMAGE_USE_BRIGHT) != 0 ? 1.0 : light;
    switch (h->element_type) {
      case ELEMENT_TYPE_STATIC_IMAGE:
        paint(cr, image_of(h->resource_id, *h, shade), translation(h->position.x, h->position.y));
        break;
      case ELEMENT_TYPE_NEEDLE: draw_needle(cr, *reinterpret_cast<ELEMENT_NEEDLE*>(h), s, shade); break;
      case ELEMENT_TYPE_STRING: draw_string(cr, *reinterpret_cast<ELEMENT_STRING*>(h), s, shade); break;
      case ELEMENT_TYPE_SLIDER: draw_slider(cr, *reinterpret_cast<ELEMENT_SLIDER*>(h), s, shade); break;
      case ELEMENT_TYPE_ICON: draw_icon(cr, *reinterpret_cast<ELEMENT_ICON*>(h), s, shade); break;
      case ELEMENT_TYPE_MOVING_IMAGE:
        draw_moving_image(cr, *reinterpret_cast<ELEMENT_MOVING_IMAGE*>(h), s, shade);
        break;
      case ELEMENT_TYPE_SPRITE: draw_sprite(cr, *reinterpret_cast<ELEMENT_SPRITE*>(h), s, shade); break;
      default: break;  // a kind of element the panel system does not know draws nothing
    }
  }

  // --- Gauges and windows ----------------------------------------------------------------------

  const Image& draw_gauge(const PlacedGauge& placed) {
    const size_t index = placement_index(placed);
    if (gauges.size() < host.placements().size()) gauges.resize(host.placements().size());
    GaugeImage& cached = gauges[index];
    const double light = panel_light(host);
    key_of(placed, light);
    if (cached.valid && same(numbers, cached.numbers) && texts == cached.texts) return cached.image;

    const PIXPOINT face = size_of(placed.gauge);
    const PIXPOINT size = placed_size_of(placed.gauge, face);
    if (cached.image.width() != size.x || cached.image.height() != size.y) {
      cached.image = Image(new_surface(size.x, size.y));
    }
    cached.valid = false;
    {
      Context cr(cached.image.surface());
      // The elements are placed in face pixels; the panel system scales the whole gauge to the
      // size it takes on its window.
      if (size.x != face.x || size.y != face.y) {
        cairo_scale(cr.get(), static_cast<double>(size.x) / face.x, static_cast<double>(size.y) / face.y);
      }
      // A root image at the gauge's corner covers the gauge: drawn as it is, it clears what was
      // there before at no further cost.
      const std::vector<ElementState>& elements = placed.elements;
      const ELEMENT_HEADER& root = *elements.front().element;
      const bool root_covers = elements.front().shown() && root.element_type == ELEMENT_TYPE_STATIC_IMAGE &&
                               root.position.x == 0 && root.position.y == 0;
      if (root_covers) {
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
      } else {
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
      }
      for (size_t i = 0; i < elements.size(); ++i) {
        try {
          draw_element(cr.get(), elements[i], light);
        } catch (const RenderError& e) {
          throw RenderError(gauge_name(placed.gauge) + " element " + elements[i].path + ": " + e.what());
        }
        if (i == 0) cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
      }
      cr.check("drawing " + gauge_name(placed.gauge));
    }
    cairo_surface_flush(cached.image.surface());
    std::swap(cached.numbers, numbers);
    std::swap(cached.texts, texts);
    cached.valid = true;
    ++cached.generation;
    ++drawn;
    return cached.image;
  }

  const Image& draw_window(uint32_t ident) {
    const WindowState* window = host.window(ident);
    if (window == nullptr) throw RenderError("unknown window " + window_name(ident));
    if (!window->open) throw RenderError("window " + window_name(ident) + " is closed");

    const std::vector<PlacedGauge>& all = host.placements();
    std::vector<uint64_t> generations;
    int width = 1;
    int height = 1;
    for (const PlacedGauge& placed : all) {
      if (placed.window != ident) continue;
      const Image& image = draw_gauge(placed);
      generations.push_back(gauges[placement_index(placed)].generation);
      width = std::max<int>(width, std::clamp<int64_t>(int64_t{placed.position.x} + image.width(), 1, 1 << 15));
      height = std::max<int>(height, std::clamp<int64_t>(int64_t{placed.position.y} + image.height(), 1, 1 << 15));
    }
    WindowImage& cached = windows[ident];
    if (cached.image.width() == width && cached.image.height() == height && cached.generations == generations) {
      return cached.image;
    }
    if (cached.image.width() != width || cached.image.height() != height)
      cached.image = Image(new_surface(width, height));
    cached.generations.clear();
    {
      Context cr(cached.image.surface());
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      cairo_paint(cr.get());
      for (const PlacedGauge& placed : all) {
        if (placed.window != ident) continue;
        const Image& image = gauges[placement_index(placed)].image;
        cairo_set_source_surface(cr.get(), image.surface(), placed.position.x, placed.position.y);
        cairo_paint(cr.get());
      }
      cr.check("drawing window " + window_name(ident));
    }
    cairo_surface_flush(cached.image.surface());
    cached.generations = std::move(generations);
    return cached.image;
  }
};

Renderer::Renderer(const Host& host) : Renderer(host, [&host](uint32_t id) { return module_bitmap(host, id); }) {}

Renderer::Renderer(const Host& host, BitmapSource source) : impl_(std::make_unique<Impl>(host, std::move(source))) {}

Renderer::~Renderer() = default;

PIXPOINT Renderer::gauge_size(int gauge) { return impl_->size_of(gauge); }

PIXPOINT Renderer::placed_size(int gauge) { return impl_->placed_size_of(gauge); }

std::optional<Renderer::Hit> Renderer::gauge_at(uint32_t ident, int x, int y) {
  return gauge_at(ident, x, y, [](const Hit&) { return true; });
}

std::optional<Renderer::Hit> Renderer::gauge_at(uint32_t ident, int x, int y,
                                                const std::function<bool(const Hit&)>& accepts) {
  const std::vector<PlacedGauge>& all = impl_->host.placements();
  for (size_t i = all.size(); i-- > 0;) {
    const PlacedGauge& placed = all[i];
    if (placed.window != ident) continue;
    const PIXPOINT face = gauge_size(placed.gauge);
    const PIXPOINT size = impl_->placed_size_of(placed.gauge, face);
    const int64_t dx = int64_t{x} - placed.position.x;
    const int64_t dy = int64_t{y} - placed.position.y;
    if (dx < 0 || dy < 0 || dx >= size.x || dy >= size.y) continue;
    // the face pixel under the window pixel's centre
    const auto to_face = [](int64_t d, int32_t placed_extent, int32_t face_extent) {
      const double f = std::floor((static_cast<double>(d) + 0.5) * face_extent / placed_extent);
      return static_cast<int32_t>(std::clamp(f, 0.0, static_cast<double>(face_extent - 1)));
    };
    const Hit hit{i, {to_face(dx, size.x, face.x), to_face(dy, size.y, face.y)}};
    if (accepts(hit)) return hit;
  }
  return std::nullopt;
}

const Image& Renderer::draw_gauge(const PlacedGauge& placed) { return impl_->draw_gauge(placed); }

const Image& Renderer::draw_window(uint32_t ident) { return impl_->draw_window(ident); }

uint64_t Renderer::gauges_drawn() const { return impl_->drawn; }

uint64_t Renderer::generation(size_t placement) const {
  return placement < impl_->gauges.size() ? impl_->gauges[placement].generation : 0;
}

}  // namespace host

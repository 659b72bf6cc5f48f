// The element listing: each element's record as the host reads it, in text or JSON.

#include "tools/panelsim/elements.h"

#include <algorithm>
#include <exception>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>

#include "tools/panelsim/words.h"

namespace panelsim {

namespace {

// Loads a module through the host, flattens the gauges' element trees into one list and prints
// that list as text, JSON or bitmap ids. list_elements drives it: listed_elements builds the
// records gauge by gauge, then one of three printers walks them. Text and JSON both take their
// kind-specific fields from add_kind_fields by way of Fields, so a field added there shows up in
// both. print_json depends on the list being in gauge order. The records hold plain pointers
// obtained through the host, so the host has to stay alive until printing is done.
int depth_of(std::string_view path) {
  // "N" on the first path is depth N; a branch "0:2:1" is one hop per entry after the first.
  if (path.find(':') == std::string_view::npos) return std::stoi(std::string(path));
  // std::stoi stops at the first ':', so it yields just the leading entry: "0:2:1" has two colons
  // and starts with 0, which makes depth 2.
  return static_cast<int>(std::count(path.begin(), path.end(), ':')) + std::stoi(std::string(path));
}

// A motion counts as present when either source can drive it, a variable with a token id or a
// callback. Callers cast their function pointers to const void*, so this one test serves callbacks
// of whatever signature.
bool uses(const MODULE_VAR& var, const void* callback) { return var.id != TOKEN_NONE || callback != nullptr; }

// A JSON text: the names and fonts of this module are plain ASCII, but quote what needs it.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[(c >> 4) & 0xF];
      out += hex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string json_point(PIXPOINT p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// The fields of one element beyond its header, as "key": value pairs (JSON) or key=value words
// (text), in the same order.
class Fields {
 public:
  explicit Fields(bool json) : json_(json) {}

  void number(std::string_view key, double value) { add(key, format_number(value)); }
  void integer(std::string_view key, int64_t value) { add(key, std::to_string(value)); }
  // JSON has no hexadecimal literals, so there the value is a plain decimal number; text keeps the
  // hex form.
  void hex(std::string_view key, uint32_t value) { add(key, json_ ? std::to_string(value) : format_hex(value)); }
  void flag(std::string_view key, bool value) { add(key, value ? "true" : "false"); }
  void point(std::string_view key, PIXPOINT p) {
    // The text form has no space after the comma, so that a point stays a single word on the line.
    add(key, json_ ? json_point(p) : std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void text(std::string_view key, std::string_view value) { add(key, json_ ? json_string(value) : quote(value)); }
  // For values whose two forms differ in structure: the caller renders both, and the one for the
  // current format is used as it stands, without quoting.
  void raw(std::string_view key, const std::string& json_value, const std::string& text_value) {
    add(key, json_ ? json_value : text_value);
  }

  std::string str() const { return out_.str(); }

 private:
  // The separator comes before each pair, so the result can be appended straight after an
  // element's header fields, and an element without extra fields adds nothing at all.
  void add(std::string_view key, const std::string& value) {
    if (json_) {
      out_ << ", " << json_string(key) << ": " << value;
    } else {
      out_ << ' ' << key << '=' << value;
    }
  }

  bool json_;
  std::ostringstream out_;
};

// element_type decides which record the header is cast to, so each case must name the struct that
// belongs to its type. Static images and unknown types fall to the default and have no fields
// beyond the header.
void add_kind_fields(const ELEMENT_HEADER* h, Fields& f) {
  switch (h->element_type) {
    case ELEMENT_TYPE_NEEDLE: {
      const auto* e = reinterpret_cast<const ELEMENT_NEEDLE*>(h);
      f.point("pivot", e->needle_pivot);
      std::string js = "[";
      std::string tx;
      // A missing table counts as empty whatever nonlinearity_count says, which keeps the loop
      // from reading through a null pointer.
      const uint32_t n = e->nonlinearity == nullptr ? 0 : e->nonlinearity_count;
      for (uint32_t i = 0; i < n; ++i) {
        const NONLINEARITY& p = e->nonlinearity[i];
        if (i > 0) {
          js += ", ";
          tx += ';';
        }
        js += "{\"value\": " + format_number(p.value) + ", \"point\": " + json_point(p.point) + "}";
        // Text entries read value@x,y and are joined by ';', so the whole table is one word. An
        // empty table is printed as "-" in text and [] in JSON.
        tx += format_number(p.value) + "@" + std::to_string(p.point.x) + "," + std::to_string(p.point.y);
      }
      js += "]";
      f.raw("calibration", js, tx.empty() ? "-" : tx);
      f.number("max_degrees_per_tick", e->max_degrees_per_tick);
      break;
    }
    case ELEMENT_TYPE_STRING: {
      const auto* e = reinterpret_cast<const ELEMENT_STRING*>(h);
      f.point("size", e->size);
      // A null font name is listed as an empty text, since a string_view cannot be made from a
      // null pointer.
      f.text("font", e->font_name != nullptr ? e->font_name : "");
      f.hex("fg_color", e->fg_color);
      f.hex("bg_color", e->bg_color);
      f.integer("max_length", e->max_string_length);
      break;
    }
    case ELEMENT_TYPE_SLIDER: {
      const auto* e = reinterpret_cast<const ELEMENT_SLIDER*>(h);
      f.number("scale_x", e->scale_x);
      f.number("scale_y", e->scale_y);
      break;
    }
    case ELEMENT_TYPE_ICON: {
      const auto* e = reinterpret_cast<const ELEMENT_ICON*>(h);
      f.integer("pictures", e->picture_count);
      break;
    }
    case ELEMENT_TYPE_MOVING_IMAGE: {
      const auto* e = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(h);
      f.flag("moves_x", uses(e->source_var_x, reinterpret_cast<const void*>(e->update_x)));
      f.number("min_x", e->min_x);
      f.number("max_x", e->max_x);
      f.flag("moves_y", uses(e->source_var_y, reinterpret_cast<const void*>(e->update_y)));
      f.number("min_y", e->min_y);
      f.number("max_y", e->max_y);
      break;
    }
    case ELEMENT_TYPE_SPRITE: {
      const auto* e = reinterpret_cast<const ELEMENT_SPRITE*>(h);
      f.point("texture_centre", e->texture_center);
      f.number("texture_scale_x", e->texture_scale_x);
      f.number("texture_scale_y", e->texture_scale_y);
      f.flag("moves_x", uses(e->source_var_x, reinterpret_cast<const void*>(e->update_x)));
      f.number("scale_x", e->scale_x);
      f.flag("moves_y", uses(e->source_var_y, reinterpret_cast<const void*>(e->update_y)));
      f.number("scale_y", e->scale_y);
      f.flag("turns", uses(e->source_var_angle, reinterpret_cast<const void*>(e->update_angle)));
      f.number("scale_angle", e->scale_angle);
      break;
    }
    default: break;
  }
}

std::string element_fields(const ELEMENT_HEADER* h, bool json) {
  Fields f(json);
  add_kind_fields(h, f);
  return f.str();
}

void print_text(const std::vector<ListedElement>& elements, std::ostream& out) {
  for (const ListedElement& e : elements) {
    const ELEMENT_HEADER* h = e.element;
    out << e.gauge << ' ' << e.gauge_name << ' ' << e.width_mm << "mm " << e.path << ' '
        << element_kind(h->element_type) << " bitmap=" << h->resource_id << " at=" << h->position.x << ','
        << h->position.y << " flags=" << format_hex(h->image_flags) << element_fields(h, false) << '\n';
  }
}

// The gauge's mouse boxes, the child records of its list: what the hand can reach, which a
// drawing of the gauge must hold too.
std::string json_boxes(const GAUGEHDR& gauge) {
  // Returns the objects without the enclosing brackets, which print_json writes. The walk ends at
  // the MOUSE_RECT_EOL record, so a non-null list must carry one; a null list gives an empty
  // result.
  std::string out;
  for (const MOUSERECT* r = gauge.mouse_rect; r != nullptr && r->rect_type != MOUSE_RECT_EOL; ++r) {
    if (r->rect_type != MOUSE_RECT_CHILD) continue;
    if (!out.empty()) out += ", ";
    out += "{\"at\": " + json_point(r->box_position) + ", \"size\": " + json_point(r->box_size) +
           ", \"cursor\": " + std::to_string(r->cursor) + ", \"flags\": " + std::to_string(r->mouse_flags) + "}";
  }
  return out;
}

void print_json(const host::Host& host, const std::vector<ListedElement>& elements, std::ostream& out) {
  out << "[\n";
  // One index runs through the whole list across all gauges and is not reset. With 2, 0 and 1
  // elements in three gauges it goes 0 to 2, stays at 2, then reaches 3. This works because
  // listed_elements appends in rising gauge order; an element out of order would stop the inner
  // loop and be left out.
  size_t i = 0;
  for (int g = 0; g < host.gauge_count(); ++g) {
    out << "  {\"index\": " << g << ", \"name\": " << json_string(host.gauge_short_name(g))
        << ", \"width_mm\": " << host.gauge(g).size_mm.x << ", \"elements\": [";
    bool first = true;
    for (; i < elements.size() && elements[i].gauge == g; ++i) {
      const ListedElement& e = elements[i];
      const ELEMENT_HEADER* h = e.element;
      out << (first ? "\n" : ",\n") << "    {\"path\": " << json_string(e.path) << ", \"depth\": " << e.depth
          << ", \"kind\": " << json_string(element_kind(h->element_type)) << ", \"bitmap\": " << h->resource_id
          << ", \"position\": " << json_point(h->position) << ", \"flags\": " << h->image_flags
          << element_fields(h, true) << "}";
      first = false;
    }
    // `first` is still true when the gauge had no elements, and then the array closes on the same
    // line as [].
    out << (first ? "]" : "\n  ]") << ", \"boxes\": [" << json_boxes(host.gauge(g)) << "]}"
        << (g + 1 < host.gauge_count() ? ",\n" : "\n");
  }
  out << "]\n";
}

void print_ids(const std::vector<ListedElement>& elements, std::ostream& out) {
  std::map<uint32_t, const ListedElement*> first;
  for (const ListedElement& e : elements) {
    // emplace leaves an existing key alone, so the earliest element in list order keeps the id,
    // while the map's ordering gives ascending output. The stored pointers are good as long as the
    // vector is not changed.
    if (e.element->resource_id != 0) first.emplace(e.element->resource_id, &e);  // 0: no bitmap (strings)
  }
  for (const auto& [id, e] : first) out << id << ' ' << e->gauge_name << ' ' << e->path << '\n';
}

}  // namespace

std::vector<ListedElement> listed_elements(const host::Host& host) {
  std::vector<ListedElement> out;
  for (int g = 0; g < host.gauge_count(); ++g) {
    const GAUGEHDR& gauge = host.gauge(g);
    const std::string name = host.gauge_short_name(g);
    for (const host::ElementState& state : host::Host::gauge_elements(gauge)) {
      out.push_back(ListedElement{g, name, gauge.size_mm.x, state.path, depth_of(state.path), state.element});
    }
  }
  return out;
}

std::string element_kind(uint32_t element_type) {
  switch (element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return "static_image";
    case ELEMENT_TYPE_NEEDLE: return "needle";
    case ELEMENT_TYPE_STRING: return "string";
    case ELEMENT_TYPE_SLIDER: return "slider";
    case ELEMENT_TYPE_ICON: return "icon";
    case ELEMENT_TYPE_MOVING_IMAGE: return "moving_image";
    case ELEMENT_TYPE_SPRITE: return "sprite";
    default: return "type " + std::to_string(element_type);
  }
}

// The host is declared before the list and so outlives it. Loading and walking finish before the
// first print, so a failure in either leaves `out` untouched and returns 2.
int list_elements(const std::filesystem::path& module, ElementFormat format, std::ostream& out, std::ostream& err) {
  try {
    const host::Host host(module);
    const std::vector<ListedElement> elements = listed_elements(host);
    switch (format) {
      case ElementFormat::text: print_text(elements, out); break;
      case ElementFormat::json: print_json(host, elements, out); break;
      case ElementFormat::ids: print_ids(elements, out); break;
    }
    return 0;
  } catch (const std::exception& e) {
    err << "panelsim: error: cannot load the module: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace panelsim

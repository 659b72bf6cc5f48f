// Writes seed images for the module-image fuzz target into the directory given: the memory of a
// small module laid out as the target reads it (Linkage, ImportTable, the field table, then the
// gauges they point at, at the target's made-up address), and damaged copies of it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/field_table.h"
#include "platform/panel.h"

namespace {

// A multiple of 16, so an offset padded to 16 bytes inside the image is also an address aligned to
// 16.
constexpr uintptr_t fake_base = 0x100000;

// A growing image whose records point at each other by made-up addresses.
struct Image {
  std::vector<std::byte> bytes;
  // Appends a copy of the record and returns its made-up address. Zero bytes first pad the image
  // to a multiple of 16: with 20 bytes already held, the record starts at offset 32 and the result
  // is 0x100020. Later changes to the caller's record don't reach the image unless put() copies
  // them in.
  uintptr_t place(const void* record, size_t size) {
    while (bytes.size() % 16 != 0) bytes.push_back(std::byte{0});
    const uintptr_t at = fake_base + bytes.size();
    const auto* p = static_cast<const std::byte*>(record);
    bytes.insert(bytes.end(), p, p + size);
    return at;
  }
  // The extra byte keeps the terminating zero: "a tooltip" takes 10 bytes.
  uintptr_t text(const char* s) { return place(s, std::strlen(s) + 1); }
  // Overwrites a record already placed. The address must come from place() and the value must fit
  // there, since memcpy neither checks the range nor grows the vector.
  template <typename T>
  void put(uintptr_t at, const T& value) {
    std::memcpy(bytes.data() + (at - fake_base), &value, sizeof value);
  }
};

// The result is an address in the image, not in this process, so it may be stored in a record but
// not dereferenced here.
template <typename T>
T* as(uintptr_t address) {
  return reinterpret_cast<T*>(address);
}

// Records are placed from the leaves up, because a pointer can be filled in only once its target
// has an address. The linkage and the field table come before what they point at, so both are
// placed unfinished and written again through put() at the end.
std::vector<std::byte> module_image() {
  Image im;
  GAUGESLINKAGE linkage{};
  linkage.module_id = GAUGES_MODULE_ID;
  linkage.module_version = GAUGES_MODULE_VERSION;
  const uintptr_t linkage_at = im.place(&linkage, sizeof linkage);
  IMPORT_TABLE imports{};
  imports.panels.id = IMPORT_PANELS_ID;
  im.place(&imports, sizeof imports);
  FIELD_TABLE table{};
  const uintptr_t table_at = im.place(&table, sizeof table);

  // One gauge: a static root, a needle with a calibration table, a string with its buffer.
  const NONLINEARITY points[] = {{{10, 0}, 0.0}, {{20, 10}, 50.0}, {{10, 20}, 100.0}};
  const uintptr_t points_at = im.place(points, sizeof points);
  char buffer[16] = {};
  const uintptr_t buffer_at = im.place(buffer, sizeof buffer);
  ELEMENT_STRING text{};
  text.header.element_type = ELEMENT_TYPE_STRING;
  // 15 characters and a terminating zero fill the 16-byte buffer.
  text.max_string_length = 15;
  text.string = as<char>(buffer_at);
  const uintptr_t text_at = im.place(&text, sizeof text);
  // Element lists carry no count; a zero address ends them.
  const uintptr_t text_list[] = {text_at, 0};
  const uintptr_t needle_next = im.place(text_list, sizeof text_list);
  ELEMENT_NEEDLE needle{};
  needle.header.element_type = ELEMENT_TYPE_NEEDLE;
  needle.header.next_element = as<ELEMENT_HEADER* const>(needle_next);
  needle.nonlinearity = as<const NONLINEARITY>(points_at);
  // Must match the number of entries in points.
  needle.nonlinearity_count = 3;
  const uintptr_t needle_at = im.place(&needle, sizeof needle);
  const uintptr_t needle_list[] = {needle_at, 0};
  const uintptr_t root_next = im.place(needle_list, sizeof needle_list);
  ELEMENT_STATIC_IMAGE root{};
  root.header.next_element = as<ELEMENT_HEADER* const>(root_next);
  const uintptr_t root_at = im.place(&root, sizeof root);
  const uintptr_t roots[] = {root_at, 0};
  const uintptr_t roots_at = im.place(roots, sizeof roots);

  MOUSERECT rects[4] = {};
  rects[0].rect_type = MOUSE_RECT_PARENT;
  rects[1].rect_type = MOUSE_RECT_TOOLTIP_TEXT;
  // The text goes into the image here, ahead of the rectangles, which are placed once all four are
  // filled in.
  rects[1].tooltip_text = as<const char>(im.text("a tooltip"));
  rects[2].rect_type = MOUSE_RECT_CHILD;
  rects[2].box_size = {10, 10};
  rects[2].mouse_flags = MOUSE_LEFTSINGLE;
  rects[3].rect_type = MOUSE_RECT_END_PARENT;
  const uintptr_t rects_at = im.place(rects, sizeof rects);

  GAUGEHDR gauge{};
  gauge.gauge_header_version = GAUGE_HEADER_VERSION;
  gauge.gauge_name = as<const char>(im.text("quarnelo seed_vx"));
  gauge.elements_list = as<ELEMENT_HEADER* const>(roots_at);
  gauge.mouse_rect = as<const MOUSERECT>(rects_at);
  const uintptr_t gauge_at = im.place(&gauge, sizeof gauge);
  linkage.gauge_header_ptr[0] = as<GAUGEHDR>(gauge_at);
  // Until this copy, the linkage in the image has no gauge pointer.
  im.put(linkage_at, linkage);

  uint8_t flag = 1;
  double level = 2.5;
  const uintptr_t flag_at = im.place(&flag, sizeof flag);
  const uintptr_t level_at = im.place(&level, sizeof level);
  const FIELD_ENTRY entries[] = {{as<const char>(im.text("seed_flag")), FIELD_TYPE_U8, as<void>(flag_at)},
                                 {as<const char>(im.text("seed_level")), FIELD_TYPE_F64, as<void>(level_at)}};
  FIELD_GROUP group{nullptr, as<const FIELD_ENTRY>(im.place(entries, sizeof entries)), 2};
  const uintptr_t group_at = im.place(&group, sizeof group);
  // Unlike the element lists, this one has no closing zero; group_count gives its length.
  const uintptr_t groups[] = {group_at};
  table.group_count = 1;
  table.groups = as<const FIELD_GROUP* const>(im.place(groups, sizeof groups));
  im.put(table_at, table);
  return im.bytes;
}

void write(const std::string& path, const std::vector<std::byte>& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: module_image_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<std::byte> good = module_image();
  write(dir + "/module_good", good);
  // The first half only. Addresses keep their values, so a pointer to a record beyond the middle
  // now leads outside the image.
  write(dir + "/module_cut", std::vector<std::byte>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
  std::vector<std::byte> bad_version = good;
  bad_version[sizeof(uint32_t) * 10] = std::byte{0xff};
  write(dir + "/module_bad_version", bad_version);
  return 0;
}

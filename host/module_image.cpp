/*
 * Decides whether a gauge module can be loaded and read, and returns the first fault it meets in
 * words. Before mapping, check_elf_image goes through the headers in the file's first bytes and
 * collects the loadable segments and how far into the file they reach. After mapping,
 * check_module_records copies the exported records out of a MemoryImage and hands each gauge and
 * the field table to RecordCheck. That class treats the pointers in those copies as plain
 * addresses and asks the image about them before using what they point to. Counts and lists are
 * capped, so a damaged record ends in a message and not in an endless walk.
 */
#include "host/module_image.h"

#include <elf.h>

#include <cstring>
#include <string_view>

#include "platform/field_table.h"
#include "platform/panel.h"

namespace host {

namespace {

constexpr size_t max_program_headers = 64;
constexpr size_t max_string = 4096;              // a gauge name, a field name, a tooltip
constexpr size_t max_elements_per_gauge = 4096;  // a tree larger than that is a cycle or garbage
constexpr size_t max_children = 64;
constexpr size_t max_mouse_rects = 4096;
constexpr uint32_t max_calibration_points = 4096;
constexpr uint32_t max_field_groups = 4096;
constexpr uint32_t max_fields_per_group = 65536;

std::string hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The file

std::string check_elf_image(std::span<const std::byte> head, uint64_t file_size, ElfImage& image) {
  image = ElfImage{};
  Elf64_Ehdr eh{};
  if (file_size < sizeof eh || head.size() < sizeof eh) return "the file is too short for an ELF header";
  std::memcpy(&eh, head.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return "the file is not an ELF shared object";
  if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB) {
    return "the file is not a 64-bit little-endian module";
  }
  if (eh.e_type != ET_DYN) return "the file is not a shared object";
  if (eh.e_machine != EM_X86_64) return "the module is built for another processor";
  // The loop below steps by sizeof ph, so entries of another size would be read at the wrong
  // places.
  if (eh.e_phentsize != sizeof(Elf64_Phdr)) return "the program headers have a size the loader does not know";
  if (eh.e_phnum == 0 || eh.e_phnum > max_program_headers) return "the module has no usable program headers";
  const uint64_t table_end = eh.e_phoff + uint64_t{eh.e_phnum} * sizeof(Elf64_Phdr);
  // A huge e_phoff can wrap table_end round to a small number, so e_phoff is compared with
  // file_size on its own as well.
  if (eh.e_phoff < sizeof eh || eh.e_phoff > file_size || table_end > file_size) {
    return "the file is truncated: its program headers lie beyond its end";
  }
  if (table_end > head.size()) return "the program headers lie too far into the file";

  uint64_t needed = table_end;
  uint64_t previous_end = 0;
  bool have_dynamic = false;
  for (size_t i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph{};
    std::memcpy(&ph, head.data() + eh.e_phoff + i * sizeof ph, sizeof ph);
    if (ph.p_type != PT_LOAD && ph.p_type != PT_DYNAMIC) continue;
    // The sum may wrap, and a file_end below p_offset shows it: offset 0x1000 with size
    // 0xfffffffffffff800 gives 0x800.
    const uint64_t file_end = ph.p_offset + ph.p_filesz;
    if (file_end < ph.p_offset || file_end > file_size) {
      return "the file is truncated: segment " + std::to_string(i) + " ends at " + hex(file_end) + ", the file at " +
             hex(file_size);
    }
    // The dynamic section is held against the file size and noted, but adds no segment and leaves
    // previous_end alone. It usually repeats part of a loadable segment, so it would fail the
    // overlap test below.
    if (ph.p_type == PT_DYNAMIC) {
      have_dynamic = true;
      continue;
    }
    if (ph.p_filesz > ph.p_memsz) return "segment " + std::to_string(i) + " is larger in the file than in memory";
    // The first test catches an end address that wraps, the second caps a segment at 1 TiB;
    // previous_end is computed below on the strength of this.
    if (ph.p_vaddr + ph.p_memsz < ph.p_vaddr || ph.p_memsz > (uint64_t{1} << 40)) {
      return "segment " + std::to_string(i) + " has an impossible size";
    }
    // Mapping works in whole pages, so address and file offset have to leave the same remainder.
    // With p_align 0x1000, address 0x2e10 and offset 0x1e10 both leave 0xe10 and pass; offset
    // 0x1e00 would fail. The comparison is made for powers of two above 1.
    if (ph.p_align > 1 && (ph.p_align & (ph.p_align - 1)) == 0 && ph.p_vaddr % ph.p_align != ph.p_offset % ph.p_align) {
      return "segment " + std::to_string(i) + " is not aligned as its address asks";
    }
    // Segments have to come in rising order, and may touch. After one that ends at 0x3000 the next
    // may start at 0x3000 but not at 0x2fff.
    if (ph.p_vaddr < previous_end) return "the loadable segments overlap or are out of order";
    previous_end = ph.p_vaddr + ph.p_memsz;
    if (file_end > needed) needed = file_end;
    image.segments.push_back(ElfSegment{ph.p_vaddr, ph.p_memsz});
  }
  if (image.segments.empty()) return "the module has no loadable segment";
  if (!have_dynamic) return "the module has no dynamic section: it is not a shared library";
  // Set last, so it stays 0 on a fault, while segments may already hold some entries by then. The
  // image is of use only when the result is empty.
  image.loaded_bytes = needed;
  return {};
}

// ---------------------------------------------------------------------------------------------
// The records

bool MemoryImage::contains(uintptr_t address, size_t size) const {
  // The test measures from the start of the range and never forms address + size, which could
  // wrap. In a range at 0x1000 of size 0x100, address 0x10f0 has 0x10 bytes left: size 0x10
  // passes, 0x11 fails. Size 0 passes even at the very end. A stretch that runs across two
  // adjoining ranges fails, because each range is tested alone.
  for (const Range& r : ranges) {
    if (address >= r.address && address - r.address <= r.size && size <= r.size - (address - r.address)) return true;
  }
  return false;
}

bool MemoryImage::read(uintptr_t address, void* out, size_t size) const {
  for (const Range& r : ranges) {
    if (address >= r.address && address - r.address <= r.size && size <= r.size - (address - r.address)) {
      // The address is where the module's pointers point, bytes is where the contents can be read.
      // The offset is the same in both, so the two bases may differ.
      std::memcpy(out, r.bytes + (address - r.address), size);
      return true;
    }
  }
  return false;
}

namespace {

// Walks the records through the image, never through a raw pointer.
class RecordCheck {
 public:
  explicit RecordCheck(const MemoryImage& memory) : memory_(memory) {}

  template <typename T>
  bool read(uintptr_t address, T& out) {
    return memory_.read(address, &out, sizeof out);
  }
  template <typename P>
  static uintptr_t address_of(P* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
  }

  // A zero-terminated string inside the image, at most max_string long.
  bool string(uintptr_t address) {
    // Going byte by byte lets a short string near the end of a range pass, as long as its zero is
    // inside. The zero has to be among the first 4096 bytes, which leaves at most 4095 characters.
    for (size_t n = 0; n < max_string; ++n) {
      char c = 0;
      if (!read(address + n, c)) return false;
      if (c == '\0') return true;
    }
    return false;
  }

  std::string element_size_fault(uintptr_t address, uint32_t type) {
    // The caller has read just the header; how long the record is depends on its type, so the size
    // is picked here and tested whole. element_body_fault relies on this and ignores the results
    // of its own reads, so it has to run second.
    size_t size = 0;
    switch (type) {
      case ELEMENT_TYPE_STATIC_IMAGE: size = sizeof(ELEMENT_STATIC_IMAGE); break;
      case ELEMENT_TYPE_NEEDLE: size = sizeof(ELEMENT_NEEDLE); break;
      case ELEMENT_TYPE_STRING: size = sizeof(ELEMENT_STRING); break;
      case ELEMENT_TYPE_SLIDER: size = sizeof(ELEMENT_SLIDER); break;
      case ELEMENT_TYPE_ICON: size = sizeof(ELEMENT_ICON); break;
      case ELEMENT_TYPE_MOVING_IMAGE: size = sizeof(ELEMENT_MOVING_IMAGE); break;
      case ELEMENT_TYPE_SPRITE: size = sizeof(ELEMENT_SPRITE); break;
      default: return "an element of unknown type " + std::to_string(type);
    }
    return memory_.contains(address, size) ? std::string() : "an element record reaches outside the module";
  }

  // What the host reads of one element beyond its header.
  std::string element_body_fault(uintptr_t address, uint32_t type) {
    if (type == ELEMENT_TYPE_NEEDLE) {
      ELEMENT_NEEDLE needle{};
      read(address, needle);
      if (needle.nonlinearity == nullptr || needle.nonlinearity_count == 0) return {};
      if (needle.nonlinearity_count > max_calibration_points ||
          !memory_.contains(address_of(needle.nonlinearity), needle.nonlinearity_count * sizeof(NONLINEARITY))) {
        return "a needle's calibration table reaches outside the module";
      }
    } else if (type == ELEMENT_TYPE_STRING) {
      ELEMENT_STRING text{};
      read(address, text);
      if (text.string != nullptr && !memory_.contains(address_of(text.string), size_t{text.max_string_length} + 1)) {
        return "a string element's text buffer reaches outside the module";
      }
    }
    return {};
  }

  std::string tree_fault(uintptr_t root) {
    // An explicit stack: a damaged tree may be deep or loop back on itself.
    std::vector<uintptr_t> pending{root};
    // Counts visits, not distinct elements: a loop adds to it on each round, and an element
    // reached from two lists counts twice. The 4096th visit passes, the 4097th ends the walk.
    size_t seen = 0;
    while (!pending.empty()) {
      const uintptr_t address = pending.back();
      pending.pop_back();
      if (++seen > max_elements_per_gauge)
        return "the element tree has more than " + std::to_string(max_elements_per_gauge) + " elements (a loop?)";
      ELEMENT_HEADER header{};
      if (!read(address, header)) return "an element lies outside the module";
      if (std::string fault = element_size_fault(address, header.element_type); !fault.empty()) return fault;
      if (std::string fault = element_body_fault(address, header.element_type); !fault.empty()) return fault;
      if (header.next_element == nullptr) continue;
      const uintptr_t list = address_of(header.next_element);
      size_t k = 0;
      for (;; ++k) {
        // A list may hold 64 children with its null at index 64. A 65th child is still pushed, but
        // the next round returns the fault before it is visited.
        if (k > max_children) return "an element's next-element list does not end";
        uintptr_t child = 0;
        if (!read(list + k * sizeof(uintptr_t), child)) return "an element's next-element list lies outside the module";
        if (child == 0) break;
        pending.push_back(child);
      }
    }
    return {};
  }

  std::string mouse_fault(uintptr_t rects) {
    // A record is copied whole before its type is looked at, so the end mark itself has to lie
    // fully inside the module, among the first 4096 records.
    for (size_t k = 0; k < max_mouse_rects; ++k) {
      MOUSERECT r{};
      if (!read(rects + k * sizeof(MOUSERECT), r)) return "the mouse-rectangle list lies outside the module";
      if (r.rect_type == MOUSE_RECT_EOL || r.rect_type == MOUSE_RECT_END_PARENT) return {};
      if (r.rect_type > MOUSE_RECT_TOOLTIP_TEXT)
        return "a mouse rectangle of unknown type " + std::to_string(r.rect_type);
      if (r.rect_type == MOUSE_RECT_TOOLTIP_TEXT && r.tooltip_text != nullptr && !string(address_of(r.tooltip_text))) {
        return "a tooltip text lies outside the module";
      }
    }
    return "the mouse-rectangle list does not end";
  }

  std::string gauge_fault(uintptr_t address) {
    GAUGEHDR g{};
    if (!read(address, g)) return "its header lies outside the module";
    if (g.gauge_header_version != GAUGE_HEADER_VERSION) {
      return "its header has version " + std::to_string(g.gauge_header_version) + ", not " +
             std::to_string(GAUGE_HEADER_VERSION);
    }
    if (g.gauge_name == nullptr || !string(address_of(g.gauge_name))) return "its name lies outside the module";
    if (g.elements_list != nullptr) {
      // elements_list points to a place that holds the root's address, so there are two steps to
      // take. A null at either one means a gauge without elements, which passes.
      uintptr_t root = 0;
      if (!read(address_of(g.elements_list), root)) return "its element list lies outside the module";
      if (root != 0) {
        if (std::string fault = tree_fault(root); !fault.empty()) return fault;
      }
    }
    if (g.mouse_rect != nullptr) return mouse_fault(address_of(g.mouse_rect));
    return {};
  }

  std::string field_table_fault(uintptr_t address) {
    FIELD_TABLE table{};
    if (!read(address, table)) return "the field table lies outside the module";
    if (table.group_count > max_field_groups) return "the field table has too many groups";
    // With no groups the pointer is not looked at and may be null. Passing here also covers the
    // reads of group addresses in the loop, whose results are not tested.
    if (table.group_count > 0 && !memory_.contains(address_of(table.groups), table.group_count * sizeof(uintptr_t))) {
      return "the field table's groups lie outside the module";
    }
    for (uint32_t g = 0; g < table.group_count; ++g) {
      uintptr_t group_address = 0;
      read(address_of(table.groups) + g * sizeof(uintptr_t), group_address);
      FIELD_GROUP group{};
      if (!read(group_address, group)) return "field group " + std::to_string(g) + " lies outside the module";
      if (group.owner != nullptr && !string(address_of(group.owner)))
        return "a field group's owner name lies outside the module";
      if (group.count > max_fields_per_group) return "a field group is too large";
      for (uint32_t k = 0; k < group.count; ++k) {
        FIELD_ENTRY e{};
        if (!read(address_of(group.entries) + k * sizeof e, e)) return "a field entry lies outside the module";
        if (e.name == nullptr || !string(address_of(e.name))) return "a field's name lies outside the module";
        const size_t size = field_size(e.type);
        if (size == 0)
          return "field '" + name_at(address_of(e.name)) + "' has an unknown type " + std::to_string(e.type);
        if (!memory_.contains(address_of(e.address), size)) {
          return "field '" + name_at(address_of(e.name)) + "' lies outside the module";
        }
      }
    }
    return {};
  }

  static size_t field_size(uint32_t type) {
    switch (type) {
      case FIELD_TYPE_U8:
      case FIELD_TYPE_I8: return 1;
      case FIELD_TYPE_U16:
      case FIELD_TYPE_I16: return 2;
      case FIELD_TYPE_U32:
      case FIELD_TYPE_I32:
      case FIELD_TYPE_F32: return 4;
      case FIELD_TYPE_F64: return 8;
      case FIELD_TYPE_SOUND_HANDLE: return sizeof(void*);
      default: return 0;
    }
  }

  // A string already checked by string().
  std::string name_at(uintptr_t address) {
    std::string out;
    char c = 0;
    while (out.size() < 64 && read(address + out.size(), c) && c != '\0') out += c;
    return out;
  }

 private:
  const MemoryImage& memory_;
};

}  // namespace

std::string check_module_records(const MemoryImage& memory, uintptr_t linkage, uintptr_t import_table,
                                 uintptr_t field_table) {
  RecordCheck check(memory);
  IMPORT_TABLE imports{};
  if (!check.read(import_table, imports)) return "ImportTable lies outside the module";
  if (imports.panels.id != IMPORT_PANELS_ID) return "the module's ImportTable does not ask for the panel services";

  GAUGESLINKAGE link{};
  if (!check.read(linkage, link)) return "Linkage lies outside the module";
  if (link.module_id != GAUGES_MODULE_ID)
    return "Linkage has module id " + hex(link.module_id) + ", not " + hex(GAUGES_MODULE_ID);
  if (link.module_version != GAUGES_MODULE_VERSION) {
    return "Linkage has version " + hex(link.module_version) + ", not " + hex(GAUGES_MODULE_VERSION);
  }
  // The pointers are read from the local copy. The loop may look at index GAUGE_COUNT, where a
  // full list has its null; a pointer there too drives count to GAUGE_COUNT + 1, which the test
  // below reports.
  size_t count = 0;
  while (count <= GAUGE_COUNT && link.gauge_header_ptr[count] != nullptr) ++count;
  if (count > GAUGE_COUNT) return "Linkage lists more than " + std::to_string(GAUGE_COUNT) + " gauges without its end";
  for (size_t i = 0; i < count; ++i) {
    if (std::string fault = check.gauge_fault(RecordCheck::address_of(link.gauge_header_ptr[i])); !fault.empty()) {
      return "gauge " + std::to_string(i) + " of Linkage: " + fault;
    }
  }
  if (field_table != 0) return check.field_table_fault(field_table);
  return {};
}

}  // namespace host

// What the loader checks of a module file before it trusts it.
//
// A gauge module is a shared library that the host maps and then reads as plain records. A
// file that was cut short, patched or built wrong must give the user a clear message, not a
// crash in the dynamic loader or in the first frame. Two checks, both on bytes the loader has
// in hand, without following a pointer it has not proved:
//
//   - check_elf_image: the file is a 64-bit little-endian x86-64 shared object whose program
//     headers and loadable segments lie inside the file, and how much of the file the loader
//     needs (the segments; the debug sections after them stay on disk).
//   - check_module_records: once mapped, Linkage, ImportTable and the field table describe what
//     the host will walk: each gauge header, name, element tree and mouse-rectangle list lies
//     inside the module's mapped segments, lists end where they must, and element types and
//     counts are ones the host knows.
//
// Both return an empty string when the file is sound, else the first fault in words. Both are
// fuzzed (tests/fuzz/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

struct ElfSegment {
  uint64_t vaddr = 0;  // where the segment starts, relative to the load address
  uint64_t memsz = 0;  // its size in memory
};

struct ElfImage {
  uint64_t loaded_bytes = 0;  // the file's bytes the loader needs: every segment and header
  std::vector<ElfSegment> segments;
};

// `head`: the file's first bytes (at least its ELF header and program headers); `file_size`:
// the size of the whole file. On success fills `image`.
std::string check_elf_image(std::span<const std::byte> head, uint64_t file_size, ElfImage& image);

// The module's memory as the host may read it: each mapped segment, at the address the records'
// pointers use, and where its bytes can be read from.
struct MemoryImage {
  struct Range {
    uintptr_t address = 0;
    size_t size = 0;
    const std::byte* bytes = nullptr;
  };
  std::vector<Range> ranges;

  // Whether [address, address + size) lies inside one range.
  bool contains(uintptr_t address, size_t size) const;
  // Copies size bytes at address into out; false (and nothing copied) outside the ranges.
  bool read(uintptr_t address, void* out, size_t size) const;
};

// Addresses of the exported records (field_table 0 when the module exports none).
std::string check_module_records(const MemoryImage& memory, uintptr_t linkage, uintptr_t import_table,
                                 uintptr_t field_table);

}  // namespace host

// libFuzzer target of the loader's checks of a module file. The input is taken twice: as the
// head of a module file (its ELF header and program headers), and as the module's memory, seen
// at a made-up address, with Linkage at its start, ImportTable after it and the field table
// after that. The checks may only read through the image, so the address sanitizer stops any
// read past the input; an image they accept must describe segments inside the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "host/module_image.h"
#include "platform/field_table.h"
#include "platform/panel.h"

namespace {
constexpr uintptr_t fake_base = 0x100000;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  host::ElfImage image;
  if (host::check_elf_image(bytes, size, image).empty()) {
    if (image.loaded_bytes > size || image.segments.empty()) std::abort();
  }

  host::MemoryImage memory;
  memory.ranges.push_back({fake_base, size, bytes.data()});
  const uintptr_t linkage = fake_base;
  const uintptr_t imports = linkage + sizeof(GAUGESLINKAGE);
  const uintptr_t fields = imports + sizeof(IMPORT_TABLE);
  (void)host::check_module_records(memory, linkage, imports, size > fields - fake_base ? fields : 0);
  return 0;
}

// Module resources: the data that the module's build embedded in its ".rsrc" section, found by
// name through the instance handle the host gave the gauges (the module's dlopen handle).
//
// The section is allocated, so the dynamic loader has mapped it with the rest of the module;
// only its place is unknown at run time, since section headers are not loaded. They are read
// from the module's file (the loader's name for it, /proc/self/fd/N for the host's copies), and
// the section is then used where it is mapped, after checking that it lies inside a loaded
// segment and that its directory describes only bytes of the section.
//
// Resources are looked up when toggle_pan_start is installed, never in a frame. Nothing is
// cached: a handle may be closed and its value reused by the next module loaded.

#include "platform/resources.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace {

using Ehdr = ElfW(Ehdr);
using Shdr = ElfW(Shdr);
using Phdr = ElfW(Phdr);
constexpr unsigned char native_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// A file opened for reading, closed on every way out.
class File {
 public:
  explicit File(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool is_open() const { return fd_ >= 0; }

  // Reads exactly `bytes` at `offset`.
  bool read(uint64_t offset, void* out, size_t bytes) const {
    auto* p = static_cast<char*>(out);
    while (bytes > 0) {
      const ssize_t n = ::pread(fd_, p, bytes, static_cast<off_t>(offset));
      if (n <= 0) return false;
      p += n;
      offset += static_cast<uint64_t>(n);
      bytes -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
};

struct Section {
  uint64_t address = 0;  // in the module's address space, before the load bias
  uint64_t size = 0;
};

bool read_section_header(const File& file, const Ehdr& eh, uint64_t index, Shdr* out) {
  return file.read(eh.e_shoff + index * sizeof(Shdr), out, sizeof(Shdr));
}

// Finds the allocated ".rsrc" section among the file's section headers.
bool find_resource_section(const File& file, const Ehdr& eh, Section* out) {
  if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Shdr)) return false;
  // Extended numbering: with many sections the real count and string table index live in
  // section 0.
  uint64_t count = eh.e_shnum;
  uint64_t names_index = eh.e_shstrndx;
  if (count == 0 || names_index == SHN_XINDEX) {
    Shdr first{};
    if (!read_section_header(file, eh, 0, &first)) return false;
    if (count == 0) count = first.sh_size;
    if (names_index == SHN_XINDEX) names_index = first.sh_link;
  }
  if (names_index >= count) return false;
  Shdr names{};
  if (!read_section_header(file, eh, names_index, &names)) return false;

  constexpr size_t name_bytes = sizeof(RESOURCE_SECTION);  // with its terminating zero
  for (uint64_t i = 0; i < count; ++i) {
    Shdr sh{};
    if (!read_section_header(file, eh, i, &sh)) return false;
    if (sh.sh_name >= names.sh_size || names.sh_size - sh.sh_name < name_bytes) continue;
    char name[name_bytes];
    if (!file.read(names.sh_offset + sh.sh_name, name, name_bytes)) return false;
    if (std::memcmp(name, RESOURCE_SECTION, name_bytes) != 0) continue;
    if (sh.sh_type != SHT_PROGBITS || (sh.sh_flags & SHF_ALLOC) == 0) return false;
    out->address = sh.sh_addr;
    out->size = sh.sh_size;
    return true;
  }
  return false;
}

// The section must lie inside one readable loaded segment, or it is not where we would read.
bool section_is_loaded(const File& file, const Ehdr& eh, const Section& section) {
  if (eh.e_phoff == 0 || eh.e_phentsize != sizeof(Phdr)) return false;
  for (uint64_t i = 0; i < eh.e_phnum; ++i) {
    Phdr ph{};
    if (!file.read(eh.e_phoff + i * sizeof(Phdr), &ph, sizeof(Phdr))) return false;
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_R) == 0) continue;
    if (section.address >= ph.p_vaddr && section.size <= ph.p_filesz &&
        section.address - ph.p_vaddr <= ph.p_filesz - section.size)
      return true;
  }
  return false;
}

// Where the module's ".rsrc" section is mapped, or null.
const unsigned char* mapped_resource_section(void* instance, uint64_t* size) {
  link_map* map = nullptr;
  if (::dlinfo(instance, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr ||
      map->l_name[0] == '\0')
    return nullptr;
  const File file(map->l_name);
  if (!file.is_open()) return nullptr;
  Ehdr eh{};
  if (!file.read(0, &eh, sizeof(eh))) return nullptr;
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != native_class) return nullptr;
  Section section;
  if (!find_resource_section(file, eh, &section) || !section_is_loaded(file, eh, section)) return nullptr;
  *size = section.size;
  return reinterpret_cast<const unsigned char*>(map->l_addr + section.address);
}

}  // namespace

extern "C" const void* ResourceFindData(void* instance, const char* name, uint32_t* size) {
  if (size != nullptr) *size = 0;
  if (instance == nullptr || name == nullptr) return nullptr;
  const size_t name_length = std::strlen(name);
  if (name_length == 0 || name_length > sizeof(RESOURCE_DIRECTORY_ENTRY::name)) return nullptr;

  uint64_t section_size = 0;
  const unsigned char* section = mapped_resource_section(instance, &section_size);
  if (section == nullptr) return nullptr;

  RESOURCE_DIRECTORY_HEADER header;
  if (section_size < sizeof(header)) return nullptr;
  std::memcpy(&header, section, sizeof(header));
  if (std::memcmp(header.magic, RESOURCE_MAGIC, sizeof(header.magic)) != 0) return nullptr;
  const uint64_t directory_end = sizeof(header) + uint64_t{header.count} * sizeof(RESOURCE_DIRECTORY_ENTRY);
  if (directory_end > section_size) return nullptr;
  const auto entry_at = [&](uint32_t i) {
    RESOURCE_DIRECTORY_ENTRY entry;
    std::memcpy(&entry, section + sizeof(header) + uint64_t{i} * sizeof(entry), sizeof(entry));
    return entry;
  };
  // A directory with an entry outside the section is not trusted for any name: every entry's
  // data must lie after the directory and inside the section.
  for (uint32_t i = 0; i < header.count; ++i) {
    const RESOURCE_DIRECTORY_ENTRY entry = entry_at(i);
    if (entry.offset < directory_end || entry.offset > section_size || entry.size > section_size - entry.offset)
      return nullptr;
  }

  for (uint32_t i = 0; i < header.count; ++i) {
    const RESOURCE_DIRECTORY_ENTRY entry = entry_at(i);
    // Names are zero-padded; one that fills the field has no terminator.
    if (std::memcmp(entry.name, name, name_length) != 0) continue;
    if (name_length < sizeof(entry.name) && entry.name[name_length] != '\0') continue;
    if (size != nullptr) *size = entry.size;
    return section + entry.offset;
  }
  return nullptr;
}

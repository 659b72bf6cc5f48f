/*
 * Loads a gauge module from disk as a private in-memory copy and refuses it unless its layout and
 * exported records pass their checks. The constructor first has the ELF headers checked and the
 * bytes copied to a memory file, which also yields the segment list. It then loads that copy,
 * looks up its exported tables and checks them against the mapped segments. A failure at any stage
 * releases what was acquired and throws std::runtime_error, so a constructed object holds both an
 * open descriptor and a loaded handle.
 */
#include "host/module_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/module_image.h"

namespace host {

namespace {

// How much of the file's start is read for its ELF header and program headers.
constexpr size_t head_bytes = 64 * 1024;

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
  throw std::runtime_error("cannot load " + path.string() + ": " + why);
}

// Checks the file's ELF layout (a damaged file must not reach the dynamic loader), then copies it
// into an anonymous memory file: the dynamic loader treats every such copy as a library of its
// own. Fills `image` with its segments.
int copy_to_memory_file(const std::filesystem::path& path, ElfImage& image) {
  // The caller owns the returned descriptor; the input one is closed on every path out.
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    // Saved before close, which may overwrite errno.
    const int e = errno;
    ::close(in);
    throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(e));
  }
  // A 100000-byte file gives a 65536-byte head, a 10000-byte file is read whole, and an empty file
  // skips the read and goes to the check as an empty head.
  std::vector<std::byte> head(std::min<size_t>(head_bytes, static_cast<size_t>(st.st_size)));
  const ssize_t got = head.empty() ? 0 : ::pread(in, head.data(), head.size(), 0);
  if (got < 0 || static_cast<size_t>(got) != head.size()) {
    const int e = got < 0 ? errno : EIO;
    ::close(in);
    throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(e));
  }
  if (const std::string fault = check_elf_image(head, static_cast<uint64_t>(st.st_size), image); !fault.empty()) {
    ::close(in);
    fail(path, fault);
  }
  const int out = ::memfd_create("tarnopel.gau", MFD_CLOEXEC);
  if (out < 0) {
    const int e = errno;
    ::close(in);
    throw std::runtime_error(std::string("cannot create a memory file: ") + std::strerror(e));
  }
  // sendfile advances offset itself and may copy less than asked, so the loop runs until the full
  // size is reached. A return of 0 means the file ended early and is reported as EIO, since errno
  // is not set then.
  off_t offset = 0;
  while (offset < st.st_size) {
    const ssize_t n = ::sendfile(out, in, &offset, static_cast<size_t>(st.st_size - offset));
    if (n <= 0) {
      const int e = n < 0 ? errno : EIO;
      ::close(in);
      ::close(out);
      throw std::runtime_error("cannot copy " + path.string() + ": " + std::strerror(e));
    }
  }
  ::close(in);
  return out;
}

}  // namespace

ModuleFile::ModuleFile(const std::filesystem::path& path) : path_(path) {
  ElfImage image;
  fd_ = copy_to_memory_file(path, image);
  // The descriptor stays open as long as the module is loaded, so its number, and with it this
  // path, stays unique among loaded copies. The loader can match an already loaded library by
  // name.
  const std::string proc_path = "/proc/self/fd/" + std::to_string(fd_);
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps one
  // copy's symbols from resolving another's.
  handle_ = ::dlopen(proc_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* message = ::dlerror();
    ::close(fd_);
    fail(path, message ? message : "unknown error");
  }
  linkage_ = static_cast<GAUGESLINKAGE*>(::dlsym(handle_, "Linkage"));
  import_table_ = static_cast<IMPORT_TABLE*>(::dlsym(handle_, "ImportTable"));
  field_table_ = static_cast<const FIELD_TABLE*>(::dlsym(handle_, "FieldTable"));
  // A constructor that throws never reaches the destructor, so the handle and descriptor are
  // released here.
  auto unload = [&](const std::string& why) {
    ::dlclose(handle_);
    ::close(fd_);
    handle_ = nullptr;
    fd_ = -1;
    throw std::runtime_error(path.string() + " is not a gauge module: " + why);
  };
  if (linkage_ == nullptr || import_table_ == nullptr) unload("it exports no Linkage or ImportTable");

  // The records are read where the loader mapped the segments, and nowhere else.
  link_map* map = nullptr;
  if (::dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) unload("the loader does not say where it is");
  MemoryImage memory;
  for (const ElfSegment& segment : image.segments) {
    // l_addr is the load bias: with a bias of 0x7f0000000000, a segment at vaddr 0x2000 lies at
    // 0x7f0000002000.
    const uintptr_t address = map->l_addr + segment.vaddr;
    memory.ranges.push_back({address, static_cast<size_t>(segment.memsz), reinterpret_cast<const std::byte*>(address)});
  }
  // FieldTable is optional, so its address may be passed as 0.
  const std::string fault =
      check_module_records(memory, reinterpret_cast<uintptr_t>(linkage_), reinterpret_cast<uintptr_t>(import_table_),
                           reinterpret_cast<uintptr_t>(field_table_));
  if (!fault.empty()) unload(fault);
}

ModuleFile::~ModuleFile() {
  // Unloaded before the descriptor is closed, so its number cannot be reused while the library
  // still carries that path.
  if (handle_ != nullptr) ::dlclose(handle_);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace host

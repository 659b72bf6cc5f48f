/*
 * Gives each ModuleFile a private library image: the constructor copies the file into memory,
 * loads that copy through its descriptor path and looks up the exported records. Those pointers
 * lead into the loaded image, so they are valid only as long as the object lives. The destructor
 * does not run when the constructor throws, so each failure path there releases what was acquired
 * before it.
 */
#include "host/module_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {

namespace {

// Copies the file into an anonymous memory file: the dynamic loader treats every such copy as
// a library of its own.
int copy_to_memory_file(const std::filesystem::path& path) {
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    // close() may overwrite errno, so the value is saved first for the message.
    const int e = errno;
    ::close(in);
    throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(e));
  }
  const int out = ::memfd_create("tarnopel.gau", MFD_CLOEXEC);
  if (out < 0) {
    const int e = errno;
    ::close(in);
    throw std::runtime_error(std::string("cannot create a memory file: ") + std::strerror(e));
  }
  off_t offset = 0;
  while (offset < st.st_size) {
    // sendfile may copy less than asked and advances offset itself, so the loop carries on from
    // there. A return of 0 before the expected size means the file has shrunk, and is reported as
    // EIO.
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
  fd_ = copy_to_memory_file(path);
  const std::string proc_path = "/proc/self/fd/" + std::to_string(fd_);
  // The descriptor stays open as long as the library is loaded: a reused number would give the
  // next copy the same path, and the loader could then hand back this library instead of a new
  // one.
  handle_ = ::dlopen(proc_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* message = ::dlerror();
    ::close(fd_);
    throw std::runtime_error("cannot load " + path.string() + ": " + (message ? message : "unknown error"));
  }
  linkage_ = static_cast<GAUGESLINKAGE*>(::dlsym(handle_, "Linkage"));
  import_table_ = static_cast<IMPORT_TABLE*>(::dlsym(handle_, "ImportTable"));
  field_table_ = static_cast<const FIELD_TABLE*>(::dlsym(handle_, "FieldTable"));
  if (linkage_ == nullptr || import_table_ == nullptr) {
    ::dlclose(handle_);
    ::close(fd_);
    throw std::runtime_error(path.string() + " is not a gauge module: it exports no Linkage or ImportTable");
  }
}

ModuleFile::~ModuleFile() {
  if (handle_ != nullptr) ::dlclose(handle_);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace host

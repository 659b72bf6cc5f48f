// A damaged module file gives a clear error and exit status 2 from panelsim, never a crash: a
// file cut short, one that is not a module, records patched to values the host does not know,
// a library without the gauge records.

#include "host/module_file.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/module_image.h"
#include "platform/panel.h"
#include "tools/panelsim/scenario.h"

namespace {

using Bytes = std::vector<char>;

// A file that cannot be opened yields an empty vector and no error; the size assertion in the test
// that calls this catches it.
Bytes read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Where in the file the byte the loaded module has at `address` comes from.
size_t file_offset(const Bytes& file, const host::ModuleFile& module, const void* address) {
  link_map* map = nullptr;
  dlinfo(module.instance(), RTLD_DI_LINKMAP, &map);
  // l_addr is the difference between run-time addresses and those in the file's headers, so
  // subtracting it makes the address comparable with p_vaddr. With l_addr 0x7f0000000000, address
  // 0x7f0000003010 becomes 0x3010.
  const uint64_t vaddr = reinterpret_cast<uintptr_t>(address) - map->l_addr;
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  for (size_t i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph;
    std::memcpy(&ph, file.data() + eh.e_phoff + i * sizeof ph, sizeof ph);
    // The limit is p_filesz, not p_memsz, because bytes past it are zero-filled at load and have
    // no place in the file. A segment with p_vaddr 0x3000 and p_offset 0x2000 puts 0x3010 at file
    // offset 0x2010.
    if (ph.p_type == PT_LOAD && vaddr >= ph.p_vaddr && vaddr < ph.p_vaddr + ph.p_filesz) {
      return ph.p_offset + (vaddr - ph.p_vaddr);
    }
  }
  // This records a failure without ending the test, so the function still has to return some
  // offset.
  ADD_FAILURE() << "no segment holds the address";
  return 0;
}

// T is named at the call because it fixes how many bytes are overwritten; a plain literal would be
// deduced as int and spill over a 16-bit field. The offset plus that size must lie within the
// file.
template <typename T>
void patch(Bytes& file, size_t offset, T value) {
  std::memcpy(file.data() + offset, &value, sizeof value);
}

struct PanelsimRun {
  int status;
  std::string output;
};

PanelsimRun panelsim_with(const std::filesystem::path& module) {
  // A scenario of one frame is enough, since the module is loaded before a frame can run.
  const std::filesystem::path scenario = std::filesystem::temp_directory_path() / "tarnopel_damaged.scn";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // run_scenarios opens it.
  std::ofstream(scenario) << "frames 1\n";
  panelsim::RunOptions options;
  options.module = module;
  std::ostringstream out;
  const int status = panelsim::run_scenarios({scenario}, options, out);
  return {status, out.str()};
}

TEST(DamagedModule, EachGivesItsErrorAndStatusTwo) {
  const Bytes good = read_file(TARNOPEL_MODULE_FILE);
  ASSERT_GT(good.size(), 4096u);
  // The undamaged module is loaded so that its records can be followed through real pointers;
  // file_offset then turns those addresses into places to patch in the bytes.
  const host::ModuleFile loaded(TARNOPEL_MODULE_FILE);
  const GAUGESLINKAGE& linkage = *loaded.linkage();
  const size_t linkage_at = file_offset(good, loaded, &linkage);
  // The index has to agree with the "gauge 15" in the expected messages below.
  const GAUGEHDR* gauge = linkage.gauge_header_ptr[15];
  const size_t header_at = file_offset(good, loaded, gauge);
  const size_t root_at = file_offset(good, loaded, gauge->elements_list[0]);

  struct Case {
    const char* name;
    std::function<Bytes()> make;
    const char* message;
  };
  // The cut at 200 bytes leaves the 64-byte ELF header whole. With 56-byte program headers
  // directly behind it, 136 bytes remain: two entries and part of a third.
  const Case cases[] = {
      {"empty", [] { return Bytes{}; }, "too short for an ELF header"},
      {"text",
       [] {
         const std::string t(100, 'x');
         return Bytes(t.begin(), t.end());
       },
       "not an ELF"},
      {"cut in its program headers", [&] { return Bytes(good.begin(), good.begin() + 200); }, "truncated"},
      {"cut in half", [&] { return Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)); },
       "truncated"},
      {"another processor",
       [&] {
         // The patch goes into a fresh copy, so damage from one case does not carry over to the
         // next.
         Bytes b = good;
         patch<uint16_t>(b, offsetof(Elf64_Ehdr, e_machine), EM_AARCH64);
         return b;
       },
       "another processor"},
      {"Linkage of another module kind",
       [&] {
         Bytes b = good;
         patch<uint32_t>(b, linkage_at + offsetof(GAUGESLINKAGE, module_id), 0x14);
         return b;
       },
       "module id 0x14"},
      {"Linkage of another version",
       [&] {
         Bytes b = good;
         patch<uint32_t>(b, linkage_at + offsetof(GAUGESLINKAGE, module_version), 0x800);
         return b;
       },
       "version 0x800"},
      {"a gauge header of another version",
       [&] {
         Bytes b = good;
         patch<uint32_t>(b, header_at + offsetof(GAUGEHDR, gauge_header_version), 900);
         return b;
       },
       "gauge 15 of Linkage: its header has version 900"},
      {"an element of an unknown type",
       [&] {
         Bytes b = good;
         patch<uint32_t>(b, root_at + offsetof(ELEMENT_HEADER, element_type), 77);
         return b;
       },
       "gauge 15 of Linkage: an element of unknown type 77"},
  };
  const std::filesystem::path damaged = std::filesystem::temp_directory_path() / "tarnopel_damaged.gau";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = c.make();
    // Opening for output truncates the file, so a short case leaves no tail of a longer one before
    // it. The temporary stream is closed before the simulator reads the path.
    std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const PanelsimRun run = panelsim_with(damaged);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot load the module"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  std::filesystem::remove(damaged);
}

// A library that exports no gauge records (the resource fixture is a plain shared object).
TEST(DamagedModule, ALibraryWithoutTheRecords) {
  const PanelsimRun run = panelsim_with(RESOURCE_FIXTURE_FILE);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("exports no Linkage or ImportTable"), std::string::npos) << run.output;
}

// The good module passes the same checks.
TEST(DamagedModule, TheModuleAndTheFixturePassTheChecks) {
  EXPECT_NO_THROW(host::ModuleFile{TARNOPEL_MODULE_FILE});
  EXPECT_NO_THROW(host::ModuleFile{FIXTURE_MODULE_FILE});
}

}  // namespace

// The cockpit's sound bank seen from outside the module: resources found by name in a loaded
// module, and the sixteen sounds that toggle_pan_start loads, sets to their volumes and
// releases, through the stand-in host and its sound system.
//
// The order of the device calls is observed by a spy: this test program defines the sound
// device's C functions itself (exported, see CMakeLists.txt), so the module's calls reach them
// first; each logs when a test asks and hands the call on to the platform library. A test can
// also make one call fail, to see what the bank does then.

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/panel_config.h"
#include "host/sound_system.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "sound/riff.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// The spy on the sound device.

namespace {

struct DeviceCall {
  enum Kind { create_device, create_buffer, set_volume, release_buffer, release_device };
  Kind kind;
  const void* object;  // the device or buffer
  int32_t value;       // set_volume: the volume passed
};

struct Spy {
  std::vector<DeviceCall>* log = nullptr;
  bool fail_create_device = false;
  int fail_lock_of_buffer = -1;  // the n-th buffer created (from 0) fails its lock
  int buffers_created = 0;
};
Spy spy;

template <typename F>
F next_function(const char* name) {
  void* f = ::dlsym(RTLD_NEXT, name);
  if (f == nullptr) std::abort();  // the platform library is linked: this cannot happen
  return reinterpret_cast<F>(f);
}

void note(DeviceCall::Kind kind, const void* object, int32_t value = 0) {
  if (spy.log != nullptr) spy.log->push_back({kind, object, value});
}

}  // namespace

extern "C" {

int32_t SoundCreateDevice(SOUND_DEVICE** device) {
  static const auto next = next_function<int32_t (*)(SOUND_DEVICE**)>("SoundCreateDevice");
  if (spy.fail_create_device) {
    if (device != nullptr) *device = nullptr;
    return SOUND_ERROR_NO_DEVICE;
  }
  const int32_t result = next(device);
  if (result == SOUND_OK) note(DeviceCall::create_device, *device);
  return result;
}

int32_t SoundCreateBuffer(SOUND_DEVICE* device, const SOUND_BUFFER_DESC* desc, SOUND_BUFFER** buffer) {
  static const auto next =
      next_function<int32_t (*)(SOUND_DEVICE*, const SOUND_BUFFER_DESC*, SOUND_BUFFER**)>("SoundCreateBuffer");
  const int32_t result = next(device, desc, buffer);
  if (result == SOUND_OK) {
    note(DeviceCall::create_buffer, *buffer);
    ++spy.buffers_created;
  }
  return result;
}

int32_t SoundLockBuffer(SOUND_BUFFER* buffer, uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1,
                        void** region2, uint32_t* bytes2) {
  static const auto next =
      next_function<int32_t (*)(SOUND_BUFFER*, uint32_t, uint32_t, void**, uint32_t*, void**, uint32_t*)>(
          "SoundLockBuffer");
  if (spy.fail_lock_of_buffer >= 0 && spy.buffers_created == spy.fail_lock_of_buffer + 1)
    return SOUND_ERROR_INVALID_CALL;
  return next(buffer, offset, bytes, region1, bytes1, region2, bytes2);
}

int32_t SoundSetBufferVolume(SOUND_BUFFER* buffer, int32_t hundredths_db) {
  static const auto next = next_function<int32_t (*)(SOUND_BUFFER*, int32_t)>("SoundSetBufferVolume");
  note(DeviceCall::set_volume, buffer, hundredths_db);
  return next(buffer, hundredths_db);
}

void SoundReleaseBuffer(SOUND_BUFFER* buffer) {
  static const auto next = next_function<void (*)(SOUND_BUFFER*)>("SoundReleaseBuffer");
  note(DeviceCall::release_buffer, buffer);
  next(buffer);
}

void SoundReleaseDevice(SOUND_DEVICE* device) {
  static const auto next = next_function<void (*)(SOUND_DEVICE*)>("SoundReleaseDevice");
  note(DeviceCall::release_device, device);
  next(device);
}

}  // extern "C"

namespace {

using host::cockpit_sound_names;
using tarnopel::sound::parse_wave;
using Bytes = std::vector<uint8_t>;

// Spying for the life of a test.
class SpyScope {
 public:
  SpyScope() {
    spy = Spy{};
    spy.log = &log;
  }
  ~SpyScope() { spy = Spy{}; }
  SpyScope(const SpyScope&) = delete;
  SpyScope& operator=(const SpyScope&) = delete;

  std::vector<DeviceCall> calls(DeviceCall::Kind kind) const {
    std::vector<DeviceCall> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out), [&](const DeviceCall& c) { return c.kind == kind; });
    return out;
  }

  std::vector<DeviceCall> log;
};

// ---------------------------------------------------------------------------------------------
// Files and images.

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A PCM WAVE image of `frames` sample frames of a ramp.
Bytes wave_image(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t frames) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  const uint32_t data_bytes = frames * align;
  Bytes b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put32(b, 4 + 24 + 8 + data_bytes + (data_bytes & 1));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, WAVE_FORMAT_PCM);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * align);
  put16(b, align);
  put16(b, bits);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, data_bytes);
  for (uint32_t i = 0; i < data_bytes; ++i) b.push_back(static_cast<uint8_t>(i * 7));
  if (data_bytes & 1) b.push_back(0);
  return b;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

fs::path asset(std::string_view name) {
  return fs::path(TARNOPEL_SOURCE_DIR) / "assets" / "sounds" / (std::string(name) + ".wav");
}

// What the device should hold for a recording.
struct Expected {
  uint32_t size;
  uint32_t rate;
  uint16_t channels;
  uint16_t bits;
};

Expected expected_of(const Bytes& image) {
  const auto w = parse_wave(image.data(), image.size());
  if (!w) throw std::runtime_error("not a WAVE image");
  return {w->data_size, w->format.samples_per_sec, w->format.channels, w->format.bits_per_sample};
}

// A directory of its own for a test, made the working directory while the test runs: the
// module looks there for the file of a sound it does not carry.
class WorkingDirectory {
 public:
  WorkingDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "sound_bank_test.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    fs::current_path(path_);
  }
  ~WorkingDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path previous_;
  fs::path path_;
};

// The ".rsrc" section of an ELF file image: where it lies in the file, and its directory.
struct ResourceSection {
  uint64_t file_offset = 0;
  uint64_t size = 0;
  uint64_t header_offset = 0;  // of its section header

  static ResourceSection find(const Bytes& file) {
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.data(), sizeof(eh));
    Elf64_Shdr names;
    std::memcpy(&names, file.data() + eh.e_shoff + eh.e_shstrndx * sizeof(Elf64_Shdr), sizeof(names));
    for (uint16_t i = 0; i < eh.e_shnum; ++i) {
      Elf64_Shdr sh;
      std::memcpy(&sh, file.data() + eh.e_shoff + i * sizeof(Elf64_Shdr), sizeof(sh));
      const char* name = reinterpret_cast<const char*>(file.data() + names.sh_offset + sh.sh_name);
      if (std::strcmp(name, RESOURCE_SECTION) == 0) return {sh.sh_offset, sh.sh_size, eh.e_shoff + i * sizeof(sh)};
    }
    throw std::runtime_error("no .rsrc section");
  }

  // The file offset of the directory entry of `name`, and of its data.
  std::pair<uint64_t, uint64_t> entry(const Bytes& file, std::string_view name) const {
    RESOURCE_DIRECTORY_HEADER header;
    std::memcpy(&header, file.data() + file_offset, sizeof(header));
    for (uint32_t i = 0; i < header.count; ++i) {
      const uint64_t at = file_offset + sizeof(header) + i * sizeof(RESOURCE_DIRECTORY_ENTRY);
      RESOURCE_DIRECTORY_ENTRY e;
      std::memcpy(&e, file.data() + at, sizeof(e));
      if (std::string_view(e.name, strnlen(e.name, sizeof(e.name))) == name) return {at, file_offset + e.offset};
    }
    throw std::runtime_error("no resource " + std::string(name));
  }
};

// A copy of a module file, changed by the test before it is loaded.
struct PatchedModule {
  Bytes bytes;
  ResourceSection rsrc;

  explicit PatchedModule(const fs::path& original) : bytes(read_file(original)), rsrc(ResourceSection::find(bytes)) {}

  uint64_t entry(std::string_view name) const { return rsrc.entry(bytes, name).first; }
  uint64_t data(std::string_view name) const { return rsrc.entry(bytes, name).second; }
  void put(uint64_t at, const void* what, size_t n) { std::memcpy(bytes.data() + at, what, n); }
  void put32_at(uint64_t at, uint32_t v) { put(at, &v, 4); }  // little-endian machine

  fs::path write(const fs::path& dir, const std::string& name) const {
    const fs::path p = dir / name;
    write_file(p, bytes);
    return p;
  }
};

// ---------------------------------------------------------------------------------------------
// A host with toggle_pan_start on its main window.

constexpr std::string_view start_panel = "window main \"Main panel\"\ngauge toggle_pan_start 0 0\n";

std::unique_ptr<host::Host> cockpit(const fs::path& module, std::string_view panel = start_panel) {
  auto h = std::make_unique<host::Host>(module);
  h->set_model(false);
  h->set_panel(host::PanelConfig::parse(panel, "sound_bank_test.panel"));
  return h;
}

// Sends a service to toggle_pan_start as the host does: with the host's sound system current.
void service(host::Host& h, int32_t id, uintptr_t extra = 0) {
  const int g = *h.find_gauge("toggle_pan_start");
  const host::SoundSystem::Scope scope(&h.sounds());
  GAUGEHDR& header = const_cast<GAUGEHDR&>(h.gauge(g));
  header.gauge_callback(&header, id, extra);
}

int16_t volume_field(const host::Host& h, std::string_view name) {
  const host::Field* f = h.find_field("volume_" + lower(name));
  if (f == nullptr) throw std::runtime_error("no volume field for " + std::string(name));
  return static_cast<int16_t>(f->read());
}

std::vector<const void*> handles(const host::Host& h) {
  std::vector<const void*> out;
  for (std::string_view name : cockpit_sound_names) out.push_back(h.sound(name).handle);
  return out;
}

std::vector<const void*> objects(const std::vector<DeviceCall>& calls) {
  std::vector<const void*> out;
  for (const DeviceCall& c : calls) out.push_back(c.object);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Resources by name.

class Resources : public ::testing::Test {
 protected:
  static void* open(const fs::path& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw std::runtime_error(std::string("dlopen: ") + ::dlerror());
    return handle;
  }
  static std::optional<std::string> find(void* instance, const char* name) {
    uint32_t size = 12345;
    const void* data = ResourceFindData(instance, name, &size);
    if (data == nullptr) {
      EXPECT_EQ(size, 0u) << "a resource not found has no size";
      return std::nullopt;
    }
    return std::string(static_cast<const char*>(data), size);
  }
};

TEST_F(Resources, FoundByExactNameInPlace) {
  void* lib = open(RESOURCE_FIXTURE_FILE);
  struct Case {
    const char* name;
    std::optional<std::string> data;
  };
  const Case cases[] = {
      {"ALPHA", "alpha resource"},
      {"BRAVO", "b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "a name of the full 24 characters"},  // fills its field
      {"ALPH", std::nullopt},
      {"ALPHAX", std::nullopt},
      {"alpha", std::nullopt},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", std::nullopt},  // longer than any name can be
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(find(lib, c.name), c.data) << c.name;
  EXPECT_EQ(find(lib, nullptr), std::nullopt);
  EXPECT_EQ(find(nullptr, "ALPHA"), std::nullopt);
  uint32_t size = 0;
  const void* a = ResourceFindData(lib, "ALPHA", &size);
  EXPECT_EQ(ResourceFindData(lib, "ALPHA", &size), a) << "the data stays where the module holds it";
  ::dlclose(lib);
}

TEST_F(Resources, ModuleWithoutTheSectionHasNone) {
  void* lib = open(FIXTURE_MODULE_FILE);
  for (std::string_view name : cockpit_sound_names) EXPECT_EQ(find(lib, std::string(name).c_str()), std::nullopt);
  EXPECT_EQ(find(lib, "ALPHA"), std::nullopt);
  ::dlclose(lib);
}

TEST_F(Resources, TheCockpitModuleCarriesEveryRecording) {
  const host::ModuleFile module(TARNOPEL_MODULE_FILE);  // loaded as the host loads it
  for (std::string_view name : cockpit_sound_names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(asset(name)));
    const auto data = find(module.instance(), std::string(name).c_str());
    ASSERT_TRUE(data.has_value());
    const Bytes file = read_file(asset(name));
    EXPECT_TRUE(data->size() == file.size() && std::memcmp(data->data(), file.data(), file.size()) == 0);
  }
}

// A broken directory is not trusted for any name, not even the entries that look right; nor is
// a section that its header places outside what the loader mapped.
TEST_F(Resources, BrokenDirectoriesGiveNothing) {
  const WorkingDirectory dir;
  struct Case {
    const char* name;
    void (*patch)(PatchedModule&);
  };
  const Case cases[] = {
      {"unchanged (the control)", nullptr},
      {"magic", [](PatchedModule& m) { m.put(m.rsrc.file_offset, "TRSRC002", 8); }},
      {"count past the section", [](PatchedModule& m) { m.put32_at(m.rsrc.file_offset + 8, 1000); }},
      {"count 0xFFFFFFFF", [](PatchedModule& m) { m.put32_at(m.rsrc.file_offset + 8, 0xFFFFFFFFu); }},
      {"offset past the section",
       [](PatchedModule& m) { m.put32_at(m.entry("BRAVO") + 24, static_cast<uint32_t>(m.rsrc.size) + 1); }},
      {"size past the section",
       [](PatchedModule& m) { m.put32_at(m.entry("BRAVO") + 28, static_cast<uint32_t>(m.rsrc.size)); }},
      {"offset inside the directory", [](PatchedModule& m) { m.put32_at(m.entry("BRAVO") + 24, 4); }},
      {"offset and size wrapping",
       [](PatchedModule& m) {
         m.put32_at(m.entry("BRAVO") + 24, 0x100);
         m.put32_at(m.entry("BRAVO") + 28, 0xFFFFFF80u);
       }},
      // The section header itself lies: the section would not be where the module is mapped.
      {"section address outside the loaded segments",
       [](PatchedModule& m) {
         const uint64_t address = uint64_t{1} << 40;
         m.put(m.rsrc.header_offset + offsetof(Elf64_Shdr, sh_addr), &address, sizeof(address));
       }},
      {"section size past its segment",
       [](PatchedModule& m) {
         const uint64_t size = uint64_t{1} << 30;
         m.put(m.rsrc.header_offset + offsetof(Elf64_Shdr, sh_size), &size, sizeof(size));
       }},
      {"section not allocated", [](PatchedModule& m) {
         const uint64_t flags = 0;
         m.put(m.rsrc.header_offset + offsetof(Elf64_Shdr, sh_flags), &flags, sizeof(flags));
       }}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatchedModule m(RESOURCE_FIXTURE_FILE);
    if (c.patch != nullptr) c.patch(m);
    void* lib = open(m.write(dir.path(), "broken" + std::to_string(n++) + ".so"));
    if (c.patch == nullptr) {
      EXPECT_EQ(find(lib, "ALPHA"), "alpha resource");
      EXPECT_EQ(find(lib, "BRAVO"), "b");
    } else {
      EXPECT_EQ(find(lib, "ALPHA"), std::nullopt);
      EXPECT_EQ(find(lib, "BRAVO"), std::nullopt);
    }
    ::dlclose(lib);
  }
}

// ---------------------------------------------------------------------------------------------
// The sound bank.

class SoundBank : public ::testing::Test {
 protected:
  WorkingDirectory dir;
  SpyScope spied;
};

TEST_F(SoundBank, InstallLoadsEveryRecordingAndAppliesTheVolumesInTableOrder) {
  auto h = cockpit(TARNOPEL_MODULE_FILE);
  for (std::string_view name : cockpit_sound_names) EXPECT_FALSE(h->sound(name).loaded()) << "none before install";
  h->start();

  ASSERT_EQ(spied.calls(DeviceCall::create_device).size(), 1u);
  EXPECT_EQ(h->sounds().live_devices(), 1u);
  EXPECT_EQ(h->sounds().live_buffers(), 16u);
  for (std::string_view name : cockpit_sound_names) {
    SCOPED_TRACE(name);
    const host::SoundStatus s = h->sound(name);
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.state(), "stopped");
    const Expected e = expected_of(read_file(asset(name)));
    EXPECT_EQ(s.buffer.size, e.size);
    EXPECT_EQ(s.buffer.sample_rate, e.rate);
    EXPECT_EQ(s.buffer.channels, e.channels);
    EXPECT_EQ(s.buffer.bits_per_sample, e.bits);
    EXPECT_EQ(s.buffer.volume, volume_field(*h, name));
  }
  // Loaded in table order, then every volume in table order, after the last load.
  EXPECT_EQ(objects(spied.calls(DeviceCall::create_buffer)), handles(*h));
  const auto volumes = spied.calls(DeviceCall::set_volume);
  EXPECT_EQ(objects(volumes), handles(*h));
  std::vector<int32_t> values, fields;
  for (const DeviceCall& c : volumes) values.push_back(c.value);
  for (std::string_view name : cockpit_sound_names) fields.push_back(volume_field(*h, name));
  EXPECT_EQ(values, fields);
  size_t last_create = 0, first_volume = spied.log.size();
  for (size_t i = 0; i < spied.log.size(); ++i) {
    if (spied.log[i].kind == DeviceCall::create_buffer) last_create = i;
    if (spied.log[i].kind == DeviceCall::set_volume) first_volume = std::min(first_volume, i);
  }
  EXPECT_LT(last_create, first_volume);
}

// The volumes are shared state that any gauge may move; the bank hands the device only values
// in its range.
TEST_F(SoundBank, VolumesOutsideTheRangeAreClampedBeforeTheDevice) {
  auto h = cockpit(TARNOPEL_MODULE_FILE);
  struct Case {
    const char* sound;
    double field;
    int32_t applied;
  };
  const Case cases[] = {{"CLICK", 100, 0},  {"HI", -12000, -10000},
                        {"LO", 32767, 0},   {"GONGMONO", -32768, -10000},
                        {"SONNERIE", 0, 0}, {"BRAKESSND", -10000, -10000}};
  for (const Case& c : cases) h->find_field("volume_" + lower(c.sound))->write(c.field);
  h->start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    const host::SoundStatus s = h->sound(c.sound);
    EXPECT_EQ(s.buffer.volume, c.applied);
    const auto volumes = spied.calls(DeviceCall::set_volume);
    const auto call =
        std::find_if(volumes.begin(), volumes.end(), [&](const DeviceCall& v) { return v.object == s.handle; });
    ASSERT_NE(call, volumes.end());
    EXPECT_EQ(call->value, c.applied) << "clamped by the bank, not left to the device";
  }
}

TEST_F(SoundBank, KillReleasesInReverseOrderThenTheDeviceAndLeavesNone) {
  auto h = cockpit(TARNOPEL_MODULE_FILE);
  h->start();
  const std::vector<const void*> loaded = handles(*h);
  const void* device = spied.calls(DeviceCall::create_device).at(0).object;
  spied.log.clear();

  service(*h, PANEL_SERVICE_PRE_KILL);

  std::vector<const void*> reversed(loaded.rbegin(), loaded.rend());
  EXPECT_EQ(objects(spied.calls(DeviceCall::release_buffer)), reversed);
  ASSERT_FALSE(spied.log.empty());
  EXPECT_EQ(spied.log.back().kind, DeviceCall::release_device);
  EXPECT_EQ(spied.log.back().object, device);
  for (std::string_view name : cockpit_sound_names) EXPECT_EQ(h->sound(name).state(), "missing") << name;
  for (const void* b : loaded) EXPECT_TRUE(h->sounds().buffer(static_cast<const SOUND_BUFFER*>(b)).released);
  EXPECT_EQ(h->sounds().live_buffers(), 0u);
  EXPECT_EQ(h->sounds().live_devices(), 0u);

  // The host's own destruction kills the gauge once more: nothing is left to release.
  spied.log.clear();
  h.reset();
  EXPECT_TRUE(spied.log.empty());
}

// toggle_pan_start placed twice is installed twice: the second install gives back the first
// one's buffers and device, then loads into the same handles.
TEST_F(SoundBank, ASecondInstallReloadsWithoutLeaking) {
  auto h = cockpit(TARNOPEL_MODULE_FILE,
                   "window main \"Main panel\"\ngauge toggle_pan_start 0 0\ngauge toggle_pan_start 100 0\n");
  h->start();
  EXPECT_EQ(spied.calls(DeviceCall::create_device).size(), 2u);
  const auto created = objects(spied.calls(DeviceCall::create_buffer));
  ASSERT_EQ(created.size(), 32u);
  const std::vector<const void*> first(created.begin(), created.begin() + 16);
  const std::vector<const void*> second(created.begin() + 16, created.end());

  EXPECT_EQ(handles(*h), second);
  EXPECT_EQ(objects(spied.calls(DeviceCall::release_buffer)), std::vector<const void*>(first.rbegin(), first.rend()));
  EXPECT_EQ(h->sounds().live_buffers(), 16u);
  EXPECT_EQ(h->sounds().live_devices(), 1u);
  for (std::string_view name : cockpit_sound_names) {
    EXPECT_EQ(h->sound(name).state(), "stopped") << name;
    EXPECT_EQ(h->sound(name).buffer.volume, volume_field(*h, name)) << name;
  }

  // Installing once more by hand, with the instance the host passes.
  service(*h, PANEL_SERVICE_PRE_INSTALL, reinterpret_cast<uintptr_t>(h->module().instance()));
  EXPECT_EQ(h->sounds().live_buffers(), 16u);
  EXPECT_EQ(h->sounds().live_devices(), 1u);
  for (const void* b : second) EXPECT_TRUE(h->sounds().buffer(static_cast<const SOUND_BUFFER*>(b)).released);
  for (std::string_view name : cockpit_sound_names) EXPECT_EQ(h->sound(name).state(), "stopped") << name;
}

// CLICK is taken out of the module's resources (its directory entry renamed): the module then
// reads a file named CLICK in the working directory, if there is a good one.
TEST_F(SoundBank, AMissingResourceIsReadFromAFileOfThatName) {
  PatchedModule m(TARNOPEL_MODULE_FILE);
  m.put(m.entry("CLICK"), "CLICQ", 5);
  const fs::path module = m.write(dir.path(), "tarnopel_without_click.gau");
  const Bytes good = wave_image(1, 11025, 8, 777);

  struct Case {
    const char* name;
    std::optional<Bytes> file;  // none: no file at all
    bool directory = false;     // a directory of that name instead of a file
    bool loads;
  };
  Bytes not_wave = good;
  std::memcpy(not_wave.data() + 8, "WAVX", 4);
  const Bytes truncated(good.begin(), good.begin() + 100);
  const Case cases[] = {
      {"a good file", good, false, true},
      {"no file", std::nullopt, false, false},
      {"an empty file", Bytes{}, false, false},
      {"a file that is not WAVE", not_wave, false, false},
      {"a truncated file", truncated, false, false},
      {"a directory", std::nullopt, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all(dir.path() / "CLICK", ignored);
    if (c.file) write_file(dir.path() / "CLICK", *c.file);
    if (c.directory) fs::create_directory(dir.path() / "CLICK");

    auto h = cockpit(module);
    h->start();
    const host::SoundStatus click = h->sound("CLICK");
    EXPECT_EQ(click.loaded(), c.loads);
    if (c.loads) {
      EXPECT_EQ(click.buffer.sample_rate, 11025u);
      EXPECT_EQ(click.buffer.bits_per_sample, 8u);
      EXPECT_EQ(click.buffer.size, 777u);
      EXPECT_EQ(click.buffer.volume, volume_field(*h, "CLICK"));
    }
    for (std::string_view name : cockpit_sound_names) {
      EXPECT_TRUE(name == "CLICK" || h->sound(name).loaded()) << name;
    }
    EXPECT_EQ(h->sounds().live_buffers(), c.loads ? 16u : 15u);
  }
}

// A resource that is there but cannot be played loads as none; the rest of the bank loads.
TEST_F(SoundBank, AMalformedResourceLoadsAsNoneAndTheOthersStillLoad) {
  struct Case {
    const char* name;
    const char* sound;
    void (*patch)(PatchedModule&, uint64_t data);
  };
  const Case cases[] = {
      {"not WAVE", "HI", [](PatchedModule& m, uint64_t d) { m.put(d + 8, "WAVX", 4); }},
      {"RIFF size past the resource", "LO", [](PatchedModule& m, uint64_t d) { m.put32_at(d + 4, 0x7FFFFFF0u); }},
      {"data size past the resource", "GONGMONO",
       [](PatchedModule& m, uint64_t d) { m.put32_at(d + 40, 0x7FFFFFF0u); }},  // 16-byte fmt: data size at 40
      {"fmt of 12 bytes", "SONNERIE", [](PatchedModule& m, uint64_t d) { m.put32_at(d + 16, 12); }},
      {"a format the device refuses", "AIRCOND", [](PatchedModule& m, uint64_t d) { m.put32_at(d + 24, 8000); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatchedModule m(TARNOPEL_MODULE_FILE);
    const uint64_t data = m.data(c.sound);
    ASSERT_EQ(std::memcmp(m.bytes.data() + data + 12, "fmt \x10\0\0\0", 8), 0) << "a 16-byte fmt chunk first";
    c.patch(m, data);
    auto h = cockpit(m.write(dir.path(), "malformed" + std::to_string(n++) + ".gau"));
    h->start();
    for (std::string_view name : cockpit_sound_names) EXPECT_EQ(h->sound(name).loaded(), name != c.sound) << name;
    EXPECT_EQ(h->sounds().live_buffers(), 15u) << "nothing half-made is kept";
  }
}

// A buffer that was created but could not be filled is released, not kept half-made.
TEST_F(SoundBank, ABufferThatCannotBeFilledIsReleased) {
  spy.fail_lock_of_buffer = 3;  // GONGMONO, the fourth sound
  auto h = cockpit(TARNOPEL_MODULE_FILE);
  h->start();
  const auto created = spied.calls(DeviceCall::create_buffer);
  ASSERT_EQ(created.size(), 16u);
  EXPECT_EQ(h->sound("GONGMONO").state(), "missing");
  EXPECT_TRUE(h->sounds().buffer(static_cast<const SOUND_BUFFER*>(created[3].object)).released);
  const auto released = spied.calls(DeviceCall::release_buffer);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].object, created[3].object);
  EXPECT_EQ(h->sounds().live_buffers(), 15u);
  for (std::string_view name : cockpit_sound_names) {
    EXPECT_TRUE(name == "GONGMONO" || h->sound(name).loaded()) << name;
  }
  EXPECT_EQ(spied.calls(DeviceCall::set_volume).size(), 15u) << "no volume for a sound that is none";
}

TEST_F(SoundBank, WithoutADeviceEverySoundStaysNone) {
  spy.fail_create_device = true;
  auto h = cockpit(TARNOPEL_MODULE_FILE);
  h->start();
  for (std::string_view name : cockpit_sound_names) EXPECT_EQ(h->sound(name).state(), "missing") << name;
  EXPECT_TRUE(spied.calls(DeviceCall::create_buffer).empty());
  EXPECT_TRUE(spied.calls(DeviceCall::set_volume).empty());
  h->run_frames(3);
  spied.log.clear();
  h.reset();  // kill with nothing to release
  EXPECT_TRUE(spied.log.empty());
}

}  // namespace

#include "platform/backends/terminal/terminfo_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace htx::term {

namespace {

constexpr int kMagic16 = 0432;  // numbers stored in two bytes
constexpr int kMagic32 = 01036;  // numbers stored in four
constexpr size_t kHeaderBytes = 12;
// A compiled description is a few kilobytes; anything far past that is
// not one.
constexpr size_t kMostBytes = 1 << 16;

int16_t short_at(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

int32_t long_at(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int32_t>(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                              uint32_t(bytes[at + 3]) << 24);
}

std::optional<std::vector<uint8_t>> read_whole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes(kMostBytes);
  size_t used = 0;
  while (used < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n <= 0) break;
    used += size_t(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

}  // namespace

std::optional<TerminfoDescription> TerminfoDescription::parse(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const int magic = short_at(bytes, 0);
  if (magic != kMagic16 && magic != kMagic32) return std::nullopt;
  const size_t number_bytes = magic == kMagic32 ? 4 : 2;
  const int names = short_at(bytes, 2), booleans = short_at(bytes, 4), numbers = short_at(bytes, 6),
            strings = short_at(bytes, 8), table = short_at(bytes, 10);
  if (names < 0 || booleans < 0 || numbers < 0 || strings < 0 || table < 0) return std::nullopt;
  size_t at = kHeaderBytes + size_t(names) + size_t(booleans);
  at += at % 2;  // the numbers start on an even byte
  const size_t numbers_at = at;
  const size_t offsets_at = numbers_at + size_t(numbers) * number_bytes;
  const size_t table_at = offsets_at + size_t(strings) * 2;
  if (table_at + size_t(table) > bytes.size()) return std::nullopt;

  TerminfoDescription out;
  for (int i = 0; i < numbers; ++i) {
    const size_t place = numbers_at + size_t(i) * number_bytes;
    out.numbers_.push_back(number_bytes == 4 ? long_at(bytes, place) : short_at(bytes, place));
  }
  const std::span<const uint8_t> text = bytes.subspan(table_at, size_t(table));
  for (int i = 0; i < strings; ++i) {
    const int offset = short_at(bytes, offsets_at + size_t(i) * 2);
    std::optional<std::string> value;
    if (offset >= 0 && size_t(offset) < text.size()) {
      size_t end = size_t(offset);
      while (end < text.size() && text[end] != 0) ++end;
      // A string must end inside the table; one that runs off it is damage.
      if (end < text.size()) value = std::string(text.begin() + offset, text.begin() + ptrdiff_t(end));
    }
    out.strings_.push_back(std::move(value));
  }
  return out;
}

std::optional<int> TerminfoDescription::number(size_t index) const {
  if (index >= numbers_.size() || numbers_[index] < 0) return std::nullopt;
  return numbers_[index];
}

std::optional<std::string> TerminfoDescription::string(size_t index) const {
  if (index >= strings_.size()) return std::nullopt;
  return strings_[index];
}

std::vector<std::string> terminfo_directories(const char* terminfo, const char* home, const char* terminfo_dirs) {
  static const char* const kSystem[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  std::vector<std::string> dirs;
  auto add_system = [&] {
    for (const char* dir : kSystem) dirs.emplace_back(dir);
  };
  if (terminfo && *terminfo) dirs.emplace_back(terminfo);
  if (home && *home) dirs.push_back(std::string(home) + "/.terminfo");
  if (terminfo_dirs && *terminfo_dirs) {
    std::string_view rest = terminfo_dirs;
    while (true) {
      const size_t colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      if (dir.empty()) add_system();
      else dirs.emplace_back(dir);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  add_system();
  return dirs;
}

std::optional<TerminfoDescription> load_terminfo(std::string_view name, const std::vector<std::string>& directories) {
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return std::nullopt;
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  for (const std::string& dir : directories) {
    for (const std::string& sub : {std::string(1, name[0]), std::string(hex)}) {
      const std::optional<std::vector<uint8_t>> bytes = read_whole(dir + "/" + sub + "/" + std::string(name));
      if (!bytes) continue;
      // The first file found is the description, as for the terminal
      // library: a damaged one is no description rather than a reason to
      // look further.
      return TerminfoDescription::parse(*bytes);
    }
  }
  return std::nullopt;
}

}  // namespace htx::term

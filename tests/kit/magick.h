// ImageMagick as the tests' peer: it makes pictures, and reads pictures back
// as palette indices and colours (through its MIFF format), to hold our
// decoders against.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace htx::test {

// Runs `convert ARGS`, bounded in time; true when it succeeded.
inline bool magick_convert(const std::string& args) {
  const std::string command = "timeout 60 convert " + args + " 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

struct MagickImage {
  int width = 0;
  int height = 0;
  std::vector<std::array<uint8_t, 3>> colormap;
  std::vector<uint8_t> indices;
};

inline std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ImageMagick's reading of a palette picture; nothing when it cannot read it
// as one.
inline std::optional<MagickImage> magick_read_indexed(const std::string& picture,
                                                      const std::string& scratch) {
  if (!magick_convert("'" + picture + "' -depth 8 -compress none 'miff:" + scratch + "'"))
    return std::nullopt;
  const std::string miff = read_all(scratch);
  const size_t end = miff.find(":\x1A");
  if (end == std::string::npos) return std::nullopt;
  std::map<std::string, std::string> keys;
  std::istringstream header(miff.substr(0, end));
  for (std::string word; header >> word;)
    if (auto eq = word.find('='); eq != std::string::npos) keys[word.substr(0, eq)] = word.substr(eq + 1);
  if (keys["class"] != "PseudoClass" || keys["depth"] != "8" || keys["matte"] == "True")
    return std::nullopt;
  MagickImage image;
  image.width = std::atoi(keys["columns"].c_str());
  image.height = std::atoi(keys["rows"].c_str());
  const int colours = std::atoi(keys["colors"].c_str());
  if (colours < 1 || colours > 256) return std::nullopt;
  size_t pos = end + 2;
  const size_t need = size_t(colours) * 3 + size_t(image.width) * image.height;
  if (miff.size() < pos + need) return std::nullopt;
  for (int i = 0; i < colours; ++i, pos += 3)
    image.colormap.push_back({uint8_t(miff[pos]), uint8_t(miff[pos + 1]), uint8_t(miff[pos + 2])});
  image.indices.assign(miff.begin() + long(pos), miff.begin() + long(pos + size_t(image.width) * image.height));
  return image;
}

}  // namespace htx::test

// flicgen OUT.FLC: writes the guided tour's short animation, a ball that
// bounces across a night sky while its colours turn, as an FLC file of
// 320 x 200 pixels (the first frame whole, the others as changes), so
// that the sample needs no animation from elsewhere.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/flic_writer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kFrames = 24;
constexpr uint32_t kDelayMs = 70;
constexpr int kGround = 170;  // the row the ball bounces on

// Colours 0-31 the sky from black to dark blue, 32-63 a green ground,
// 64-127 the ball's rainbow, which the palette turns a step each frame.
std::vector<uint8_t> palette(int frame) {
  std::vector<uint8_t> rgb(256 * 3, 0);
  for (int i = 0; i < 32; ++i) rgb[size_t(i) * 3 + 2] = uint8_t(i * 3);
  for (int i = 0; i < 32; ++i) rgb[size_t(32 + i) * 3 + 1] = uint8_t(80 + i * 4);
  for (int i = 0; i < 64; ++i) {
    const double hue = (i + frame * 4) % 64 / 64.0 * 6.283185307;
    uint8_t* c = &rgb[size_t(64 + i) * 3];
    c[0] = uint8_t(127 + 127 * std::sin(hue));
    c[1] = uint8_t(127 + 127 * std::sin(hue + 2.094));
    c[2] = uint8_t(127 + 127 * std::sin(hue + 4.189));
  }
  return rgb;
}

std::vector<uint8_t> picture(int frame) {
  std::vector<uint8_t> px(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      px[size_t(y) * kWidth + x] =
          uint8_t(y < kGround ? y * 32 / kGround : 32 + (y - kGround) * 31 / (kHeight - kGround));
  // The ball: across the screen in a bounce, rings of the rainbow.
  const double t = double(frame) / kFrames;
  const int cx = 30 + int(t * (kWidth - 60));
  const int cy = kGround - 20 - int(std::fabs(std::sin(t * 3.14159265 * 3)) * 110);
  for (int y = cy - 20; y <= cy + 20; ++y)
    for (int x = cx - 20; x <= cx + 20; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 <= 400 && x >= 0 && y >= 0 && x < kWidth && y < kHeight)
        px[size_t(y) * kWidth + x] = uint8_t(64 + int(std::sqrt(double(d2)) * 63 / 20));
    }
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flicgen OUT.FLC\n");
    return 2;
  }
  using htx::test::FlicChunk;
  htx::test::FlicWriter writer(true, kWidth, kHeight, kDelayMs);
  for (int frame = 0; frame < kFrames; ++frame) {
    htx::test::FlicFrameSpec frame_spec;
    frame_spec.colours = palette(frame);
    frame_spec.pixels = picture(frame);
    // The first frame whole; then the changes, in both kinds of delta.
    const FlicChunk pixels = frame == 0 ? FlicChunk::brun : frame % 2 ? FlicChunk::lc : FlicChunk::ss2;
    frame_spec.chunks = {FlicChunk::color256, pixels};
    writer.add(frame_spec);
  }
  const std::vector<uint8_t> file = writer.finish();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "flicgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

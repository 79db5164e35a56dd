// FLI and FLC animations written by our own writer, one kind of chunk at a
// time, decoded frame by frame and compared pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/flic.h"
#include "support/flic_writer.h"

namespace htx::test {
namespace {

using Chunks = std::vector<FlicChunk>;

constexpr int kW = 64, kH = 40;

// A picture that moves: a band of colours shifting right, a box moving
// down, and still areas that deltas leave alone.
std::vector<uint8_t> picture(int frame, int w = kW, int h = kH) {
  std::vector<uint8_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t c = y < h / 2 ? uint8_t(7) : uint8_t((x + frame * 3) / 5 + 16);
      if (y >= frame * 2 && y < frame * 2 + 6 && x > 10 && x < 30) c = uint8_t(100 + frame);
      if (x % 17 == 0) c = uint8_t(x + y + frame);  // single odd pixels
      px[size_t(y) * w + x] = c;
    }
  return px;
}

std::vector<uint8_t> animation(bool flc, const std::vector<Chunks>& frames) {
  FlicWriter writer(flc, kW, kH, flc ? 50 : 4);
  for (size_t i = 0; i < frames.size(); ++i) writer.add({frames[i], picture(int(i)), {}});
  return writer.finish();
}

TEST(FlicPlayback, EveryChunkKindDecodesFrameByFrame) {
  using enum FlicChunk;
  const struct {
    const char* name;
    bool flc;
    std::vector<Chunks> frames;
  } cases[] = {
      {"FliRunsThenLineDeltas", false, {{brun}, {lc}, {lc}, {lc}}},
      {"FlcRunsThenWordDeltas", true, {{brun}, {ss2}, {ss2}, {ss2}}},
      {"CopiedFrames", true, {{copy}, {copy}, {copy}}},
      {"BlackThenDelta", true, {{black, lc}, {black, brun}, {ss2}}},
      {"StampAndMixedDeltas", true, {{pstamp, brun}, {lc}, {ss2}, {pstamp, brun}, {lc}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = animation(c.flc, c.frames);
    kit::FlicDecoder flic(file);
    ASSERT_TRUE(flic.valid());
    EXPECT_EQ(flic.header().frames, int(c.frames.size()));
    EXPECT_EQ(flic.header().flc, c.flc);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // The second round's first picture comes from the ring frame.
      for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_TRUE(flic.next_frame());
        EXPECT_EQ(flic.pixels(), picture(int(f)));
      }
      EXPECT_FALSE(flic.next_frame());
      flic.next_round();
    }
  }
}

TEST(FlicPlayback, PaletteChunks) {
  using enum FlicChunk;
  const struct {
    FlicChunk kind;
    std::vector<uint8_t> colours;
    kit::Dac second;
  } cases[] = {
      {color256, {0, 0, 0, 255, 128, 4}, {63, 32, 1}},  // 8-bit levels become 6-bit
      {color64, {0, 0, 0, 63, 32, 1}, {63, 32, 1}},
  };
  for (const auto& c : cases) {
    FlicWriter writer(true, 8, 2, 10);
    writer.add({{c.kind, brun}, std::vector<uint8_t>(16, 1), c.colours});
    const auto file = writer.finish();
    kit::FlicDecoder flic(file);
    ASSERT_TRUE(flic.next_frame());
    EXPECT_TRUE(flic.palette_changed());
    EXPECT_EQ(flic.palette()[1], c.second);
  }
}

TEST(FlicPlayback, HeadersAndTheModeTheyNeed) {
  const struct {
    int w, h, mode;
  } cases[] = {{320, 200, 19}, {64, 40, 19}, {320, 240, 22}, {640, 480, 25}, {641, 480, 26},
               {1024, 768, 27}, {1025, 10, -1}};
  for (const auto& c : cases) EXPECT_EQ(kit::flic_mode_for(c.w, c.h), c.mode) << c.w << "x" << c.h;

  FlicWriter fli(false, 320, 200, 7);
  kit::FlicHeader header;
  ASSERT_TRUE(kit::read_flic_header(fli.finish(), header));
  EXPECT_EQ(header.delay_ms, 100u);  // 7/70 s
  std::vector<uint8_t> not_flic(200, 0);
  EXPECT_FALSE(kit::read_flic_header(not_flic, header));
}

// Cut anywhere, or with bytes flipped, the file decodes what it can and
// never writes outside its canvas (the sanitizer build watches).
TEST(FlicPlayback, DamagedFilesPlayWhatTheyCan) {
  using enum FlicChunk;
  const auto file = animation(true, {{color256, brun}, {ss2}, {lc}, {copy}});
  for (size_t cut = 0; cut <= file.size(); cut += 7) {
    const std::vector<uint8_t> part(file.begin(), file.begin() + long(cut));
    kit::FlicDecoder flic(part);
    int frames = 0;
    while (flic.next_frame()) ++frames;
    EXPECT_LE(frames, 4);
    if (flic.valid()) {
      EXPECT_EQ(flic.pixels().size(), size_t(kW * kH));
    }
  }
  for (size_t at = 128; at < file.size(); at += 3) {
    std::vector<uint8_t> bad = file;
    bad[at] ^= 0xA5;
    kit::FlicDecoder flic(bad);
    for (int round = 0; round < 2; ++round) {
      while (flic.next_frame()) {
      }
      flic.next_round();
    }
  }
}

}  // namespace
}  // namespace htx::test

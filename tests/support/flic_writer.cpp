#include "support/flic_writer.h"

#include <algorithm>

namespace htx::test {

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

void brun(std::vector<uint8_t>& out, const std::vector<uint8_t>& px, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px.data() + size_t(y) * w;
    out.push_back(0);
    for (int x = 0; x < w;) {
      int run = 1;
      while (x + run < w && run < 127 && row[x + run] == row[x]) ++run;
      if (run >= 3) {
        out.push_back(uint8_t(run));
        out.push_back(row[x]);
        x += run;
        continue;
      }
      int lit = 0;
      while (x + lit < w && lit < 127 &&
             !(x + lit + 2 < w && row[x + lit] == row[x + lit + 1] && row[x + lit] == row[x + lit + 2]))
        ++lit;
      lit = std::max(lit, 1);
      out.push_back(uint8_t(-lit));
      out.insert(out.end(), row + x, row + x + lit);
      x += lit;
    }
  }
}

// Changed spans of a line in `unit`-pixel steps: (skip, count) pairs.
std::vector<std::pair<int, int>> spans(const uint8_t* a, const uint8_t* b, int w, int unit) {
  std::vector<std::pair<int, int>> out;
  int x = 0, last = 0;
  while (x < w) {
    if (std::equal(a + x, a + x + unit, b + x)) {
      x += unit;
      continue;
    }
    int n = 0;
    while (x + n * unit < w && n < 127 && !std::equal(a + x + n * unit, a + x + (n + 1) * unit, b + x + n * unit)) ++n;
    int skip = x - last;
    while (skip > 255) {
      out.push_back({255, 0});
      skip -= 255;
    }
    out.push_back({skip, n});
    x += n * unit;
    last = x;
  }
  return out;
}

void lc(std::vector<uint8_t>& out, const std::vector<uint8_t>& before, const std::vector<uint8_t>& px, int w, int h) {
  put16(out, 0);
  put16(out, uint32_t(h));
  for (int y = 0; y < h; ++y) {
    const size_t at = size_t(y) * w;
    const auto s = spans(before.data() + at, px.data() + at, w, 1);
    out.push_back(uint8_t(s.size()));
    int x = 0;
    for (auto [skip, n] : s) {
      x += skip;
      out.push_back(uint8_t(skip));
      out.push_back(uint8_t(n));
      out.insert(out.end(), px.begin() + long(at) + x, px.begin() + long(at) + x + n);
      x += n;
    }
  }
}

void ss2(std::vector<uint8_t>& out, const std::vector<uint8_t>& before, const std::vector<uint8_t>& px, int w, int h) {
  const size_t count_at = out.size();
  put16(out, 0);
  int lines = 0, skipped = 0;
  for (int y = 0; y < h; ++y) {
    const size_t at = size_t(y) * w;
    const auto s = spans(before.data() + at, px.data() + at, w, 2);
    if (s.empty()) {
      ++skipped;
      continue;
    }
    if (skipped) put16(out, uint32_t(0x10000 - skipped));
    skipped = 0;
    ++lines;
    put16(out, uint32_t(s.size()));
    int x = 0;
    for (auto [skip, n] : s) {
      x += skip;
      out.push_back(uint8_t(skip));
      out.push_back(uint8_t(n));
      out.insert(out.end(), px.begin() + long(at) + x, px.begin() + long(at) + x + 2 * n);
      x += 2 * n;
    }
  }
  out[count_at] = uint8_t(lines);
  out[count_at + 1] = uint8_t(lines >> 8);
}

}  // namespace

void FlicWriter::chunk(std::vector<uint8_t>& out, FlicChunk type, const FlicFrameSpec& f,
                       const std::vector<uint8_t>& before) {
  const size_t start = out.size();
  put32(out, 0);
  put16(out, uint16_t(type));
  switch (type) {
    case FlicChunk::color256:
    case FlicChunk::color64: {
      const size_t n = f.colours.size() / 3;
      put16(out, 1);
      out.push_back(0);
      out.push_back(uint8_t(n));
      out.insert(out.end(), f.colours.begin(), f.colours.begin() + long(n * 3));
      break;
    }
    case FlicChunk::brun: brun(out, f.pixels, width_, height_); break;
    case FlicChunk::lc: lc(out, before, f.pixels, width_, height_); break;
    case FlicChunk::ss2: ss2(out, before, f.pixels, width_, height_); break;
    case FlicChunk::copy: out.insert(out.end(), f.pixels.begin(), f.pixels.end()); break;
    case FlicChunk::pstamp: out.insert(out.end(), 40, 0xEE); break;
    case FlicChunk::black: break;
  }
  if (out.size() % 2) out.push_back(0);
  set32(out, start, uint32_t(out.size() - start));
}

std::vector<uint8_t> FlicWriter::frame_bytes(const FlicFrameSpec& f, const std::vector<uint8_t>& before) {
  std::vector<uint8_t> out;
  put32(out, 0);
  put16(out, 0xF1FA);
  put16(out, uint32_t(f.chunks.size()));
  out.insert(out.end(), 8, 0);
  for (FlicChunk c : f.chunks) chunk(out, c, f, before);
  set32(out, 0, uint32_t(out.size()));
  return out;
}

void FlicWriter::add(const FlicFrameSpec& f) {
  const std::vector<uint8_t> before = frames_ ? last_ : std::vector<uint8_t>(f.pixels.size(), 0);
  const auto bytes = frame_bytes(f, before);
  body_.insert(body_.end(), bytes.begin(), bytes.end());
  if (frames_ == 0) first_ = f.pixels;
  last_ = f.pixels;
  ++frames_;
}

std::vector<uint8_t> FlicWriter::finish(bool ring) {
  std::vector<uint8_t> out(128, 0);
  if (ring && frames_) {
    const auto bytes = frame_bytes({{flc_ ? FlicChunk::ss2 : FlicChunk::lc}, first_, {}}, last_);
    body_.insert(body_.end(), bytes.begin(), bytes.end());
  }
  out[4] = 0x11;
  out[5] = 0xAF;
  if (flc_) out[4] = 0x12;
  out[6] = uint8_t(frames_);
  out[7] = uint8_t(frames_ >> 8);
  out[8] = uint8_t(width_);
  out[9] = uint8_t(width_ >> 8);
  out[10] = uint8_t(height_);
  out[11] = uint8_t(height_ >> 8);
  out[12] = 8;
  set32(out, 16, delay_);
  if (flc_) set32(out, 80, 128);
  out.insert(out.end(), body_.begin(), body_.end());
  set32(out, 0, uint32_t(out.size()));
  return out;
}

}  // namespace htx::test

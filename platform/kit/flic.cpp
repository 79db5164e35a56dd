#include "platform/kit/flic.h"

#include <algorithm>
#include <cstring>

#include "platform/kit/modes.h"

namespace htx::kit {

namespace {

constexpr uint16_t kFliMagic = 0xAF11, kFlcMagic = 0xAF12;
constexpr uint16_t kFrameType = 0xF1FA;
constexpr size_t kFrameHeaderBytes = 16, kChunkHeaderBytes = 6;
constexpr int kLargestSide = 4096;
enum : uint16_t { kColor256 = 4, kSs2 = 7, kColor64 = 11, kLc = 12, kBlack = 13, kBrun = 15, kCopy = 16 };

uint16_t le16(std::span<const uint8_t> b, size_t at) {
  return at + 2 <= b.size() ? uint16_t(b[at] | b[at + 1] << 8) : 0;
}
uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return at + 4 <= b.size() ? uint32_t(le16(b, at) | uint32_t(le16(b, at + 2)) << 16) : 0;
}

// Reads bytes of a chunk; past its end every read gives 0 and `over` says so.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : b_(b) {}
  bool over() const { return pos_ > b_.size(); }
  bool left(size_t n) const { return pos_ + n <= b_.size(); }
  uint8_t u8() { return pos_ < b_.size() ? b_[pos_++] : (++pos_, 0); }
  int8_t s8() { return int8_t(u8()); }
  uint16_t u16() {
    const uint16_t v = le16(b_, pos_);
    pos_ += 2;
    return v;
  }
  const uint8_t* take(size_t n) {
    if (!left(n)) {
      pos_ = b_.size() + 1;
      return nullptr;
    }
    const uint8_t* p = b_.data() + pos_;
    pos_ += n;
    return p;
  }

 private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
};

// One line of the canvas; writes are clipped to it.
struct Line {
  uint8_t* row;
  int width;
  void fill(int x, int n, uint8_t c) const {
    if (x < 0 || x >= width || n <= 0) return;
    std::memset(row + x, c, size_t(std::min(n, width - x)));
  }
  void copy(int x, const uint8_t* src, int n) const {
    if (x < 0 || x >= width || n <= 0 || !src) return;
    std::memcpy(row + x, src, size_t(std::min(n, width - x)));
  }
};

void decode_colours(Reader in, Palette& palette, int shift) {
  const int packets = in.u16();
  int index = 0;
  for (int p = 0; p < packets && !in.over(); ++p) {
    index += in.u8();
    int count = in.u8();
    if (count == 0) count = 256;
    for (int i = 0; i < count && !in.over(); ++i, ++index) {
      const uint8_t r = in.u8(), g = in.u8(), b = in.u8();
      // A palette chunk with too many entries stops at the last colour.
      if (index < 256 && !in.over())
        palette[size_t(index)] = {uint8_t((r >> shift) & 63), uint8_t((g >> shift) & 63),
                                  uint8_t((b >> shift) & 63)};
    }
  }
}

void decode_brun(Reader in, std::vector<uint8_t>& pixels, int width, int height) {
  for (int y = 0; y < height && !in.over(); ++y) {
    const Line line{pixels.data() + size_t(y) * width, width};
    in.u8();  // packet count: the width says when a line ends
    for (int x = 0; x < width && !in.over();) {
      const int n = in.s8();
      if (n > 0) {
        line.fill(x, n, in.u8());
        x += n;
      } else if (n < 0) {
        line.copy(x, in.take(size_t(-n)), -n);
        x -= n;
      } else {
        break;  // a zero count would never end the line
      }
    }
  }
}

void decode_lc(Reader in, std::vector<uint8_t>& pixels, int width, int height) {
  int y = in.u16();
  const int lines = in.u16();
  for (int l = 0; l < lines && y < height && !in.over(); ++l, ++y) {
    const Line line{pixels.data() + size_t(y) * width, width};
    const int packets = in.u8();
    int x = 0;
    for (int p = 0; p < packets && !in.over(); ++p) {
      x += in.u8();
      const int n = in.s8();
      if (n > 0) {
        line.copy(x, in.take(size_t(n)), n);
        x += n;
      } else if (n < 0) {
        line.fill(x, -n, in.u8());
        x -= n;
      }
    }
  }
}

// Word-oriented delta: each line starts with words that skip lines, set
// the last pixel of an odd-width line, or give the packet count.
void decode_ss2(Reader in, std::vector<uint8_t>& pixels, int width, int height) {
  const int lines = in.u16();
  int y = 0;
  for (int l = 0; l < lines && y < height && !in.over(); ++l, ++y) {
    int packets = 0;
    for (;;) {
      const uint16_t word = in.u16();
      if (in.over()) return;
      if ((word & 0xC000) == 0xC000) {
        y += 0x10000 - word;
        if (y >= height) return;
      } else if ((word & 0xC000) == 0x8000) {
        pixels[size_t(y) * width + size_t(width - 1)] = uint8_t(word);
      } else {
        packets = word;
        break;
      }
    }
    const Line line{pixels.data() + size_t(y) * width, width};
    int x = 0;
    for (int p = 0; p < packets && !in.over(); ++p) {
      x += in.u8();
      const int n = in.s8();
      if (n > 0) {
        line.copy(x, in.take(size_t(n) * 2), n * 2);
        x += n * 2;
      } else if (n < 0) {
        const uint8_t a = in.u8(), b = in.u8();
        for (int i = 0; i < -n; ++i, x += 2) {
          line.fill(x, 1, a);
          line.fill(x + 1, 1, b);
        }
      }
      if (x > width) break;
    }
  }
}

}  // namespace

int flic_mode_for(int width, int height) {
  int best = -1;
  long best_area = 0;
  for (int mode = 0; mode < 64; ++mode) {
    const ModeInfo* m = find_mode(mode);
    if (!m || m->colours != 256 || m->width < width || m->height < height) continue;
    const long area = long(m->width) * m->height;
    if (best < 0 || area < best_area) best = mode, best_area = area;
  }
  return best;
}

bool read_flic_header(std::span<const uint8_t> file, FlicHeader& header) {
  if (file.size() < kFlicHeaderBytes) return false;
  const uint16_t magic = le16(file, 4);
  if (magic != kFliMagic && magic != kFlcMagic) return false;
  header.flc = magic == kFlcMagic;
  header.frames = le16(file, 6);
  header.width = le16(file, 8);
  header.height = le16(file, 10);
  if (header.width <= 0 || header.height <= 0 || header.width > kLargestSide ||
      header.height > kLargestSide)
    return false;
  // FLI counts its delay in 1/70 s, FLC in milliseconds.
  header.delay_ms = header.flc ? le32(file, 16) : uint32_t(le16(file, 16)) * 1000 / 70;
  return true;
}

FlicDecoder::FlicDecoder(std::span<const uint8_t> file) : file_(file) {
  valid_ = read_flic_header(file, header_);
  if (!valid_) return;
  pixels_.assign(size_t(header_.width) * header_.height, 0);
  index_frames();
  round_end_ = std::min(frame_at_.size(), size_t(header_.frames));
}

// Frames follow one another from the first; prefix chunks (any type other
// than a frame) are passed over by their size.
void FlicDecoder::index_frames() {
  size_t at = header_.flc && le32(file_, 80) >= kFlicHeaderBytes ? le32(file_, 80) : kFlicHeaderBytes;
  const size_t wanted = size_t(header_.frames) + 1;  // the ring frame too
  while (frame_at_.size() < wanted && at + kFrameHeaderBytes <= file_.size()) {
    const uint32_t size = le32(file_, at);
    if (size < kFrameHeaderBytes) break;
    if (le16(file_, at + 4) == kFrameType) frame_at_.push_back(at);
    if (size > file_.size() - at) break;
    at += size;
  }
}

bool FlicDecoder::next_frame() {
  if (!valid_) return false;
  palette_changed_ = false;
  if (ring_next_) {
    // The ring frame turns the last picture into the first.
    ring_next_ = false;
    decode_frame(frame_at_[round_end_]);
    next_ = 1;
    return true;
  }
  if (next_ >= round_end_) return false;
  decode_frame(frame_at_[next_]);
  ++next_;
  return true;
}

void FlicDecoder::next_round() {
  if (!valid_) return;
  const size_t frames = std::min(frame_at_.size(), size_t(header_.frames));
  if (frame_at_.size() > frames && frames > 0) {
    ring_next_ = true;
  } else {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    next_ = 0;
  }
  round_end_ = frames;
}

void FlicDecoder::decode_frame(size_t at) {
  const size_t size = std::min<size_t>(le32(file_, at), file_.size() - at);
  const std::span<const uint8_t> frame = file_.subspan(at, size);
  const int chunks = le16(frame, 6);
  size_t pos = kFrameHeaderBytes;
  for (int c = 0; c < chunks && pos + kChunkHeaderBytes <= frame.size(); ++c) {
    const uint32_t chunk_size = le32(frame, pos);
    if (chunk_size < kChunkHeaderBytes) break;
    // A chunk that runs past its frame is cut at the frame's end.
    const size_t end = std::min<size_t>(pos + chunk_size, frame.size());
    decode_chunk(le16(frame, pos + 4), frame.subspan(pos + kChunkHeaderBytes, end - pos - kChunkHeaderBytes));
    pos = end;
  }
}

void FlicDecoder::decode_chunk(uint16_t type, std::span<const uint8_t> data) {
  const int w = header_.width, h = header_.height;
  switch (type) {
    case kColor256: decode_colours(Reader(data), palette_, 2); palette_changed_ = true; break;
    case kColor64: decode_colours(Reader(data), palette_, 0); palette_changed_ = true; break;
    case kBlack: std::fill(pixels_.begin(), pixels_.end(), 0); break;
    case kBrun: decode_brun(Reader(data), pixels_, w, h); break;
    case kLc: decode_lc(Reader(data), pixels_, w, h); break;
    case kSs2: decode_ss2(Reader(data), pixels_, w, h); break;
    case kCopy: std::memcpy(pixels_.data(), data.data(), std::min(data.size(), pixels_.size())); break;
    default: break;  // the postage stamp and chunks this player does not know
  }
}

}  // namespace htx::kit

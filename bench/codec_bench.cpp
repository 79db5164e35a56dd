// Expansion and compression speed of the block codec, with zlib on the same
// blocks in the same run as the yardstick. After the usual benchmark table
// it prints one line per method and data kind,
//   codec method 3 text 48.2 MB/s 0.21 x zlib
// and one per compress type, with the stream sizes against zlib level 6.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/codec/codec.h"
#include "engine/codec/stream_encoder.h"

namespace {

constexpr size_t kBlockBytes = 8192;
constexpr size_t kBlocks = 24;

struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

// Card text: prose from a vocabulary with a few frequent words and many
// rare ones, sentences, lines wrapped at 78 columns with CR LF, paragraph
// breaks and now and then a link code around a word.
std::vector<uint8_t> card_text(size_t length, uint32_t seed) {
  static const char* const common[] = {"the", "of", "and", "to", "a", "in", "is", "you", "that", "it",
                                       "for", "on", "with", "as", "this", "be", "or", "are", "can", "by"};
  static const char* const rare[] = {
      "card", "topic", "reader", "document", "screen", "select", "press", "Enter", "link", "return",
      "chapter", "section", "index", "search", "keyword", "colour", "printer", "notepad", "window",
      "menu", "option", "program", "picture", "graphics", "display", "monitor", "keyboard", "mouse",
      "button", "field", "answer", "question", "example", "install", "directory", "drive", "file",
      "memory", "system", "version", "manual", "reference", "overview", "contents", "previous",
      "next", "history", "marked", "text", "line", "page", "number", "settings", "configuration",
      "author", "project", "volume", "hotspot", "animation", "music", "sound", "action", "event",
      "jump", "list", "condition", "variable", "value", "entry", "default", "current", "available",
      "following", "describes", "explains", "shows", "contains", "appears", "choose", "highlighted",
      "bottom", "top", "left", "right", "arrow", "keys", "function", "help", "information", "note",
      "important", "before", "after", "when", "where", "which", "each", "every", "other", "first"};
  Lcg rng{seed};
  std::vector<uint8_t> out;
  size_t column = 0;
  bool sentence_start = true;
  while (out.size() < length) {
    const uint32_t pick = rng.next();
    std::string word = (pick % 5 < 2) ? common[(pick >> 4) % std::size(common)]
                                      : rare[((pick >> 4) % std::size(rare)) * ((pick >> 12) % 3 + 1) / 3];
    if (sentence_start && word[0] >= 'a') word[0] = static_cast<char>(word[0] - 32);
    sentence_start = false;
    if (pick % 29 == 0) word = "\x1b" + word + "\x1a";
    const uint32_t punct = (pick >> 16) % 40;
    if (punct < 3) {
      word += ".";
      sentence_start = true;
    } else if (punct < 5) {
      word += ",";
    }
    if (column + word.size() + 1 >= 78) {
      out.push_back('\r');
      out.push_back('\n');
      if ((pick >> 20) % 6 == 0) {
        out.push_back('\r');
        out.push_back('\n');
      }
      column = 0;
    } else if (column > 0) {
      out.push_back(' ');
      ++column;
    }
    out.insert(out.end(), word.begin(), word.end());
    column += word.size();
  }
  out.resize(length);
  return out;
}

// Binary blocks as documents hold them: picture rows with runs and noise,
// tables of 16-bit numbers, action records with names, some random bytes.
std::vector<uint8_t> mixed_binary(size_t length, uint32_t seed) {
  Lcg rng{seed};
  std::vector<uint8_t> out;
  while (out.size() < length) {
    const uint32_t pick = rng.next();
    switch (pick % 4) {
      case 0: {  // a picture row: runs of a few colours with noise
        uint8_t colour = static_cast<uint8_t>(pick >> 8);
        for (int i = 0; i < 320; ++i) {
          const uint32_t r = rng.next();
          if (r % 11 == 0) colour = static_cast<uint8_t>(r >> 8) & 0x0F;
          out.push_back(r % 37 == 0 ? static_cast<uint8_t>(r >> 16) : colour);
        }
        break;
      }
      case 1: {  // a table of big-endian offsets
        uint32_t value = pick & 0xFFF;
        for (int i = 0; i < 64; ++i) {
          value += rng.next() % 700;
          out.push_back(static_cast<uint8_t>(value >> 8));
          out.push_back(static_cast<uint8_t>(value));
          out.push_back(0);
        }
        break;
      }
      case 2: {  // action records: keyword, flags, a name
        static const char* const names[] = {"INTRO.PCX", "MAP.GIF", "TUNE.MUS", "SETUP.EXE", "LOGO.FLI"};
        for (int i = 0; i < 12; ++i) {
          const uint32_t r = rng.next();
          out.push_back(static_cast<uint8_t>(r % 117));
          out.push_back(static_cast<uint8_t>((r >> 8) & 3));
          const std::string name = names[(r >> 12) % 5];
          out.push_back(static_cast<uint8_t>(name.size()));
          out.insert(out.end(), name.begin(), name.end());
        }
        break;
      }
      default:  // packed data nothing can shrink
        for (int i = 0; i < 200; ++i) out.push_back(static_cast<uint8_t>(rng.next()));
        break;
    }
  }
  out.resize(length);
  return out;
}

struct Kind {
  const char* name;
  std::vector<std::vector<uint8_t>> blocks;
};

struct Stream {
  std::vector<uint8_t> bytes;
  size_t expanded;
};

// Streams of one method for every block of a kind (a block that would be
// stored plainly is left out, for the codec and zlib alike).
struct Prepared {
  std::vector<Stream> codec[4];
  std::vector<Stream> zlib;
  size_t input_bytes = 0;
};

std::vector<uint8_t> g_workspace(htx::kCompressWorkspaceMax);

Prepared prepare(const Kind& kind) {
  Prepared p;
  for (const auto& block : kind.blocks) {
    p.input_bytes += block.size();
    for (int method = 0; method < 4; ++method) {
      std::vector<uint8_t> dest(htx::kCodecMaxBlock);
      const uint32_t n = htx::codec::encode_stream(method, dest.data(), htx::kCodecMaxBlock, block.data(),
                                                   static_cast<uint32_t>(block.size()), g_workspace.data(),
                                                   htx::kCompressWorkspaceMax);
      if (n < block.size()) p.codec[method].push_back({{dest.begin(), dest.begin() + n}, block.size()});
    }
    uLongf zlen = compressBound(block.size());
    std::vector<uint8_t> z(zlen);
    compress2(z.data(), &zlen, block.data(), block.size(), 6);
    z.resize(zlen);
    p.zlib.push_back({z, block.size()});
  }
  return p;
}

std::vector<Kind> g_kinds;
std::vector<Prepared> g_prepared;

void expand_codec(benchmark::State& state, size_t kind, int method) {
  const auto& streams = g_prepared[kind].codec[method];
  std::vector<uint8_t> dest(kBlockBytes), workspace(htx::kExpandWorkspaceMin);
  size_t bytes = 0;
  for (auto _ : state) {
    for (const Stream& s : streams) {
      const int16_t r = htx::expand_block(dest.data(), kBlockBytes, s.bytes.data(),
                                          static_cast<uint16_t>(s.bytes.size()), workspace.data(),
                                          htx::kExpandWorkspaceMin);
      if (static_cast<size_t>(r) != s.expanded) state.SkipWithError("expand_block failed");
      bytes += s.expanded;
    }
    benchmark::DoNotOptimize(dest.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void inflate_zlib(benchmark::State& state, size_t kind) {
  const auto& streams = g_prepared[kind].zlib;
  std::vector<uint8_t> dest(kBlockBytes);
  z_stream z{};
  inflateInit(&z);
  size_t bytes = 0;
  for (auto _ : state) {
    for (const Stream& s : streams) {
      inflateReset(&z);
      z.next_in = const_cast<Bytef*>(s.bytes.data());
      z.avail_in = static_cast<uInt>(s.bytes.size());
      z.next_out = dest.data();
      z.avail_out = kBlockBytes;
      if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
      bytes += s.expanded;
    }
    benchmark::DoNotOptimize(dest.data());
  }
  inflateEnd(&z);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void compress_codec(benchmark::State& state, size_t kind, int type) {
  std::vector<uint8_t> dest(htx::kCodecMaxBlock);
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& block : g_kinds[kind].blocks) {
      benchmark::DoNotOptimize(htx::compress_block(type, dest.data(), htx::kCodecMaxBlock, block.data(),
                                                   static_cast<uint16_t>(block.size()), g_workspace.data(),
                                                   htx::kCompressWorkspaceMax));
      bytes += block.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void deflate_zlib(benchmark::State& state, size_t kind) {
  std::vector<uint8_t> dest(compressBound(kBlockBytes));
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& block : g_kinds[kind].blocks) {
      uLongf zlen = dest.size();
      compress2(dest.data(), &zlen, block.data(), block.size(), 6);
      bytes += block.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Keeps every run's rate so that the summary can be printed at the end.
class RateKeeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end() && !run.error_occurred) rates[run.benchmark_name()] = it->second.value;
    }
  }
  std::map<std::string, double> rates;
};

size_t stream_bytes(const std::vector<Stream>& streams) {
  size_t n = 0;
  for (const Stream& s : streams) n += s.bytes.size();
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  g_kinds.push_back({"text", {}});
  g_kinds.push_back({"binary", {}});
  for (size_t i = 0; i < kBlocks; ++i) {
    g_kinds[0].blocks.push_back(card_text(kBlockBytes, 17 + static_cast<uint32_t>(i)));
    g_kinds[1].blocks.push_back(mixed_binary(kBlockBytes, 91 + static_cast<uint32_t>(i)));
  }
  for (const Kind& kind : g_kinds) g_prepared.push_back(prepare(kind));

  for (size_t k = 0; k < g_kinds.size(); ++k) {
    const std::string kind = g_kinds[k].name;
    for (int method = 0; method < 4; ++method)
      benchmark::RegisterBenchmark(("expand/method" + std::to_string(method) + "/" + kind).c_str(),
                                   [k, method](benchmark::State& s) { expand_codec(s, k, method); });
    benchmark::RegisterBenchmark(("expand/zlib/" + kind).c_str(),
                                 [k](benchmark::State& s) { inflate_zlib(s, k); });
    for (int type = 1; type <= 3; ++type)
      benchmark::RegisterBenchmark(("compress/type" + std::to_string(type) + "/" + kind).c_str(),
                                   [k, type](benchmark::State& s) { compress_codec(s, k, type); });
    benchmark::RegisterBenchmark(("compress/zlib/" + kind).c_str(),
                                 [k](benchmark::State& s) { deflate_zlib(s, k); });
  }

  benchmark::Initialize(&argc, argv);
  RateKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n");
  auto rate = [&](const std::string& name) {
    auto it = reporter.rates.find(name);
    return it == reporter.rates.end() ? 0.0 : it->second;
  };
  for (size_t k = 0; k < g_kinds.size(); ++k) {
    const std::string kind = g_kinds[k].name;
    const double zlib = rate("expand/zlib/" + kind);
    for (int method = 0; method < 4; ++method) {
      const double own = rate("expand/method" + std::to_string(method) + "/" + kind);
      if (own == 0 || zlib == 0) continue;
      std::printf("codec method %d %s %.1f MB/s %.2f x zlib\n", method, kind.c_str(), own / 1e6, own / zlib);
    }
  }
  const std::vector<int> methods_of_type = {0, 1, 3};
  for (size_t k = 0; k < g_kinds.size(); ++k) {
    const std::string kind = g_kinds[k].name;
    const Prepared& p = g_prepared[k];
    const double zlib = rate("compress/zlib/" + kind);
    const double zlib_size = static_cast<double>(stream_bytes(p.zlib)) / p.input_bytes;
    for (int type = 1; type <= 3; ++type) {
      const double own = rate("compress/type" + std::to_string(type) + "/" + kind);
      const auto& streams = p.codec[methods_of_type[type - 1]];
      size_t covered = 0;
      for (const Stream& s : streams) covered += s.expanded;
      const double size = covered ? static_cast<double>(stream_bytes(streams)) / covered : 1.0;
      if (own == 0 || zlib == 0) continue;
      std::printf("codec compress type %d %s %.1f MB/s %.2f x zlib, size %.3f of input (zlib level 6 %.3f), %zu of %zu blocks compressed\n",
                  type, kind.c_str(), own / 1e6, own / zlib, size, zlib_size, streams.size(), p.zlib.size());
    }
  }
  return 0;
}

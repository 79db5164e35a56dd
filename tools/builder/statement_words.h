// The words of one action statement, taken one at a time by the record
// encoders of action_source.cpp, with the errors they give.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/builder/document_plan.h"

namespace htx::build::statement {

// The keyword numbers the records and their operands use.
const std::map<std::string_view, uint8_t>& keyword_codes();

inline bool quoted(const std::string& w) { return !w.empty() && w[0] == '"'; }
inline std::string text_of(const std::string& w) { return quoted(w) ? w.substr(1) : w; }

inline bool parse_number(std::string_view w, long& out, long lo, long hi) {
  int base = 10;
  if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
    w.remove_prefix(2);
    base = 16;
  }
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out, base);
  return !w.empty() && ec == std::errc() && p == w.data() + w.size() && out >= lo && out <= hi;
}

// Statement words taken one at a time, with the errors they give.
class Words {
 public:
  Words(const std::vector<std::string>& words, std::string& error) : w_(words), error_(error) {}

  bool done() const { return i_ >= w_.size(); }
  const std::string& peek() const { return w_[i_]; }
  bool bad(const std::string& why) {
    error_ = w_[0] + ": " + why;
    return false;
  }
  bool number(long lo, long hi, long& out) {
    if (done() || !parse_number(w_[i_], out, lo, hi)) return bad("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    ++i_;
    return true;
  }
  bool byte(uint8_t& out) {
    long v;
    if (!number(0, 255, v)) return false;
    out = uint8_t(v);
    return true;
  }
  bool text(std::string& out) {
    if (done() || !quoted(w_[i_])) return bad("expected a quoted text");
    out = text_of(w_[i_++]);
    return true;
  }
  // "name=value" with a number value.
  std::optional<long> option(std::string_view name, long lo, long hi, bool& failed) {
    if (done()) return std::nullopt;
    const std::string& w = w_[i_];
    if (w.size() <= name.size() || w.compare(0, name.size(), name) != 0 || w[name.size()] != '=')
      return std::nullopt;
    long v;
    if (!parse_number(std::string_view(w).substr(name.size() + 1), v, lo, hi)) {
      failed = !bad("bad value for " + std::string(name));
      return std::nullopt;
    }
    ++i_;
    return v;
  }
  bool flag(std::string_view name) {
    if (!done() && w_[i_] == name) return ++i_, true;
    return false;
  }
  // A key letter: one character, or a number.
  bool key(uint8_t& out) {
    if (done()) return bad("expected a key letter");
    const std::string w = text_of(w_[i_]);
    if (w.size() == 1) {
      out = uint8_t(w[0]);
      ++i_;
      return true;
    }
    return byte(out);
  }
  // A keyword's number, or a number.
  bool code(uint8_t& out) {
    if (done()) return bad("expected a keyword");
    auto found = keyword_codes().find(w_[i_]);
    if (found != keyword_codes().end()) {
      out = found->second;
      ++i_;
      return true;
    }
    return byte(out);
  }
  bool ref(Bytes& out) {
    long t, c;
    if (!number(-32768, 65535, t) || !number(0, 255, c)) return false;
    out.push_back(uint8_t(t >> 8));
    out.push_back(uint8_t(t));
    out.push_back(uint8_t(c));
    return true;
  }
  bool hex(Bytes& out) {
    for (; !done(); ++i_) {
      const std::string& w = w_[i_];
      if (w.size() % 2) return bad("bad hex bytes");
      for (size_t k = 0; k < w.size(); k += 2) {
        unsigned v;
        auto [p, ec] = std::from_chars(w.data() + k, w.data() + k + 2, v, 16);
        if (ec != std::errc() || p != w.data() + k + 2) return bad("bad hex bytes");
        out.push_back(uint8_t(v));
      }
    }
    return true;
  }
  bool end() { return done() || bad("unexpected '" + w_[i_] + "'"); }

 private:
  const std::vector<std::string>& w_;
  std::string& error_;
  size_t i_ = 1;
};

}  // namespace htx::build::statement

#include "simulator/hotspots/hotspot_record.h"

namespace htx {
namespace {

constexpr size_t kLongestLine = 179;
constexpr size_t kLongestValueText = 7;  // "," and up to six characters
constexpr size_t kRecordFrame = 200;     // the description, the words around the values

// Appends values one by one, each after a comma, keeping lines short.
class RecordLine {
 public:
  explicit RecordLine(std::string& text) : text_(text), line_start_(text.size()) {}

  void value(int v) {
    text_ += ',';
    if (text_.size() - line_start_ > kLongestLine) {
      text_ += "\r\n";
      line_start_ = text_.size();
      text_ += "    ";
    }
    text_ += std::to_string(v);
  }
  void word(std::string_view w) { text_ += w; }

 private:
  std::string& text_;
  size_t line_start_;
};

}  // namespace

bool hotspot_values_fit(size_t values) {
  return values * (2 + kLongestValueText) + kRecordFrame <= kHotspotRoomBytes;
}

std::string hotspot_record(const HotspotShapes& shapes, std::string_view description) {
  std::string text = "// ";
  text += description;
  text += "\r\n";
  RecordLine line(text);
  line.word("hotspot( ? ");
  line.value(shapes.width);
  line.value(shapes.height);
  line.value(shapes.count);
  for (int v : shapes.values) line.value(v);
  if (shapes.has_goto) {
    line.word(",goto");
    line.value(shapes.goto_x);
    line.value(shapes.goto_y);
  }
  line.word(")\r\n");
  return text;
}

}  // namespace htx

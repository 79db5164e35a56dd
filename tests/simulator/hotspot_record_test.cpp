#include "simulator/hotspots/hotspot_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace htx {
namespace {

TEST(HotspotRecord, WritesTheDescriptionLineAndTheValues) {
  const struct {
    const char* what;
    HotspotShapes shapes;
    const char* description;
    const char* expected;
  } cases[] = {
      {"a rectangle with its goto point",
       {80, 25, 1, {10, 5, 20, 8}, true, 15, 6},
       "door",
       "// door\r\nhotspot( ? ,80,25,1,10,5,20,8,goto,15,6)\r\n"},
      {"a triangle without one",
       {640, 480, 1, {3, 100, 100, 200, 100, 150, 200}, false, -1, -1},
       "",
       "// \r\nhotspot( ? ,640,480,1,3,100,100,200,100,150,200)\r\n"},
      {"two polygons",
       {320, 200, 2, {3, 1, 1, 9, 1, 5, 9, 3, 20, 20, 30, 20, 25, 30}, false, -1, -1},
       "two",
       "// two\r\nhotspot( ? ,320,200,2,3,1,1,9,1,5,9,3,20,20,30,20,25,30)\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(hotspot_record(c.shapes, c.description), c.expected) << c.what;
}

std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the record ends with CR LF";
  return lines;
}

TEST(HotspotRecord, BreaksLongLinesAfterACommaIntoIndentedOnes) {
  HotspotShapes shapes{80, 25, 60, {}, true, 79, 24};
  for (int i = 0; i < 60; ++i) shapes.values.insert(shapes.values.end(), {i, i % 25, i + 10, i % 25});
  const std::vector<std::string> lines = crlf_lines(hotspot_record(shapes, "many"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "// many");
  EXPECT_EQ(lines[1].rfind("hotspot( ? ,80,25,60,", 0), 0u);
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A line is broken once it has passed 179 characters, before a value.
    EXPECT_LE(line.size(), 186u) << i;
    if (i + 1 < lines.size()) {
      EXPECT_GT(line.size(), 179u) << i;
      EXPECT_EQ(line.back(), ',') << i;
    }
    if (i > 1) {
      EXPECT_EQ(line.substr(0, 4), "    ") << i;
      EXPECT_NE(line[4], ' ') << i;
      joined += line.substr(4);
    } else {
      joined += line;
    }
  }
  // Taken together the lines hold every value in order.
  std::string expected = "hotspot( ? ,80,25,60";
  for (int v : shapes.values) expected += "," + std::to_string(v);
  expected += ",goto,79,24)";
  EXPECT_EQ(joined, expected);
}

TEST(HotspotRecord, RoomForValuesIsTheWorkBuffer) {
  EXPECT_TRUE(hotspot_values_fit(3 + 255 * 4));   // every rectangle there may be
  EXPECT_FALSE(hotspot_values_fit(3 + 255 * 49)); // every polygon at 24 corners does not
}

}  // namespace
}  // namespace htx

// Small documents with a picture card that several tests read.
#pragma once

#include <string>

namespace htx::test {

// "PICS", starting on card 1-1: a picture card showing PIC.PCX in mode 18
// at (100, 50), `over` drawn over it (records, a line each), and a hotspot
// over the picture's 64 x 40 rectangle back to 1-0, the text card "Home".
inline std::string home_and_picture_source(const std::string& over = "") {
  return "document PICS\n"
         "start 1 1\n"
         "topic 1\n"
         "card 0\n"
         "  title \"Home\"\n"
         "  line \"Back home\"\n"
         "card 1 picture\n"
         "  title \"Picture\"\n"
         "  content plain\n"
         "  GRAPHIC format=2 mode=18 \"PIC.PCX\" 100 50\n" +
         over +
         // The picture's rectangle, corner by corner.
         "  HOTSPOT target 1 0 shapes=1 x=100 y=50 04 0064 0032 00A3 0032 00A3 0059 0064 0059\n";
}

}  // namespace htx::test

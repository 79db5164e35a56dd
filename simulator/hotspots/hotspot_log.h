// HOTSPOT.LOG, where the editors record each saved hotspot: made afresh by
// the first save of a run, appended to by every later one.
#pragma once

#include <string>

namespace htx {

struct Context;
struct HotspotShapes;

struct HotspotLog {
  std::string path;      // a DOS path in the project's directory
  bool created = false;  // the first save of this run has happened (even one that failed)
};

// Opens the log, asks for the description, appends the record and shows
// the card again. When the log cannot be opened the hotspot is lost and
// last_error holds the reason (2, naming the log).
void write_hotspot_log(Context& ctx, HotspotLog& log, const HotspotShapes& shapes);

}  // namespace htx

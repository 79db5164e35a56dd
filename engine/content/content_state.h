// What the card drawing keeps between calls for the current card: the links
// on screen, the scroll-bar thumb and the cells the card title covered.
#pragma once

#include <array>
#include <cstdint>

#include "engine/content/hit_hilite.h"
#include "engine/content/hotspots.h"
#include "engine/content/link_list.h"
#include "engine/content/pictures.h"

namespace htx {

struct TitleCells {
  bool saved = false;
  int row = 0;
  int col = 0;
  int count = 0;
  std::array<uint8_t, 160> cells{};  // character, attribute pairs
};

struct ContentState {
  LinkList links;
  int thumb_row = -1;  // -1: no thumb drawn
  TitleCells title;
  // Text marking for printing draws every code in "Normal text".
  bool marking = false;
  // The hilited search hit.
  HitHilite hit_hilite;
  // The picture or ANSI screen shown, and the hotspots defined on it.
  PictureState pictures;
  HotspotState hotspots;
};

}  // namespace htx

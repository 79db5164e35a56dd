// The hilite of a search hit: the window row of the hit's line recoloured
// in "Marked text" until it is cleared or another hit is hilited. A hit on
// another card waits until that card is drawn.
#pragma once

namespace htx {

struct Context;

struct HitHilite {
  bool shown = false;    // a line is hilited
  bool pending = false;  // to be hilited once its card is shown
  int topic = 0;
  int card = 0;
  int line = 0;
};

// Removes the current hilite (the line drawn again when it is on screen)
// and, with `on`, hilites the hit's line of the current card.
void hilite_hit(Context& ctx, bool on, int topic, int card, int line);
// Asks for the hit to be hilited when its card is next shown.
void request_hit_hilite(Context& ctx, int topic, int card, int line);
// Hilites a pending hit when its card is the current text card.
void show_pending_hilite(Context& ctx);

}  // namespace htx

// The current word's hits: stepping through them from card to card, and
// the titled cards they lie on.
#include "engine/context.h"
#include "reader/search/search_session.h"

namespace htx {

void choose_word(SearchSession& session, const WordEntry& word) {
  session.current = {true, word.first_hit, word.hits, 0, word.word};
}

std::optional<Hit> next_hit(Context& ctx, SearchSession& session) {
  CurrentWord& w = session.current;
  if (!session.open || !w.chosen || w.hit_index + 1 >= int(w.hits)) return std::nullopt;
  const auto hit = read_hit(ctx, session.index, w.first_hit + uint32_t(w.hit_index) + 1);
  if (hit) ++w.hit_index;
  return hit;
}

std::optional<Hit> previous_hit(Context& ctx, SearchSession& session) {
  CurrentWord& w = session.current;
  if (!session.open || !w.chosen || w.hit_index <= 0) return std::nullopt;
  const auto hit = read_hit(ctx, session.index, w.first_hit + uint32_t(w.hit_index) - 1);
  if (hit) --w.hit_index;
  return hit;
}

std::vector<CardWithHits> cards_with_hits(Context& ctx, SearchSession& session) {
  std::vector<CardWithHits> cards;
  const CurrentWord& w = session.current;
  int listed_topic = -1, listed_card = -1;  // the card of the last entry
  for (uint32_t h = 0; h < w.hits; ++h) {
    const auto hit = read_hit(ctx, session.index, w.first_hit + h);
    if (!hit) break;  // a list that runs past the hits ends there
    if (hit->topic == listed_topic && hit->card == listed_card) {
      ++cards.back().hits;
      continue;
    }
    // A hit on a card without a title is left out.
    for (const CardTitle& t : session.titles) {
      if (t.topic != hit->topic || t.card != hit->card) continue;
      cards.push_back({w.first_hit + h, t.title, 1});
      listed_topic = t.topic;
      listed_card = t.card;
      break;
    }
  }
  return cards;
}

}  // namespace htx

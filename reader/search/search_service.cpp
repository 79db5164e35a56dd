#include "reader/search/search_service.h"

#include <memory>

#include "engine/content/hit_hilite.h"
#include "engine/context.h"

namespace htx {

namespace {

std::optional<SearchHit> as_search_hit(const std::optional<Hit>& hit) {
  if (!hit) return std::nullopt;
  return SearchHit{hit->topic, hit->card, hit->line};
}

}  // namespace

std::function<std::optional<SearchHit>(Context&, Command)> reader_search(WordIndexMode mode) {
  // The index, the list and the current word live as long as the service:
  // the reader opens one document a run.
  auto session = std::make_shared<SearchSession>();
  session->mode = mode;
  return [session](Context& ctx, Command command) -> std::optional<SearchHit> {
    switch (command) {
      case Command::kSearch: return as_search_hit(search_dialog(ctx, *session));
      case Command::kNextHit: return as_search_hit(next_hit(ctx, *session));
      case Command::kPreviousHit: return as_search_hit(previous_hit(ctx, *session));
      case Command::kClearHilite: hilite_hit(ctx, false, 0, 0, 0); return std::nullopt;
      default: return std::nullopt;
    }
  };
}

}  // namespace htx

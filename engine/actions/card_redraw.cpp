#include "engine/actions/card_redraw.h"

#include "engine/content/bars.h"
#include "engine/content/card_text.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"

namespace htx {

void redraw_text_card(Context& ctx, bool whole) {
  DocumentState& doc = *ctx.document;
  LinkList& links = ctx.content.links;
  const LinkNode* before = links.selection();
  const CodePosition selected_at = before ? before->position : CodePosition{};
  const bool had_selection = before != nullptr;

  if (whole || doc.redraw_all) {
    clear_screen(ctx, colour(ctx, kNormalText));
    ctx.content.title.saved = false;
    draw_bars(ctx);
    doc.redraw_all = 0;
  }
  blink_off(ctx);
  draw_card_title(ctx, false);
  links.selected = -1;
  drop_links(links, -1);
  draw_card_text(ctx, kDrawWindow);

  int select = links.nodes.empty() ? -1 : 0;
  if (had_selection) {
    for (size_t i = 0; i < links.nodes.size(); ++i)
      if (links.nodes[i].position == selected_at) {
        select = int(i);
        break;
      }
  }
  select_link(ctx, select);
  doc.card_flags |= kCardDrawn;
}

}  // namespace htx

// Data entry from the reading loop: the selected input link names the field
// and gives the place where its value is edited.
#include "engine/content/fields.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/loop/later_features.h"

namespace htx {

int enter_field(Context& ctx, uint16_t number) {
  const DocumentState& doc = *ctx.document;
  const LinkNode* node = ctx.content.links.selection();
  FieldDescription field;
  // A field that no block holds shows its fill characters and takes no
  // value; a block that cannot be read leaves its reason to be shown.
  if (!node || !find_field(ctx, number, field)) return 0;
  const int row = doc.rows_above + node->line - doc.top_line;
  edit_field(ctx, field, row, node->first_column, false);
  return 0;
}

}  // namespace htx

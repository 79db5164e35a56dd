// Data entry from the reading loop: the selected input link names the field
// and gives the place where its value is edited.
#include "engine/content/field_entry.h"

#include "engine/content/fields.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/document_state.h"

namespace htx {

bool enter_field(Context& ctx, uint16_t number) {
  const DocumentState& doc = *ctx.document;
  const LinkNode* node = ctx.content.links.selection();
  FieldDescription field;
  // A field that no block holds shows its fill characters and takes no
  // value: following it is refused like any command that cannot be done.
  if (!node || !find_field(ctx, number, node->code.width, field)) return false;
  const int row = doc.rows_above + node->line - doc.top_line;
  edit_field(ctx, field, row, node->first_column, false);
  return true;
}

}  // namespace htx

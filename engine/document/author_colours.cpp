#include "engine/document/author_colours.h"

#include <span>

#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/config.h"

namespace htx {

void apply_author_colours(Context& ctx, const DocumentState& doc) {
  const size_t bytes = 1 + size_t(doc.author_colours[0]) * 4;
  colours_read_record(ctx.colours, false, std::span(doc.author_colours.data(), bytes));
  // A configuration file read to its end keeps the user's colours current.
  if (uses_author_colours(doc) && !(ctx.config.ConfigFlags & kConfigReadToEnd))
    colours_apply(ctx, false);
}

}  // namespace htx

#include "engine/document/author_colours.h"

#include <span>

#include "engine/context.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"

namespace htx {

namespace {

// ConfigFlags bit: the user's configuration file was read to its end, so the
// user's colours stand and the author's are only kept.
constexpr unsigned kConfigReadToEnd = 0x80;

}  // namespace

void apply_author_colours(Context& ctx, const DocumentState& doc) {
  const size_t bytes = 1 + size_t(doc.author_colours[0]) * 4;
  colours_read_record(ctx.colours, false, std::span(doc.author_colours.data(), bytes));
  if ((doc.doc_flags_b & kFlagBAuthorColours) && !(ctx.config.ConfigFlags & kConfigReadToEnd))
    colours_apply(ctx, false);
}

}  // namespace htx

// Hands the author's colour record from the document header to the colour
// table, and makes it current when the document asks for it and the user's
// configuration file did not replace it.
#pragma once

namespace htx {

struct Context;
struct DocumentState;

void apply_author_colours(Context& ctx, const DocumentState& doc);

}  // namespace htx

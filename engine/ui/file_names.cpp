#include "engine/ui/file_names.h"

#include "engine/context.h"

namespace htx {

void remember_typed_name(Context& ctx, std::string_view dos_path, std::string_view typed) {
  ctx.messages.typed_names.insert_or_assign(std::string(dos_path), std::string(typed));
}

void name_in_error(Context& ctx, std::string_view text) {
  ctx.current_file_name.assign(text);
  remember_typed_name(ctx, text, text);
}

void name_missing_card(Context& ctx, CardRef card) {
  std::string name = "card " + std::to_string(card.topic) + "-" + std::to_string(card.card + 1);
  if (ctx.document) name += " in " + shown_file_name(ctx, ctx.document->document_name);
  name_in_error(ctx, name);
  ctx.last_error = 4;  // "Unable to find "
}

std::string shown_file_name(const Context& ctx, std::string_view dos_path) {
  const auto typed = ctx.messages.typed_names.find(dos_path);
  // A file that is there is named as it is on disk; one that is missing has
  // no name on disk, and the user's own spelling is what they will look for.
  if (typed != ctx.messages.typed_names.end() && !ctx.dos.exists(dos_path)) return typed->second;
  return ctx.dos.linux_form(dos_path);
}

}  // namespace htx

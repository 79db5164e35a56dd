#include "engine/ui/file_names.h"

#include "engine/context.h"

namespace htx {

void remember_typed_name(Context& ctx, std::string_view dos_path, std::string_view typed) {
  ctx.messages.typed_names.insert_or_assign(std::string(dos_path), std::string(typed));
}

std::string shown_file_name(const Context& ctx, std::string_view dos_path) {
  const auto typed = ctx.messages.typed_names.find(dos_path);
  // A file that is there is named as it is on disk; one that is missing has
  // no name on disk, and the user's own spelling is what they will look for.
  if (typed != ctx.messages.typed_names.end() && !ctx.dos.exists(dos_path)) return typed->second;
  return ctx.dos.linux_form(dos_path);
}

}  // namespace htx

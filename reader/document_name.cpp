#include "reader/document_name.h"

#include <algorithm>
#include <cctype>

#include "engine/context.h"
#include "engine/ui/file_names.h"
#include "reader/command_line.h"

namespace htx {

namespace {

std::string ascii_upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return text;
}

// The extension a typed name without one gets in the message: in the case
// the user typed the name in.
std::string typed_with_extension(const std::string& typed) {
  const size_t base = typed.find_last_of("/\\:") == std::string::npos ? 0 : typed.find_last_of("/\\:") + 1;
  const bool has_extension = typed.find('.', base) != std::string::npos;
  if (has_extension) return typed;
  const bool upper = std::any_of(typed.begin() + long(base), typed.end(),
                                 [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  return typed + (upper ? ".HTX" : ".htx");
}

// The first *.HTX of a directory, found as a bare start finds it in the
// current one; "" when it holds none.
std::string first_document_in(const Context& ctx, const std::string& dos_dir) {
  const std::string dir = dos_dir.empty() || dos_dir.back() == '\\' || dos_dir.back() == ':' ? dos_dir : dos_dir + "\\";
  const auto found = ctx.dos.find_all(dir + "*.HTX", dos::kAttrDirectory);
  return found.empty() ? "" : dir + found.front().name;
}

}  // namespace

bool is_dos_drive_path(const std::string& typed) {
  return typed.size() >= 2 && std::isalpha(static_cast<unsigned char>(typed[0])) && typed[1] == ':';
}

std::string document_from_typed_name(Context& ctx, const std::string& typed) {
  const std::string dos_name = is_dos_drive_path(typed) ? typed : ctx.dos.to_dos_path(typed);
  const auto attributes = ctx.dos.attributes(dos_name);
  if (attributes && (*attributes & dos::kAttrDirectory)) return first_document_in(ctx, dos_name);
  const std::optional<std::string> usable = usable_document_name(dos_name);
  if (!usable) return "";
  // Start-up opens the name in upper case: that is the name a message about
  // it is composed with.
  remember_typed_name(ctx, ascii_upper(*usable), typed_with_extension(typed));
  return *usable;
}

}  // namespace htx

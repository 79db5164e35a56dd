// The reader's own command line: options after "/" or "-", a document name
// and a card argument TOPIC-CARD, in any order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document/card_argument.h"
#include "engine/shell/options.h"

namespace htx {

inline constexpr std::string_view kVersionText = "\r\nVersion 2.11 \r\n";

struct CommandLine {
  bool show_version = false;  // "v": print the version and end at once
  // "h" or "?" (beyond the reader's own options, which ignore unknown
  // words): show the usage text as --help does and end.
  bool show_usage = false;
  ProgramOptions options;
  std::optional<std::string> document_name;  // as typed (a host path)
  std::optional<CardArgument> card;
};

// `document_appended`: the program file carries its own document, so names
// on the command line are not taken (card arguments still are).
CommandLine parse_command_line(const std::vector<std::string>& args, bool document_appended);

// The document name rule: only the part after the last backslash is looked
// at; no dot there gets ".HTX", an extension other than .HTX (any case)
// means the name counts as not given.
std::optional<std::string> usable_document_name(std::string_view dos_name);

}  // namespace htx

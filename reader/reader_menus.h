// The reader's two menu trees (the main bar with File, Read and Options,
// and the notepad's drop-down) and what decides which items are available.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/loop/commands.h"
#include "reader/menu.h"

namespace htx {

struct Context;

// Menu and item positions in the main tree.
constexpr int kFileMenu = 0;
constexpr int kReadMenu = 1;
constexpr int kOptionsMenu = 2;
constexpr int kPrintItem = 0;
constexpr int kExitItem = 1;
constexpr int kSearchItem = 0;  // then Search next and Search previous

// What menu_prepare reads of the open document.
struct MenuDocumentFacts {
  std::string document_name;  // DOS path as opened; empty: no document
  std::string resource_path;  // ";"-separated directories
  bool printing_disabled = false;  // no Print item
  bool print_key_disabled = false;  // no Alt-P shortcut text
  bool quit_key_disabled = false;   // no Alt-X shortcut text
};

struct ReaderMenus {
  MenuSystem main;
  MenuSystem notepad;
  // The document the Search items were last decided for.
  std::string seen_document;
  bool seen_any = false;
  // A document without an index file is searched through one built in
  // memory: the Search items are there for every document.
  bool index_in_memory = false;
  // Where the facts come from; unset: the open document (ctx.document).
  std::function<MenuDocumentFacts(Context&)> document_facts;
};

// Both trees, their commands and shortcuts as for a document that allows
// everything; menu_prepare is installed as the main tree's hook.
void make_reader_menus(ReaderMenus& menus);

// The main bar as the reading loop's menu (Esc): the trees live with the
// service for the whole run, so the bar item last used and the document the
// Search items were decided for are kept between openings.
std::function<Command(Context&)> reader_menu_bar(bool index_in_memory = false);

// Sets availability just before drop-down `menu` of the main tree opens:
// the Search items follow whether the document has an index file, Print
// and the Alt-P and Alt-X shortcut texts follow the document's flags.
void menu_prepare(Context& ctx, ReaderMenus& menus, int menu);

// The index file's name: the document's name with its last three
// characters replaced by "IDX".
std::string index_file_name(std::string_view document_name);

}  // namespace htx

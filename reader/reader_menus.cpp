// The reader's menu trees as constant data, and menu_prepare.
#include "reader/reader_menus.h"

#include <memory>

#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

constexpr uint16_t kAltP = kShortcutAlt | 'P';
constexpr uint16_t kAltX = kShortcutAlt | 'X';
constexpr uint16_t kAltM = kShortcutAlt | 'M';
constexpr uint16_t kAltF4 = kShortcutAlt | 4;

// The Read menu's three search items, in their order.
constexpr int16_t kSearchCommands[] = {command_code(Command::kSearch), command_code(Command::kNextHit),
                                       command_code(Command::kPreviousHit)};

void build_main(MenuSystem& s) {
  s.bar = std::make_unique<MenuBar>();
  s.bar->labels = {" ~File ", " ~Read ", " ~Options "};
  s.bar->columns = {1, 7, 13};
  s.bar->hot_letters = {'F', 'R', 'O'};
  s.menus.clear();
  s.menus.resize(3);
  Menu& file = s.menus[kFileMenu];
  file.top = 1, file.left = 0, file.bottom = 5, file.right = 19;
  file.separators = {3};
  file.labels = {"~Print...", "E~xit"};
  file.hot_letters = {'P', 'X'};
  file.rows = {2, 4};
  file.commands = {command_code(Command::kPrint), command_code(Command::kQuit)};
  file.shortcuts = {kAltP, kAltX};
  Menu& read = s.menus[kReadMenu];
  read.top = 1, read.left = 6, read.bottom = 7, read.right = 27;
  read.separators = {5};
  read.labels = {"~Search...", "Search nex~t", "Search ~previous", "~Notepad"};
  read.hot_letters = {'S', 'T', 'P', 'N'};
  read.rows = {2, 3, 4, 6};
  read.commands = {command_code(Command::kSearch), command_code(Command::kNextHit),
                   command_code(Command::kPreviousHit), command_code(Command::kNotepad)};
  read.shortcuts = {0, '+', '-', 0};
  Menu& options = s.menus[kOptionsMenu];
  options.top = 1, options.left = 12, options.bottom = 3, options.right = 35;
  options.labels = {"~Change Colors"};
  options.hot_letters = {'C'};
  options.rows = {2};
  options.commands = {command_code(Command::kColours)};
  options.shortcuts = {0};
}

void build_notepad(MenuSystem& s) {
  s.bar.reset();
  s.menus.clear();
  s.menus.resize(1);
  Menu& m = s.menus[0];
  m.top = 1, m.left = 0, m.bottom = 7, m.right = 25;
  m.separators = {4};
  m.labels = {"~New", "~Browse notes...", "~Minimize", "~Close Notepad"};
  m.hot_letters = {'N', 'B', 'M', 'C'};
  m.rows = {2, 3, 5, 6};
  m.commands = {command_code(Command::kNewNote), command_code(Command::kBrowseNotes),
                command_code(Command::kMinimiseNotepad), command_code(Command::kQuit)};
  m.shortcuts = {0, 0, kAltM, kAltF4};
}

bool index_file_found(Context& ctx, const MenuDocumentFacts& facts) {
  const std::string name = index_file_name(facts.document_name);
  if (file_exists(ctx, name)) return true;
  // Then each directory of the resource path, with the file's own name.
  const size_t slash = name.find_last_of("\\:");
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string_view path = facts.resource_path;
  while (!path.empty()) {
    const size_t end = path.find(';');
    std::string dir(path.substr(0, end));
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
    if (dir.empty()) continue;
    if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
    if (dir.size() + base.size() < kPathBytes && file_exists(ctx, dir + base)) return true;
  }
  return false;
}

}  // namespace

std::string index_file_name(std::string_view document_name) {
  std::string name(document_name);
  name.resize(name.size() < 3 ? 0 : name.size() - 3);
  return name + "IDX";
}

void make_reader_menus(ReaderMenus& menus) {
  build_main(menus.main);
  build_notepad(menus.notepad);
  menus.main.bar_item = 0;
  menus.notepad.bar_item = 0;
  menus.seen_document.clear();
  menus.seen_any = false;
  menus.main.prepare = [&menus](Context& ctx, MenuSystem&, int menu) {
    menu_prepare(ctx, menus, menu);
  };
}

std::function<Command(Context&)> reader_menu_bar(bool index_in_memory) {
  auto menus = std::make_shared<ReaderMenus>();
  make_reader_menus(*menus);
  menus->index_in_memory = index_in_memory;
  return [menus](Context& c) { return Command(menu_run(c, menus->main, -1)); };
}

void menu_prepare(Context& ctx, ReaderMenus& menus, int menu) {
  MenuDocumentFacts facts;
  if (menus.document_facts) {
    facts = menus.document_facts(ctx);
  } else if (ctx.document) {
    facts.document_name = ctx.document->document_name;
    facts.resource_path = ctx.document->resource_path;
    facts.printing_disabled = printing_disabled(*ctx.document);
    facts.print_key_disabled = print_key_disabled(*ctx.document);
    facts.quit_key_disabled = quit_key_disabled(*ctx.document);
  }
  Menu& read = menus.main.menus[kReadMenu];
  if (!menus.seen_any || facts.document_name != menus.seen_document) {
    menus.seen_document = facts.document_name;
    menus.seen_any = true;
    const bool found =
        !facts.document_name.empty() && (menus.index_in_memory || index_file_found(ctx, facts));
    for (int i = 0; i < 3; ++i)
      read.commands[kSearchItem + i] = found ? kSearchCommands[i] : kMenuUnavailable;
  }
  if (menu != kFileMenu) return;
  Menu& file = menus.main.menus[kFileMenu];
  file.commands[kPrintItem] = facts.printing_disabled ? kMenuUnavailable : command_code(Command::kPrint);
  file.shortcuts[kPrintItem] = facts.print_key_disabled ? 0 : kAltP;
  file.shortcuts[kExitItem] = facts.quit_key_disabled ? 0 : kAltX;
}

}  // namespace htx

#include "engine/ui/print_dialog.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/field_edit.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/input.h"

namespace htx {

namespace {

constexpr int16_t kTitle = 509;
constexpr int kHelpItem = 3;
constexpr int kPrintItem = 4;
constexpr int16_t kPrintCode = 2;
constexpr int16_t kToPrinter = 21, kToFile = 22;
constexpr int16_t kTopMargin = 31, kBottomMargin = 32, kLeftMargin = 33;
constexpr int16_t kPageLength = 41, kPageDelay = 42, kSetupString = 43;
constexpr uint8_t kBullet = 0x07;
constexpr int kBulletCol = 15;
constexpr int kPrinterRow = 7, kFileRow = 8;
constexpr int kFileNameRow = 9, kFileNameCol = 15, kFileNameWidth = 23;
constexpr int kSetupRow = 15, kSetupCol = 15, kSetupWidth = 50;
constexpr int kTextMax = 259;
constexpr uint16_t kAppendWithoutAsking = 0x0002;

constexpr std::array<uint8_t, 6> kFrame = {4, 8, 20, 71, 18, 0};
constexpr std::array<uint8_t, 12> kItemPos = {0, 0, 0, 0, 0, 0, 19, 15, 19, 32, 19, 50};
constexpr std::array<int16_t, 6> kItemCodes = {kItemFirstGroup, kItemFirstGroup + 1, kItemFirstGroup + 2,
                                               1, kPrintCode, kItemCancel};
constexpr std::array<int16_t, 6> kItemLabels = {0, 0, 0, 505, 510, 506};
constexpr std::array<uint8_t, 13> kMouseHits = {3, 19, 15, 25, 3, 19, 32, 43, 4, 19, 50, 63, 5};
constexpr std::array<uint16_t, 3> kAccelerators = {keys::kF5, uint16_t(kPrintCode), 0};
// Titles and option texts, indexed from the groups; 0 stands for none.
constexpr std::array<int16_t, 12> kGroupTexts = {0, 508, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520};

// One of the five numbers: where it stands and what it may be.
struct NumberPlace {
  int16_t code;
  int16_t row, col;
  int16_t min, max;
  uint16_t PrintSettings::*value;
};
constexpr std::array<NumberPlace, 5> kNumbers = {{
    {kTopMargin, 7, 48, 0, 40, &PrintSettings::top_margin},
    {kBottomMargin, 8, 48, 0, 40, &PrintSettings::bottom_margin},
    {kLeftMargin, 9, 48, 0, 20, &PrintSettings::left_margin},
    {kPageLength, 12, 15, 55, 99, &PrintSettings::page_length},
    {kPageDelay, 13, 15, 0, 10, &PrintSettings::page_delay},
}};

DialogGroup group(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right, uint8_t title,
                  std::vector<DialogOption> options) {
  DialogGroup g;
  g.top = top, g.left = left, g.bottom = bottom, g.right = right;
  g.title_col = uint8_t(left + 2);
  g.title_text = title;
  g.options = std::move(options);
  return g;
}

}  // namespace

struct PrintDialogScreen {
  Context& ctx;
  PrintSettings& settings;
  PrintSettings saved;
  Dialog dialog;
  DialogGroup target = group(6, 12, 10, 40, 1, {{7, 14, 2, kToPrinter, 'P'}, {8, 14, 3, kToFile, 'D'}});
  DialogGroup layout = group(6, 45, 10, 67, 4,
                             {{7, 47, 5, kTopMargin, 'T'}, {8, 47, 6, kBottomMargin, 'B'}, {9, 47, 7, kLeftMargin, 'L'}});
  DialogGroup printer = group(11, 12, 16, 67, 8,
                              {{12, 14, 9, kPageLength, 'P'}, {13, 14, 10, kPageDelay, 'D'}, {14, 14, 11, kSetupString, 'S'}});
  std::array<DialogGroup*, 3> groups{&target, &layout, &printer};
  bool open = false;

  explicit PrintDialogScreen(Context& c) : ctx(c), settings(c.config.print), saved(c.config.print) {
    dialog.help_item = kHelpItem;
    dialog.focus = kPrintItem;
    dialog.title = kTitle;
    dialog.help_screen = kPrintHelp;
    dialog.frame = kFrame;
    dialog.item_pos = kItemPos;
    dialog.item_codes = kItemCodes;
    dialog.item_labels = kItemLabels;
    dialog.mouse_hits = kMouseHits;
    dialog.accel_keys = kAccelerators;
    dialog.group_texts = kGroupTexts;
    dialog.groups = groups;
  }

  uint16_t text_colour() const { return colour(ctx, kMenuText); }

  void draw_bullet(bool to_printer, uint16_t attr) {
    put_cell(ctx, kPrinterRow, kBulletCol, ' ', text_colour());
    put_cell(ctx, kFileRow, kBulletCol, ' ', text_colour());
    put_cell(ctx, to_printer ? kPrinterRow : kFileRow, kBulletCol, kBullet, attr);
  }

  void draw_number(const NumberPlace& n) {
    const std::string digits = std::to_string(settings.*n.value % 100);
    fill_blank(ctx, n.row, n.col, 2, text_colour());
    put_text(ctx, n.row, n.col + 2 - int(digits.size()), text_colour(), digits);
  }

  void draw_caller_parts() {
    const uint16_t text = text_colour();
    put_cell(ctx, kFileNameRow, kFileNameCol - 1, '[', text);
    put_cell(ctx, kFileNameRow, kFileNameCol + kFileNameWidth, ']', text);
    put_cell(ctx, kSetupRow, kSetupCol - 1, '[', text);
    put_cell(ctx, kSetupRow, kSetupCol + kSetupWidth, ']', text);
    draw_bullet(settings.target & 1, text);
    put_field(ctx, kFileNameRow, kFileNameCol, kFileNameWidth, text, settings.file_name);
    put_field(ctx, kSetupRow, kSetupCol, kSetupWidth, text, settings.setup);
    for (const NumberPlace& n : kNumbers) draw_number(n);
  }

  // Edits one of the two texts in place; false when the input ended.
  bool edit_text(std::string& value, int row, int col, int width) {
    std::array<char, kTextMax + 1> buffer{};
    std::memcpy(buffer.data(), value.data(), std::min<size_t>(value.size(), kTextMax));
    const int result = field_edit(ctx, row, col, kTextMax, width, {}, colour(ctx, kEntryField), text_colour(),
                                  buffer.data());
    if (result == kRunEnded) return false;
    if (result == 1) value = buffer.data();
    return true;
  }

  bool edit_number(const NumberPlace& n) {
    int16_t value = int16_t(settings.*n.value);
    NumberField field;
    field.help_screen = kPrintHelp;
    field.row = n.row, field.col = n.col, field.width = 2;
    field.min = n.min, field.max = n.max;
    field.short_value = &value;
    field.edit_colour = colour(ctx, kEntryField);
    field.done_colour = colour(ctx, kMenuSelectionBar);
    const int result = number_edit(ctx, field);
    if (result == kRunEnded) return false;
    if (result == 1) settings.*n.value = uint16_t(value);
    return true;
  }

  void choose_file() {
    settings.target &= uint16_t(~1u);
    draw_bullet(false, colour(ctx, kMenuSelectionBar));
  }

  // Carries out one code of the dialog; the answer when the dialog ends.
  std::optional<int> act(int code) {
    switch (code) {
      case kRunEnded: return kRunEnded;
      case kItemCancel:
        settings = saved;
        return 0;
      case kPrintCode: return 1;
      case kToPrinter:
        settings.target |= 1;
        draw_bullet(true, colour(ctx, kMenuSelectionBar));
        return std::nullopt;
      case kToFile: {
        choose_file();
        if (!edit_text(settings.file_name, kFileNameRow, kFileNameCol, kFileNameWidth)) return kRunEnded;
        for (char& c : settings.file_name) c = char(std::toupper(uint8_t(c)));
        put_field(ctx, kFileNameRow, kFileNameCol, kFileNameWidth, text_colour(), settings.file_name);
        settings.append_state &= uint16_t(~kAppendWithoutAsking);
        return std::nullopt;
      }
      case kSetupString:
        if (!edit_text(settings.setup, kSetupRow, kSetupCol, kSetupWidth)) return kRunEnded;
        return std::nullopt;
      default:
        for (const NumberPlace& n : kNumbers)
          if (n.code == code && !edit_number(n)) return kRunEnded;
        return std::nullopt;
    }
  }
};

PrintDialog::PrintDialog(Context& ctx) : ctx_(ctx) {}
PrintDialog::~PrintDialog() { close(); }

int PrintDialog::run() {
  screen_ = std::make_unique<PrintDialogScreen>(ctx_);
  PrintDialogScreen& s = *screen_;
  // The document's own print file name is offered first.
  const std::string& named = ctx_.document ? ctx_.document->print_file_name : std::string();
  if (!named.empty()) s.settings.file_name = named;
  if (!dialog_open(ctx_, s.dialog)) {
    s.settings = s.saved;
    return 0;
  }
  s.open = true;
  s.draw_caller_parts();
  for (;;) {
    if (const auto answer = s.act(dialog_run(ctx_, s.dialog))) return *answer;
  }
}

void PrintDialog::close() {
  if (!screen_ || !screen_->open) return;
  screen_->open = false;
  if (!run_ended(ctx_)) dialog_close(ctx_, screen_->dialog);
}

}  // namespace htx

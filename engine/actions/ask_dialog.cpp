// ASK: a dialog the author laid out, its texts and buttons registered as
// messages 2000 and up; the button chosen becomes the last answer.
#include <array>
#include <vector>

#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/ui/dialog.h"
#include "engine/ui/messages.h"

namespace htx {

namespace {

constexpr uint8_t kNoHelpItem = 250;
constexpr std::array<int16_t, 6> kButtonCodes = {1, 2, 3, 4, 5, 6};

// The texts of this dialog replace those of the one before.
void register_texts(Context& ctx, const AskRecord& ask, std::vector<int16_t>& labels,
                    std::vector<int16_t>& button_labels) {
  ctx.messages.installed.clear();
  for (std::string_view text : ask.texts) labels.push_back(int16_t(msg_install(ctx, text)));
  labels.push_back(0);
  for (std::string_view caption : ask.buttons) button_labels.push_back(int16_t(msg_install(ctx, caption)));
}

}  // namespace

bool perform_ask(Context& ctx, const RecordView& record) {
  AskRecord ask;
  if (!decode_ask(record.bytes, ask)) return false;
  std::vector<int16_t> labels, button_labels;
  register_texts(ctx, ask, labels, button_labels);

  Dialog d;
  d.help_item = kNoHelpItem;
  d.focus = 0;
  d.drawn_focus = -1;
  d.frame = ask.frame;
  d.label_pos = ask.text_pos;
  d.item_pos = ask.button_pos;
  d.hot_letters = ask.hot_letters;
  d.mouse_hits = ask.mouse_hits;
  d.item_codes = std::span<const int16_t>(kButtonCodes.data(), ask.buttons.size());
  d.labels = labels;
  d.item_labels = button_labels;
  // A box that does not fit the screen is a dialog cancelled.
  int answer = 0;
  if (dialog_open(ctx, d)) {
    answer = dialog_run(ctx, d);
    // The box stays up and no answer is recorded; the list stops.
    if (answer == kRunEnded) return false;
    dialog_close(ctx, d);
  }
  ctx.actions.last_answer = uint16_t(answer > 0 ? answer : 0);
  return true;
}

}  // namespace htx

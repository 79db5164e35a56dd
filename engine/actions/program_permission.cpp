#include "engine/actions/program_permission.h"

#include <array>
#include <string>

#include "engine/context.h"
#include "engine/ui/dialog.h"
#include "engine/ui/messages.h"

namespace htx {

namespace {

constexpr int16_t kYes = 1;
constexpr int16_t kNo = 2;
constexpr int16_t kAlways = 3;
constexpr size_t kNameWidth = 54;

// The box's texts go into the installed-text table above whatever is there
// and leave it again, so the numbers an author's dialog installed stay.
class InstalledTexts {
 public:
  explicit InstalledTexts(Context& ctx) : ctx_(ctx), first_(ctx.messages.installed.size()) {}
  ~InstalledTexts() { ctx_.messages.installed.resize(first_); }
  int16_t add(std::string_view text) { return int16_t(msg_install(ctx_, text)); }

 private:
  Context& ctx_;
  size_t first_;
};

std::string shown_name(std::string_view name) {
  if (name.size() <= kNameWidth) return std::string(name);
  return "..." + std::string(name.substr(name.size() - (kNameWidth - 3)));
}

int ask_user(Context& ctx, ProgramKind kind, std::string_view name) {
  InstalledTexts texts(ctx);
  const char* what = kind == ProgramKind::program        ? "This document wants to start a program:"
                     : kind == ProgramKind::command_line ? "This document wants to run a command:"
                                                         : "This document wants to open a command shell:";
  const std::array<int16_t, 4> labels = {texts.add(what), texts.add(shown_name(name)),
                                         texts.add("Let it run?"), 0};
  const std::array<int16_t, 3> item_labels = {texts.add("~Yes"), texts.add("~No"), texts.add("~Always")};
  static constexpr std::array<uint8_t, 5> kFrame = {8, 10, 16, 69, 0};
  static constexpr std::array<uint8_t, 6> kLabelPos = {10, 13, 11, 13, 13, 13};
  static constexpr std::array<uint8_t, 6> kItemPos = {15, 20, 15, 34, 15, 48};
  static constexpr std::array<uint8_t, 3> kHotLetters = {'Y', 'N', 'A'};
  static constexpr std::array<uint8_t, 13> kMouseHits = {3, 15, 20, 26, 0, 15, 34, 39, 1, 15, 48, 57, 2};
  static constexpr std::array<int16_t, 3> kCodes = {kYes, kNo, kAlways};

  Dialog d;
  d.help_item = 250;
  d.focus = 1;  // No, so that a stray Enter does not start anything
  d.frame = kFrame;
  d.label_pos = kLabelPos;
  d.labels = labels;
  d.item_pos = kItemPos;
  d.item_labels = item_labels;
  d.hot_letters = kHotLetters;
  d.mouse_hits = kMouseHits;
  d.item_codes = kCodes;
  if (!dialog_open(ctx, d)) return kNo;
  const int answer = dialog_run(ctx, d);
  if (answer == kRunEnded) return answer;  // the box stays up
  dialog_close(ctx, d);
  return answer;
}

}  // namespace

bool program_allowed(Context& ctx, ProgramKind kind, std::string_view name) {
  ActionState& state = ctx.actions;
  switch (state.programs) {
    case ProgramPolicy::yes: return true;
    case ProgramPolicy::no: return false;
    case ProgramPolicy::ask: break;
  }
  if (state.programs_always) return true;
  const std::string key(name);
  if (auto known = state.program_answers.find(key); known != state.program_answers.end())
    return known->second;
  const int answer = ask_user(ctx, kind, name);
  // Nobody answered: nothing runs and nothing is remembered.
  if (answer == kRunEnded) return false;
  if (answer == kAlways) {
    state.programs_always = true;
    return true;
  }
  // Esc leaves the question open for the next time.
  if (answer == kYes || answer == kNo) state.program_answers[key] = answer == kYes;
  return answer == kYes;
}

}  // namespace htx

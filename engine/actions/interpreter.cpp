#include "engine/actions/interpreter.h"

#include <array>

#include "engine/loop/commands.h"
#include "engine/actions/label_index.h"
#include "engine/actions/media_actions.h"
#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/input.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

class Interpreter {
 public:
  Interpreter(Context& ctx, const ActionRun& run) : ctx_(ctx), area_(run.area), body_mode_(run.body_mode) {
    pos_ = run.start;
  }

  int run(CardRef& target) {
    RecordView record;
    while (pos_ < area_.size()) {
      // A list that ends in a damaged record stops there.
      if (!record_at(area_, pos_, record)) break;
      if (ctx_.actions.mouse_reset_pending && pc::is_text_mode(ctx_.machine.video_mode)) {
        ctx_.actions.mouse_reset_pending = false;
        if (ctx_.input.mouse_state == -1) mouse_init(ctx_);
      }
      // The simulator lets the author break off a run with Esc; any other
      // key pressed meanwhile is lost.
      if (ctx_.config.simulator_rules && key_poll(ctx_) == keys::kEsc) break;
      size_t next = pos_ + record.length();
      if (!skip_mode_ || record.type == code_of(ActionCode::kStop)) {
        if (!perform(record, next)) break;
      }
      // A screen of the list met the end of the input: nothing more is run.
      if (run_ended(ctx_)) break;
      if (!making_progress()) break;
      if (ctx_.last_error != 0 || result_ != kRunCarryOn) break;
      pos_ = next;
    }
    if (result_ == kRunJump) target = target_;
    return result_;
  }

 private:
  Context& ctx_;
  Bytes area_;
  size_t pos_ = 0;
  bool skip_mode_ = false;
  bool body_mode_ = false;
  int result_ = kRunCarryOn;
  CardRef target_;
  // A list that loops without the user or the clock ever moving on (a
  // GOTO back to its own label, a loop of programs refused) would hold the
  // reader for good: after this many records it is broken off.
  static constexpr uint32_t kMostSteps = 1u << 16;
  uint32_t steps_ = 0;
  uint32_t last_tick_ = 0;
  uint32_t last_inputs_ = 0;

  bool making_progress() {
    const uint32_t tick = pc::clock_ticks(ctx_.machine), inputs = ctx_.actions.inputs_read;
    if (tick != last_tick_ || inputs != last_inputs_) {
      last_tick_ = tick;
      last_inputs_ = inputs;
      steps_ = 0;
      return true;
    }
    return ++steps_ <= kMostSteps;
  }
  LabelIndex labels_;


  bool text_screen_free() const { return ctx_.actions.graphics_active == 0; }

  void jump_to(const CardRef& target) {
    target_ = target;
    result_ = kRunJump;
  }

  // GOTO: execution goes on after the label; a missing label goes on with
  // the next record.
  void go_to_label(uint8_t number, size_t& next) { next = labels_.after(area_, number, next); }

  // False ends the run.
  bool perform(const RecordView& record, size_t& next) {
    switch (record.type) {
      case code_of(ActionCode::kJump): {
        CardRef target;
        if (resolve_jump(ctx_, record, target)) jump_to(target);
        return true;
      }
      case code_of(ActionCode::kRunBat):
      case code_of(ActionCode::kRun): return perform_run(ctx_, record);
      case code_of(ActionCode::kLookFor): return perform_look_for(ctx_, record);
      case code_of(ActionCode::kRefresh): return perform_refresh(ctx_, record);
      case code_of(ActionCode::kPlay): perform_play(ctx_, record); return true;
      case code_of(ActionCode::kWaitFor): return perform_wait_for(ctx_, record);
      case code_of(ActionCode::kTryMode): perform_try_mode(ctx_, record); return true;
      case code_of(ActionCode::kSet): return perform_set(ctx_, record);
      case code_of(ActionCode::kGraphic): return perform_graphic(ctx_, record);
      case code_of(ActionCode::kFlic): perform_flic(ctx_, record); return true;
      case code_of(ActionCode::kAnsi): return perform_ansi(ctx_, record);
      case code_of(ActionCode::kPrint): perform_print(ctx_, &record); return true;
      case code_of(ActionCode::kText): return !text_screen_free() || perform_text(ctx_, record);
      case code_of(ActionCode::kAsk): return !text_screen_free() || perform_ask(ctx_, record);
      case code_of(ActionCode::kMenu): return !text_screen_free() || act_on_menu(perform_menu(ctx_, record));
      case code_of(ActionCode::kGBox):
        if (!text_screen_free()) perform_graphic_box(ctx_, record);
        return true;
      case code_of(ActionCode::kGText):
        if (!text_screen_free()) perform_graphic_text(ctx_, record);
        return true;
      case code_of(ActionCode::kIf): return perform_if(record, next);
      case code_of(ActionCode::kGoto):
        if (record.length() <= kRecordHeaderBytes) return false;
        go_to_label(record.bytes[3], next);
        return true;
      case code_of(ActionCode::kQuit): result_ = kRunQuit; return true;
      case code_of(ActionCode::kStop):
        if (!skip_mode_ && !body_mode_) return false;
        skip_mode_ = body_mode_ = false;
        return true;
      case code_of(ActionCode::kHotspot):
        if (body_mode_ || skip_mode_) return false;
        skip_mode_ = define_hotspot(ctx_, record);
        return true;
      default: return true;  // a record this reader does not perform
    }
  }

  bool perform_if(const RecordView& record, size_t& next) {
    IfRecord test;
    if (!decode_if(record.bytes, test)) return false;
    if (!if_condition_holds(ctx_, test)) return true;
    if (test.branch == code_of(ActionCode::kStop)) return false;
    if (test.branch == code_of(ActionCode::kGoto)) go_to_label(test.label, next);
    return true;
  }

  bool act_on_menu(const MenuOutcome& chosen) {
    switch (chosen.code) {
      case code_of(ActionCode::kStop): return false;
      case code_of(ActionCode::kQuit): result_ = kRunQuit; return true;
      case code_of(ActionCode::kJump):
        if (chosen.target.valid()) jump_to(chosen.target);
        return true;
      case code_of(ActionCode::kBack): jump_to(CardRef{-1, 0}); return true;
      case code_of(ActionCode::kNext): case code_of(ActionCode::kHome): case code_of(ActionCode::kPrevious):
      case code_of(ActionCode::kMore): case code_of(ActionCode::kOrigin): {
        CardRef target;
        if (resolve_jump_symbol(ctx_, chosen.code, target)) jump_to(target);
        return true;
      }
      case code_of(ActionCode::kColor): case code_of(ActionCode::kMenu): case code_of(ActionCode::kSearch):
      case code_of(ActionCode::kNotepad): case code_of(ActionCode::kSearchNext): case code_of(ActionCode::kSearchPrevious):
        // The simulator has none of these screens: its run goes on.
        if (!ctx_.config.simulator_rules) result_ = chosen.code;
        return true;
      case code_of(ActionCode::kPrint): perform_print(ctx_, nullptr); return true;
      default: return true;  // OKAY, HELP, ABOUT, WELCOME, BOOKMARK and the rest
    }
  }
};

}  // namespace

bool if_condition_holds(Context& ctx, const IfRecord& test) {
  ActionState& state = ctx.actions;
  switch (test.condition) {
    case code_of(ActionCode::kFailed):
      if (state.failed_flag == 0) return false;
      state.failed_flag = 0;
      return true;
    case code_of(ActionCode::kOkay):
      if (state.failed_flag == 0) return true;
      state.failed_flag = 0;
      return false;
    case code_of(ActionCode::kAnswer): return test.answer == state.last_answer;
    case code_of(ActionCode::kColor): return (ctx.screen.DisplayFlags & kDisplayColour) != 0;
    case code_of(ActionCode::kMono): return ctx.screen.text_mode == 7;
    default: return false;
  }
}

int run_actions(Context& ctx, const ActionRun& run, CardRef& target) {
  Interpreter interpreter(ctx, run);
  return interpreter.run(target);
}

int run_found_list(Context& ctx, const ActionList& list, CardRef& target) {
  if (!list.has_actions()) return kRunCarryOn;
  return run_actions(ctx, ActionRun{list.records(), 0, false}, target);
}

int run_hotspot_body(Context& ctx, Bytes picture_records, size_t body_offset, CardRef& target) {
  return run_actions(ctx, ActionRun{picture_records, body_offset, true}, target);
}

}  // namespace htx

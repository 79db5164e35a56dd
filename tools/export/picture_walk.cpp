// Running a picture card's list for what it draws.
#include <algorithm>
#include <set>

#include "engine/actions/action_records.h"
#include "engine/actions/media_actions.h"
#include "engine/actions/performers.h"
#include "engine/actions/interpreter.h"
#include "engine/actions/label_index.h"
#include "engine/actions/picture_card.h"
#include "engine/content/content_state.h"
#include "engine/content/hotspots.h"
#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "platform/kit/png_writer.h"
#include "tools/export/picture_export.h"
#include "tools/export/output_files.h"

namespace htx::exporting {

namespace {

// A list that jumps back on itself must still end.
constexpr int kMostSteps = 10000;

const char* record_name(uint8_t type) {
  switch (ActionCode(type)) {
    case ActionCode::kRun: return "RUN";
    case ActionCode::kRunBat: return "RUNBAT";
    case ActionCode::kAsk: return "ASK";
    case ActionCode::kMenu: return "MENU";
    case ActionCode::kText: return "TEXT";
    case ActionCode::kWaitFor: return "WAITFOR";
    case ActionCode::kPlay: return "PLAY";
    case ActionCode::kFlic: return "FLIC";
    case ActionCode::kPrint: return "PRINT";
    case ActionCode::kLookFor: return "LOOKFOR";
    default: return nullptr;
  }
}

class DrawingWalk {
 public:
  DrawingWalk(Context& ctx, Bytes area, PictureExport& out) : ctx_(ctx), area_(area), out_(out) {}

  void run() {
    size_t pos = 0;
    RecordView record;
    for (int steps = 0; steps < kMostSteps && record_at(area_, pos, record); ++steps) {
      size_t next = pos + record.length();
      if (!perform(record, next)) break;
      pos = next;
    }
  }

 private:
  // False ends the walk.
  bool perform(const RecordView& record, size_t& next) {
    const bool graphics = ctx_.actions.graphics_active != 0;
    if (skipping_) {
      if (record.type == code_of(ActionCode::kStop)) skipping_ = false;
      return true;
    }
    switch (ActionCode(record.type)) {
      case ActionCode::kSet: return perform_set(ctx_, record);
      case ActionCode::kTryMode: perform_try_mode(ctx_, record); return true;
      case ActionCode::kGraphic: return perform_graphic(ctx_, record);
      case ActionCode::kAnsi: return perform_ansi(ctx_, record);
      case ActionCode::kGBox:
        if (graphics) perform_graphic_box(ctx_, record);
        return true;
      case ActionCode::kGText:
        if (graphics) perform_graphic_text(ctx_, record);
        return true;
      case ActionCode::kHotspot:
        skipping_ = define_hotspot(ctx_, record);
        return true;
      case ActionCode::kIf: return perform_if(record, next);
      case ActionCode::kGoto:
        if (record.length() <= kRecordHeaderBytes) return false;
        go_to_label(record.bytes[3], next);
        return true;
      case ActionCode::kJump: {
        CardRef target;
        if (resolve_jump(ctx_, record, target) && target.valid()) out_.jumps_to = target;
        return false;
      }
      case ActionCode::kQuit:
      case ActionCode::kStop: return false;
      default:
        if (const char* name = record_name(record.type)) left_out_.insert(name);
        return true;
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

  // As the reader does: on after the label, a missing one going on with
  // the next record.
  void go_to_label(uint8_t number, size_t& next) { next = labels_.after(area_, number, next); }

  Context& ctx_;
  Bytes area_;
  PictureExport& out_;
  LabelIndex labels_;
  bool skipping_ = false;

 public:
  std::set<std::string> left_out_;
};

// Where a hotspot's body leads when it does nothing but jump to a card.
std::optional<CardRef> body_jump(const Context& ctx, Bytes area, size_t body) {
  RecordView record;
  if (!record_at(area, body, record) || record.type != code_of(ActionCode::kJump)) return std::nullopt;
  CardRef target;
  if (!resolve_jump(ctx, record, target) || !target.valid()) return std::nullopt;
  return target;
}

int be16(const std::vector<uint8_t>& b, size_t at) { return int16_t(b[at] << 8 | b[at + 1]); }

PictureHotspot hotspot_of(const Context& ctx, const HotspotNode& node, Bytes area) {
  PictureHotspot h;
  h.cells = node.flags & kHotspotAnsi;
  const auto& s = node.shapes;
  size_t pos = 0;
  for (int k = 0; k < node.shape_count; ++k) {
    std::vector<int> shape;
    if (h.cells) {
      if (pos + 4 > s.size()) break;
      shape = {s[pos], s[pos + 1], s[pos + 2], s[pos + 3]};
      pos += 4;
    } else {
      if (pos >= s.size()) break;
      const int n = s[pos++];
      if (n > kMostCorners || s.size() - pos < size_t(n) * 4) break;
      for (int c = 0; c < n; ++c, pos += 4) {
        shape.push_back(be16(s, pos));
        shape.push_back(be16(s, pos + 2));
      }
    }
    h.shapes.push_back(std::move(shape));
  }
  if (node.flags & kHotspotToCard) {
    if (node.target.valid()) h.target = node.target;
  } else {
    h.target = body_jump(ctx, area, node.body_offset);
  }
  return h;
}

void take_screen(Context& ctx, PictureExport& out) {
  const kit::Graphics& g = ctx.machine.graphics;
  if (ctx.actions.graphics_active && g.active() && size_t(g.visual_page) < g.pages.size()) {
    out.width = g.mode->width;
    out.height = g.mode->height;
    out.png = kit::encode_png(g.pages[size_t(g.visual_page)].pixels, out.width, out.height, g.palette);
  } else if (ctx.actions.ansi_active) {
    out.ansi = true;
    copy_screen_rows(ctx, 0, pc::kTextRows - 1, out.screen);
  }
}

}  // namespace

std::string picture_file_name(int topic, int card_index) { return card_file_name(topic, card_index, "png"); }

bool capture_picture_card(Context& ctx, CardFacts& facts, PictureExport& out) {
  DocumentState& doc = *ctx.document;
  const int length = decode_picture_content(ctx);
  if (length < 0) return ctx.last_error = 8, false;
  doc.slot_length[0] = uint16_t(length);
  const int prologue = read_card_refs(ctx, doc.text_slot[0].data(), size_t(length));
  if (prologue < 0) return false;
  facts = current_card_facts(ctx);
  ActionState& state = ctx.actions;
  state.picture_records_at = uint16_t(prologue);
  state.picture_list_end = uint16_t(length);
  state.failed_flag = 0;
  clear_hotspots(ctx.content.hotspots);
  const Bytes area(doc.text_slot[0].data() + prologue, size_t(length - prologue));
  DrawingWalk walk(ctx, area, out);
  walk.run();
  take_screen(ctx, out);
  for (const HotspotNode& node : ctx.content.hotspots.list) out.hotspots.push_back(hotspot_of(ctx, node, area));
  out.left_out.assign(walk.left_out_.begin(), walk.left_out_.end());
  clear_hotspots(ctx.content.hotspots);
  doc.redraw_all = 1;
  leave_graphics(ctx);
  ctx.actions.ansi_active = 0;
  ctx.last_error = 0;
  return true;
}

}  // namespace htx::exporting

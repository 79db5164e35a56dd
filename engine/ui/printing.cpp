#include "engine/ui/printing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/card_lines.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/shell/files.h"
#include "engine/shell/music.h"
#include "engine/ui/file_names.h"
#include "engine/ui/messages.h"
#include "engine/ui/print_dialog.h"
#include "engine/ui/print_text.h"
#include "engine/ui/question_box.h"
#include "engine/ui/shown_card.h"
#include "platform/pc/cp437.h"
#include "platform/pc/printer.h"

namespace htx {

namespace {

constexpr uint16_t kAppendWithoutAsking = 0x0002;
// Print-file text is written whenever this much has been collected.
constexpr size_t kFileChunk = 11988;
constexpr int kOurOwnMessage = 0;  // composed message 0 is its argument alone

class PrintRun {
 public:
  PrintRun(Context& ctx, const MarkedBlock* block)
      : ctx_(ctx), settings_(ctx.config.print), range_(print_range(*ctx.document, block)), lines_(ctx) {}

  // What a printer command said about its failure ("" when none).
  std::string report;

  void to_printer() {
    pc::Machine& m = ctx_.machine;
    if (!pc::printer_status_ready(pc::printer_start(m))) {
      ctx_.last_error = int16_t(catalogue().printer_not_ready_message);
      return;
    }
    send_all(setup_string_bytes(settings_.setup), true) && send_pages();
    report = pc::printer_end(m);
  }

  void to_file() {
    const MusicPause pause(ctx_);
    const std::string typed = settings_.file_name;
    const bool dos_form = (typed.size() >= 2 && typed[1] == ':') || typed.find('\\') != std::string::npos;
    ctx_.current_file_name = dos_form ? typed : ctx_.dos.to_dos_path(typed);
    if (!dos_form) remember_typed_name(ctx_, ctx_.current_file_name, typed);
    bool append = false;
    if (file_exists(ctx_, ctx_.current_file_name)) {
      append = true;
      if (!(settings_.append_state & kAppendWithoutAsking)) {
        const std::string name = ctx_.current_file_name;
        const int answer = msg_ask(ctx_, catalogue().overwrite_question_message, {}, 0);
        if (answer == kRunEnded || answer == kAnswerCancel) return;
        append = answer == kAnswerNo;
        if (append) settings_.append_state |= kAppendWithoutAsking;
        ctx_.current_file_name = name;
      }
    }
    const int handle = file_open(ctx_, append ? kOpenUpdate : kOpenCreate);
    if (handle < 0) return;
    std::string text;
    if (append && file_seek(ctx_, handle, -1)) text = "\r\n\r\n";
    bool ok = true;
    std::span<const uint8_t> bytes;
    for (int line = range_.first; ok && line <= range_.last; ++line) {
      if (!lines_.line(line, bytes)) break;
      print_line(ctx_, bytes, text, range_.cut_of(line));
      if (text.size() >= kFileChunk) ok = write(handle, text);
    }
    if (ok) write(handle, text);
    file_close(ctx_, handle);
  }

 private:
  const Catalogue& catalogue() const { return *ctx_.messages.catalogue; }

  bool send_all(const std::vector<uint8_t>& bytes, bool setup) {
    for (const uint8_t b : bytes) {
      if (pc::printer_status_failed(pc::printer_send(ctx_.machine, b, setup))) {
        ctx_.last_error = int16_t(catalogue().printing_error_message);
        return false;
      }
    }
    return true;
  }
  bool send_all(const std::string& text) { return send_all(std::vector<uint8_t>(text.begin(), text.end()), false); }

  // Pages of page_length lines: the top margin, the body, blank lines to
  // the page's end (which makes the bottom margin).
  bool send_pages() {
    int body = settings_.page_length - settings_.top_margin - settings_.bottom_margin;
    if (body < 1) {
      settings_.top_margin = settings_.bottom_margin = 0;
      body = std::max<int>(settings_.page_length, 1);
    }
    std::string page;
    int in_body = 0;
    std::span<const uint8_t> bytes;
    for (int line = range_.first; line <= range_.last; ++line) {
      if (!lines_.line(line, bytes)) return false;
      if (in_body == 0)
        for (int i = 0; i < settings_.top_margin; ++i) page += "\r\n";
      page.append(settings_.left_margin, ' ');
      print_line(ctx_, bytes, page, range_.cut_of(line));
      if (++in_body < body && line < range_.last) continue;
      for (int i = settings_.top_margin + in_body; i < settings_.page_length; ++i) page += "\r\n";
      if (!send_all(page)) return false;
      page.clear();
      in_body = 0;
    }
    return true;
  }

  bool write(int handle, std::string& text) {
    for (size_t at = 0; at < text.size();) {
      const auto count = uint16_t(std::min<size_t>(text.size() - at, kFileChunk + 300));
      if (!file_write(ctx_, handle, text.data() + at, count)) return false;
      at += count;
    }
    text.clear();
    return true;
  }

  Context& ctx_;
  PrintSettings& settings_;
  PrintRange range_;
  CardLines lines_;
};

bool same_card(const DocumentState& doc, CardRef card) {
  return doc.current_topic == card.topic && doc.current_card == card.card;
}

}  // namespace

bool print_current(Context& ctx) {
  if (!ctx.document) return false;
  const DocumentState& doc = *ctx.document;
  if (doc.print_ref.valid()) {
    print_card(ctx, doc.print_ref);
    return true;
  }
  if (doc.card_type != kTextCard) return false;
  print_card(ctx, {doc.current_topic, uint8_t(doc.current_card)});
  return true;
}

void print_card(Context& ctx, CardRef card, const MarkedBlock* block) {
  if (!ctx.document) return;
  PrintDialog dialog(ctx);
  if (dialog.run() != 1) return dialog.close();
  ShownCard shown(ctx);
  const bool other = !same_card(*ctx.document, card);
  std::string report;
  if (!other || shown.load(card)) {
    PrintRun run(ctx, other ? nullptr : block);
    if (ctx.config.print.target & 1) run.to_printer();
    else run.to_file();
    report = std::move(run.report);
    // The command's own account says more than that a byte did not go.
    if (!report.empty() && ctx.last_error == ctx.messages.catalogue->printing_error_message) ctx.last_error = 0;
  }
  if (other && !shown.restore()) {
    (void)msg_box(ctx, ctx.messages.catalogue->restore_failed_message, {});
    ctx.last_error = -1;
  }
  dialog.close();
  if (!report.empty() && !run_ended(ctx)) (void)msg_box(ctx, kOurOwnMessage, pc::utf8_to_cp437(report));
}

}  // namespace htx

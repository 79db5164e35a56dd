// The print dialog: where to print (the printer or a file), the page layout
// and the printer's setup string. It edits the printer settings of the
// configuration in place; Esc gives the settings back as they were.
#pragma once

#include <memory>

namespace htx {

struct Context;
struct PrintDialogScreen;

class PrintDialog {
 public:
  explicit PrintDialog(Context& ctx);
  ~PrintDialog();
  PrintDialog(const PrintDialog&) = delete;
  PrintDialog& operator=(const PrintDialog&) = delete;

  // Opens the dialog and runs it: 1 to print, 0 cancelled (the settings
  // restored), kRunEnded when the input ended. The dialog stays on the
  // screen until close().
  int run();
  void close();

 private:
  Context& ctx_;
  std::unique_ptr<PrintDialogScreen> screen_;
};

}  // namespace htx

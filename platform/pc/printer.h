// The machine's first parallel port and whatever stands at the end of it.
// The engine speaks to it as it would to the BIOS printer services (a
// status, then one byte at a time), bracketed by the start and end of a
// print run, so that a destination which is a program can be started once
// for each run and asked afterwards how it fared.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace htx::pc {

struct Machine;

// BIOS printer status bits.
constexpr uint8_t kPrinterTimeout = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;
// What a ready printer answers, and what a port with nothing on it does.
constexpr uint8_t kPrinterReady = kPrinterSelected | kPrinterNotBusy;
constexpr uint8_t kPrinterAbsent = kPrinterTimeout | kPrinterIoError;

// Ready: none of timeout, I/O error and out of paper, and selected or not busy.
constexpr bool printer_status_ready(uint8_t status) {
  return !(status & (kPrinterTimeout | kPrinterIoError | kPrinterOutOfPaper)) &&
         (status & (kPrinterSelected | kPrinterNotBusy));
}
// A status after a byte was sent that says it did not go.
constexpr bool printer_status_failed(uint8_t status) {
  return status & (kPrinterTimeout | kPrinterIoError | kPrinterOutOfPaper);
}

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // A print run begins: the destination is opened (a program started);
  // the status says whether it is ready.
  virtual uint8_t start_run() = 0;
  // One byte; `setup` marks the bytes of the printer's setup string, which
  // a program reading plain text does not get.
  virtual uint8_t send(uint8_t byte, bool setup) = 0;
  // The run ends: empty when everything reached the destination, else one
  // line (UTF-8) saying how the destination failed.
  virtual std::string end_run() = 0;
};

// Where --printer sends the port's bytes: a file or device appended to, or
// "|COMMAND ARG..." (split at blanks, no shell) run once per print run with
// the text on its standard input, as UTF-8 without the setup string unless
// `raw`. No destination: `|lp` when lp is on the PATH at the first print,
// else the port answers that no printer is there (as it does for an empty
// destination, null).
std::unique_ptr<PrinterPort> make_printer_port(const std::optional<std::string>& destination, bool raw);

// The BIOS services as the engine calls them; without a port the printer
// is not there (kPrinterAbsent) and bytes go nowhere.
uint8_t printer_start(Machine& m);
uint8_t printer_send(Machine& m, uint8_t byte, bool setup);
std::string printer_end(Machine& m);

// The host's clipboard: text (UTF-8) the user copied, kept on the machine
// and handed to the display, which may offer it to the desktop.
void copy_to_clipboard(Machine& m, std::string_view utf8);

}  // namespace htx::pc

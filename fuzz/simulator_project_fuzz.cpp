// A project as an author's half-built working files leave it: the topic
// file of topic 1 and the field file are any bytes; the simulator starts on
// it and an author's keys go through links, action lists, fields, the
// hotspot editor and Alt-F4, as a headless run does.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/run/shutdown.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/backends/headless/script.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "simulator/session.h"
#include "simulator/simulator_services.h"
#include "simulator/startup.h"
#include "support/temp_dir.h"

namespace {

constexpr std::string_view kScript =
    "Tab Enter Tab Enter Backspace Down Enter \"12\" Enter Alt-H press:2,2 mouse:5,4 release:5,4 "
    "click:3,3 \"x\" Enter click:100,100 click:200,100 click:150,150 Enter Enter Enter "
    "Shift-Alt-M Tab Shift-Alt-M PgDn F12 Enter Alt-F4";

void write(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htx;
  if (size < 2 || size > 65536) return 0;
  static test::TempDir* dir = [] {
    auto* d = new test::TempDir;
    d->make_dir("DEMO/DIR1");
    d->write("DEMO.PRJ", "HOME=1-1\r\nEXTENSION=HTX\r\nCBAR=1\r\nCBARSCR={F2:Next|next}\r\n");
    d->write("DEMO/STATUS.HTX", std::string(128, '\0'));
    return d;
  }();
  // The first two bytes say how much of the rest is the topic file.
  const size_t topic_bytes = std::min(size - 2, size_t(data[0] << 8 | data[1]));
  write(dir->file("DEMO/DIR1/CMP1.HTX"), data + 2, topic_bytes);
  write(dir->file("DEMO/FIELDS.HTX"), data + 2 + topic_bytes, size - 2 - topic_bytes);

  std::vector<headless::ScriptStep> steps;
  std::string error;
  if (!headless::parse_script(kScript, steps, error)) __builtin_trap();
  pc::Machine machine;
  headless::HeadlessHost host(std::move(steps));
  machine.host = &host;
  dos::Dos dos(dos::DriveMap{{'C', dir->path()}}, dir->path());
  Context ctx(machine, dos);
  const SimulatorStart start{"C:\\SIMULATOR.EXE", {"DEMO"}};
  auto session = std::make_shared<SimulatorSession>();
  plan_simulator_run(start, *session);
  install_program_services(ctx, simulator_services(session));
  (void)run_simulator(ctx, start, *session);
  (void)end_run(ctx);
  return 0;
}

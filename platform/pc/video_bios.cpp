#include "platform/pc/video_bios.h"

#include "platform/pc/display.h"
#include "platform/pc/machine.h"

namespace htx::pc {

DisplayCombination bios_display_combination(const Machine& m) {
  const DisplayAnswers answers = display_answers(m.display);
  if (!answers.answers_combination) return {0x00, 0x00};
  return {0x1A, answers.active_display_code};
}

EgaInformation bios_ega_information(const Machine& m) {
  const DisplayAnswers answers = display_answers(m.display);
  if (!answers.answers_ega_info) return {0x00, 0x10};
  return {answers.ega_monitor, 0x03};
}

bool is_text_mode(int mode) { return mode == 2 || mode == 3 || mode == 7; }

bool text_mode_available(const Machine& m, int mode) {
  const bool mono_only = m.display == DisplayKind::mda || m.display == DisplayKind::ega_mono;
  if (mode == 7) return mono_only || m.display == DisplayKind::vga ||
                        m.display == DisplayKind::vga_mono;
  if (mode == 2 || mode == 3) return !mono_only;
  return false;
}

std::optional<ModeExtent> graphics_mode_extent(int mode) {
  struct Entry {
    int mode;
    int width;
    int height;
  };
  // The standard BIOS graphics modes, then the graphics kit's extended
  // (Mode X and SVGA) modes, which it numbers from 20.
  static constexpr Entry kModes[] = {
      {0x04, 320, 200},  {0x05, 320, 200},  {0x06, 640, 200},  {0x0D, 320, 200},
      {0x0E, 640, 200},  {0x0F, 640, 350},  {0x10, 640, 350},  {0x11, 640, 480},
      {0x12, 640, 480},  {0x13, 320, 200},  {20, 320, 200},    {21, 320, 400},
      {22, 320, 240},    {23, 320, 480},    {24, 640, 400},    {25, 640, 480},
      {26, 800, 600},    {27, 1024, 768},   {28, 800, 600},    {29, 1024, 768},
  };
  for (const Entry& e : kModes)
    if (e.mode == mode) return ModeExtent{e.width - 1, e.height - 1};
  return std::nullopt;
}

}  // namespace htx::pc

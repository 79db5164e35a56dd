#include "platform/kit/modes.h"

namespace htx::kit {

namespace {

constexpr ModeInfo kModes[] = {
    {4, 320, 200, 4, 1, 8, 8},      {5, 320, 200, 4, 1, 8, 8},
    {6, 640, 200, 2, 1, 8, 8},      {13, 320, 200, 16, 8, 8, 8},
    {14, 640, 200, 16, 4, 8, 8},    {15, 640, 350, 4, 2, 8, 14},
    {16, 640, 350, 16, 2, 8, 14},   {17, 640, 480, 2, 1, 8, 16},
    {18, 640, 480, 16, 1, 8, 16},   {19, 320, 200, 256, 1, 8, 8},
    {20, 320, 200, 256, 4, 8, 8},   {21, 320, 400, 256, 2, 8, 16},
    {22, 320, 240, 256, 3, 8, 16},  {23, 320, 480, 256, 1, 8, 16},
    {24, 640, 400, 256, 4, 8, 16},  {25, 640, 480, 256, 3, 8, 16},
    {26, 800, 600, 256, 2, 8, 16},  {27, 1024, 768, 256, 1, 8, 16},
    {28, 800, 600, 16, 4, 8, 16},   {29, 1024, 768, 16, 2, 8, 16},
};

}  // namespace

const ModeInfo* find_mode(int mode) {
  for (const ModeInfo& info : kModes)
    if (info.mode == mode) return &info;
  return nullptr;
}

bool mode_available(pc::DisplayKind display, int mode) {
  if (!find_mode(mode)) return false;
  switch (display) {
    case pc::DisplayKind::vga:
    case pc::DisplayKind::vga_mono:
      return true;
    case pc::DisplayKind::ega:
    case pc::DisplayKind::ega_mono:
      return mode <= 16;
    case pc::DisplayKind::cga:
      return mode >= 4 && mode <= 6;
    case pc::DisplayKind::mda:
      return false;
  }
  return false;
}

}  // namespace htx::kit

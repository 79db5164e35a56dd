#include "engine/project/project_header.h"

#include <algorithm>
#include <vector>

#include "engine/context.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/project/bar_script.h"
#include "engine/ui/colours.h"

namespace htx {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kClearedBytes = 1000;
constexpr size_t kLongestHeader = 255 * 16;

void put_be16(Bytes& out, unsigned value) {
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value));
}

void put_ref(Bytes& out, const CardRef& ref) {
  put_be16(out, uint16_t(ref.topic));
  out.push_back(ref.card);
}

void put_counted(Bytes& out, std::string_view text, uint8_t mask = 0) {
  out.push_back(uint8_t(text.size()));
  for (char c : text) out.push_back(uint8_t(c) ^ mask);
}

// The bar flags E and what follows them: the bar strings, then the buttons
// as hot areas. The buttons were compiled and checked first, so a script
// mistake is told by the button it is in.
bool bar_block(Context& ctx, const Project& project, Bytes& out) {
  const ProjectSettings& s = project.settings;
  std::vector<BarButton> buttons;
  if (!compile_buttons(ctx, s, buttons) || !check_button_targets(ctx, project, buttons)) return false;
  uint8_t flags_e = 0;
  Bytes parts;
  const std::string_view scripts[2] = {s.tbar ? std::string_view(s.tbar_script) : std::string_view(),
                                       s.cbar ? std::string_view(s.cbar_script) : std::string_view()};
  for (int bar = 0; bar < 2; ++bar) {
    if (scripts[bar].empty()) continue;
    if (!compile_bar_string(ctx, scripts[bar])) return false;
    const uint8_t* counted = ctx.buffers.work_buffer.data();
    parts.insert(parts.end(), counted, counted + 1 + counted[0]);
    flags_e |= uint8_t(1u << bar);
  }
  if (!buttons.empty()) {
    parts.push_back(uint8_t(std::min<size_t>(buttons.size(), 255)));
    for (size_t i = 0; i < buttons.size() && i < 255; ++i) {
      uint8_t entry[kHotAreaEntryBytes];
      encode_hot_area(buttons[i], entry);
      parts.insert(parts.end(), entry, entry + kHotAreaEntryBytes);
    }
    flags_e |= 4;
  }
  out.push_back(flags_e);
  if (flags_e != 0) {
    put_be16(out, uint16_t(parts.size()));
    out.insert(out.end(), parts.begin(), parts.end());
  }
  return true;
}

uint16_t flags_c(const ProjectSettings& s) {
  uint16_t c = 1;  // the card entries of a project carry no volume split table
  if (s.help) c |= 1u << 2;
  if (s.help && s.help_marker) c |= 1u << 3;
  if (s.print) c |= 1u << 4;
  return c;
}

uint16_t flags_d(const ProjectSettings& s) {
  uint16_t d = 0;
  if (s.tbar) d |= 1u << 0;
  if (s.cbar) d |= 1u << 1;
  if (s.cbar == 2) d |= 1u << 2;
  if (s.gbar == 2) d |= 1u << 3;
  if (s.gbar == 1) d |= 1u << 4;
  if (s.frame_on) d |= 1u << 5;
  if (s.title_pos[0] != 0) d |= 1u << 6;
  if (s.topic_pos[0] != 0) d |= 1u << 7;
  return d;
}

void optional_fields(const ProjectSettings& s, Bytes& h) {
  if (s.help) put_ref(h, *s.help);
  if (s.print) put_counted(h, *s.print);
  if (s.frame_on) h.insert(h.end(), s.frame.begin(), s.frame.end());
  if (s.title_pos[0] != 0) h.insert(h.end(), s.title_pos.begin(), s.title_pos.end());
  if (s.topic_pos[0] != 0) h.insert(h.end(), s.topic_pos.begin(), s.topic_pos.end());
}

}  // namespace

bool build_document_header(Context& ctx, Project& project, size_t& size) {
  const ProjectSettings& s = project.settings;
  Bytes h = {0xEC, 0x21, 0xE9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes bar;
  if (!bar_block(ctx, project, bar)) return false;
  put_ref(h, s.home);
  put_ref(h, s.home_designate);
  put_be16(h, s.switches);
  put_be16(h, flags_c(s));
  put_be16(h, flags_d(s));
  optional_fields(s, h);
  h.insert(h.end(), bar.begin(), bar.end());
  put_counted(h, s.title);
  const size_t after_title = h.size();
  h[10] = uint8_t(after_title >> 8);
  h[11] = uint8_t(after_title);
  put_counted(h, s.password, uint8_t(s.password.size()));
  uint8_t colours[kColourRecordBytes];
  const size_t colour_bytes = colours_write_record(ctx.colours, colours);
  h.insert(h.end(), colours, colours + colour_bytes);
  h.resize((h.size() + 15) / 16 * 16, 0);
  if (h.size() > kLongestHeader) h.resize(kLongestHeader);  // cannot happen with scripts of 249 bytes
  h[3] = uint8_t(h.size() / 16);

  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (buffer.size() < kClearedBytes) buffer.resize(kClearedBytes);
  std::fill(buffer.begin(), buffer.begin() + kClearedBytes, 0);
  std::copy(h.begin(), h.end(), buffer.begin());
  size = h.size();
  return true;
}

bool install_project_header(Context& ctx, Project& project) {
  size_t size = 0;
  if (!ctx.document || !build_document_header(ctx, project, size)) return false;
  DocumentState& doc = *ctx.document;
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (!read_document_header(ctx, doc, buffer.data(), size, buffer.size())) return false;
  doc.resource_path = project.settings.respath;
  doc.document_name = project.project_path;
  return true;
}

}  // namespace htx

#include "tools/builder/document_writer.h"
#include "tools/builder/search_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "engine/document/appended_document.h"
#include "tools/builder/block_storage.h"
#include "tools/builder/card_writer.h"
#include "tools/builder/file_output.h"

namespace htx::build {

namespace {

constexpr size_t kDirectoryFixed = 70;
constexpr size_t kTopicBlockMax = 1056;

void put16(Bytes& out, uint32_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void put24(Bytes& out, uint32_t v) {
  out.push_back(uint8_t(v >> 16));
  put16(out, v);
}
void put32(Bytes& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v);
}
void set16(Bytes& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v >> 8);
  out[at + 1] = uint8_t(v);
}
void set24(Bytes& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v >> 16);
  set16(out, at + 1, v);
}
void put_ref(Bytes& out, const CardRef& ref) {
  uint8_t b[3];
  encode_card_ref(ref, b);
  out.insert(out.end(), b, b + 3);
}
void put_counted(Bytes& out, const std::string& text) {
  out.push_back(uint8_t(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

bool fail(std::string& error, std::string reason) {
  error = std::move(reason);
  return false;
}

bool fail(std::string& error, int line, std::string_view reason) { return fail(error, at_line(line, reason)); }

// The line of a document statement in the plan's source (0: none).
int line_at(const DocumentPlan& plan, std::string_view statement) { return line_of(plan.statement_lines, statement); }

struct PlacedCard {
  int16_t topic;
  uint8_t index;
  int volume;
  Bytes record;
  uint32_t offset = 0;  // in its volume file (document-relative for volume 0)
  int source_line = 0;
};

bool write_header(const DocumentPlan& plan, uint16_t flags_c, Bytes& out, std::string& error) {
  uint16_t flags_d = plan.extra_flags_d;
  if (plan.title_bar) flags_d |= 1u << 0;
  if (plan.command_bar) flags_d |= 1u << 1;
  if (plan.command_bar_on_top) flags_d |= 1u << 2;
  if (plan.frame) flags_d |= 1u << 5;
  if (plan.doc_title_pos) flags_d |= 1u << 6;
  if (plan.card_title_pos) flags_d |= 1u << 7;

  out = {0xEC, plan.version, 0xE9, 0, 0, 0, 0, 0};
  put16(out, plan.flags_a);
  put16(out, 0);  // offset of the field after the title, patched below
  put_ref(out, plan.start);
  put_ref(out, plan.alt_start);
  put16(out, plan.flags_b);
  put16(out, flags_c);
  put16(out, flags_d);
  if (plan.help) put_ref(out, *plan.help);
  if (plan.print_file_name) {
    if (plan.print_file_name->size() > 12)
      return fail(error, line_at(plan, "print-file"), "print file name longer than 12 characters");
    put_counted(out, *plan.print_file_name);
  }
  if (plan.spare_ref1) put_ref(out, *plan.spare_ref1);
  if (plan.spare_ref2) put_ref(out, *plan.spare_ref2);
  if (plan.frame) out.insert(out.end(), plan.frame->begin(), plan.frame->end());
  if (plan.doc_title_pos) out.insert(out.end(), plan.doc_title_pos->begin(), plan.doc_title_pos->end());
  if (plan.card_title_pos) out.insert(out.end(), plan.card_title_pos->begin(), plan.card_title_pos->end());

  uint8_t flags_e = 0;
  if (plan.top_bar) flags_e |= 1u << 0;
  if (plan.bottom_bar) flags_e |= 1u << 1;
  if (!plan.hot_areas.empty()) flags_e |= 1u << 2;
  out.push_back(flags_e);
  if (flags_e) {
    Bytes bars;
    for (const auto* bar : {&plan.top_bar, &plan.bottom_bar}) {
      if (!*bar) continue;
      if ((*bar)->size() > 255)
        return fail(error, line_at(plan, bar == &plan.top_bar ? "top-bar" : "bottom-bar"),
                    "bar string longer than 255 bytes");
      bars.push_back(uint8_t((*bar)->size()));
      bars.insert(bars.end(), (*bar)->begin(), (*bar)->end());
    }
    if (!plan.hot_areas.empty()) {
      if (plan.hot_areas.size() > 255) return fail(error, plan.hot_areas[255].source_line, "more than 255 hot areas");
      bars.push_back(uint8_t(plan.hot_areas.size()));
      for (const HotAreaPlan& area : plan.hot_areas) {
        bars.push_back(area.row);
        bars.push_back(area.first_column);
        bars.push_back(area.last_column);
        bars.push_back(area.command);
        put_ref(bars, area.target);
        put16(bars, area.key);
      }
    }
    put16(out, uint32_t(bars.size()));
    out.insert(out.end(), bars.begin(), bars.end());
  }
  if (plan.title.size() > 40) return fail(error, line_at(plan, "title"), "document title longer than 40 characters");
  put_counted(out, plan.title);
  set16(out, 10, uint32_t(out.size()));
  if (plan.skipped_field.size() > 255)
    return fail(error, line_at(plan, "skipped"), "skipped header field longer than 255 bytes");
  put_counted(out, plan.skipped_field);
  if (plan.colours.size() > 255) return fail(error, line_at(plan, "colour"), "more than 255 author colours");
  out.push_back(uint8_t(plan.colours.size()));
  for (const auto& entry : plan.colours) out.insert(out.end(), entry.begin(), entry.end());

  const size_t paragraphs = (out.size() + 15) / 16 + plan.header_padding_paragraphs;
  if (paragraphs > 255) return fail(error, line_at(plan, "header-padding"), "header longer than 4080 bytes");
  out.resize(paragraphs * 16, 0);
  out[3] = uint8_t(paragraphs);
  return true;
}

// The cards of every topic, checked and sorted by card index.
bool place_cards(const DocumentPlan& plan, std::vector<std::vector<PlacedCard>>& by_topic,
                 std::string& error) {
  std::set<int16_t> seen;
  for (const TopicPlan& topic : plan.topics) {
    if (topic.number < 1 || topic.number > 9999)
      return fail(error, topic.source_line, "topic " + std::to_string(topic.number) + ": topic numbers run from 1 to 9999");
    if (!seen.insert(topic.number).second)
      return fail(error, topic.source_line, "topic " + std::to_string(topic.number) + " twice");
    std::vector<PlacedCard> cards;
    std::set<int> indexes;
    for (const CardPlan& card : topic.cards) {
      const std::string which = "topic " + std::to_string(topic.number) + " card " + std::to_string(card.index);
      if (!indexes.insert(card.index).second)
        return fail(error, card.source_line, "card " + std::to_string(card.index) + " twice in topic " + std::to_string(topic.number));
      if (card.volume < 0 || card.volume >= plan.volume_count)
        return fail(error, card.source_line,
                    which + " is in volume " + std::to_string(card.volume) + ", which the document does not have (volumes " +
                        std::to_string(plan.volume_count) + ")");
      PlacedCard placed{topic.number, card.index, card.volume, {}, 0, card.source_line};
      std::string why;
      // A reason from a source already names its line; one from a plan made
      // in code names the card instead.
      if (!write_card_record(card, placed.record, why))
        return fail(error, card.source_line ? why : which + ": " + why);
      cards.push_back(std::move(placed));
    }
    std::sort(cards.begin(), cards.end(), [](const PlacedCard& a, const PlacedCard& b) { return a.index < b.index; });
    by_topic.push_back(std::move(cards));
  }
  return true;
}

// Split table entry v: the last card (topic, then card index order) of
// volume v; the cards of a volume must all come after those of the one
// before.
bool split_entries(const DocumentPlan& plan, const std::vector<std::vector<PlacedCard>>& by_topic,
                   std::vector<CardRef>& split, std::string& error) {
  std::vector<const PlacedCard*> all;
  for (const auto& cards : by_topic)
    for (const PlacedCard& c : cards) all.push_back(&c);
  std::sort(all.begin(), all.end(), [](const PlacedCard* a, const PlacedCard* b) {
    return a->topic != b->topic ? a->topic < b->topic : a->index < b->index;
  });
  split.assign(size_t(plan.volume_count), CardRef{});
  int last_volume = 0;
  for (const PlacedCard* c : all) {
    if (c->volume < last_volume)
      return fail(error, c->source_line,
                  "with a split table each volume must hold the cards after those of the volume before");
    last_volume = c->volume;
    split[size_t(c->volume)] = CardRef{c->topic, c->index};
  }
  for (size_t v = 1; v < split.size(); ++v)
    if (split[v] == CardRef{}) split[v] = split[v - 1];
  return true;
}

struct TableBlock {
  int volume;
  uint32_t offset = 0;
  Bytes stored;
};

}  // namespace

std::string volume_file_name(const DocumentPlan& plan, int volume) {
  char ext[8];
  std::snprintf(ext, sizeof ext, plan.short_volume_names ? "%d" : "%03d", volume);
  return plan.name + "." + ext;
}

std::string main_file_name(const DocumentPlan& plan) { return plan.name + (plan.program ? ".EXE" : ".HTX"); }

bool build_document(const DocumentPlan& plan, BuiltDocument& out, std::string& error) {
  out = {};
  if (plan.volume_count < 1 || plan.volume_count > 1023)
    return fail(error, line_at(plan, "volumes"), "a document has 1 to 1023 files");
  const bool volume_entries = plan.entries == EntryForm::volume_numbers;
  uint16_t flags_c = plan.extra_flags_c;
  if (volume_entries) flags_c |= 1u << 0;
  if (plan.two_dirs) flags_c |= 1u << 1;
  if (plan.help) flags_c |= 1u << 2;
  if (plan.print_file_name) flags_c |= 1u << 4;
  if (plan.spare_ref1) flags_c |= 1u << 5;
  if (plan.spare_ref2) flags_c |= 1u << 6;
  const bool split_present = flags_c == 0;
  if (!volume_entries && !split_present && plan.volume_count > 1)
    return fail(error, line_at(plan, "volumes"), "3-byte card entries with volumes need header flags C to be 0 (no help card, print name, ...)");

  Bytes header;
  if (!write_header(plan, flags_c, header, error)) return false;

  std::vector<std::vector<PlacedCard>> by_topic;
  if (!place_cards(plan, by_topic, error)) return false;
  std::vector<CardRef> split;
  if (split_present && !split_entries(plan, by_topic, split, error)) return false;

  const uint32_t base = plan.program ? uint32_t(plan.program->size()) : 0;
  const size_t n1 = plan.topics.size();
  const size_t n2 = split_present ? split.size() : 0;
  const bool split_apart = n2 > 16;
  const bool has_actions = !plan.action_blocks.empty();
  const bool has_fields = !plan.field_blocks.empty();
  uint16_t flags_f = 0;
  if (has_actions) flags_f |= 1u << 1;
  if (has_fields) flags_f |= 1u << 2;
  if (plan.third_locator) flags_f |= 1u << 3;
  const size_t locators = size_t(has_actions) + size_t(has_fields) + size_t(bool(plan.third_locator));

  const size_t width = volume_entries ? 4 : 3;
  const uint32_t dir_start = uint32_t(header.size());
  const uint32_t topic_table = dir_start + uint32_t(kDirectoryFixed + 8 * locators);
  const uint32_t block_table = topic_table + uint32_t(2 * n1);
  const uint32_t first_block = block_table + uint32_t(3 * n1);
  std::vector<uint32_t> block_offsets;
  uint32_t pos = first_block;
  for (size_t j = 0; j < n1; ++j) {
    block_offsets.push_back(pos);
    const size_t size = 32 + width * by_topic[j].size();
    if (size > kTopicBlockMax) return fail(error, plan.topics[j].source_line, "a topic holds too many cards for its block");
    pos += uint32_t(size);
  }
  const uint32_t blocks_end = pos;

  // Everything after the topic blocks, file by file.
  std::vector<Bytes> files(size_t(plan.volume_count));
  files[0].resize(blocks_end, 0);
  uint32_t split_offset = 0;
  if (split_apart) {
    split_offset = base + uint32_t(files[0].size());
    for (const CardRef& ref : split) put_ref(files[0], ref);
  }
  if (plan.action_table_volume < 0 || plan.action_table_volume >= plan.volume_count ||
      plan.field_table_volume < 0 || plan.field_table_volume >= plan.volume_count)
    return fail(error, line_at(plan, plan.action_table_volume >= plan.volume_count || plan.action_table_volume < 0
                                         ? "action-table-volume"
                                         : "field-table-volume"),
                "a table in a volume the document does not have");
  const size_t action_table_at = files[size_t(plan.action_table_volume)].size();
  const size_t action_table_len = has_actions ? 2 + 10 * plan.action_blocks.size() : 0;
  files[size_t(plan.action_table_volume)].resize(action_table_at + action_table_len, 0);
  const size_t field_table_at = files[size_t(plan.field_table_volume)].size();
  const size_t field_table_len = has_fields ? 6 + 13 * plan.field_blocks.size() : 0;
  files[size_t(plan.field_table_volume)].resize(field_table_at + field_table_len, 0);
  if (action_table_len > 12288) return fail(error, plan.action_blocks.back().source_line, "action table too long");
  if (field_table_len > 12288) return fail(error, plan.field_blocks.back().source_line, "field table too long");

  Bytes action_table;
  if (has_actions) {
    put16(action_table, uint32_t(plan.action_blocks.size()));
    for (const ActionBlockPlan& block : plan.action_blocks) {
      if (block.volume < 0 || block.volume >= plan.volume_count || block.lists.empty())
        return fail(error, block.source_line, "an action block needs lists and a volume the document has");
      Bytes data;
      for (const ActionListPlan& list : block.lists) {
        data.push_back(3);
        put_ref(data, list.key);
        put16(data, uint32_t(7 + list.records.size()));
        data.push_back(list.has_actions ? 1 : 0);
        data.insert(data.end(), list.records.begin(), list.records.end());
      }
      if (data.size() > 8192) return fail(error, block.source_line, "an action block holds at most 8192 bytes");
      auto stored = store_table_block(block.storage, data);
      if (!stored) return fail(error, block.source_line, "an action block cannot be stored");
      Bytes& file = files[size_t(block.volume)];
      put16(action_table, uint32_t(block.volume));
      put16(action_table, uint32_t(stored->size()));
      put24(action_table, uint32_t(file.size()));
      put_ref(action_table, block.lists.back().key);
      file.insert(file.end(), stored->begin(), stored->end());
    }
    std::copy(action_table.begin(), action_table.end(), files[size_t(plan.action_table_volume)].begin() + long(action_table_at));
  }
  Bytes field_table;
  if (has_fields) {
    put16(field_table, uint32_t(plan.field_blocks.size()));
    put16(field_table, plan.field_record_count);
    put16(field_table, plan.field_record_size);
    for (const FieldBlockPlan& block : plan.field_blocks) {
      if (block.volume < 0 || block.volume >= plan.volume_count || block.fields.empty())
        return fail(error, block.source_line, "a field block needs fields and a volume the document has");
      Bytes data;
      for (const FieldPlan& field : block.fields) {
        const size_t length = 13 + field.options.size();
        auto le16 = [&](uint32_t v) {
          data.push_back(uint8_t(v));
          data.push_back(uint8_t(v >> 8));
        };
        le16(field.number);
        le16(uint32_t(length));
        le16(field.value_offset);
        data.push_back(field.flags);
        data.push_back(0);
        le16(uint32_t(field.options.size()));
        data.push_back(field.type);
        data.push_back(field.max_length);
        data.push_back(field.record);
        data.insert(data.end(), field.options.begin(), field.options.end());
      }
      auto stored = store_table_block(block.storage, data);
      if (!stored) return fail(error, block.source_line, "a field block cannot be stored");
      Bytes& file = files[size_t(block.volume)];
      put24(field_table, uint32_t(file.size()));
      put16(field_table, uint32_t(block.volume));
      put16(field_table, uint32_t(stored->size()));
      put16(field_table, uint32_t(data.size()));
      put16(field_table, 0);
      put16(field_table, block.fields.back().number);
      file.insert(file.end(), stored->begin(), stored->end());
    }
    std::copy(field_table.begin(), field_table.end(), files[size_t(plan.field_table_volume)].begin() + long(field_table_at));
  }

  // Card records, then the topic blocks that point at them.
  for (auto& cards : by_topic)
    for (PlacedCard& card : cards) {
      Bytes& file = files[size_t(card.volume)];
      card.offset = uint32_t(file.size());
      file.insert(file.end(), card.record.begin(), card.record.end());
    }
  Bytes& main = files[0];
  for (size_t j = 0; j < n1; ++j) {
    size_t at = block_offsets[j];
    for (const PlacedCard& card : by_topic[j]) main[at + card.index / 8] |= uint8_t(1u << (card.index % 8));
    at += 32;
    for (const PlacedCard& card : by_topic[j]) {
      if (volume_entries) {
        if (card.offset > 0x3FFFFF)
          return fail(error, card.source_line, "a card lies beyond 4 MB of its file (4-byte entries)");
        const uint32_t value = uint32_t(card.volume) << 22 | card.offset;
        set16(main, at, value >> 16);
        set16(main, at + 2, value);
        at += 4;
      } else {
        // 3-byte entries are positions in the file itself.
        const uint32_t offset = card.offset + (card.volume == 0 ? base : 0);
        if (offset > 0xFFFFFF) return fail(error, card.source_line, "a card lies beyond 16 MB of its file");
        set24(main, at, offset);
        at += 3;
      }
    }
  }

  // The directory.
  Bytes dir;
  put16(dir, uint32_t(n1));
  put32(dir, plan.reserved);
  put16(dir, uint32_t(n2));
  put24(dir, topic_table);
  put24(dir, block_table);
  put24(dir, first_block);
  put24(dir, blocks_end);
  Bytes area(48, 0);
  if (split_present) {
    if (split_apart) {
      area[0] = uint8_t(split_offset >> 24);
      area[1] = uint8_t(split_offset >> 16);
      area[2] = uint8_t(split_offset >> 8);
      area[3] = uint8_t(split_offset);
    } else {
      for (size_t i = 0; i < split.size(); ++i) encode_card_ref(split[i], area.data() + 3 * i);
    }
  } else if (plan.two_dirs) {
    area[0] = uint8_t((*plan.two_dirs)[0] >> 8);
    area[1] = uint8_t((*plan.two_dirs)[0]);
    area[2] = uint8_t((*plan.two_dirs)[1] >> 8);
    area[3] = uint8_t((*plan.two_dirs)[1]);
  }
  dir.insert(dir.end(), area.begin(), area.end());
  put16(dir, flags_f);
  auto locator = [&](int volume, size_t offset, size_t length) {
    put16(dir, uint32_t(volume));
    put24(dir, uint32_t(offset));
    put24(dir, uint32_t(length));
  };
  if (has_actions) locator(plan.action_table_volume, action_table_at, action_table_len);
  if (has_fields) locator(plan.field_table_volume, field_table_at, field_table_len);
  if (plan.third_locator) locator(int((*plan.third_locator)[0]), (*plan.third_locator)[1], (*plan.third_locator)[2]);
  for (const TopicPlan& topic : plan.topics) put16(dir, uint32_t(uint16_t(topic.number)));
  for (uint32_t offset : block_offsets) put24(dir, offset);

  std::copy(header.begin(), header.end(), main.begin());
  std::copy(dir.begin(), dir.end(), main.begin() + dir_start);
  // The reader refuses documents shorter than 256 bytes.
  if (main.size() < 256) main.resize(256, 0);
  for (size_t v = 1; v < files.size(); ++v) out.volumes[int(v)] = std::move(files[v]);

  if (plan.program) {
    if (base > kMaxAppendedOffset) return fail(error, line_at(plan, "program"), "program copy longer than 16 MB");
    out.main = *plan.program;
    out.main.insert(out.main.end(), main.begin(), main.end());
    const auto trailer = make_trailer(base);
    out.main.insert(out.main.end(), trailer.begin(), trailer.end());
  } else {
    out.main = std::move(main);
  }
  out.base_offset = base;
  if (plan.two_dirs && !plan.ini_main.empty()) out.ini = "MAIN=" + plan.ini_main + "\r\n";
  return build_search_files(plan, out, error);
}

bool write_document_files(const DocumentPlan& plan, const BuiltDocument& built, const std::string& dir,
                          const std::string& first_volume_dir, std::string& error) {
  auto write = [&](const std::string& name, const std::string& where, const Bytes& bytes, bool program) {
    const std::string path = where + "/" + name;
    std::string why;
    if (!write_whole_file(path, bytes.data(), bytes.size(), program, why)) return fail(error, "cannot write " + path + ": " + why);
    return true;
  };
  // A document appended to a program is a program: it must run.
  if (!write(main_file_name(plan), dir, built.main, plan.program.has_value())) return false;
  for (const auto& [volume, bytes] : built.volumes) {
    const bool first_dir = plan.two_dirs && volume <= (*plan.two_dirs)[0] && !first_volume_dir.empty();
    if (!write(volume_file_name(plan, volume), first_dir ? first_volume_dir : dir, bytes, false)) return false;
  }
  if (built.ini && !write(plan.name + ".INI", dir, Bytes(built.ini->begin(), built.ini->end()), false)) return false;
  if (built.word_index && !write(plan.name + ".IDX", dir, *built.word_index, false)) return false;
  if (built.titles && !write(plan.name + ".TRG", dir, Bytes(built.titles->begin(), built.titles->end()), false))
    return false;
  return true;
}

}  // namespace htx::build

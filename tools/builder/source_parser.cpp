#include "tools/builder/source_parser.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "tools/builder/action_source.h"
#include "tools/builder/program_copy.h"
#include "tools/builder/project_source.h"
#include "tools/builder/source_text.h"
#include "tools/builder/text_codes.h"

namespace htx::build {

namespace {

// A statement split into words; a quoted word keeps its blanks and its
// escapes (\" \\ \xHH) are undone.
bool split_words(std::string_view line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          if (e == 'x' && i + 2 <= line.size()) {
            unsigned v = 0;
            auto [p, ec] = std::from_chars(line.data() + i, line.data() + i + 2, v, 16);
            if (ec != std::errc() || p != line.data() + i + 2) {
              error = "bad \\x escape";
              return false;
            }
            word += char(v);
            i += 2;
          } else {
            word += e;
          }
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      words.push_back("\"" + word);  // the mark says it was quoted
      continue;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    words.push_back(word);
  }
  return true;
}

bool is_quoted(const std::string& w) { return !w.empty() && w[0] == '"'; }
std::string unquoted(const std::string& w) { return is_quoted(w) ? w.substr(1) : w; }

bool number(std::string_view w, long& out, long lo, long hi) {
  int base = 10;
  if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
    w.remove_prefix(2);
    base = 16;
  }
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out, base);
  return ec == std::errc() && p == w.data() + w.size() && out >= lo && out <= hi;
}

bool hex_bytes(const std::vector<std::string>& words, size_t from, Bytes& out) {
  for (size_t i = from; i < words.size(); ++i) {
    std::string_view w = words[i];
    if (w.size() % 2) return false;
    for (size_t k = 0; k < w.size(); k += 2) {
      unsigned v;
      auto [p, ec] = std::from_chars(w.data() + k, w.data() + k + 2, v, 16);
      if (ec != std::errc() || p != w.data() + k + 2) return false;
      out.push_back(uint8_t(v));
    }
  }
  return true;
}

// "key=value" words after the statement word.
bool option(const std::string& w, std::string_view key, std::string& value) {
  if (w.size() > key.size() && w.compare(0, key.size(), key) == 0 && w[key.size()] == '=') {
    value = w.substr(key.size() + 1);
    return true;
  }
  return false;
}

bool storage_word(std::string_view w, Storage& out) {
  if (w == "plain") out = Storage::plain;
  else if (w == "xor") out = Storage::xor_chain;
  else if (w == "compressed") out = Storage::compressed;
  else return false;
  return true;
}

// Target words of a link: [TOPIC CARD] [line N | label N].
bool link_target(const std::vector<std::string>& w, size_t i, LinkTarget& t, std::string& error) {
  long a, b;
  bool card = false;
  if (i + 1 < w.size() && number(w[i], a, -32768, 65535) && number(w[i + 1], b, 0, 255)) {
    t.card = CardRef{int16_t(a), uint8_t(b)};
    card = true;
    i += 2;
  }
  if (i == w.size()) {
    if (!card) {
      error = "a link needs a target";
      return false;
    }
    t.kind = 3;
    return true;
  }
  if (i + 2 == w.size() && w[i] == "line" && number(w[i + 1], a, 0, 65535)) {
    t.kind = card ? 4 : 1;
    t.line = uint16_t(a);
    return true;
  }
  if (i + 2 == w.size() && w[i] == "label" && number(w[i + 1], a, 1, 256)) {
    t.kind = card ? 5 : 2;
    t.label = uint8_t(a);
    return true;
  }
  error = "bad link target";
  return false;
}

bool encode_code(std::string_view inside, std::string& out, std::string& error) {
  std::string_view head = inside, text;
  const size_t bar = inside.find('|');
  if (bar != std::string_view::npos) {
    head = inside.substr(0, bar);
    text = inside.substr(bar + 1);
  }
  std::vector<std::string> w;
  if (!split_words(head, w, error)) return false;
  if (w.empty()) {
    error = "empty code";
    return false;
  }
  if (text.size() > 255) {
    error = "code text longer than 255 bytes";
    return false;
  }
  static const std::pair<std::string_view, uint16_t> kinds[] = {
      {"door", 'D'}, {"note", 'N'}, {"graphic", 'G'}, {"action", 'A'}, {"action-coloured", 'U'}};
  for (const auto& [name, letter] : kinds)
    if (w[0] == name) {
      LinkTarget t;
      if (!link_target(w, 1, t, error)) return false;
      out += link_code(letter, t, text);
      return true;
    }
  long a, b;
  if (w[0] == "code" && w.size() >= 2 && w[1].size() >= 1 && w[1].size() <= 2) {
    const uint16_t code = w[1].size() == 1 ? uint8_t(w[1][0]) : uint16_t(uint8_t(w[1][0]) << 8 | uint8_t(w[1][1]));
    LinkTarget t;
    if (!link_target(w, 2, t, error)) return false;
    out += link_code(code, t, text);
    return true;
  }
  if (w[0] == "label" && w.size() == 1) return out += label_code(text), true;
  if (w[0] == "hilite" && w.size() == 1) return out += hilite_code(text), true;
  if ((w[0] == "input" || w[0] == "output") && w.size() == 3 && number(w[1], a, 0, 65535) &&
      number(w[2], b, 0, 255)) {
    out += w[0] == "input" ? input_field_code(uint16_t(a), uint8_t(b)) : output_field_code(uint16_t(a), uint8_t(b));
    return true;
  }
  if (w[0] == "byte" && w.size() == 2 && number(w[1], a, 0, 255)) return out += literal_byte(uint8_t(a)), true;
  error = "unknown code {" + std::string(head) + "}";
  return false;
}

// The statements whose value is a Linux file name rather than document text.
bool names_linux_file(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  const std::string_view word = line.substr(0, line.find_first_of(" \t"));
  return word == "program" || word == "document";
}

struct Parser {
  DocumentPlan& plan;
  const std::string& base_dir;
  std::string& error;
  TopicPlan* topic = nullptr;
  CardPlan* card = nullptr;
  SectionPlan* section = nullptr;
  ActionBlockPlan* action_block = nullptr;
  FieldBlockPlan* field_block = nullptr;
  int line_no = 0;  // of the statement being parsed

  bool bad(std::string why) {
    error = std::move(why);
    return false;
  }

  bool ref_at(const std::vector<std::string>& w, size_t i, CardRef& ref) {
    long t, c;
    if (i + 1 >= w.size() || !number(w[i], t, -32768, 65535) || !number(w[i + 1], c, 0, 255))
      return bad("expected TOPIC CARD");
    ref = CardRef{int16_t(t), uint8_t(c)};
    return true;
  }
  bool optional_ref(const std::vector<std::string>& w, std::optional<CardRef>& ref) {
    CardRef r;
    if (!ref_at(w, 1, r)) return false;
    ref = r;
    return true;
  }
  bool count(const std::vector<std::string>& w, size_t n) {
    return w.size() == n || bad("'" + w[0] + "' takes " + std::to_string(n - 1) + " value(s)");
  }
  bool num(const std::vector<std::string>& w, size_t i, long lo, long hi, long& out) {
    return (i < w.size() && number(w[i], out, lo, hi)) || bad("bad number for '" + w[0] + "'");
  }
  bool text_word(const std::vector<std::string>& w, std::string& out) {
    if (w.size() != 2) return bad("'" + w[0] + "' takes one text");
    out = unquoted(w[1]);
    return true;
  }

  bool header_statement(const std::vector<std::string>& w, bool& known);
  bool card_statement(const std::vector<std::string>& w, bool& known);
  bool statement(const std::vector<std::string>& w);
};

bool Parser::header_statement(const std::vector<std::string>& w, bool& known) {
  known = true;
  const std::string& s = w[0];
  plan.statement_lines[s] = line_no;
  long a, b, c, d;
  std::string v;
  if (s == "document") return text_word(w, plan.name);
  if (s == "version") return count(w, 2) && num(w, 1, 0, 255, a) && (plan.version = uint8_t(a), true);
  if (s == "flags") {
    for (size_t i = 1; i < w.size(); ++i) {
      uint16_t* target = nullptr;
      std::string value;
      if (option(w[i], "a", value)) target = &plan.flags_a;
      else if (option(w[i], "b", value)) target = &plan.flags_b;
      else if (option(w[i], "c", value)) target = &plan.extra_flags_c;
      else if (option(w[i], "d", value)) target = &plan.extra_flags_d;
      if (!target || !number(value, a, 0, 0xFFFF)) return bad("flags takes a=N b=N c=N d=N");
      *target = uint16_t(a);
    }
    return true;
  }
  if (s == "start") return count(w, 3) && ref_at(w, 1, plan.start);
  if (s == "alt-start") return count(w, 3) && ref_at(w, 1, plan.alt_start);
  if (s == "help") return count(w, 3) && optional_ref(w, plan.help);
  if (s == "spare-ref1") return count(w, 3) && optional_ref(w, plan.spare_ref1);
  if (s == "spare-ref2") return count(w, 3) && optional_ref(w, plan.spare_ref2);
  if (s == "print-file") return text_word(w, v) && (plan.print_file_name = v, true);
  if (s == "frame") {
    if (!count(w, 5) || !num(w, 1, 0, 255, a) || !num(w, 2, 0, 255, b) || !num(w, 3, 0, 255, c) ||
        !num(w, 4, 0, 255, d))
      return false;
    plan.frame = std::array<uint8_t, 4>{uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)};
    return true;
  }
  if (s == "doc-title-pos" || s == "card-title-pos") {
    if (!count(w, 3) || !num(w, 1, 0, 255, a) || !num(w, 2, 0, 255, b)) return false;
    (s == "doc-title-pos" ? plan.doc_title_pos : plan.card_title_pos) = std::array<uint8_t, 2>{uint8_t(a), uint8_t(b)};
    return true;
  }
  if (s == "title-bar") return count(w, 1) && (plan.title_bar = true);
  if (s == "command-bar") return count(w, 1) && (plan.command_bar = true);
  if (s == "command-bar-on-top") return count(w, 1) && (plan.command_bar_on_top = true);
  if (s == "top-bar" || s == "bottom-bar") {
    if (!text_word(w, v)) return false;
    (s == "top-bar" ? plan.top_bar : plan.bottom_bar) = Bytes(v.begin(), v.end());
    return true;
  }
  if (s == "hot-area") {
    long row, first, last, command, key;
    HotAreaPlan area;
    if (!count(w, 8) || !num(w, 1, 0, 255, row) || !num(w, 2, 0, 255, first) || !num(w, 3, 0, 255, last) ||
        !num(w, 4, 0, 255, command) || !ref_at(w, 5, area.target) || !num(w, 7, 0, 0xFFFF, key))
      return false;
    area.row = uint8_t(row);
    area.first_column = uint8_t(first);
    area.last_column = uint8_t(last);
    area.command = uint8_t(command);
    area.key = uint16_t(key);
    area.source_line = line_no;
    plan.hot_areas.push_back(area);
    return true;
  }
  if (s == "title") return text_word(w, plan.title);
  if (s == "word-index") {
    WordIndexPlan index;
    std::string value;
    for (size_t i = 1; i < w.size(); ++i) {
      Bytes map;
      if (w[i] == "compressed") index.compressed = true;
      else if (option(w[i], "charmap", value) && hex_bytes({value}, 0, map) && map.size() % 2 == 0)
        index.char_map.assign(map.begin(), map.end());
      else return bad("word-index takes compressed and charmap=HEX (pairs of bytes)");
    }
    plan.word_index = index;
    return true;
  }
  if (s == "title-line") {
    std::string line;
    if (!text_word(w, line)) return false;
    plan.title_lines.push_back(line);
    return true;
  }
  if (s == "skipped") return text_word(w, plan.skipped_field);
  if (s == "colour") {
    if (!count(w, 5) || !num(w, 1, 0, 255, a) || !num(w, 2, 0, 255, b) || !num(w, 3, 0, 255, c) ||
        !num(w, 4, 0, 255, d))
      return false;
    plan.colours.push_back({uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)});
    return true;
  }
  if (s == "header-padding") return count(w, 2) && num(w, 1, 0, 255, a) && (plan.header_padding_paragraphs = size_t(a), true);
  if (s == "entries") {
    if (!count(w, 2)) return false;
    if (w[1] == "split") plan.entries = EntryForm::split_table;
    else if (w[1] == "volumes") plan.entries = EntryForm::volume_numbers;
    else return bad("entries takes 'split' or 'volumes'");
    return true;
  }
  if (s == "volumes") return count(w, 2) && num(w, 1, 1, 1023, a) && (plan.volume_count = int(a), true);
  if (s == "short-volume-names") return count(w, 1) && (plan.short_volume_names = true);
  if (s == "two-dirs") {
    if (w.size() < 3 || w.size() > 4 || !num(w, 1, 0, 0xFFFF, a) || !num(w, 2, 0, 0xFFFF, b))
      return bad("two-dirs takes LIMIT1 LIMIT2 [main=DIR]");
    plan.two_dirs = std::array<uint16_t, 2>{uint16_t(a), uint16_t(b)};
    if (w.size() == 4 && !option(unquoted(w[3]), "main", plan.ini_main)) return bad("two-dirs takes main=DIR");
    return true;
  }
  if (s == "reserved") return count(w, 2) && num(w, 1, 0, 0xFFFFFFFFL, a) && (plan.reserved = uint32_t(a), true);
  if (s == "third-locator") {
    if (!count(w, 4) || !num(w, 1, 0, 0xFFFF, a) || !num(w, 2, 0, 0xFFFFFF, b) || !num(w, 3, 0, 0xFFFFFF, c))
      return false;
    plan.third_locator = std::array<uint32_t, 3>{uint32_t(a), uint32_t(b), uint32_t(c)};
    return true;
  }
  if (s == "action-table-volume") return count(w, 2) && num(w, 1, 0, 1022, a) && (plan.action_table_volume = int(a), true);
  if (s == "field-table-volume") return count(w, 2) && num(w, 1, 0, 1022, a) && (plan.field_table_volume = int(a), true);
  if (s == "field-records") {
    if (!count(w, 3) || !num(w, 1, 0, 0xFFFF, a) || !num(w, 2, 0, 0xFFFF, b)) return false;
    plan.field_record_count = uint16_t(a);
    plan.field_record_size = uint16_t(b);
    return true;
  }
  if (s == "program") {
    if (!text_word(w, v)) return false;
    if (number(v, a, 0, 0xFFFFFF)) {
      plan.program = Bytes(size_t(a), 0x90);  // a stand-in program of that many bytes
      return true;
    }
    Bytes program;
    std::string why;
    if (!read_program_copy(v.empty() || v[0] == '/' ? v : base_dir + "/" + v, program, why))
      return bad(why);
    plan.program = std::move(program);
    return true;
  }
  return project_statement(w, plan.project, known, error);
}

bool Parser::card_statement(const std::vector<std::string>& w, bool& known) {
  known = true;
  const std::string& s = w[0];
  card->statement_lines[s] = line_no;
  long a, b;
  if (s == "title") {
    std::string t;
    if (!text_word(w, t)) return false;
    card->title = t;
    return true;
  }
  static const char* refs[] = {"origin", "more", "entry", "exit", "print", "next", "prev"};
  std::optional<CardRef>* fields[] = {&card->origin, &card->more, &card->entry_event, &card->exit_event,
                                      &card->print,  &card->next, &card->prev};
  for (int i = 0; i < 7; ++i)
    if (s == refs[i]) return count(w, 3) && optional_ref(w, *fields[i]);
  if (s == "scroll") return count(w, 1) && (card->scroll = true);
  if (s == "section") {
    card->sections.emplace_back();
    section = &card->sections.back();
    section->source_line = line_no;
    for (size_t i = 1; i < w.size(); ++i) {
      std::string value;
      if (storage_word(w[i], section->storage)) continue;
      if (option(w[i], "method", value) && number(value, a, 0, 255) && a != 1 && a != 16) {
        section->storage = Storage::plain;
        section->plain_method = uint8_t(a);
        continue;
      }
      return bad("section takes plain, xor, compressed or method=N");
    }
    return true;
  }
  if (s == "line") {
    if (w.size() > 2) return bad("line takes one quoted text");
    if (!section) {
      card->sections.emplace_back();
      section = &card->sections.back();
      section->source_line = line_no;
    }
    std::string bytes, why;
    if (!encode_text_line(w.size() == 2 ? unquoted(w[1]) : "", bytes, why)) return bad(why);
    section->lines.push_back(bytes);
    section->line_sources.push_back(line_no);
    return true;
  }
  if (s == "label") {
    if (!count(w, 3) || !num(w, 1, 1, 256, a) || !num(w, 2, 0, 0xFFFF, b)) return false;
    card->labels.push_back({uint8_t(a), uint16_t(b), line_no});
    return true;
  }
  if (s == "wide-header") return count(w, 1) && (card->wide_header_length = true);
  if (s == "wide-lines") return count(w, 1) && (card->wide_line_count = true);
  if (s == "section-count") return count(w, 1) && (card->section_count_field = true);
  if (s == "header-padding") return count(w, 2) && num(w, 1, 0, 12288, a) && (card->header_padding = size_t(a), true);
  if (s == "line-count") return count(w, 2) && num(w, 1, 0, 0xFFFF, a) && (card->line_count_override = uint16_t(a), true);
  if (s == "content") {
    if (!count(w, 2)) return false;
    if (w[1] == "empty") return card->has_content = false, true;
    return storage_word(w[1], card->content_storage) || bad("content takes plain, xor, compressed or empty");
  }
  if (s == "records") return hex_bytes(w, 1, card->action_records) || bad("records takes hex bytes");
  known = false;
  return true;
}

bool Parser::statement(const std::vector<std::string>& w) {
  const std::string& s = w[0];
  long a;
  std::string value;
  if (s == "topic") {
    if (!count(w, 2) || !num(w, 1, -32768, 32767, a)) return false;
    plan.topics.push_back(TopicPlan{int16_t(a), {}, line_no});
    topic = &plan.topics.back();
    card = nullptr;
    section = nullptr;
    action_block = nullptr;
    field_block = nullptr;
    return true;
  }
  if (s == "card") {
    if (!topic) return bad("card before any topic");
    if (!num(w, 1, 0, 255, a)) return false;
    topic->cards.emplace_back();
    card = &topic->cards.back();
    card->index = uint8_t(a);
    card->source_line = line_no;
    section = nullptr;
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "text") card->type = 1;
      else if (w[i] == "picture") card->type = 2;
      else if (option(w[i], "type", value) && number(value, a, 0, 255)) card->type = uint8_t(a);
      else if (option(w[i], "volume", value) && number(value, a, 0, 1022)) card->volume = int(a);
      else return bad("card takes text, picture, type=N, volume=N");
    }
    return true;
  }
  if (s == "action-block" || s == "field-block") {
    int volume = 0;
    Storage storage = Storage::plain;
    for (size_t i = 1; i < w.size(); ++i) {
      if (option(w[i], "volume", value) && number(value, a, 0, 1022)) volume = int(a);
      else if (!storage_word(w[i], storage)) return bad(s + " takes volume=N and plain, xor or compressed");
    }
    topic = nullptr;
    card = nullptr;
    if (s == "action-block") {
      plan.action_blocks.push_back({volume, storage, {}, line_no});
      action_block = &plan.action_blocks.back();
      field_block = nullptr;
    } else {
      plan.field_blocks.push_back({volume, storage, {}, line_no});
      field_block = &plan.field_blocks.back();
      action_block = nullptr;
    }
    return true;
  }
  if (action_block && s == "list") {
    ActionListPlan list;
    list.source_line = line_no;
    if (!ref_at(w, 1, list.key)) return false;
    size_t from = 3;
    if (from < w.size() && w[from] == "empty") {
      list.has_actions = false;
      ++from;
    }
    if (!hex_bytes(w, from, list.records)) return bad("list takes TOPIC CARD [empty] hex bytes");
    action_block->lists.push_back(std::move(list));
    return true;
  }
  if (field_block && s == "field") {
    FieldPlan field;
    if (!num(w, 1, 0, 0xFFFF, a)) return false;
    field.number = uint16_t(a);
    for (size_t i = 2; i < w.size(); ++i) {
      const std::string& o = w[i];
      if (option(o, "type", value) && number(value, a, 0, 255)) field.type = uint8_t(a);
      else if (option(o, "max", value) && number(value, a, 0, 255)) field.max_length = uint8_t(a);
      else if (option(o, "offset", value) && number(value, a, 0, 0xFFFF)) field.value_offset = uint16_t(a);
      else if (option(o, "record", value) && number(value, a, 0, 255)) field.record = uint8_t(a);
      else if (option(o, "flags", value) && number(value, a, 0, 255)) field.flags = uint8_t(a);
      else if (option(o, "options", value) && hex_bytes({value}, 0, field.options)) continue;
      else return bad("field takes type= max= offset= record= flags= options=HEX");
    }
    field_block->fields.push_back(std::move(field));
    return true;
  }
  // Action records in upper case follow a list, or stand in a picture card.
  if (is_action_statement(s)) {
    if (action_block && !action_block->lists.empty())
      return encode_action_statement(w, action_block->lists.back().records, error);
    if (card) return encode_action_statement(w, card->action_records, error);
  }
  bool known = false;
  if (card) {
    if (!card_statement(w, known)) return false;
    if (known) return true;
  }
  if (!topic && !action_block && !field_block) {
    if (!header_statement(w, known)) return false;
    if (known) return true;
  }
  return bad("unknown statement '" + s + "' here");
}

}  // namespace

bool encode_text_line(std::string_view text, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      if (e == 'x' && i + 2 < text.size()) {
        unsigned v;
        auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, v, 16);
        if (ec != std::errc() || p != text.data() + i + 3) {
          error = "bad \\x escape in text";
          return false;
        }
        out += char(v);
        i += 2;
      } else {
        out += e;
      }
    } else if (c == '{') {
      size_t end = i + 1;
      std::string inside;
      while (end < text.size() && text[end] != '}') {
        if (text[end] == '\\' && end + 1 < text.size()) {
          if (text[end + 1] == 'x' && end + 3 < text.size()) {
            unsigned v;
            auto [p, ec] = std::from_chars(text.data() + end + 2, text.data() + end + 4, v, 16);
            if (ec != std::errc() || p != text.data() + end + 4) {
              error = "bad \\x escape in code";
              return false;
            }
            inside += char(v);
            end += 4;
            continue;
          }
          inside += text[end + 1];
          end += 2;
          continue;
        }
        inside += text[end++];
      }
      if (end == text.size()) {
        error = "unclosed {";
        return false;
      }
      if (!encode_code(inside, out, error)) return false;
      i = end;
    } else {
      out += c;
    }
  }
  if (out.size() > 255) {
    error = "a text line holds at most 255 bytes";
    return false;
  }
  return true;
}

bool parse_document_source(std::string_view source, const std::string& base_dir, DocumentPlan& plan,
                           std::string& error) {
  plan = {};
  Parser parser{plan, base_dir, error};
  source = without_byte_order_mark(source);
  size_t pos = 0;
  int line_no = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    pos = end + 1;
    parser.line_no = ++line_no;
    std::vector<std::string> words;
    std::string why, converted;
    // Names of Linux files stay as the file system has them; everything
    // else becomes the document's own characters.
    const bool linux_name = names_linux_file(raw);
    const bool ok = (linux_name || source_line_to_cp437(raw, converted, why)) &&
                    split_words(linux_name ? raw : std::string_view(converted), words, why);
    const std::string_view line = linux_name ? raw : std::string_view(converted);
    // A text line keeps its escapes for the brace notation: the quoted text
    // is taken as written.
    if (ok && words.size() == 2 && words[0] == "line" && is_quoted(words[1])) {
      const size_t open = line.find('"'), close = line.rfind('"');
      words[1] = "\"" + std::string(line.substr(open + 1, close - open - 1));
    }
    if (!ok || (!words.empty() && !parser.statement(words))) {
      // "column N: ..." joins the line as one place: "line 3, column 9: ...".
      const std::string reason = why.empty() ? error : why;
      error = "line " + std::to_string(line_no) + (reason.rfind("column ", 0) == 0 ? ", " : ": ") + reason;
      return false;
    }
    if (end == source.size()) break;
  }
  return true;
}

}  // namespace htx::build

// What the document builder writes: a document described as plain records
// (header settings, topics and cards, action and field blocks, volumes),
// turned into the stored bytes by build_document. The text source format of
// htxbuild (source_parser.h) and the tests both produce these records.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/card_ref.h"
#include "tools/builder/source_lines.h"

namespace htx::build {

using Bytes = std::vector<uint8_t>;

// How a stored block (section, picture content, action or field block) is
// kept in the file.
enum class Storage { plain, xor_chain, compressed };

struct SectionPlan {
  Storage storage = Storage::plain;
  uint8_t plain_method = 0;        // method byte of a plain section (any but 1 and 16)
  std::vector<std::string> lines;  // each line's bytes, codes already encoded
  int source_line = 0;             // the section (or its first line) in a source
  std::vector<int> line_sources{};  // each line's source line, when from a source
};

struct LabelPlan {
  uint8_t number = 1;  // 1-based, as authors name labels
  uint16_t line = 0;
  int source_line = 0;
};

struct CardPlan {
  uint8_t index = 0;  // 0-based card index in its topic
  uint8_t type = 1;   // 1 text, 2 picture, other values are kept as given
  int volume = 0;     // file that holds the record: 0 the main document
  std::optional<std::string> title;
  std::optional<CardRef> origin, more, entry_event, exit_event, print, next, prev;
  bool scroll = false;
  // Text cards.
  std::vector<SectionPlan> sections;
  std::vector<LabelPlan> labels;
  bool wide_header_length = false;  // store H in two bytes even when small
  bool wide_line_count = false;
  bool section_count_field = false;  // store S even when it is 1
  size_t header_padding = 0;         // extra bytes at the end of the record header
  std::optional<uint16_t> line_count_override;
  // Picture cards.
  bool has_content = true;
  Storage content_storage = Storage::plain;
  Bytes action_records;  // records after the prologue
  int source_line = 0;   // the card statement
  StatementLines statement_lines;  // the card's own statements (title, ...)
};

struct TopicPlan {
  int16_t number = 1;
  std::vector<CardPlan> cards;
  int source_line = 0;
};

struct HotAreaPlan {
  uint8_t row = 0, first_column = 0, last_column = 0, command = 0;
  CardRef target;
  uint16_t key = 0;
  int source_line = 0;
};

struct ActionListPlan {
  CardRef key;
  bool has_actions = true;
  Bytes records;
  int source_line = 0;
};

struct ActionBlockPlan {
  int volume = 0;
  Storage storage = Storage::plain;
  std::vector<ActionListPlan> lists;  // ascending keys
  int source_line = 0;
};

struct FieldPlan {
  uint16_t number = 1;
  uint16_t value_offset = 0;
  uint8_t flags = 0;  // bit 0: the options hold display options
  uint8_t type = 1;   // 1 text, 2 number
  uint8_t max_length = 10;
  uint8_t record = 0;
  Bytes options;  // option list items: [length][kind][data]
};

struct FieldBlockPlan {
  int volume = 0;
  Storage storage = Storage::plain;
  std::vector<FieldPlan> fields;  // ascending numbers
  int source_line = 0;
};

// The word index the builder writes beside the document (NAME.IDX), from
// the words of its text cards.
struct WordIndexPlan {
  std::string char_map;  // pairs of typed character and character to use
  bool compressed = false;
};

enum class EntryForm { split_table, volume_numbers };

// What an author's project holds beyond a document (written by the
// builder's project output): the project file's own settings, the bar
// scripts and the working files beside the topic files.
struct ProjectPlan {
  std::string extension = "HTX";  // EXTENSION: of the topic, field and status files
  std::string respath;            // RESPATH
  std::string password;           // PASSWORD
  std::optional<std::string> top_bar_script, command_bar_script;  // TBARSCR, CBARSCR
  std::vector<std::string> extra_lines;  // further project-file lines, as written
  uint8_t field_file_version = 0x21;
  bool status_file = true;  // write STATUS.EXT
};

struct DocumentPlan {
  std::string name = "DOC";  // file name without extension
  uint8_t version = 0x21;
  uint16_t flags_a = 0;
  uint16_t flags_b = 0;
  uint16_t extra_flags_c = 0;  // bits beyond those the fields below imply
  uint16_t extra_flags_d = 0;
  CardRef start{1, 0};
  CardRef alt_start;
  std::optional<CardRef> help;
  std::optional<std::string> print_file_name;
  std::optional<CardRef> spare_ref1, spare_ref2;
  std::optional<std::array<uint8_t, 4>> frame;  // left, right, top, bottom
  std::optional<std::array<uint8_t, 2>> doc_title_pos, card_title_pos;
  bool title_bar = false, command_bar = false, command_bar_on_top = false;
  std::optional<Bytes> top_bar, bottom_bar;  // run lists: selector, count, text
  std::vector<HotAreaPlan> hot_areas;
  std::string title;
  std::string skipped_field;
  std::vector<std::array<uint8_t, 4>> colours;  // slot id, palettes 0, 1, 2
  size_t header_padding_paragraphs = 0;

  std::vector<TopicPlan> topics;  // directory order
  EntryForm entries = EntryForm::split_table;
  int volume_count = 1;                   // files, the main document included
  bool short_volume_names = false;        // NAME.7 instead of NAME.007
  std::optional<std::array<uint16_t, 2>> two_dirs;  // volume limits
  std::string ini_main;                   // value of MAIN= in the INI file
  uint32_t reserved = 0;

  std::vector<ActionBlockPlan> action_blocks;
  int action_table_volume = 0;
  std::vector<FieldBlockPlan> field_blocks;
  int field_table_volume = 0;
  uint16_t field_record_count = 1, field_record_size = 64;
  std::optional<std::array<uint32_t, 3>> third_locator;  // volume, offset, length

  // Appended to a program: these bytes stand before the document and a
  // trailer follows it.
  std::optional<Bytes> program;

  // Where the document statements stood in a source (title, volumes, ...),
  // so that an error or a warning can name the line.
  StatementLines statement_lines;

  ProjectPlan project;

  std::optional<WordIndexPlan> word_index;
  // The card-title file (NAME.TRG), line by line as written; none when empty.
  std::vector<std::string> title_lines;
};

// The stored files of a document: the main document (after the program
// copy when appended) and each volume, with the INI file when one is asked for.
struct BuiltDocument {
  Bytes main;
  std::map<int, Bytes> volumes;
  uint32_t base_offset = 0;
  std::optional<std::string> ini;
  std::optional<Bytes> word_index;   // NAME.IDX
  std::optional<std::string> titles;  // NAME.TRG
};

}  // namespace htx::build

#include "tools/builder/project_writer.h"

#include <filesystem>
#include <system_error>

#include "tools/builder/card_writer.h"
#include "tools/builder/file_output.h"
#include "tools/builder/project_settings_text.h"

namespace htx::build {

namespace {

constexpr size_t kPrefixBytes = 40;
constexpr size_t kEntryBytes = 14;
constexpr size_t kEntries = 256;
constexpr uint8_t kEventFlag = 0x80;
constexpr size_t kFieldHeaderBytes = 48;
constexpr size_t kFieldIndexUnit = 384;
constexpr size_t kFieldRecordFixed = 48;

bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

void put_le16(Bytes& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void set_le32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A topic file: its prefix, every card entry (0: not compiled), records.
class TopicFile {
 public:
  explicit TopicFile(int topic) : bytes_(kPrefixBytes + kEntries * kEntryBytes, 0) {
    const std::string mark = "htxbuild topic " + std::to_string(topic);
    std::copy(mark.begin(), mark.end(), bytes_.begin());
  }
  bool has(int index) const { return used_[size_t(index)]; }
  // The record and its content in one block.
  void single_block(int index, const Bytes& record, uint8_t flags) {
    const auto at = uint32_t(bytes_.size());
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    entry(index, at, 0, uint32_t(bytes_.size()), flags);
  }
  // A text card: its sections first, then the record header apart from them.
  void record_apart(int index, const Bytes& header, const Bytes& sections) {
    const auto body = uint32_t(bytes_.size());
    bytes_.insert(bytes_.end(), sections.begin(), sections.end());
    const auto head = uint32_t(bytes_.size());
    bytes_.insert(bytes_.end(), header.begin(), header.end());
    entry(index, body, head, uint32_t(bytes_.size()), 0);
  }
  Bytes take() { return std::move(bytes_); }

 private:
  void entry(int index, uint32_t body, uint32_t head, uint32_t end, uint8_t flags) {
    const size_t at = kPrefixBytes + size_t(index) * kEntryBytes;
    set_le32(bytes_, at, body);
    set_le32(bytes_, at + 4, head);
    set_le32(bytes_, at + 8, end);
    bytes_[at + 13] = flags;
    used_[size_t(index)] = true;
  }
  Bytes bytes_;
  std::array<bool, kEntries> used_{};
};

bool add_card(TopicFile& file, const CardPlan& card, std::string& error) {
  Bytes record;
  if (!write_card_record(card, record, error)) return false;
  if (card.type == 2) {
    file.single_block(card.index, record, 0);
    return true;
  }
  const bool wide = (record[2] << 8 | record[3]) & kCardWideHeaderLength;
  const size_t header = wide ? size_t(record[4] << 8 | record[5]) : record[4];
  file.record_apart(card.index, Bytes(record.begin(), record.begin() + long(header)),
                    Bytes(record.begin() + long(header), record.end()));
  return true;
}

// An action list as an Event card: marker 3, key, length, has-actions, records.
Bytes event_record(const ActionListPlan& list) {
  Bytes out = {3, uint8_t(uint16_t(list.key.topic) >> 8), uint8_t(list.key.topic), list.key.card};
  const auto length = uint16_t(7 + list.records.size());
  out.push_back(uint8_t(length >> 8));
  out.push_back(uint8_t(length));
  out.push_back(list.has_actions ? 1 : 0);
  out.insert(out.end(), list.records.begin(), list.records.end());
  return out;
}

TopicFile& topic_file(std::map<int, TopicFile>& files, int topic) {
  return files.try_emplace(topic, topic).first->second;
}

bool topic_files(const DocumentPlan& plan, BuiltProject& out, std::string& error) {
  std::map<int, TopicFile> files;
  for (const TopicPlan& topic : plan.topics) {
    if (topic.number < 1 || topic.number > 9999)
      return fail(error, "line " + std::to_string(topic.source_line) + ": a project's topics are 1 to 9999");
    TopicFile& file = topic_file(files, topic.number);
    for (const CardPlan& card : topic.cards) {
      if (file.has(card.index)) return fail(error, "card " + card_text({topic.number, card.index}) + " given twice");
      if (!add_card(file, card, error)) return false;
    }
  }
  for (const ActionBlockPlan& block : plan.action_blocks) {
    for (const ActionListPlan& list : block.lists) {
      if (!list.key.valid()) return fail(error, "an action list's key is no card of a project");
      if (7 + list.records.size() > 12288) return fail(error, "an action list longer than 12288 bytes");
      TopicFile& file = topic_file(files, list.key.topic);
      if (file.has(list.key.card))
        return fail(error, "the action list " + card_text(list.key) + " stands where a card is");
      file.single_block(list.key.card, event_record(list), kEventFlag);
    }
  }
  for (auto& [number, file] : files) out.topic_files[number] = file.take();
  return true;
}

Bytes field_record(const FieldPlan& field) {
  Bytes r;
  put_le16(r, field.number);
  r.push_back(field.flags);
  r.push_back(0);
  put_le16(r, uint32_t(field.options.size()));
  r.push_back(field.type);
  r.push_back(field.max_length);
  r.resize(kFieldRecordFixed, 0);
  r.insert(r.end(), field.options.begin(), field.options.end());
  r.resize((r.size() + 15) / 16 * 16, 0);
  return r;
}

bool field_file(const DocumentPlan& plan, BuiltProject& out, std::string& error) {
  std::vector<const FieldPlan*> fields;
  for (const FieldBlockPlan& block : plan.field_blocks)
    for (const FieldPlan& field : block.fields) fields.push_back(&field);
  const size_t units = std::max<size_t>(1, (fields.size() * 8 + kFieldIndexUnit - 1) / kFieldIndexUnit);
  if (units > 255 || fields.size() > 0xFFFF) return fail(error, "too many fields for a field file");
  Bytes& f = out.field_file;
  f.assign(kFieldHeaderBytes + units * kFieldIndexUnit, 0);
  f[0] = 0xEC;
  f[1] = plan.project.field_file_version;
  f[2] = 0xED;
  f[4] = uint8_t(units);
  f[5] = uint8_t(fields.size() >> 8);
  f[6] = uint8_t(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    const Bytes record = field_record(*fields[i]);
    if (record.size() > 255 * 16) return fail(error, "field " + std::to_string(fields[i]->number) + ": options too long");
    const size_t entry = kFieldHeaderBytes + i * 8;
    set_le32(f, entry, uint32_t(f.size()));
    f[entry + 4] = uint8_t(fields[i]->number);
    f[entry + 5] = uint8_t(fields[i]->number >> 8);
    f[entry + 6] = uint8_t(record.size() / 16);
    f.insert(f.end(), record.begin(), record.end());
  }
  return true;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes_or_text, std::string& error) {
  std::string why;
  if (write_whole_file(path.string(), bytes_or_text.data(), bytes_or_text.size(), false, why)) return true;
  return fail(error, "cannot write " + path.string() + ": " + why);
}

bool write_file(const std::filesystem::path& path, const Bytes& bytes, std::string& error) {
  return write_file(path, std::string(bytes.begin(), bytes.end()), error);
}

bool make_dir(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return !ec || fail(error, "cannot make " + dir.string() + ": " + ec.message());
}

}  // namespace

bool build_project(const DocumentPlan& plan, BuiltProject& out, std::string& error) {
  out = {};
  if (!project_settings_text(plan, out.project_file, error)) return false;
  if (!topic_files(plan, out, error) || !field_file(plan, out, error)) return false;
  if (plan.project.status_file) {
    Bytes status(kStatusFileBytes, 0);
    const std::string mark = "htxbuild status " + plan.name;
    std::copy(mark.begin(), mark.end(), status.begin());
    out.status_file = std::move(status);
  }
  return true;
}

bool write_project_files(const DocumentPlan& plan, const BuiltProject& built, const std::string& dir,
                         std::string& error) {
  const std::filesystem::path base(dir);
  const std::filesystem::path project_dir = base / plan.name;
  const std::string ext = "." + plan.project.extension;
  if (!make_dir(project_dir, error) || !write_file(base / (plan.name + ".PRJ"), built.project_file, error))
    return false;
  for (const auto& [topic, bytes] : built.topic_files) {
    const std::string n = std::to_string(topic);
    const std::filesystem::path topic_dir = project_dir / ("DIR" + n);
    if (!make_dir(topic_dir, error) || !write_file(topic_dir / ("CMP" + n + ext), bytes, error)) return false;
  }
  if (!write_file(project_dir / ("FIELDS" + ext), built.field_file, error)) return false;
  return !built.status_file || write_file(project_dir / ("STATUS" + ext), *built.status_file, error);
}

}  // namespace htx::build

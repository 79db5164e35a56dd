// Opening the word index on the first search, and reading the card titles
// on first use. Both files go with the document: its name with the last
// three characters replaced, found in the current directory or along the
// resource path.
#include <string>

#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_state.h"
#include "engine/document/volume_files.h"
#include "engine/shell/files.h"
#include "reader/reader_menus.h"
#include "reader/search/search_session.h"
#include "reader/search/text_words.h"

namespace htx {

namespace {

constexpr int16_t kErrNoIndex = 19;
constexpr int16_t kErrNoTitles = 4;
constexpr int16_t kErrTitlesTooLong = 5;

// Puts the companion file's path in current_file_name; false when it is
// nowhere to be found.
bool find_companion(Context& ctx, std::string_view extension) {
  std::string name = index_file_name(ctx.document->document_name);
  name.replace(name.size() - 3, 3, extension);
  ctx.current_file_name = name;
  return find_resource_file(ctx) != 0;
}

IndexReader file_reader(Context& ctx, int handle) {
  return [&ctx, handle](uint32_t offset, uint8_t* dest, uint32_t count) {
    if (!file_seek(ctx, handle, int32_t(offset))) return false;
    while (count > 0) {
      const uint16_t piece = uint16_t(std::min<uint32_t>(count, 0xFFF0));
      if (!file_read(ctx, handle, dest, piece)) return false;
      dest += piece;
      count -= piece;
    }
    return true;
  };
}

bool open_from_file(Context& ctx, SearchSession& session) {
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) return false;
  const int32_t length = file_length(ctx, handle);
  if (length < 0 || !read_index_header(ctx, session.index, file_reader(ctx, handle), uint32_t(length))) {
    file_close(ctx, handle);
    return false;
  }
  session.file_handle = handle;
  return true;
}

bool open_in_memory(Context& ctx, SearchSession& session) {
  std::vector<IndexedWord> words;
  if (!collect_document_words(ctx, words)) return false;
  std::string why;
  auto image = write_word_index(std::move(words), {}, why);
  if (!image) return ctx.last_error = kErrCorrupted, false;
  session.image = std::move(*image);
  const std::vector<uint8_t>& bytes = session.image;
  IndexReader read = [&bytes](uint32_t offset, uint8_t* dest, uint32_t count) {
    if (offset > bytes.size() || count > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + offset, count, dest);
    return true;
  };
  return read_index_header(ctx, session.index, std::move(read), uint32_t(bytes.size()));
}

}  // namespace

bool open_search_index(Context& ctx, SearchSession& session) {
  if (session.open) return true;
  if (!ctx.document) return ctx.last_error = kErrNoIndex, false;
  bool ok = false;
  if (find_companion(ctx, "IDX")) ok = open_from_file(ctx, session);
  else if (session.mode == WordIndexMode::kAuto) ok = open_in_memory(ctx, session);
  else ctx.last_error = kErrNoIndex;
  if (!ok) return false;
  // The list starts at the first word; an index without any is no use.
  const auto first = first_listed_word(ctx, session.index);
  if (!first) {
    // A document whose cards hold no word at all has nothing to search,
    // as if it came without an index; an index file without words is
    // damaged.
    if (ctx.last_error == 0) ctx.last_error = session.image.empty() ? kErrCorrupted : kErrNoIndex;
    session.image.clear();
    if (session.file_handle >= 0) file_close(ctx, session.file_handle);
    session.file_handle = -1;
    return false;
  }
  session.rows = words_from(ctx, session.index, *first, kListRows);
  session.list_row = 0;
  session.open = true;
  return true;
}

bool load_card_titles(Context& ctx, SearchSession& session) {
  if (session.titles_loaded) return true;
  if (!ctx.document || !find_companion(ctx, "TRG")) return ctx.last_error = kErrNoTitles, false;
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) return false;
  const int32_t length = file_length(ctx, handle);
  if (length < 0 || size_t(length) >= kTitleFileLimit) {
    file_close(ctx, handle);
    return ctx.last_error = kErrTitlesTooLong, false;
  }
  std::string text(size_t(length), '\0');
  const bool read = file_read(ctx, handle, text.data(), uint16_t(length));
  file_close(ctx, handle);
  if (!read) return false;
  session.titles = parse_card_titles(text);
  session.titles_loaded = true;
  return true;
}

}  // namespace htx

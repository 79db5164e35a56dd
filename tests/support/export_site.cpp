#include "support/export_site.h"

#include <dirent.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/pc/cp437.h"
#include "support/run_reader.h"
#include "support/source_document.h"

namespace htx::test {

std::string build_source_document(const TempDir& dir, const std::string& source) {
  build::DocumentPlan plan;
  std::string error;
  const bool built = build_source(source, dir.path(), error, "", &plan);
  EXPECT_TRUE(built) << error;
  return built ? dir.file(plan.name + ".HTX") : "";
}

CommandRun run_command(const std::string& binary, const std::vector<std::string>& args, unsigned seconds,
                       const std::string& working_dir) {
  CommandRun result;
  TempDir temp;
  const std::string out = temp.file("out"), err = temp.file("err");
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    const int in_fd = open("/dev/null", O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    if (!working_dir.empty() && chdir(working_dir.c_str()) != 0) _exit(126);
    // Its own process group, so that a browser's helpers go with it.
    setpgid(0, 0);
    alarm(seconds);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  kill(-pid, SIGKILL);  // whatever it left running
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = temp.read("out");
  result.err = temp.read("err");
  return result;
}

std::string htxexport_binary() { return std::string(HTX_BINARY_DIR) + "/tools/htxexport"; }

CommandRun run_htxexport(const std::vector<std::string>& args) { return run_command(htxexport_binary(), args); }

namespace {

void append_entity(const std::string& name, std::string& out) {
  if (name == "lt") out += '<';
  else if (name == "gt") out += '>';
  else if (name == "amp") out += '&';
  else if (name == "quot") out += '"';
  else if (name == "nbsp") pc::append_utf8(out, 0xA0);
  else if (!name.empty() && name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    pc::append_utf8(out, char32_t(std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10)));
  } else {
    out += "&" + name + ";";
  }
}

}  // namespace

std::string html_text(const std::string& html) {
  std::string out;
  for (size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const size_t end = html.find('>', i);
      if (end == std::string::npos) break;
      i = end;
    } else if (html[i] == '&') {
      const size_t end = html.find(';', i);
      if (end == std::string::npos || end - i > 10) {
        out += '&';
        continue;
      }
      append_entity(html.substr(i + 1, end - i - 1), out);
      i = end;
    } else {
      out += html[i];
    }
  }
  return out;
}

std::string element(const std::string& html, const std::string& open_tag_prefix, const std::string& close_tag) {
  const size_t at = html.find(open_tag_prefix);
  if (at == std::string::npos) return "";
  const size_t start = html.find('>', at);
  const size_t end = html.find(close_tag, start);
  if (start == std::string::npos || end == std::string::npos) return "";
  return html.substr(start + 1, end - start - 1);
}

std::vector<std::string> pre_rows(const std::string& html, const std::string& open_tag_prefix) {
  std::vector<std::string> rows;
  const std::string text = html_text(element(html, open_tag_prefix, "</pre>"));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    rows.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

std::vector<std::string> attribute_values(const std::string& html, const std::string& name) {
  std::vector<std::string> values;
  const std::string key = " " + name + "=\"";
  for (size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
    const size_t start = at + key.size();
    const size_t end = html.find('"', start);
    if (end == std::string::npos) break;
    values.push_back(html_text(html.substr(start, end - start)));
  }
  return values;
}

std::set<std::string> files_in(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string name = e->d_name;
      struct stat st;
      if (lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        for (const std::string& inner : files_in(dir + "/" + name)) names.insert(name + "/" + inner);
      } else {
        names.insert(name);
      }
    }
    closedir(d);
  }
  return names;
}

std::string card_page(const std::string& card) {
  const size_t dash = card.find('-');
  return "topic-" + card.substr(0, dash) + "/card-" + card.substr(dash + 1) + ".html";
}

std::string card_of_page(const std::string& page) {
  const size_t slash = page.find('/');
  const size_t dot = page.rfind('.');
  return page.substr(6, slash - 6) + "-" + page.substr(slash + 6, dot - slash - 6);
}

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> dump_rows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line) && !line.empty();) rows.push_back(line);
  return rows;
}

std::string columns(const std::string& row, int first, int count) {
  std::string out;
  int column = 0;
  size_t pos = 0;
  while (pos < row.size() && column < first + count) {
    const size_t start = pos;
    pc::decode_utf8(row, pos);
    if (column >= first) out += row.substr(start, pos - start);
    ++column;
  }
  return out;
}

// The reader's screen for one card: its dump rows, headless, started there.
std::vector<std::string> reader_screen(const std::string& document, const std::string& card,
                                       const std::string& keys) {
  const ReaderRun run = run_reader({document, card}, keys, document.substr(0, document.find_last_of('/')));
  return dump_rows(run.dump);
}

// A page's rows and the reader's dump agree: the bars above and below, and
// the card window's rows (the page's card text from its first line).
void expect_page_shows_the_readers_screen(const std::string& page_html, const std::vector<std::string>& screen,
                                          const std::string& what, int first_line) {
  ASSERT_EQ(screen.size(), 25u) << what;
  const std::vector<std::string> above = pre_rows(page_html, "<pre class=\"screen bars above\"");
  const std::vector<std::string> below = pre_rows(page_html, "<pre class=\"screen bars below\"");
  const std::vector<std::string> text = pre_rows(page_html, "<pre class=\"screen card\"");
  const int window_rows = 25 - int(above.size()) - int(below.size());
  ASSERT_GT(window_rows, 0) << what;
  ASSERT_GE(int(text.size()), window_rows) << what;
  if (first_line < 0) first_line = int(text.size()) - window_rows;
  for (size_t r = 0; r < above.size(); ++r) EXPECT_EQ(above[r], screen[r]) << what << " row " << r;
  for (size_t r = 0; r < below.size(); ++r)
    EXPECT_EQ(below[r], screen[25 - below.size() + r]) << what << " row " << 25 - below.size() + r;
  // A card longer than its window has a scroll bar in the reader's last
  // column; the page shows the whole card, with the frame's side there.
  const int compared = int(text.size()) > window_rows ? 79 : 80;
  for (int r = 0; r < window_rows; ++r) {
    const std::string& row = text[size_t(first_line + r)];
    EXPECT_EQ(columns(row, 0, compared), columns(screen[above.size() + size_t(r)], 0, compared))
        << what << " window row " << r;
  }
}

}  // namespace htx::test

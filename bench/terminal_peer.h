// A program on a pseudo-terminal of 80 x 25, as a benchmark's peer or
// subject: started with its environment, its output read and counted, keys
// typed into it. For the terminal benchmark's comparisons with `less`.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace htx::bench {

class PtyProgram {
 public:
  // argv[0] is run from the PATH; `env` entries NAME=VALUE are added to a
  // clean environment that has only PATH and HOME.
  PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads until `text` has been shown (true) or `limit` passed; the time
  // from the start until then.
  bool read_until(const std::string& text, std::chrono::milliseconds limit);
  std::chrono::microseconds since_start() const;
  // Reads until nothing more came for `quiet`; the bytes read meanwhile.
  size_t read_until_quiet(std::chrono::milliseconds quiet);
  void type(const std::string& bytes);
  const std::string& output() const { return output_; }

 private:
  bool read_some(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  int master_ = -1;
  std::chrono::steady_clock::time_point start_;
  std::string output_;
};

}  // namespace htx::bench

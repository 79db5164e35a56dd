// Runs the real reader program, built next to the tests, headless with a key
// script, and gives back what a user would have seen.
#pragma once

#include <string>
#include <vector>

namespace htx::test {

struct ReaderRun {
  int status = -1;     // exit status; -1 when it did not end normally
  std::string dump;    // the --dump file ("" when none was written)
  std::string output;  // standard output and standard error together
};

// `args` come after "--headless --keys SCRIPT --dump FILE"; the run happens
// in `working_dir` (empty: the test's own) and is stopped after 30 seconds.
ReaderRun run_reader(const std::vector<std::string>& args, const std::string& script,
                     const std::string& working_dir = {});

// Runs the reader with exactly these arguments and no stdin.
ReaderRun run_reader_raw(const std::vector<std::string>& args, const std::string& working_dir = {});

// The same for another program made from the reader (a self-contained one).
ReaderRun run_program(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& script, const std::string& working_dir = {});
ReaderRun run_program_raw(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& working_dir = {});

// The reader program built next to the tests.
std::string reader_binary();
// The folder of the bundled sample documents built next to the tests.
std::string samples_dir();

}  // namespace htx::test

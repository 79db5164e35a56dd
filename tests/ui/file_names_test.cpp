// The names messages give files: as the user typed them while the file is
// missing, else as the file is on disk, never in the drive map's DOS form.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/loop/program_services.h"
#include "engine/ui/file_names.h"
#include "engine/ui/messages.h"
#include "reader/reader_catalogue.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

TEST(FileNames, TypedWhileMissingElseAsOnDisk) {
  test::TempDir temp;
  temp.write("books/Manual.htx", "");
  pc::Machine machine;
  dos::Dos dos({{'C', "/"}}, temp.path());
  Context ctx(machine, dos);
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  install_program_services(ctx, std::move(services));
  const std::string there = dos.to_dos_path(temp.file("books/manual.HTX"));
  // Start-up upper-cases the name it opens.
  const std::string missing = dos.to_dos_path(temp.file("BOOKS/GUIDE"));
  remember_typed_name(ctx, there, temp.file("books/manual.HTX"));
  remember_typed_name(ctx, missing + ".HTX", temp.file("books/guide.htx"));

  EXPECT_EQ(shown_file_name(ctx, there), temp.file("books/Manual.htx"));
  EXPECT_EQ(shown_file_name(ctx, missing + ".HTX"), temp.file("books/guide.htx"));
  EXPECT_EQ(shown_file_name(ctx, missing + ".001"), temp.file("books/GUIDE.001"));

  // The message box and the console line both use that name.
  ctx.current_file_name = missing + ".HTX";
  int left = 0;
  msg_compose(ctx, 4, "", left);
  EXPECT_EQ(ctx.messages.composed.text, "Unable to find " + temp.file("books/guide.htx"));
  EXPECT_EQ(console_message(ctx, 4, ""), "Unable to find " + temp.file("books/guide.htx"));
}

TEST(FileNames, ConsoleLineIsUtf8) {
  test::TempDir temp;
  pc::Machine machine;
  dos::Dos dos({{'C', temp.path()}}, temp.path());
  Context ctx(machine, dos);
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  install_program_services(ctx, std::move(services));
  ctx.current_file_name = "C:\\CAF\x82.HTX";  // é in code page 437
  EXPECT_EQ(console_message(ctx, 5, ""), "Unable to read " + temp.file("CAF\xC3\xA9.HTX"));
  int left = 0;
  msg_compose(ctx, 5, "", left);
  EXPECT_NE(ctx.messages.composed.text.find("CAF\x82.HTX"), std::string::npos);
}

}  // namespace
}  // namespace htx

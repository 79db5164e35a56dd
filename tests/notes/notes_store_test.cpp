#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "reader/notes/notes_place.h"
#include "reader/notes/notes_store.h"
#include "support/temp_dir.h"

namespace htx::notes {
namespace {

void type_text(NotesStore& store, std::initializer_list<const char*> lines) {
  store.text().clear();
  int row = 0;
  for (const char* line : lines) std::memcpy(store.text().rows[row++].data(), line, std::strlen(line));
  store.mark_modified();
}

class NotesStoreTest : public ::testing::Test {
 protected:
  NotesStoreTest() { temp_.write("docs/MANUAL.HTX", "document"); }
  NotesPlace beside_document() const {
    return find_notes_place(dos_, "C:\\DOCS\\MANUAL.HTX", {"", temp_.file("data"), temp_.path()});
  }
  test::TempDir temp_;
  dos::Dos dos_{{{'C', temp_.path()}}, temp_.path()};
  const CardPlace card_{12, 3, 5};
};

TEST_F(NotesStoreTest, ANoteSavedIsThereWhenTheNotesAreOpenedAgain) {
  {
    NotesStore store(dos_, beside_document());
    EXPECT_EQ(store.load_directory(card_), LoadResult::none);
    ASSERT_EQ(store.new_note(card_, "Wiring {the} relay"), 0u);
    type_text(store, {"Check the coil   ", "", "and the contacts"});
    EXPECT_TRUE(store.close());
    EXPECT_TRUE(store.notes().empty());  // released
  }
  EXPECT_EQ(temp_.read("docs/0001.TXT"), "Check the coil\r\n\r\nand the contacts\r\n");
  EXPECT_EQ(temp_.read("docs/MANUAL.DIR"), "{T=Wiring (the) relay}{C=12-3}{L=5}{F=0001.TXT}\r\n");
  EXPECT_FALSE(temp_.exists("docs/NOTES.$$$"));

  NotesStore again(dos_, beside_document());
  EXPECT_EQ(again.load_directory(card_), LoadResult::loaded);
  ASSERT_EQ(again.current(), 0u);
  EXPECT_EQ(again.text().row(0), "Check the coil");
  EXPECT_EQ(again.text().row(2), "and the contacts");
  EXPECT_FALSE(again.modified());
}

TEST_F(NotesStoreTest, OpeningChoosesTheNoteAtTheCardsLineElseTheCardsFirst) {
  for (const char* file : {"docs/0001.TXT", "docs/0002.TXT", "docs/0003.TXT", "docs/0004.TXT"})
    temp_.write(file, std::string("text of ") + file + "\r\n");
  temp_.write("docs/manual.dir",  // found whatever its case
              "{T=other card}{C=12-4}{L=5}{F=0001.TXT}\r\n"
              "{T=first here}{C=12-3}{L=1}{F=0002.TXT}\r\n"
              "{T=at line}{C=12-3}{L=5}{F=0003.TXT}\r\n"
              "{T=at line too}{C=12-3}{L=5}{F=0004.TXT}\r\n");
  struct Case {
    CardPlace place;
    std::optional<size_t> current;
  } cases[] = {{{12, 3, 5}, 3u}, {{12, 3, 9}, 1u}, {{12, 4, 1}, 0u}, {{7, 1, 1}, std::nullopt}};
  for (const Case& c : cases) {
    NotesStore store(dos_, beside_document());
    EXPECT_EQ(store.load_directory(c.place), LoadResult::loaded);
    EXPECT_EQ(store.current(), c.current) << c.place.topic_no << "-" << c.place.card_no;
  }
}

TEST_F(NotesStoreTest, AnErasedNoteLosesItsFileAndTheLastOneTheDirectoryFile) {
  NotesStore store(dos_, beside_document());
  store.load_directory(card_);
  store.new_note(card_, "one");
  type_text(store, {"kept"});
  store.new_note(card_, "two");
  type_text(store, {"erased soon"});
  ASSERT_TRUE(store.close());
  ASSERT_TRUE(temp_.exists("docs/0002.TXT"));

  store.load_directory(card_);
  ASSERT_EQ(store.current(), 1u);
  type_text(store, {});
  ASSERT_TRUE(store.save_note());
  EXPECT_FALSE(temp_.exists("docs/0002.TXT"));
  EXPECT_FALSE(store.current());
  ASSERT_TRUE(store.save_directory());
  EXPECT_EQ(temp_.read("docs/MANUAL.DIR"), "{T=one}{C=12-3}{L=5}{F=0001.TXT}\r\n");

  ASSERT_TRUE(store.delete_note(0));
  ASSERT_TRUE(store.close());
  EXPECT_FALSE(temp_.exists("docs/0001.TXT"));
  EXPECT_FALSE(temp_.exists("docs/MANUAL.DIR"));
}

TEST_F(NotesStoreTest, AnEmptyNewNoteWritesNoFile) {
  NotesStore store(dos_, beside_document());
  store.load_directory(card_);
  store.new_note(card_, "");
  EXPECT_EQ(store.notes()[0].topic, "...");
  store.mark_modified();  // typed and erased again
  ASSERT_TRUE(store.close());
  EXPECT_FALSE(temp_.exists("docs/0001.TXT"));
  EXPECT_FALSE(temp_.exists("docs/MANUAL.DIR"));
}

TEST_F(NotesStoreTest, NewNotesAreNumberedAboveTheHighestAndSkipFilesInTheWay) {
  temp_.write("docs/0005.TXT", "x\r\n");
  temp_.write("docs/0006.TXT", "stray file\r\n");
  temp_.write("docs/MANUAL.DIR", "{T=five}{C=1-1}{L=1}{F=0005.TXT}\r\n");
  NotesStore store(dos_, beside_document());
  store.load_directory(card_);
  auto added = store.new_note(card_, "next");
  ASSERT_TRUE(added);
  EXPECT_EQ(store.notes()[*added].file_no, 7);
  EXPECT_EQ(temp_.read("docs/0006.TXT"), "stray file\r\n");
}

TEST_F(NotesStoreTest, AFailedSaveKeepsTheOldFileWholeAndTheNoteUnsaved) {
  NotesStore store(dos_, beside_document());
  store.load_directory(card_);
  store.new_note(card_, "relay");
  type_text(store, {"the old text"});
  ASSERT_TRUE(store.close());

  store.load_directory(card_);
  type_text(store, {"a much longer new text that the full disk cannot take"});
  store.retitle(0, "renamed");
  dos_.limit_writes(10);
  EXPECT_FALSE(store.save_note());
  EXPECT_TRUE(store.modified());
  EXPECT_EQ(store.failure().what, NotesFailure::What::write);
  EXPECT_EQ(store.failure().file, "C:\\DOCS\\0001.TXT");
  EXPECT_FALSE(store.save_directory());
  EXPECT_TRUE(store.list_changed());
  EXPECT_FALSE(store.close());
  EXPECT_EQ(temp_.read("docs/0001.TXT"), "the old text\r\n");
  EXPECT_EQ(temp_.read("docs/MANUAL.DIR"), "{T=relay}{C=12-3}{L=5}{F=0001.TXT}\r\n");
  EXPECT_FALSE(temp_.exists("docs/NOTES.$$$"));

  dos_.limit_writes(std::nullopt);  // room again: nothing was lost in memory
  ASSERT_TRUE(store.close());
  EXPECT_EQ(temp_.read("docs/0001.TXT"), "a much longer new text that the full disk cannot take\r\n");
  EXPECT_EQ(temp_.read("docs/MANUAL.DIR"), "{T=renamed}{C=12-3}{L=5}{F=0001.TXT}\r\n");
}

TEST_F(NotesStoreTest, NoteFilesTooLongOrMissingAreNotLoadedAndLongNotesAreCut) {
  std::string hundred;
  for (int i = 1; i <= 100; ++i) hundred += "line " + std::to_string(i) + "\r\n";
  temp_.write("docs/0001.TXT", hundred);
  temp_.write("docs/0002.TXT", std::string(12289, 'x'));
  temp_.write("docs/MANUAL.DIR",
              "{T=long}{C=1-1}{L=1}{F=0001.TXT}\r\n{T=huge}{C=1-2}{L=1}{F=0002.TXT}\r\n");
  NotesStore store(dos_, beside_document());
  EXPECT_EQ(store.load_directory({1, 1, 1}), LoadResult::loaded);
  EXPECT_TRUE(store.text_was_cut());
  EXPECT_EQ(store.text().row(98), "line 99");
  EXPECT_FALSE(store.load_note(1));
  EXPECT_TRUE(store.text().empty());
  EXPECT_EQ(store.load_directory({1, 2, 1}), LoadResult::failed);
  temp_.write("docs/MANUAL.DIR", std::string(1u << 21, '{'));
  EXPECT_EQ(store.load_directory({1, 1, 1}), LoadResult::failed);
}

TEST_F(NotesStoreTest, AReadOnlyDocumentDirectoryKeepsItsNotesInTheUsersDirectory) {
  ASSERT_EQ(chmod(temp_.file("docs").c_str(), 0555), 0);
  const NotesPlace place = find_notes_place(dos_, "C:\\DOCS\\MANUAL.HTX", {"", temp_.file("data"), "/nowhere"});
  EXPECT_EQ(place.linux_dir, temp_.file("data/htx-notes/MANUAL.HTX"));
  EXPECT_FALSE(temp_.exists("data/htx-notes"));  // made only when a note is saved
  NotesStore store(dos_, place);
  store.load_directory(card_);
  store.new_note(card_, "elsewhere");
  type_text(store, {"kept apart"});
  ASSERT_TRUE(store.close());
  EXPECT_EQ(temp_.read("data/htx-notes/MANUAL.HTX/0001.TXT"), "kept apart\r\n");
  EXPECT_TRUE(temp_.exists("data/htx-notes/MANUAL.HTX/MANUAL.DIR"));
  EXPECT_FALSE(temp_.exists("docs/0001.TXT"));

  // Without XDG_DATA_HOME the directory is under the home directory.
  const NotesPlace home = find_notes_place(dos_, "C:\\DOCS\\MANUAL.HTX", {"", "", temp_.file("home")});
  EXPECT_EQ(home.linux_dir, temp_.file("home/.local/share/htx-notes/MANUAL.HTX"));
  chmod(temp_.file("docs").c_str(), 0755);
}

TEST_F(NotesStoreTest, ADirectoryNoDriveHoldsIsNeverWrittenByMistake) {
  dos::Dos docs_only{{{'C', temp_.file("docs")}}, temp_.file("docs")};
  const NotesPlace place = find_notes_place(docs_only, "C:\\MANUAL.HTX", {temp_.file("elsewhere"), "", "/x"});
  NotesStore store(docs_only, place);
  EXPECT_EQ(store.load_directory(card_), LoadResult::none);
  store.new_note(card_, "lost?");
  type_text(store, {"kept in memory"});
  EXPECT_FALSE(store.close());
  EXPECT_TRUE(store.modified());
  EXPECT_FALSE(temp_.exists("elsewhere"));
  EXPECT_FALSE(temp_.exists("docs/0001.TXT"));
}

TEST_F(NotesStoreTest, TheNotesOptionNamesTheDirectoryOutright) {
  const NotesPlace place =
      find_notes_place(dos_, "C:\\DOCS\\MANUAL.HTX", {temp_.file("mine/notes"), temp_.file("data"), "/x"});
  EXPECT_EQ(place.linux_dir, temp_.file("mine/notes"));
  NotesStore store(dos_, place);
  store.load_directory(card_);
  store.new_note(card_, "mine");
  type_text(store, {"here"});
  ASSERT_TRUE(store.close());
  EXPECT_EQ(temp_.read("mine/notes/0001.TXT"), "here\r\n");
  EXPECT_EQ(temp_.read("mine/notes/MANUAL.DIR"), "{T=mine}{C=12-3}{L=5}{F=0001.TXT}\r\n");
}

}  // namespace
}  // namespace htx::notes

// A file takes its name in the case written: the step that lets a converter
// asked for lower-case names update a record file that an earlier run, or the
// door itself, left in another case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "textio/failure.hpp"
#include "platform/posix_files.hpp"
#include "support/harness.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// Three 4-byte records, as a door's own user file might hold them.
const std::string kUsers = std::string("AAAA") + std::string("BB\0B", 4) + "CCCC";

struct RenameToCase : ::testing::Test {
  TempDir root;
  PosixFileSystem files{DriveMap{{'D', root.path().string()}}};

  void SetUp() override { fs::create_directories(root / "DOOR"); }

  std::vector<std::string> door_folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root / "DOOR")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RenameToCase, RecordFileKeepsItsBytesUnderTheNewName) {
  write_file(root / "DOOR" / "Users", kUsers);
  files.rename_to_case("D:\\DOOR\\users");
  EXPECT_EQ(door_folder(), std::vector<std::string>{"users"});
  EXPECT_EQ(read_file(root / "DOOR" / "users"), kUsers);

  // Written in place afterwards, the other records stay.
  files.write_at("D:\\DOOR\\users", 4, "XXXX");
  EXPECT_EQ(read_file(root / "DOOR" / "users"), "AAAAXXXXCCCC");
  EXPECT_EQ(door_folder(), std::vector<std::string>{"users"});
}

TEST_F(RenameToCase, TheFolderIsFoundInAnyCaseAndKeepsItsName) {
  write_file(root / "DOOR" / "DOOR.SYS", "old");
  files.rename_to_case("d:\\door\\door.sys");
  EXPECT_TRUE(fs::is_directory(root / "DOOR"));
  EXPECT_EQ(door_folder(), std::vector<std::string>{"door.sys"});
}

TEST_F(RenameToCase, NothingHappensWhenTheExactNameIsThere) {
  write_file(root / "DOOR" / "users", "new");
  write_file(root / "DOOR" / "USERS", kUsers);
  files.rename_to_case("D:\\DOOR\\users");
  EXPECT_EQ(door_folder(), (std::vector<std::string>{"USERS", "users"}));  // neither is lost
  EXPECT_EQ(read_file(root / "DOOR" / "users"), "new");
  EXPECT_EQ(read_file(root / "DOOR" / "USERS"), kUsers);
}

TEST_F(RenameToCase, NothingIsCreatedWhenNoFileMatches) {
  write_file(root / "DOOR" / "USERS.BAK", kUsers);
  files.rename_to_case("D:\\DOOR\\users");
  EXPECT_EQ(door_folder(), std::vector<std::string>{"USERS.BAK"});
}

// Of two copies, the one a read or write of the path found before takes the
// name, so what the door saw last is what it keeps.
TEST_F(RenameToCase, OfSeveralCopiesTheOneThePathOpenedTakesTheName) {
  write_file(root / "DOOR" / "Users", "second");
  write_file(root / "DOOR" / "USERS", kUsers);
  ASSERT_EQ(PosixFileSystem(DriveMap{{'D', root.path().string()}}).read("D:\\DOOR\\users"), kUsers);
  files.rename_to_case("D:\\DOOR\\users");
  EXPECT_EQ(door_folder(), (std::vector<std::string>{"Users", "users"}));
  EXPECT_EQ(read_file(root / "DOOR" / "users"), kUsers);
  EXPECT_EQ(read_file(root / "DOOR" / "Users"), "second");
}

// A file the run read is the host's, not a copy of the door's: its name stays.
TEST_F(RenameToCase, AFileTheRunReadKeepsItsName) {
  write_file(root / "DOOR" / "USERS", kUsers);
  ASSERT_EQ(files.read("D:\\DOOR\\USERS"), kUsers);
  files.rename_to_case("D:\\DOOR\\users");
  EXPECT_EQ(door_folder(), std::vector<std::string>{"USERS"});
}

TEST_F(RenameToCase, AFolderOfThatNameIsLeftAlone) {
  fs::create_directories(root / "DOOR" / "USERS");
  files.rename_to_case("D:\\DOOR\\users");
  EXPECT_EQ(door_folder(), std::vector<std::string>{"USERS"});
}

// A missing folder is not this step's failure: the write that follows
// reports it (error 76) in its writer's section.
TEST_F(RenameToCase, AMissingFolderIsLeftToTheWrite) {
  EXPECT_NO_THROW(files.rename_to_case("D:\\NOWHERE\\users"));
  try {
    files.write("D:\\NOWHERE\\users", "x");
    ADD_FAILURE() << "write into a missing folder";
  } catch (const Failure& f) {
    EXPECT_EQ(f.error_number(), err::path_not_found);
  }
}

TEST_F(RenameToCase, AnUnmappedDriveFailsAsEveryOpenDoes) {
  try {
    files.rename_to_case("Q:\\DOOR\\users");
    ADD_FAILURE() << "drive Q has no mapping";
  } catch (const Failure& f) {
    EXPECT_EQ(f.error_number(), err::path_not_found);
  }
}

}  // namespace
}  // namespace zr

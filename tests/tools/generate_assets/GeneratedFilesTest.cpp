// The generator writes a file only while it is its own, unchanged since it wrote it: a file it
// did not write and one an author changed are kept and named, and --force writes over both.
#include "tools/generate_assets/GeneratedFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <stdlib.h>

namespace tools {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, removed afterwards.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "generated-files-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void Write(const std::string& file, const std::string& text) const {
    fs::create_directories((path_ / file).parent_path());
    std::ofstream(path_ / file, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GeneratedFilesTest, WritesItsOwnFilesAndKeepsAnAuthorsWork) {
  Folder folder;
  {
    GeneratedFiles first(folder.path(), false);
    ASSERT_TRUE(first.Write("levels/level1.json", "generated 1"));
    ASSERT_TRUE(first.Write("levels/index.json", "generated index"));
    ASSERT_TRUE(first.Save());
    EXPECT_TRUE(first.kept().empty());
  }
  folder.Write("levels/level1.json", "an author's level 1");
  folder.Write("stickers/pizza.png", "an author's picture");
  {
    GeneratedFiles second(folder.path(), false);
    ASSERT_TRUE(second.Write("levels/level1.json", "generated 2"));
    ASSERT_TRUE(second.Write("levels/index.json", "generated index 2"));
    ASSERT_TRUE(second.Write("stickers/pizza.png", "a generated pizza"));
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(second.kept(), (std::vector<std::string>{
                                 "levels/level1.json: changed since generate_assets wrote it",
                                 "stickers/pizza.png: generate_assets did not write it"}));
    EXPECT_EQ(second.written(), 1u);
  }
  EXPECT_EQ(Read(folder.path() / "levels/level1.json"), "an author's level 1");
  EXPECT_EQ(Read(folder.path() / "levels/index.json"), "generated index 2");
  EXPECT_EQ(Read(folder.path() / "stickers/pizza.png"), "an author's picture");
  // Kept once, kept again: the record still holds what the generator wrote.
  {
    GeneratedFiles third(folder.path(), false);
    ASSERT_TRUE(third.Write("levels/level1.json", "generated 3"));
    EXPECT_EQ(third.kept().size(), 1u);
  }
  GeneratedFiles forced(folder.path(), true);
  ASSERT_TRUE(forced.Write("levels/level1.json", "generated 4"));
  ASSERT_TRUE(forced.Write("stickers/pizza.png", "a generated pizza"));
  ASSERT_TRUE(forced.Save());
  EXPECT_TRUE(forced.kept().empty());
  EXPECT_EQ(Read(folder.path() / "levels/level1.json"), "generated 4");
  // What --force wrote is the generator's own from then on.
  GeneratedFiles after(folder.path(), false);
  ASSERT_TRUE(after.Write("stickers/pizza.png", "another pizza"));
  EXPECT_TRUE(after.kept().empty());
  EXPECT_EQ(Read(folder.path() / "stickers/pizza.png"), "another pizza");
}

TEST(GeneratedFilesTest, ABadRecordKeepsEveryFileThere) {
  Folder folder;
  folder.Write("generated.json", "not json");
  folder.Write("preview.png", "someone's");
  GeneratedFiles files(folder.path(), false);
  ASSERT_TRUE(files.Write("preview.png", "generated"));
  ASSERT_TRUE(files.Write("new.png", "generated"));
  EXPECT_EQ(files.kept(),
            (std::vector<std::string>{"preview.png: generate_assets did not write it"}));
  EXPECT_EQ(Read(folder.path() / "preview.png"), "someone's");
  EXPECT_EQ(Read(folder.path() / "new.png"), "generated");
}

}  // namespace
}  // namespace tools

// The committed broken fixtures, checked in process: each gives its one line and exit status
// (the same table drives the command-line tests of the real binary).
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/LevelFolderCheck.h"
#include "tests/game/core/LevelTestFiles.h"

namespace game {
namespace {

// One row of expected.txt, written as name|status|line, where the name is a folder among the
// fixtures.
struct FixtureRow {
  std::string name;
  int status;
  std::string line;
};

// A table that cannot be opened gives no rows, which the test's minimum count catches.
std::vector<FixtureRow> ReadTable() {
  std::vector<FixtureRow> rows;
  std::ifstream table(testing::FixturesFolder() / "expected.txt");
  std::string text;
  while (std::getline(table, text)) {
    if (text.empty() || text[0] == '#') continue;
    const size_t first = text.find('|');
    // Only the first two bars split the row, so "a|1|b|c" gives the line "b|c".
    const size_t second = text.find('|', first + 1);
    rows.push_back({text.substr(0, first), std::stoi(text.substr(first + 1, second - first - 1)),
                    text.substr(second + 1)});
  }
  return rows;
}

TEST(LevelFixturesTest, EachGivesItsOneLineAndExitStatus) {
  const std::vector<FixtureRow> rows = ReadTable();
  ASSERT_GE(rows.size(), 20u);
  for (const FixtureRow& row : rows) {
    SCOPED_TRACE(row.name);
    const LevelFolderReport report = CheckLevelFolder(testing::FixturesFolder() / row.name);
    EXPECT_EQ(report.ExitStatus(), row.status);
    std::vector<std::string> errors, warnings;
    for (const LevelProblem& p : report.problems)
      (p.IsError() ? errors : warnings).push_back(p.Line());
    switch (row.status) {
      case 0:
        EXPECT_TRUE(errors.empty());
        // A line starting with "OK: " is not compared here. Any other line with status 0 must be
        // the first warning.
        if (row.line.rfind("OK: ", 0) != 0) {
          ASSERT_FALSE(warnings.empty());
          EXPECT_EQ(warnings.front(), row.line);
        }
        break;
      case 1:
        // Compares the whole list, so a second error fails the row.
        EXPECT_EQ(errors, std::vector<std::string>{row.line});
        break;
      default:
        // For other statuses the message is about the folder itself and is kept apart from the
        // list of problems.
        EXPECT_EQ(report.folderProblem, row.line);
    }
  }
}

}  // namespace
}  // namespace game

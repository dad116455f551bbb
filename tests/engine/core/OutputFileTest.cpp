// An output file on a disk that fills, and on /dev/full: the failure comes back with its reason,
// and a regular file keeps only whole writes.

#include "engine/core/OutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/engine/prefs/TempDir.h"
#include "tests/support/PlayerProcess.h"

namespace engine {
namespace {

TEST(OutputFileTest, AWriteThatDoesNotFitFailsWithItsReasonAndIsCutBackOff) {
  test::TempDir dir;
  const std::string line = std::string(99, 'e') + '\n';
  // The steps report through one string instead of asserting, so a single comparison covers the
  // filling, the refusal, its reason and the bytes left behind.
  const std::string answer = ::test::RunAsPlayer(
      [&] {
        OutputFile file;
        const std::string path = (dir.path() / "events.jsonl").string();
        if (!file.Open(path)) return "open: " + file.problem();
        // Counts only the writes that succeeded. A thousand lines of 100 bytes come to 100000, far
        // more than the 16384 given below, so reaching the limit means that no write was refused.
        int lines = 0;
        while (lines < 1000 && file.Write(line)) ++lines;
        // A further write after the first refusal must fail too and leave the file as it was.
        const bool written = file.Write(line);
        file.Close();
        // Read after Close, so the size is final: anything beyond lines * 100 bytes would be part
        // of a refused line.
        const std::string bytes = test::ReadBytes(path);
        return std::string(lines < 1000 ? "full" : "never full") + ", then " +
               (written ? "written" : "refused") + ": " + file.problem() + "; " +
               (bytes.size() == lines * line.size() && bytes.back() == '\n' ? "whole lines"
                                                                            : "a line cut");
      },
      {::test::PlayerMount::kSmall, dir.path(), 16 * 1024});
  EXPECT_EQ(answer, "full, then refused: No space left on device; whole lines");
}

TEST(OutputFileTest, ADeviceThatTakesNothingFailsEveryWayOfWriting) {
  OutputFile file;
  // Opening this device succeeds and only writing to it fails, so the error first shows in Write,
  // and Close must report failure as well.
  ASSERT_TRUE(file.Open("/dev/full")) << file.problem();
  EXPECT_FALSE(file.Write("{}\n"));
  EXPECT_EQ(file.problem(), "No space left on device");
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(WriteWholeFile("/dev/full", "state"), "No space left on device");
  EXPECT_EQ(WriteWholeFile("/nonexistent/state.json", "state"), "No such file or directory");
}

}  // namespace
}  // namespace engine

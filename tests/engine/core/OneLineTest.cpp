// A message that echoes outside input: one line, safe for the terminal, and of a sane length.

#include "engine/core/OneLine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Repeated(std::string_view piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(OneLineTest, ControlBytesAreEscapedAndALongTextKeepsItsStartAndItsEnd) {
  struct Case {
    std::string text;
    std::string shown;
  };
  std::string frame = "f.txt:1: frame '";
  frame += Repeated("9", 10 << 20);
  frame += "' is not a whole number";
  std::string frameShown = "f.txt:1: frame '";
  frameShown += Repeated("9", 124);
  frameShown += "[... 10485579 bytes ...]";
  frameShown += Repeated("9", 57);
  frameShown += "' is not a whole number";
  // A cut never falls inside a character of two bytes ("é").
  const std::string accents = Repeated("x", 139) + Repeated("\xc3\xa9", 100) + Repeated("y", 79);
  const Case cases[] = {
      {"plain", "plain"},
      {"line\nbreak\x1b[31m", "line\\x0abreak\\x1b[31m"},
      {frame, frameShown},
      {accents, Repeated("x", 139) + "[... 200 bytes ...]" + Repeated("y", 79)},
  };
  for (const Case& c : cases) {
    const std::string shown = OneLine(c.text);
    EXPECT_EQ(shown, c.shown) << c.text.substr(0, 80);
    EXPECT_LE(shown.size(), 260u);
  }
}

}  // namespace
}  // namespace engine

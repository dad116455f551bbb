// A message that echoes outside input: one line, safe for the terminal, its quotes of a sane
// length.

#include "engine/core/OneLine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Repeated(std::string_view piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(OneLineTest, ControlBytesAreEscapedAndALongQuoteKeepsItsStartAndItsEnd) {
  struct Case {
    std::string text;
    std::string quoted;  // as Excerpt shows it
  };
  const std::string word = Repeated("9", 10 << 20);
  // A cut never falls inside a character of two bytes ("é").
  const std::string accents = Repeated("x", 59) + Repeated("\xc3\xa9", 50) + Repeated("y", 29);
  const Case cases[] = {
      {"plain", "plain"},
      {"line\nbreak\x1b[31m", "line\\x0abreak\\x1b[31m"},
      {word, Repeated("9", 60) + "[... 10485670 bytes ...]" + Repeated("9", 30)},
      {accents, Repeated("x", 59) + "[... 100 bytes ...]" + Repeated("y", 29)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Excerpt(c.text), c.quoted) << c.text.substr(0, 80);
    EXPECT_LE(Excerpt(c.text).size(), 120u);
  }
  EXPECT_EQ(OneLine("line\nbreak"), "line\\x0abreak");
  EXPECT_EQ(OneLine(word).size(), word.size()) << "a whole message stays whole";
}

}  // namespace
}  // namespace engine

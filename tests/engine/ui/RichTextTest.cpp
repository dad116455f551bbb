// The rich-text tags of UI labels: bold, colour and size, parsed into styled runs, with
// everything that is not one of them shown as written.

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// No case's tags ask for this colour, so a run that wrongly falls back to the label's style, or
// wrongly leaves it, is told apart by colour.
const Color kLabel{0.2f, 0.4f, 0.6f, 1};
constexpr float kSize = 40;

TextRun Plain(std::string text) {
  return {std::move(text), kLabel, kSize, false};
}
TextRun Styled(std::string text, Color color, float size, bool bold) {
  return {std::move(text), color, size, bold};
}

// One source and the exact runs it must give, in order. An empty list means the source shows no
// text at all.
struct Case {
  const char* source;
  std::vector<TextRun> runs;
};

// Writes every field that a case sets, so a failure shows which of text, colour, size or weight
// went astray.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs)
    out += "[" + r.text + " rgba(" + std::to_string(r.color.r) + "," + std::to_string(r.color.g) +
           "," + std::to_string(r.color.b) + "," + std::to_string(r.color.a) + ") " +
           std::to_string(r.size) + (r.bold ? " bold" : "") + "]";
  return out;
}

// Covers nesting, misnesting, unclosed tags and refused ones. A refused tag stays in the text and
// changes no style after it: "<size=0>x" is one plain run of nine characters.
TEST(RichTextTest, TagsBecomeStyledRunsAndEverythingElseStaysText) {
  const Color red{1, 0, 0, 1};
  const Color green{0, 1, 0, 1};
  const Color blue{0, 0, 1, 1};
  const Case cases[] = {
      {"plain words", {Plain("plain words")}},
      {"a<b>b</b>c", {Plain("a"), Styled("b", kLabel, kSize, true), Plain("c")}},
      {"<color=#FF0000>red</color> then", {Styled("red", red, kSize, false), Plain(" then")}},
      {"<size=60>big</size>small", {Styled("big", kLabel, 60, false), Plain("small")}},
      {"<size=12.5>x", {Styled("x", kLabel, 12.5f, false)}},
      {"<b><color=#00ff00>x<size=10>y</size></color></b>z",
       {Styled("x", green, kSize, true), Styled("y", green, 10, true), Plain("z")}},
      {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
       {Styled("r", red, kSize, false), Styled("b", blue, kSize, false),
        Styled("r", red, kSize, false)}},
      // A misnested closing tag still closes its own kind.
      {"<b><color=#0000FF>x</b>y</color>",
       {Styled("x", blue, kSize, true), Styled("y", blue, kSize, false)}},
      {"<b>open to the end", {Styled("open to the end", kLabel, kSize, true)}},
      {"<b></b>", {}},
      {"<b>x</b><b>y</b>", {Styled("xy", kLabel, kSize, true)}},  // same style merged
      {"<i>x</i>", {Plain("<i>x</i>")}},
      {"<color=red>x</color>", {Plain("<color=red>x</color>")}},
      {"<color=#FF00>x", {Plain("<color=#FF00>x")}},
      {"<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
      {"<size=0>x", {Plain("<size=0>x")}},
      {"<size=-3>x", {Plain("<size=-3>x")}},
      {"x</b> </size>", {Plain("x</b> </size>")}},
      {"1 < 2 > 0 <", {Plain("1 < 2 > 0 <")}},
      {"<>", {Plain("<>")}},
      {"<b", {Plain("<b")}},
      {"caf\xC3\xA9 <b>\xC3\xA9t\xC3\xA9</b>",
       {Plain("caf\xC3\xA9 "), Styled("\xC3\xA9t\xC3\xA9", kLabel, kSize, true)}},
  };
  // Shared by all cases and not cleared between them, so ParseRichText has to replace what it
  // holds. Otherwise "<b></b>", which expects no runs, would still show those of the case before
  // it.
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    ParseRichText(c.source, kLabel, kSize, runs);
    EXPECT_EQ(runs, c.runs) << c.source << "\n got " << Describe(runs) << "\n not "
                            << Describe(c.runs);
  }
}

// The alpha of a tag is multiplied by the label's: hex 80 is 128, so 128/255 times 0.5 gives about
// 0.251.
TEST(RichTextTest, ATagColourKeepsTheLabelsFade) {
  std::vector<TextRun> runs;
  ParseRichText("<color=#FF000080>x</color>y", {1, 1, 1, 0.5f}, kSize, runs);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(runs[0].color.r, 1);
  // A tag with six digits counts as opaque, and 1 times the label's 0 is 0.
  ParseRichText("<color=#FF0000>x</color>", Color::clear(), kSize, runs);
  EXPECT_EQ(runs[0].color.a, 0);  // a label faded out hides its coloured words too
}

// Nothing here asks for a parse: each write to a field must show in the next read of runs().
TEST(RichTextTest, ALabelParsesWhenItsTextChangesAndFlagsARebuild) {
  Engine engine;
  auto* label = GameObject::Create("Label")->AddComponent<Text>();
  label->color = kLabel;
  label->text = "<b>Tap</b> the sun";
  ASSERT_EQ(label->runs().size(), 2u);
  EXPECT_TRUE(label->runs()[0].bold);
  label->text += "!";  // typed one character further
  EXPECT_EQ(label->runs()[1].text, " the sun!");
  label->fontSize = 20;
  EXPECT_EQ(label->runs()[1].size, 20);
  label->color = Color::clear();
  // "Tap" has a bold tag but no colour tag, so it takes the label's colour whole.
  EXPECT_EQ(label->runs()[0].color, Color::clear());
  label->supportRichText = false;
  ASSERT_EQ(label->runs().size(), 1u);
  EXPECT_EQ(label->runs()[0].text, "<b>Tap</b> the sun!");

  // The edits and reads above leave the request unset. Rebuild() raises it, and it has to be
  // cleared by hand.
  EXPECT_FALSE(label->rebuildRequested());
  label->Rebuild();
  EXPECT_TRUE(label->rebuildRequested());
  label->ClearRebuildRequest();
  EXPECT_FALSE(label->rebuildRequested());
  // Empty text gives no run rather than one empty run, even with rich text switched off.
  label->text.clear();
  EXPECT_TRUE(label->runs().empty());
}

}  // namespace
}  // namespace engine

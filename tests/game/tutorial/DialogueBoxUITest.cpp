/*
 * Steps a dialogue balloon frame by frame and checks when it shows, hides and types. The first
 * dialogue shows the balloon at once, waits half a second and then types a letter a frame; a later
 * one hides the balloon for half a second before the same wait and typing. The firstText flag
 * separates the two paths and turns false once the first dialogue is typed out. Tests of the later
 * path therefore let the first finish.
 */
#include "game/tutorial/DialogueBoxUI.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "game/effects/Utf8.h"

namespace game {
namespace {

class DialogueBoxUITest : public ::testing::Test {
 protected:
  // The controller needs the kIsShown parameter before the balloon uses it, since shown() reads
  // the animator's bool and not a field of the balloon.
  DialogueBoxUITest() {
    GameObject* object = GameObject::Create("Balloon");
    auto controller = std::make_shared<AnimatorController>("Balloon");
    controller->AddBool(DialogueBoxUI::kIsShown);
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(controller);
    label = object->AddComponent<Text>();
    balloon = object->AddComponent<DialogueBoxUI>();
    balloon->anim = animator;
    balloon->txtBalloon = label;
  }

  bool shown() const { return balloon->anim->GetBool(DialogueBoxUI::kIsShown); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  // The label after each frame until the balloon has typed out its first dialogue.
  std::vector<std::string> TypeOut() {
    // Works for the first dialogue only: once firstText is false the loop does not run and the
    // result is empty. The limit of 600 frames, ten seconds, keeps a balloon that never finishes
    // from hanging the test.
    std::vector<std::string> seen;
    for (int i = 0; i < 600 && balloon->firstText; ++i) {
      Frames(1);
      seen.push_back(label->text);
    }
    return seen;
  }

  Engine engine;
  Text* label;
  DialogueBoxUI* balloon;
};

constexpr int kHalfSecond = 30;  // frames at the fixed step

TEST_F(DialogueBoxUITest, ANewBalloonSetsTheSharedSpeed) {
  EXPECT_FLOAT_EQ(DialogueBoxUI::txtSpeed, 0.01f);
  EXPECT_TRUE(balloon->canInteract);
  EXPECT_TRUE(balloon->firstText);
}

TEST_F(DialogueBoxUITest, FiveWordsShowAtOnceThenTypeThreeWordsALineFeedAndTwoWords) {
  balloon->SetCurrentDialogue("one two three four five");
  EXPECT_EQ(balloon->CurrentDialogue(), "one two three four five");
  EXPECT_FALSE(balloon->canInteract);
  EXPECT_TRUE(shown()) << "the first dialogue shows the balloon at once";
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(label->color, Color::white());

  // 29 frames pass here, so the first frame inside TypeOut is the 30th, exactly half a second
  // after the assignment.
  Frames(kHalfSecond - 1);
  EXPECT_EQ(label->text, "") << "nothing is typed for half a second";
  std::vector<std::string> seen = TypeOut();
  const std::string typed = "one two three \nfour five";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "o") << "the first letter comes 0.5 s after the assignment";
  EXPECT_EQ(seen.back(), typed);
  for (size_t i = 1; i < seen.size(); ++i) {
    // Each label has to be a beginning of the final text, so letters are added only at the end and
    // none is ever taken back.
    EXPECT_EQ(typed.compare(0, seen[i].size(), seen[i]), 0) << seen[i];
    // The line feed comes in the same frame as the third space, hence 2. The sizes are unsigned,
    // so a label that got shorter would wrap to a huge difference and fail as well.
    EXPECT_LE(seen[i].size() - seen[i - 1].size(), 2u) << "one letter a frame, and the break";
  }
  EXPECT_EQ(seen.size(), 24u) << "23 letters, one a frame, then the last wait";
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct TypingCase {
  const char* name;
  const char* dialogue;
  const char* typed;
};

// GoogleTest finds this by its name and prints the case with it, in place of the raw bytes of the
// struct.
void PrintTo(const TypingCase& c, std::ostream* out) {
  *out << c.name;
}

class DialogueTypingTest : public DialogueBoxUITest,
                           public ::testing::WithParamInterface<TypingCase> {};

TEST_P(DialogueTypingTest, BreaksTheLineAfterEveryThirdSpaceAndTypesWholeCharacters) {
  const std::string dialogue = GetParam().dialogue;
  balloon->SetCurrentDialogue(dialogue);
  std::vector<std::string> seen = TypeOut();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), GetParam().typed);
  // Looks at each frame's label, not just the last, since a character cut in two would show for a
  // single frame only.
  for (const std::string& text : seen)
    for (size_t at = 0; at < text.size(); at += Utf8CharacterSize(text, at))
      ASSERT_TRUE(static_cast<unsigned char>(text[at]) < 0x80 || Utf8CharacterSize(text, at) > 1)
          << "half a character shows in \"" << text << "\"";
}

// In "a b c d e f g" the third space follows c and the sixth follows f, so a break comes after
// each. In "a\nb c d e" the line feed is no space, so the third space is the one after d.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogueTypingTest,
    ::testing::Values(
        TypingCase{"one_word", "Hello!", "Hello!"},
        TypingCase{"two_breaks", "a b c d e f g", "a b c \nd e f \ng"},
        TypingCase{"a_line_feed_does_not_reset_the_count", "a\nb c d e", "a\nb c d \ne"},
        TypingCase{"a_trailing_third_space_breaks_too", "a b c ", "a b c \n"},
        TypingCase{"accents", "Très jolie carte postale, ça va",
                   "Très jolie carte \npostale, ça va"},
        TypingCase{"outside_the_basic_plane", "\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DialogueBoxUITest, ACharacterOutsideTheBasicPlaneTakesTwoStepsAndAppearsWhole) {
  balloon->SetCurrentDialogue("x\xF0\x9F\x98\x80y");
  // x comes on frame 30, the emoji's two units take frames 31 and 32, and y follows on 33.
  Frames(kHalfSecond);
  EXPECT_EQ(label->text, "x");
  Frames(1);
  EXPECT_EQ(label->text, "x") << "the first of its two 16-bit units shows nothing";
  Frames(1);
  EXPECT_EQ(label->text, "x\xF0\x9F\x98\x80");
  Frames(1);
  EXPECT_EQ(label->text, "x\xF0\x9F\x98\x80y");
}

TEST_F(DialogueBoxUITest, TheEmptyDialogueHidesAtOnceAndTypesNothing) {
  balloon->SetCurrentDialogue("hi");
  TypeOut();
  ASSERT_TRUE(shown());
  balloon->SetCurrentDialogue("");
  EXPECT_FALSE(shown());
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(label->color, Color::clear()) << "the empty text, in transparent colour";
  // A full second is longer than the half second a later dialogue stays hidden, so a balloon that
  // wrongly came back would be seen.
  Frames(2 * kHalfSecond);
  EXPECT_FALSE(shown());
  EXPECT_EQ(label->text, "");
}

TEST_F(DialogueBoxUITest, ASecondDialogueHidesForHalfASecondThenShowsForHalfASecondBeforeTyping) {
  balloon->SetCurrentDialogue("first");
  TypeOut();
  balloon->SetCurrentDialogue("second");
  EXPECT_FALSE(shown()) << "the balloon plays out at once";
  EXPECT_EQ(label->text, "second") << "the whole text, still invisible";
  EXPECT_EQ(label->color, Color::clear());
  // Runs 29 frames, each still hidden; the step after the loop is the 30th.
  for (int i = 1; i < kHalfSecond; ++i) {
    Frames(1);
    ASSERT_FALSE(shown()) << "frame " << i;
  }
  Frames(1);
  EXPECT_TRUE(shown()) << "back after 0.5 s";
  EXPECT_EQ(label->text, "") << "cleared as it shows";
  EXPECT_EQ(label->color, Color::white());
  Frames(kHalfSecond - 1);
  EXPECT_EQ(label->text, "") << "and nothing typed for another 0.5 s";
  Frames(1);
  EXPECT_EQ(label->text, "s");
  // Five more letters after the s complete the six of "second".
  Frames(5);
  EXPECT_EQ(label->text, "second");
}

}  // namespace
}  // namespace game

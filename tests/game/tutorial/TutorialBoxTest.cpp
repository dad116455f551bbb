/*
 * Checks that a tutorial box keeps its text while it hides and takes new text only when shown
 * again. The animator's bool carries the shown state, the label the text.
 */
#include "game/tutorial/TutorialBox.h"

#include <gtest/gtest.h>

#include "engine/main/Engine.h"

namespace game {
namespace {

TEST(TutorialBoxTest, HideKeepsTheTextAndShowReplacesItAsTheBoxComesBack) {
  Engine engine;
  GameObject* object = GameObject::Create("Box");
  // The bool has to be on the controller before Show and Hide switch it, so the animator is set up
  // first.
  auto controller = std::make_shared<AnimatorController>("Box");
  controller->AddBool(TutorialBox::kIsShown);
  auto* box = object->AddComponent<TutorialBox>();
  box->anim = object->AddComponent<Animator>();
  box->anim->SetController(controller);
  box->txtLabel = object->AddComponent<Text>();

  box->Show("Let's make a scrapbook!");
  EXPECT_TRUE(box->isShown());
  EXPECT_EQ(box->txtLabel->text, "Let's make a scrapbook!");
  box->Hide();
  EXPECT_FALSE(box->isShown());
  EXPECT_EQ(box->txtLabel->text, "Let's make a scrapbook!") << "the box leaves with its text";
  box->Show("Let's look for this image!");
  EXPECT_TRUE(box->isShown());
  EXPECT_EQ(box->txtLabel->text, "Let's look for this image!");
}

}  // namespace
}  // namespace game

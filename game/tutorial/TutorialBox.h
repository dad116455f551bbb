// The box in which the tutorial shows its instructions, one at a time: Show puts the text in
// the label and plays the box in ("isShown" true); Hide plays it out and leaves the text in
// the label, so the box reads the same while it leaves.
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

class TutorialBox : public ComponentOf<TutorialBox> {
 public:
  static constexpr const char* kIsShown = "isShown";

  Ref<Animator> anim;
  Ref<Text> txtLabel;

  void Show(const std::string& _text);
  void Hide();

  // Whether "isShown" is set now.
  bool isShown() const;
};

}  // namespace game

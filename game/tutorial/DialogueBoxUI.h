// A speech balloon that types its dialogue one character at a time. Assigning a dialogue
// shows the balloon and types it, breaking the line after every third space; a later dialogue
// first plays the balloon out for 0.5 s, and the empty dialogue hides it at once. Nothing in
// the game assigns it a dialogue yet: it is ready for a scene that needs a talking balloon.
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

class DialogueBoxUI : public ComponentOf<DialogueBoxUI> {
 public:
  static constexpr const char* kIsShown = "isShown";

  Ref<Image> sprBalloon;
  Ref<Text> txtBalloon;
  Ref<Transform> balloonSpike;
  Ref<Animator> anim;
  bool canInteract = true;  // cleared by every dialogue; nothing reads it
  bool firstText = true;    // until the first dialogue has been typed out
  // Seconds between two typed characters, shared by every balloon: each new one sets it.
  static float txtSpeed;

  const std::string& CurrentDialogue() const { return currentDialogue; }
  // Puts the whole text in the label, invisible; the empty text hides the balloon, any other
  // starts typing it.
  void SetCurrentDialogue(std::string _dialogue);
  void StartAutoText();
  Routine IEAutoText();

 protected:
  void Awake() override;

 private:
  std::string currentDialogue;
};

}  // namespace game

#include "game/tutorial/DialogueBoxUI.h"

#include <utility>

#include "game/effects/Utf8.h"

namespace game {

namespace {

constexpr float kSpeed = 0.01f;    // seconds per typed character
constexpr float kHideTime = 0.5f;  // seconds a later dialogue keeps the balloon out
constexpr float kShowTime = 0.5f;  // seconds between the balloon showing and the first letter
constexpr int kSpacesPerLine = 3;  // the line breaks after every third space

}  // namespace

void DialogueBoxUI::Awake() {
  txtSpeed = kSpeed;
  canInteract = true;
  firstText = true;
}

void DialogueBoxUI::SetCurrentDialogue(std::string _dialogue) {
  currentDialogue = std::move(_dialogue);
  canInteract = false;
  if (txtBalloon) {
    txtBalloon->text = currentDialogue;
    txtBalloon->color = Color::clear();
  }
  if (currentDialogue.empty()) {
    if (anim) anim->SetBool(kIsShown, false);
    return;
  }
  StartAutoText();
}

void DialogueBoxUI::StartAutoText() {
  StartCoroutine(IEAutoText());
}

Routine DialogueBoxUI::IEAutoText() {
  if (!firstText) {
    if (anim) anim->SetBool(kIsShown, false);
    co_await WaitForSeconds(kHideTime);
  }
  if (!txtBalloon) co_return;
  txtBalloon->color = Color::white();
  txtBalloon->text.clear();
  if (!currentDialogue.empty() && anim) anim->SetBool(kIsShown, true);
  co_await WaitForSeconds(kShowTime);

  int spaces = 0;
  WaitForSeconds step(txtSpeed);
  // Typed from a copy: a dialogue assigned meanwhile starts a typing of its own.
  const std::string dialogue = currentDialogue;
  for (size_t at = 0; at < dialogue.size();) {
    size_t size = Utf8CharacterSize(dialogue, at);
    // A character outside the basic plane takes the steps of its two 16-bit units and appears
    // whole at the second.
    for (int unit = Utf16Units(size); unit > 0; --unit) {
      if (!txtBalloon) co_return;
      if (unit == 1) {
        txtBalloon->text.append(dialogue, at, size);
        txtBalloon->Rebuild();
        if (dialogue[at] == ' ' && ++spaces == kSpacesPerLine) {
          txtBalloon->text += '\n';
          spaces = 0;
        }
      }
      co_await step;
    }
    at += size;
  }
  firstText = false;
}

}  // namespace game

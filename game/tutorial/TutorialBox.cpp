/*
 * Both calls drive one animator flag, which isShown reads back, so without an animator it reports
 * false.
 */
#include "game/tutorial/TutorialBox.h"

namespace game {

void TutorialBox::Show(const std::string& _text) {
  if (txtLabel) txtLabel->text = _text;
  if (anim) anim->SetBool(kIsShown, true);
}

void TutorialBox::Hide() {
  if (anim) anim->SetBool(kIsShown, false);
}

bool TutorialBox::isShown() const {
  return anim && anim->GetBool(kIsShown);
}

}  // namespace game

// The full-screen fade overlay. As a fade (Show(true)) it covers the screen, runs its
// mid-action once while covered, and uncovers it again; as a backdrop (Show(false)) it stays
// shown in its colour until hidden.
//
// How colour and clip combine: `image` holds the colour (fadeColor reads and writes it as it
// is) and its child `overlay` is what is drawn. The "isShown" clip animates `cover` from 0 to 1
// and back; the overlay shows the colour's red, green and blue at cover times the colour's
// alpha, where a colour without any alpha (the fade's transparent black) counts as opaque. So
// a fade runs to full black and back, and the dim backdrop settles at half opacity.
#pragma once

#include <functional>

#include "engine/animation/AnimationReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/Window.h"

namespace game {

class FadeWindow : public ComponentOf<FadeWindow, Window>, public AnimationReceiver {
 public:
  static constexpr const char* kCover = "cover";
  // The dim backdrop's colour, behind the score window and the tutorial's steps: 37, 34, 77
  // at half opacity.
  static constexpr Color kDimColor{0.14509805f, 0.13333334f, 0.3019608f, 0.5f};

  Ref<Image> image;
  Ref<Image> overlay;
  // A fade covers everything, the score window, its confetti and coins too; a backdrop lies
  // under what it dims the rest for (the score window, the tutorial's box and hints).
  Ref<Canvas> canvas;
  int fadeSortingOrder = 0;
  int backdropSortingOrder = 0;
  float fadeTime = 0;           // seconds: half to cover the screen, half to uncover it
  float autoHideDelay = 0.25f;  // seconds the covered screen is held after the mid-action
  std::function<void()> midAction;
  float cover = 0;         // animated: 0 uncovered, 1 covered
  AudioClipPtr fadeSound;  // heard as a fade starts to cover the screen; a backdrop is silent

  // The dim backdrop: the dim colour, shown at once (Show(false)) and kept until hidden. Asked
  // for while a fade runs (the tutorial's second level starts in the fade's mid-action), it
  // comes once the fade has uncovered the screen: the fade runs to black and back unbroken.
  void ShowDimBackdrop();
  // Whether a fade sequence (IEShow) is running.
  bool fading() const { return fades_ > 0; }
  // Also forgets a backdrop asked for during a fade.
  void Hide(bool _useRoutine) override;

  Color fadeColor() const;
  void SetFadeColor(Color color);
  // What the overlay shows now.
  Color overlayColor() const;

  Routine IEShow() override;
  float* AnimatedFloat(std::string_view name) override;

 protected:
  void LateUpdate() override;

 private:
  int fades_ = 0;                   // fade sequences running
  bool backdropAfterFade_ = false;  // the dim backdrop shows when they have ended
};

}  // namespace game

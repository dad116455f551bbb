/*
 * Runs a fade as one coroutine and puts off a backdrop asked for while such a coroutine is counted
 * in fades_. Fade and backdrop share one canvas, image and cover value, so each sets its own
 * sorting order before it shows. LateUpdate derives the drawn colour from both image and cover.
 */
#include "game/ui/FadeWindow.h"

#include <utility>

#include "engine/audio/AudioSystem.h"

namespace game {

void FadeWindow::ShowDimBackdrop() {
  if (fading()) {
    backdropAfterFade_ = true;
    return;
  }
  if (canvas) canvas->sortingOrder = backdropSortingOrder;
  SetFadeColor(kDimColor);
  Show(false);
}

void FadeWindow::Hide(bool _useRoutine) {
  backdropAfterFade_ = false;
  Window::Hide(_useRoutine);
}

Color FadeWindow::fadeColor() const {
  return image ? image->color : Color::clear();
}

void FadeWindow::SetFadeColor(Color color) {
  if (image) image->color = color;
}

Color FadeWindow::overlayColor() const {
  Color c = fadeColor();
  float opacity = c.a > 0 ? c.a : 1;
  return {c.r, c.g, c.b, cover * opacity};
}

float* FadeWindow::AnimatedFloat(std::string_view name) {
  return name == kCover ? &cover : nullptr;
}

void FadeWindow::LateUpdate() {
  if (overlay) overlay->color = overlayColor();
}

Routine FadeWindow::IEShow() {
  ++fades_;
  if (canvas) canvas->sortingOrder = fadeSortingOrder;
  Audio::PlayOneShot(fadeSound);
  co_await StartCoroutine(Window::IEShow());
  co_await WaitForSeconds(fadeTime * 0.5f);
  // Taken out before it runs, so an action that sets a new mid-action keeps it.
  if (std::function<void()> action = std::move(midAction)) {
    midAction = nullptr;
    action();
  }
  co_await WaitForSeconds(autoHideDelay);
  co_await StartCoroutine(IEHide());
  co_await WaitForSeconds(fadeTime * 0.5f);
  // With overlapping fades, the one that brings the count to 0 shows the backdrop; the exchange
  // clears the request, so it is served once.
  if (--fades_ == 0 && std::exchange(backdropAfterFade_, false)) ShowDimBackdrop();
}

}  // namespace game

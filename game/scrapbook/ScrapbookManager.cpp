#include "game/scrapbook/ScrapbookManager.h"

#include <algorithm>

namespace game {

Routine ScrapbookManager::TurnToPage(int _newPage) {
  _newPage = std::clamp(_newPage, -1, kLastPage);
  if (_newPage == currentPage) {
    b_isTurning = false;
    co_return;
  }
  b_isTurning = true;
  currentPage += currentPage < _newPage ? 1 : -1;
  if (anim) anim->SetInteger(kPage, currentPage);
  co_await WaitForSeconds(kPageTurnTime);
  StartCoroutine(TurnToPage(currentPage));
}

void ScrapbookManager::ResetPage() {
  currentPage = -1;
  StartCoroutine(TurnToPage(-1));
  if (anim) anim->SetInteger(kPage, -1);
}

}  // namespace game

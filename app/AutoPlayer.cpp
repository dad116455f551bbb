#include "app/AutoPlayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/FingerReach.h"
#include "app/StateReading.h"
#include "game/core/Level.h"

namespace {

using engine::PointerPhase;
using engine::Vector2;
using finger_reach::kScreen;
using finger_reach::OnScreen;
using nlohmann::json;
using namespace state_reading;

constexpr int kTapFrames = 2;        // a finger held two frames, as a quick tap
constexpr int kSwipeFrames = 8;      // a page swipe, finger down to finger up
constexpr int kDragFrames = 24;      // a sticker carried to the book
constexpr int kAfterTap = 12;        // frames to let a tap's answer start before looking again
constexpr int kAfterSwipe = 45;      // a page turn
constexpr int kAfterDrag = 30;       // a sticker sticking or flying home
constexpr int kWhileWaiting = 6;     // frames between looks while there is nothing to do
constexpr float kSwipeLength = 560;  // pixels, well past the service's swipe threshold
constexpr float kSwipeY[] = {640, 420, 860, 300};  // heights a page swipe may run at
constexpr float kDeskY = 150;  // the desk below the tray, where a swipe turns the book's page
constexpr int kPatience = 20;  // looks (of kWhileWaiting frames) a picture may stay out of reach

std::string Describe(const json& id, int page) {
  std::string text = "picture " + id.dump();
  if (id.is_number_integer())
    if (auto name = game::StickerRefName(id.get<int>())) text += " (" + std::string(*name) + ")";
  return text + " on page " + std::to_string(page);
}

// The ids the level still asks for: each request, less each cut-out already made.
std::map<int, int> StillWanted(const json& state) {
  std::map<int, int> wanted;
  for (const json& id : At(state, keys::kStickersOnLevel))
    if (id.is_number_integer()) ++wanted[id.get<int>()];
  for (const json& id : At(state, keys::kSelectedStickers))
    if (id.is_number_integer() && wanted[id.get<int>()] > 0) --wanted[id.get<int>()];
  for (auto it = wanted.begin(); it != wanted.end();)
    it = it->second > 0 ? std::next(it) : wanted.erase(it);
  return wanted;
}

// A height for a page swipe that keeps away from the armed pictures of the page (a touch that
// begins on one is a drag of it, not a swipe).
float SwipeHeight(const json& page) {
  float best = kSwipeY[0], bestDistance = -1;
  for (float y : kSwipeY) {
    float nearest = 1e9f;
    for (const json& picture : At(page, keys::kPictures)) {
      Vector2 at;
      if (Flag(picture, keys::kArmed) && Point(At(picture, keys::kScreen), at))
        nearest = std::min(nearest, std::abs(at.y - y));
    }
    if (nearest > bestDistance) {
      best = y;
      bestDistance = nearest;
    }
  }
  return best;
}

}  // namespace

void AutoPlayer::Frame(engine::TouchService& touches, const std::function<json()>& look) {
  // Settling starts only after the last event has gone out. A tap sends Up on frame 2 and then
  // counts down 12 frames, so the next look comes 14 frames after its Down.
  if (plan_.empty() && settle_ > 0) --settle_;
  if (looking()) Decide(look());
  // Decide may just have reset frame_ to 0, so a new gesture's Down goes out in the same frame as
  // the look that chose it.
  while (!plan_.empty() && plan_.front().frame <= frame_) {
    const Pointer& next = plan_.front();
    touches.PushPointer(next.phase, 0, next.at);
    plan_.pop_front();
  }
  ++frame_;
}

void AutoPlayer::Decide(const json& state) {
  if (FollowScoreWindow(state) || FollowTutorial(state) || PlayScrapbook(state) ||
      PlayMagazine(state))
    return;
  // Reached when no handler had an answer. A reason already being waited for is kept, since it
  // says more than the general one.
  Wait(doing_.rfind("waiting", 0) == 0 ? doing_ : "waiting for the game to ask for something");
}

bool AutoPlayer::FollowScoreWindow(const json& state) {
  const json& score = At(At(state, keys::kWindows), keys::kScore);
  if (!Flag(score, keys::kIsShown)) return false;
  const json& next = At(score, keys::kNext);
  Vector2 at;
  if (Flag(score, keys::kPanelShown) && Flag(next, keys::kInteractable) &&
      Point(At(next, keys::kScreen), at) && OnScreen(at)) {
    Tap(at, "pressing next on the score window");
  } else {
    Wait("waiting for the score window's next button");
  }
  return true;
}

bool AutoPlayer::FollowTutorial(const json& state) {
  const json& hands = At(At(state, keys::kTutorial), keys::kHands);
  Vector2 at;
  for (const json& hand : At(hands, keys::kPictures)) {
    if (!Flag(hand, keys::kShown)) continue;
    // The hand points at a picture; the finger goes where the picture can be touched.
    const json& pageIndex = At(hand, keys::kPage);
    const json& pictureIndex = At(hand, keys::kPicture);
    const json& pages = At(state, keys::kPages);
    if (!pageIndex.is_number_integer() || !pictureIndex.is_number_integer() || !pages.is_array() ||
        pageIndex.get<size_t>() >= pages.size())
      continue;
    const json& page = pages[pageIndex.get<size_t>()];
    const json& pictures = At(page, keys::kPictures);
    if (!pictures.is_array() || pictureIndex.get<size_t>() >= pictures.size()) continue;
    const json& picture = pictures[pictureIndex.get<size_t>()];
    const finger_reach::Reach reach =
        finger_reach::TouchPicture(picture, page, finger_reach::HudCovers(state));
    if (!reach.point) {
      Wait("cannot touch the " + Describe(At(picture, keys::kId), pageIndex.get<int>()) +
           " the tutorial's hand points at: it " + reach.why);
    } else if (Flag(state, keys::kCanClick)) {
      Tap(*reach.point, "tapping the picture the tutorial's hand points at");
    } else {
      Wait("waiting for the tutorial to let the hinted picture be tapped");
    }
    return true;
  }
  const json& swiping = At(hands, keys::kSwiping);
  if (Flag(swiping, keys::kShown) && Point(At(swiping, keys::kScreen), at)) {
    if (!Flag(state, keys::kCanSwipe)) {
      Wait("waiting for the tutorial to let the page be swiped");
    } else {
      const float y = std::clamp(at.y, 0.0f, kScreen.y - 1);
      const float x = std::clamp(at.x, kSwipeLength / 2, kScreen.x - 1 - kSwipeLength / 2);
      const json& direction = At(swiping, keys::kDirection);
      const float way = direction.is_number() && direction.get<float>() > 0 ? 1.0f : -1.0f;
      Swipe({x - way * kSwipeLength / 2, y}, {x + way * kSwipeLength / 2, y},
            "swiping as the tutorial's hand shows");
    }
    return true;
  }
  return false;
}

bool AutoPlayer::PlayScrapbook(const json& state) {
  const json& book = At(state, keys::kScrapbook);
  if (!Flag(book, keys::kActive) && !Flag(state, keys::kScrapbookActive)) return false;
  const json& open = At(book, keys::kCurrentPage);
  Vector2 low, high;
  const bool rect = Point(At(At(book, keys::kRect), keys::kMin), low) &&
                    Point(At(At(book, keys::kRect), keys::kMax), high);
  if (!Flag(state, keys::kCanDrag) || Flag(book, keys::kIsTurning) || !open.is_number_integer() ||
      open.get<int>() < 0 || !rect) {
    // A book closed again (a swipe back from its first page) is opened as a player would.
    closedLooks_ = open.is_number_integer() && open.get<int>() < 0 && rect &&
                           Flag(state, keys::kCanDrag) && !Flag(book, keys::kIsTurning)
                       ? closedLooks_ + 1
                       : 0;
    if (closedLooks_ >= kPatience) {
      closedLooks_ = 0;
      Swipe({high.x, kDeskY}, {low.x, kDeskY}, "opening the book");
    } else {
      Wait("waiting for the book to open");
    }
    return true;
  }
  closedLooks_ = 0;
  const Vector2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
  // The book still on its way into view (the camera moving over from the magazine): a finger waits
  // for the page it drops on.
  if (!OnScreen(centre)) {
    Wait("waiting for the book to come into view");
    return true;
  }
  const json& stuckNow = At(book, keys::kStickersStuck);
  const int stuck = stuckNow.is_number_integer() ? stuckNow.get<int>() : 0;
  if (stuckBeforeDrag_ >= 0) failedDrops_ = stuck == stuckBeforeDrag_ ? failedDrops_ + 1 : 0;
  stuckBeforeDrag_ = -1;
  const std::vector<finger_reach::Shape> covers = finger_reach::HudCovers(state);
  std::string untouchable;
  for (const json& sticker : At(book, keys::kStickers)) {
    Vector2 at;
    if (Flag(sticker, keys::kPasted) || !Point(At(sticker, keys::kScreen), at)) continue;
    if (const finger_reach::Reach reach = finger_reach::TouchPoint(at, covers); !reach.point) {
      untouchable =
          "cannot touch sticker " + At(sticker, keys::kId).dump() + " in the tray: it " + reach.why;
      continue;
    }
    // Two drops in a row that did not stick: this page takes no more, turn to the next.
    if (failedDrops_ >= 2) {
      failedDrops_ = 0;
      Swipe({high.x, kDeskY}, {low.x, kDeskY}, "turning the book's page");
    } else {
      stuckBeforeDrag_ = stuck;
      Drag(at, centre, "dragging sticker " + At(sticker, keys::kId).dump() + " into the book");
    }
    return true;
  }
  Wait(untouchable.empty() ? "waiting for the score window" : untouchable);
  return true;
}

bool AutoPlayer::PlayMagazine(const json& state) {
  if (Flag(At(At(state, keys::kWindows), keys::kFade), keys::kIsShown)) return false;
  const std::map<int, int> wanted = StillWanted(state);
  if (wanted.empty()) return false;
  const json& pages = At(state, keys::kPages);
  const json& current = At(state, keys::kCurrentPage);
  if (!pages.is_array() || !current.is_number_integer()) return false;
  const int here = current.get<int>();
  if (here < 0 || here >= static_cast<int>(pages.size())) return false;
  // The pictures of this page the level still asks for, where a finger can touch them.
  const std::vector<finger_reach::Shape> covers = finger_reach::HudCovers(state);
  std::vector<const json*> untouchable;
  std::string why;
  for (const json& picture : At(pages[here], keys::kPictures)) {
    const json& id = At(picture, keys::kId);
    if (!Flag(picture, keys::kArmed) || !Flag(picture, keys::kActive) || !id.is_number_integer() ||
        !wanted.count(id.get<int>()))
      continue;
    const finger_reach::Reach reach = finger_reach::TouchPicture(picture, pages[here], covers);
    if (!reach.point) {
      untouchable.push_back(&picture);
      why = reach.why;
      continue;
    }
    if (!Flag(state, keys::kCanClick)) {
      Wait("waiting to be let tap the pictures");
    } else {
      Tap(*reach.point, "tapping picture " + id.dump());
    }
    return true;
  }
  // A picture out of reach may only be on its way (the camera turning back from the book, a
  // page sliding home): give it a moment before looking for its like on another page.
  if (untouchable.empty()) {
    outOfReach_ = 0;
  } else if (++outOfReach_ < kPatience) {
    Wait("waiting for " + Describe(At(*untouchable.back(), keys::kId), here) +
         " to come into reach");
    return true;
  }
  // The nearest page that still holds a picture the level asks for, and that is not one of
  // those a finger cannot touch.
  int target = -1;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    for (const json& picture : At(pages[i], keys::kPictures)) {
      const json& id = At(picture, keys::kId);
      if (Flag(picture, keys::kActive) && id.is_number_integer() && wanted.count(id.get<int>()) &&
          std::find(untouchable.begin(), untouchable.end(), &picture) == untouchable.end() &&
          (target < 0 || std::abs(i - here) < std::abs(target - here)))
        target = i;
    }
  }
  if (target < 0 && !untouchable.empty()) {
    Wait("cannot touch " + Describe(At(*untouchable.back(), keys::kId), here) + ": it " + why);
    return true;
  }
  if (target < 0 || target == here) return false;
  if (!Flag(state, keys::kCanSwipe)) {
    Wait("waiting to be let swipe the pages");
    return true;
  }
  const float y = SwipeHeight(pages[here]);
  const float middle = 540;
  if (target > here) {
    Swipe({middle + kSwipeLength / 2, y}, {middle - kSwipeLength / 2, y},
          "swiping to page " + std::to_string(here + 1));
  } else {
    Swipe({middle - kSwipeLength / 2, y}, {middle + kSwipeLength / 2, y},
          "swiping back to page " + std::to_string(here - 1));
  }
  return true;
}

void AutoPlayer::Tap(Vector2 at, const std::string& what) {
  assert(OnScreen(at) && "a finger touches the screen only");
  frame_ = 0;
  plan_ = {{0, PointerPhase::Down, at}, {kTapFrames, PointerPhase::Up, at}};
  settle_ = kAfterTap;
  doing_ = what;
}

void AutoPlayer::Swipe(Vector2 from, Vector2 to, const std::string& what) {
  auto onScreen = [](Vector2 p) {
    return Vector2{std::clamp(p.x, 0.0f, kScreen.x - 1), std::clamp(p.y, 0.0f, kScreen.y - 1)};
  };
  from = onScreen(from);
  to = onScreen(to);
  frame_ = 0;
  plan_ = {{0, PointerPhase::Down, from}};
  for (int i = 1; i <= kSwipeFrames; ++i) {
    const float t = static_cast<float>(i) / kSwipeFrames;
    plan_.push_back({i,
                     i == kSwipeFrames ? PointerPhase::Up : PointerPhase::Move,
                     {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
  }
  settle_ = kAfterSwipe;
  doing_ = what;
}

void AutoPlayer::Drag(Vector2 from, Vector2 to, const std::string& what) {
  assert(OnScreen(from) && OnScreen(to) && "a finger touches the screen only");
  frame_ = 0;
  plan_ = {{0, PointerPhase::Down, from}, {2, PointerPhase::Move, from}};
  for (int i = 1; i <= kDragFrames; ++i) {
    const float t = static_cast<float>(i) / kDragFrames;
    plan_.push_back(
        {2 + i, PointerPhase::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
  }
  plan_.push_back({kDragFrames + 4, PointerPhase::Up, to});
  settle_ = kAfterDrag;
  doing_ = what;
}

// plan_ stays empty, so only settle_ delays the next look, which comes six frames later.
void AutoPlayer::Wait(const std::string& what) {
  settle_ = kWhileWaiting;
  doing_ = what;
}

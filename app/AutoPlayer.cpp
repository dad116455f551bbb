/*
 * Turns a JSON report of the game's state into touches, one gesture at a time. Frame plays out the
 * pointer events queued in plan_; once that is empty and settle_ has run down to 0, it hands a new
 * report to Decide, which tries the score window, the tutorial, the scrapbook and the magazine in
 * that order and stops at the first that answers. An answer ends in Tap, Swipe, Drag or Wait,
 * which set settle_ and doing_; the three gestures also restart frame_ and refill plan_. Fields
 * are read through helpers that turn a missing or mistyped value into null, false or no point.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using engine::PointerPhase;
using engine::Vector2;
using nlohmann::json;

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

// The shared null lets calls be chained through absent objects, and a loop over it runs zero
// times. The result refers into `object`, so that must outlive it.
const json& At(const json& object, const char* key) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

bool Flag(const json& object, const char* key) {
  const json& value = At(object, key);
  return value.is_boolean() && value.get<bool>();
}

// Leaves `point` untouched when the value is not a pair of numbers.
bool Point(const json& value, Vector2& point) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return false;
  point = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// The ids the level still asks for: each request, less each cut-out already made.
std::map<int, int> StillWanted(const json& state) {
  // Requests 3, 3, 5 with one 3 already cut out leave {3: 1, 5: 1}.
  std::map<int, int> wanted;
  for (const json& id : At(state, "stickersOnLevel"))
    if (id.is_number_integer()) ++wanted[id.get<int>()];
  for (const json& id : At(state, "selectedStickers"))
    if (id.is_number_integer() && wanted[id.get<int>()] > 0) --wanted[id.get<int>()];
  // Looking up an unrequested id above inserts it with a count of 0. Used-up and unrequested ids
  // must both go, because callers test only empty() and count().
  for (auto it = wanted.begin(); it != wanted.end();)
    it = it->second > 0 ? std::next(it) : wanted.erase(it);
  return wanted;
}

// A height for a page swipe that keeps away from the armed pictures of the page (a touch that
// begins on one is a drag of it, not a swipe).
float SwipeHeight(const json& page) {
  // Picks the height whose nearest armed picture is farthest away. With armed pictures at y 600
  // and 900 the distances are 40, 180, 40 and 300, so 300 wins. Without armed pictures all heights
  // tie and the first, 640, stays.
  float best = kSwipeY[0], bestDistance = -1;
  for (float y : kSwipeY) {
    float nearest = 1e9f;
    for (const json& picture : At(page, "pictures")) {
      Vector2 at;
      if (Flag(picture, "armed") && Point(At(picture, "screen"), at))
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
  const json& score = At(At(state, "windows"), "score");
  // While this window is shown the answer is true even if the button cannot be pressed yet, which
  // keeps the later handlers from touching what lies behind it.
  if (!Flag(score, "isShown")) return false;
  const json& next = At(score, "next");
  Vector2 at;
  if (Flag(score, "panelShown") && Flag(next, "interactable") && Point(At(next, "screen"), at)) {
    Tap(at, "pressing next on the score window");
  } else {
    Wait("waiting for the score window's next button");
  }
  return true;
}

bool AutoPlayer::FollowTutorial(const json& state) {
  const json& hands = At(At(state, "tutorial"), "hands");
  Vector2 at;
  for (const json& hand : At(hands, "pictures")) {
    if (!Flag(hand, "shown") || !Point(At(hand, "screen"), at)) continue;
    if (Flag(state, "canClick")) {
      Tap(at, "tapping the picture the tutorial's hand points at");
    } else {
      Wait("waiting for the tutorial to let the hinted picture be tapped");
    }
    return true;
  }
  const json& swiping = At(hands, "swiping");
  if (Flag(swiping, "shown") && Point(At(swiping, "screen"), at)) {
    if (!Flag(state, "canSwipe")) {
      Wait("waiting for the tutorial to let the page be swiped");
    } else {
      // The stroke is centred on the hand and runs leftwards: a hand at x 540 gives 820 to 260.
      Swipe({at.x + kSwipeLength / 2, at.y}, {at.x - kSwipeLength / 2, at.y},
            "swiping as the tutorial's hand shows");
    }
    return true;
  }
  return false;
}

bool AutoPlayer::PlayScrapbook(const json& state) {
  const json& book = At(state, "scrapbook");
  if (!Flag(book, "active") && !Flag(state, "scrapbookActive")) return false;
  const json& open = At(book, "currentPage");
  Vector2 low, high;
  // The drop area is needed to aim a drag, so an unreadable rect counts as a book that is not
  // ready. Leaving here also keeps the verdict on the last drag pending until the book can be
  // read.
  if (!Flag(state, "canDrag") || Flag(book, "isTurning") || !open.is_number_integer() ||
      open.get<int>() < 0 || !Point(At(At(book, "rect"), "min"), low) ||
      !Point(At(At(book, "rect"), "max"), high)) {
    Wait("waiting for the book to open");
    return true;
  }
  const Vector2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
  const json& stuckNow = At(book, "stickersStuck");
  const int stuck = stuckNow.is_number_integer() ? stuckNow.get<int>() : 0;
  // Judges the previous drag by the paste count: 4 before and 4 now is a failure, 5 now clears the
  // tally.
  if (stuckBeforeDrag_ >= 0) failedDrops_ = stuck == stuckBeforeDrag_ ? failedDrops_ + 1 : 0;
  // Each drag is judged once. Without this reset, a look that follows a page turn would count the
  // same failure again.
  stuckBeforeDrag_ = -1;
  for (const json& sticker : At(book, "stickers")) {
    Vector2 at;
    if (Flag(sticker, "pasted") || !Point(At(sticker, "screen"), at)) continue;
    // Two drops in a row that did not stick: this page takes no more, turn to the next.
    if (failedDrops_ >= 2) {
      // The next page gets its own two tries.
      failedDrops_ = 0;
      Swipe({high.x, kDeskY}, {low.x, kDeskY}, "turning the book's page");
    } else {
      stuckBeforeDrag_ = stuck;
      Drag(at, centre, "dragging sticker " + At(sticker, "id").dump() + " into the book");
    }
    return true;
  }
  Wait("waiting for the score window");
  return true;
}

bool AutoPlayer::PlayMagazine(const json& state) {
  // Returning false here leaves Decide to wait until the fade is gone.
  if (Flag(At(At(state, "windows"), "fade"), "isShown")) return false;
  const std::map<int, int> wanted = StillWanted(state);
  if (wanted.empty()) return false;
  const json& pages = At(state, "pages");
  const json& current = At(state, "currentPage");
  if (!pages.is_array() || !current.is_number_integer()) return false;
  const int here = current.get<int>();
  if (here < 0 || here >= static_cast<int>(pages.size())) return false;
  Vector2 at;
  for (const json& picture : At(pages[here], "pictures")) {
    const json& id = At(picture, "id");
    if (!Flag(picture, "armed") || !Flag(picture, "active") || !id.is_number_integer() ||
        !wanted.count(id.get<int>()) || !Point(At(picture, "screen"), at))
      continue;
    if (!Flag(state, "canClick")) {
      Wait("waiting to be let tap the pictures");
    } else {
      Tap(at, "tapping picture " + id.dump());
    }
    return true;
  }
  // The nearest page that still holds a picture the level asks for.
  int target = -1;
  // The strict comparison lets the lower page win a tie: from page 2, with wanted pictures on 1
  // and 3, the target is 1. Armed is not required, as it is for a tap above.
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    for (const json& picture : At(pages[i], "pictures")) {
      const json& id = At(picture, "id");
      if (Flag(picture, "active") && id.is_number_integer() && wanted.count(id.get<int>()) &&
          (target < 0 || std::abs(i - here) < std::abs(target - here)))
        target = i;
    }
  }
  // A wanted picture on this page that cannot be tapped yet has distance 0 and so becomes the
  // target; the bot then waits instead of swiping away from it.
  if (target < 0 || target == here) return false;
  if (!Flag(state, "canSwipe")) {
    Wait("waiting to be let swipe the pages");
    return true;
  }
  const float y = SwipeHeight(pages[here]);
  const float middle = 540;
  // One swipe is made per look, whatever the distance. The target is worked out afresh each time,
  // so going from page 1 to page 4 takes three looks.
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
  frame_ = 0;
  plan_ = {{0, PointerPhase::Down, at}, {kTapFrames, PointerPhase::Up, at}};
  settle_ = kAfterTap;
  doing_ = what;
}

void AutoPlayer::Swipe(Vector2 from, Vector2 to, const std::string& what) {
  frame_ = 0;
  plan_ = {{0, PointerPhase::Down, from}};
  // The last step is the Up itself, at `to`, so a 560-pixel swipe advances 70 pixels a frame and
  // ends on frame 8.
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
  frame_ = 0;
  // The finger rests on the sticker for two frames before it travels. The moves then fill frames 3
  // to 26, and the Up follows on frame 28 at the point already reached.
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

/*
 * Watches the running game for broken rules, comparing what the scene shows in a frame with the
 * touches and events that led up to it. The touch and outbox callbacks record where and when a
 * finger went up, whether it swiped and when a page turned. Check, called after each frame's step,
 * goes through a table of rules and returns the first that fails. Several rules count frames or
 * compare with values kept from the previous call, so skipped or repeated calls shift their
 * results. The table's order counts too: the tutorial's rule reads the stillness count the
 * magazine's rule has just updated.
 */
#include "game/core/PlayInvariants.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/TutorialBox.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

namespace {

using engine::Color;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr int kDimmedOverNothing = 60;  // frames the backdrop may dim nothing (a text's gap)
constexpr int kHintMoves = 60;          // frames a hint may stay on a page swiped from
constexpr float kPagePlace = 1e-3f;     // world units a resting page may lie from its place
constexpr float kOutOfViewX = -1000;    // where the tutorial keeps pages it does not show yet
constexpr float kUpright = 2;           // degrees a pasted sticker may be turned off upright
constexpr float kStickPop = 0.08f;      // of a sticker's size, it may reach past its page popping
constexpr float kWhereLetGo = 16;       // pixels from where it was let go, once the book rests
constexpr int kStickPopFrames = 20;     // the "Stick" clip's quarter of a second, and a little
constexpr float kHomeJump = 0.6f;       // world units a sticker may arrive home from in a frame
constexpr float kApart = 1e-3f;         // world units two tray stickers may touch by
// The tutorial's rule compares these word for word with the box's label, so a reworded text drops
// out of its check. It also picks the last one by its index, 4, so new entries belong after it.
const char* const kMagazineTexts[] = {"This magazine has very cool pictures!",
                                      "Let's make a scrapbook!", "Let's look for this image!",
                                      "Let's look for these images!",
                                      "The next image is on another page"};
const char* const kScrapbookTexts[] = {"Let's place the pictures!",
                                       "Paste the images wherever you want!"};

UIManager* Ui() {
  return UIManager::instance.get();
}
ScrapbookManager* Book() {
  return GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
}
GameTutorial* Tutorial() {
  return GameManager::instance ? GameManager::instance->gameTutorial.get() : nullptr;
}
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}
bool InTheScrapbook() {
  return Book() && Book()->gameObject()->activeSelf();
}
// Pictures the level asks for that are not cut out yet.
int StillWanted() {
  // Without a level nothing is wanted. Both sizes become int before subtracting, so having more
  // cut out than asked gives a negative number instead of wrapping round; callers therefore test
  // for <= 0.
  const Level* level = LevelManager::CurrentLevel();
  if (!level) return 0;
  return static_cast<int>(level->stickersOnLevel.size()) -
         static_cast<int>(LevelManager::selectedStickers.size());
}
// q and -q are the same rotation, hence the absolute value. Rounding can push the dot product just
// above 1, where acos gives NaN and a comparison with a limit would quietly pass. A dot product of
// 0.99985 gives about 2 degrees.
float Degrees(engine::Quaternion a, engine::Quaternion b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}
std::string Text(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

// The x, y extent of what a renderer's mesh draws, in `frame`'s space (the world's without
// one), or on the screen.
Rect Bounds(const engine::Renderer* renderer, const Transform* frame, bool screen = false) {
  // The cast yields null for a null renderer as well as for one that draws no mesh, and both get a
  // default Rect.
  auto* mesh = dynamic_cast<const engine::MeshRenderer*>(renderer);
  if (!mesh || !mesh->mesh) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector3 v : mesh->mesh->vertices) {
    // Vertices are moved one by one, not the corners of a box, so a turned mesh still gets its
    // tight extent.
    Vector3 at = mesh->transform()->TransformPoint(v);
    if (frame) at = frame->InverseTransformPoint(at);
    if (screen) at = engine::Camera::main()->WorldToScreenPoint(at);
    x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y),
    y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Calls `each` with every object under `object`, itself included.
void Walk(const engine::GameObject& object,
          const std::function<void(const engine::GameObject&)>& each) {
  each(object);
  for (int i = 0; i < object.transform()->childCount(); ++i)
    Walk(*object.transform()->GetChild(i)->gameObject(), each);
}

}  // namespace

PlayInvariants::PlayInvariants(engine::Engine& engine) : engine_(engine) {
  engine::TouchService& touches = engine.touches();
  // The setting is a share of the screen's height: 0.05 on a screen 1000 high would be 50 pixels.
  // It is worked out once, here.
  swipeThreshold_ = touches.settings.swipeThreshold * static_cast<float>(engine.screen().height);
  startHandle_ =
      touches.onTouchStart.Subscribe([this](const engine::Gesture& g) { OnTouchStart(g); });
  upHandle_ = touches.onTouchUp.Subscribe([this](const engine::Gesture& g) { OnTouchUp(g); });
  engine::Outbox& outbox = engine.store().outbox();
  listenerBefore_ = outbox.listener();
  // The earlier listener is kept and handed each event, so whatever relied on it goes on working.
  outbox.SetListener([this](const engine::OutboxEvent& event) {
    if (event.fields.find("\"ChangePage\"") != std::string::npos) pageTurnedIn_ = event.frame;
    if (listenerBefore_) listenerBefore_(event);
  });
  currency_ = engine::PlayerPrefs::GetInt(SaveManager::kRegularCurrencyKey);
  level_ = engine::PlayerPrefs::GetInt(SaveManager::kCurrentLevelKey);
}

// The callbacks hold this object's address, so they must be gone before it is. The outbox gets
// back the listener it had at construction; one set in between would be replaced.
PlayInvariants::~PlayInvariants() {
  engine_.touches().onTouchStart.Unsubscribe(startHandle_);
  engine_.touches().onTouchUp.Unsubscribe(upHandle_);
  engine_.store().outbox().SetListener(std::move(listenerBefore_));
}

// A press on the next button has to begin there while the button is interactable. Leaving it is
// noticed by the button's rule, which looks once a frame.
void PlayInvariants::OnTouchStart(const engine::Gesture& gesture) {
  const ScoreWindow* score = Ui() ? Ui()->scoreWindow.get() : nullptr;
  const engine::Button* next = score ? score->btnNext.get() : nullptr;
  pressOnNext_ = next && next->interactable &&
                 gesture.IsOverRectTransform(next->GetComponent<engine::RectTransform>());
  leftNext_ = false;
}

void PlayInvariants::OnTouchUp(const engine::Gesture& gesture) {
  const uint64_t frame = engine_.clock().frameCount;
  if (gesture.swipeLength > swipeThreshold_) swipeEndedIn_ = frame;
  releasedAt_ = gesture.position;
  releasedIn_ = frame;
  const ScoreWindow* score = Ui() ? Ui()->scoreWindow.get() : nullptr;
  const engine::Button* next = score ? score->btnNext.get() : nullptr;
  // The press began on the button, was not seen off it in between, and ended on it. This reads
  // pressOnNext_, so the flag is cleared afterwards.
  lastTouchStayedOnNext_ = pressOnNext_ && !leftNext_ && next &&
                           gesture.IsOverRectTransform(next->GetComponent<engine::RectTransform>());
  lastTouchEndedIn_ = frame;
  pressOnNext_ = false;
}

std::optional<PlayInvariants::Breach> PlayInvariants::Check() {
  frame_ = engine_.clock().frameCount;
  if (!Ui() || !LevelManager::instance) return std::nullopt;
  if (const engine::Camera* camera = engine::Camera::main()) {
    const Transform& t = *camera->transform();
    // Exact equality with the previous call's pose, so the slightest drift counts as moving. The
    // pasted stickers' rule relies on it, since it measures on the screen.
    cameraStill_ = t.position() == cameraAt_ && t.rotation() == cameraTurn_;
    cameraAt_ = t.position();
    cameraTurn_ = t.rotation();
  }
  struct Rule {
    const char* name;
    bool (PlayInvariants::*holds)(std::string&);
  };
  static const Rule kRules[] = {
      {"the fade covers only as a fade", &PlayInvariants::TheFadeCoversOnlyAsAFade},
      {"the pages lie where the screen shows them",
       &PlayInvariants::ThePagesLieWhereTheScreenShowsThem},
      {"a page turns only on a swipe", &PlayInvariants::APageTurnsOnlyOnASwipe},
      {"hands and texts belong to their phase", &PlayInvariants::HandsAndTextsBelongToTheirPhase},
      {"pasted stickers lie on their pages", &PlayInvariants::PastedStickersLieOnTheirPages},
      {"the tray keeps its stickers apart", &PlayInvariants::TheTrayKeepsItsStickersApart},
      {"saves change only with the score panel", &PlayInvariants::SavesChangeOnlyWithTheScorePanel},
      {"the next button answers a press that stays on it",
       &PlayInvariants::TheNextButtonAnswersAPressThatStaysOnIt},
  };
  // Stops at the first breach, so the rules after it neither run nor advance their frame counts in
  // this call. The failing rule is counted in checks_.
  for (const Rule& rule : kRules) {
    ++checks_;
    std::string why;
    if (!(this->*rule.holds)(why)) return Breach{rule.name, why};
  }
  return std::nullopt;
}

// [The fade window]

bool PlayInvariants::TheFadeCoversOnlyAsAFade(std::string& why) {
  const FadeWindow* fade = Ui()->fadeWindow.get();
  if (!fade) return true;
  const Color c = fade->overlayColor();
  if (c.a > 0.5f && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
    why = "the screen is covered white (alpha " + Text(c.a) + ")";
    return false;
  }
  if (c.a >= 0.99f && !fade->fading()) {
    why = "the screen is covered while no fade runs";
    return false;
  }
  // The sum of the channels is compared, so a grey of 0.02 each (0.06) already breaks it. A fade
  // with an alpha of 0.02 or less is let through, whatever its colour.
  if (fade->fading() && c.a > 0.02f && c.r + c.g + c.b > 0.03f) {
    why = "a fade shows a colour, not black (" + Text(c.r) + ", " + Text(c.g) + ", " + Text(c.b) +
          ")";
    return false;
  }
  if (fade->fading() && c.a >= 0.99f && fade->canvas) {
    const int over = fade->canvas->sortingOrder;
    const engine::Canvas* own = fade->canvas.get();
    std::string under;
    for (int i = 0; i < engine_.scene().rootCount() && under.empty(); ++i)
      Walk(*engine_.scene().GetRoot(i), [&](const engine::GameObject& object) {
        const auto* canvas = object.GetComponent<engine::Canvas>();
        if (!canvas || canvas == own || !object.activeInHierarchy() || !under.empty()) return;
        // A nested canvas that does not override sorting goes with its root, so its own
        // sortingOrder is not looked at. An order equal to the fade's counts as over it.
        if ((canvas->overrideSorting || canvas->rootCanvas() == canvas) &&
            canvas->sortingOrder >= over)
          under = object.name;
      });
    engine_.renderers().ForEach([&](engine::Renderer& renderer) {
      if (renderer.kind() == engine::RendererKind::Particles && under.empty() &&
          renderer.sortingOrder >= over &&
          renderer.sortingOrder <= engine::Renderer::kCanvasSortingOrder)
        under = renderer.gameObject()->name;
    });
    if (!under.empty()) {
      why = "the fade covers the screen but " + under + " is drawn over it";
      return false;
    }
  }
  // The dim backdrop dims the rest for something: the tutorial's box or hints, the score.
  const bool dimmed =
      fade->isShown() && !fade->fading() && fade->fadeColor() == FadeWindow::kDimColor;
  bool shows = Ui()->scoreWindow && Ui()->scoreWindow->isShown();
  if (const GameTutorial* tutorial = Tutorial()) {
    shows = shows || (tutorial->tutorialBox && tutorial->tutorialBox->isShown()) ||
            Shown(tutorial->handRequirements) || Shown(tutorial->handSwiping) ||
            Shown(tutorial->handScrapbook);
    const Transform& pages = *LevelManager::instance->pagesParent;
    for (int i = 0; i < pages.childCount() && !shows; ++i)
      for (int j = 0; j < pages.GetChild(i)->childCount() && !shows; ++j)
        if (auto* sticker = pages.GetChild(i)->GetChild(j)->GetComponent<Sticker>())
          shows = Shown(sticker->handClickTutorial);
  }
  // One frame with something shown, or without the dim, starts the count again. A gap of 60 frames
  // passes and the 61st in a row breaks the rule.
  dimmedOverNothing_ = dimmed && !shows ? dimmedOverNothing_ + 1 : 0;
  if (dimmedOverNothing_ > kDimmedOverNothing) {
    why = "the dim backdrop has shown over nothing for a second";
    return false;
  }
  return true;
}

// [The magazine]

bool PlayInvariants::ThePagesLieWhereTheScreenShowsThem(std::string& why) {
  const Transform* pages = LevelManager::instance->pagesParent.get();
  // Out of view the pages are not judged, and the count restarts so that they have to come to rest
  // again on return.
  if (!pages || InTheScrapbook() || !pages->gameObject()->activeInHierarchy()) {
    pagesStill_ = 0;
    return true;
  }
  const int n = pages->childCount(), here = LevelManager::currentPage;
  if (n == 0) return true;  // a scene loaded again builds its magazine at its first frame
  if (here < 0 || here >= n) {
    why = "the current page is " + std::to_string(here) + " of " + std::to_string(n);
    return false;
  }
  std::vector<Vector3> now;
  for (int i = 0; i < n; ++i) now.push_back(pages->GetChild(i)->localPosition());
  // A page held still by a finger, or standing still in the middle of a page change, is not at
  // rest.
  const bool still =
      now == pagesBefore_ && !engine_.touches().fingerDown() && !LevelManager::ChangingPage();
  pagesStill_ = still ? pagesStill_ + 1 : 0;
  pagesBefore_ = std::move(now);
  // Two still frames in a row are asked for, so a page that pauses for one frame in mid-move is
  // not judged.
  if (pagesStill_ >= 2)
    for (int i = 0; i < n; ++i) {
      const float x = pagesBefore_[i].x;
      // With 4 pages and here at 2, pages 0 and 1 belong at kTurnedAwayX, pages 2 and 3 at
      // kRestingX.
      const float place = i < here ? LevelManager::kTurnedAwayX : LevelManager::kRestingX;
      // Pages after the current one may wait out of view as long as swiping is off. Once it is
      // allowed they have to be in the stack, since a swipe could bring them up.
      const bool kept = i > here && x == kOutOfViewX && !LevelManager::b_canSwipe;
      if (std::fabs(x - place) > kPagePlace && !kept) {
        why = "page " + std::to_string(i) + " rests at x " + Text(x) + " while page " +
              std::to_string(here) + " is played";
        return false;
      }
    }
  // Every picture the level still asks for is on a page, to be found.
  const Level* level = LevelManager::CurrentLevel();
  if (!level) return true;
  for (int id : level->stickersOnLevel) {
    if (!LevelManager::instance->HasUnmetRequest(id)) continue;
    bool found = false;
    for (int i = 0; i < n && !found; ++i)
      for (int j = 0; j < pages->GetChild(i)->childCount() && !found; ++j) {
        const Transform& picture = *pages->GetChild(i)->GetChild(j);
        const auto* behaviour = picture.GetComponent<StickerBehaviour>();
        found = behaviour && behaviour->stickerId == id && !behaviour->cutOut &&
                picture.gameObject()->activeInHierarchy();
      }
    if (!found) {
      why = "picture " + std::to_string(id) + " is asked for but on no page";
      return false;
    }
  }
  return true;
}

bool PlayInvariants::APageTurnsOnlyOnASwipe(std::string& why) {
  // A frame number seen before means no new turn, so a turn is judged once, in the first call
  // after it.
  if (pageTurnedIn_ == turnLookedAt_) return true;
  turnLookedAt_ = pageTurnedIn_;
  // The touch's end and the page turn have to fall in the same frame: a swipe ended in frame 120
  // accounts for a turn sent in 120, not in 121.
  if (swipeEndedIn_ != pageTurnedIn_) {
    why = "a page turned on a touch that did not move " + Text(swipeThreshold_) +
          " pixels on the screen";
    return false;
  }
  return true;
}

// [The tutorial]

bool PlayInvariants::HandsAndTextsBelongToTheirPhase(std::string& why) {
  const GameTutorial* tutorial = Tutorial();
  if (!tutorial) return true;
  const bool book = InTheScrapbook();
  if (Shown(tutorial->handSwiping) && (book || StillWanted() <= 0)) {
    why = book ? "the swiping hand shows in the scrapbook"
               : "the swiping hand shows with nothing left to find";
    return false;
  }
  // It swipes the way to the next picture, once the tutorial has seen where the pages stopped.
  const bool swipesAway = Shown(tutorial->handSwiping) &&
                          (tutorial->handSwiping->transform()->localScale().x < 0 ? 1 : -1) !=
                              GameTutorial::SwipeTowardsWanted();
  // The hand's way is read from its mirroring: a negative x scale stands for 1, otherwise -1. It
  // may disagree with SwipeTowardsWanted for 60 frames in a row; agreeing or hiding clears the
  // count.
  swipeAway_ = swipesAway ? swipeAway_ + 1 : 0;
  if (swipeAway_ > kHintMoves) {
    why = "the swiping hand swipes away from the pages with pictures still to find";
    return false;
  }
  if (Shown(tutorial->handRequirements) && book) {
    why = "the hand pointing at the icons shows in the scrapbook";
    return false;
  }
  if (Shown(tutorial->handScrapbook) && !book) {
    why = "the scrapbook's hand shows in the magazine";
    return false;
  }
  const Transform& pages = *LevelManager::instance->pagesParent;
  bool awayHint = false;
  for (int i = 0; i < pages.childCount(); ++i)
    for (int j = 0; j < pages.GetChild(i)->childCount(); ++j) {
      const Transform& picture = *pages.GetChild(i)->GetChild(j);
      const auto* sticker = picture.GetComponent<Sticker>();
      if (!sticker || !Shown(sticker->handClickTutorial)) continue;
      const auto* behaviour = picture.GetComponent<StickerBehaviour>();
      // Branches that break the rule set why and reach the return below the chain, while a hand
      // that is in order goes on to the next child. The tests that depend on the current page wait
      // for the pages to rest.
      if (book) {
        why = "a tap hand shows in the scrapbook";
      } else if (behaviour && behaviour->cutOut) {
        why = "a tap hand points at a picture already cut out";
      } else if (behaviour && !behaviour->armed() && i == LevelManager::currentPage &&
                 pagesStill_ >= 2) {
        why = "a tap hand points at a picture that cannot be cut out";
      } else if (i != LevelManager::currentPage && pagesStill_ >= 2) {
        // The tutorial moves its hint once the pages rest, half a second after the swipe.
        awayHint = true;
        if (++hintAway_ <= kHintMoves) continue;
        why = "a tap hand shows on page " + std::to_string(i) + " while page " +
              std::to_string(LevelManager::currentPage) + " is played";
      } else {
        continue;
      }
      return false;
    }
  if (!awayHint) hintAway_ = 0;
  const TutorialBox* box = tutorial->tutorialBox.get();
  if (!box || !box->isShown() || !box->txtLabel) return true;
  const std::string& text = box->txtLabel->text;
  for (const char* said : kMagazineTexts)
    if (text == said && book) {
      why = "\"" + text + "\" shows in the scrapbook";
      return false;
    }
  for (const char* said : kScrapbookTexts)
    if (text == said && !book) {
      why = "\"" + text + "\" shows in the magazine";
      return false;
    }
  if (text == kMagazineTexts[4] && StillWanted() <= 0) {
    why = "\"" + text + "\" shows with every picture found";
    return false;
  }
  return true;
}

// [The scrapbook]

bool PlayInvariants::PastedStickersLieOnTheirPages(std::string& why) {
  ScrapbookManager* book = Book();
  if (!book || !book->stickerParent) {
    pasted_.clear();
    return true;
  }
  const engine::Quaternion upright = book->stickerParent->rotation();
  // Built afresh each call, so stickers that are gone drop out and the pointers kept are those
  // found in this frame.
  std::map<const Transform*, Pasted> seen;
  for (int p = 0; p < static_cast<int>(book->pages.size()); ++p) {
    if (!book->pages[p]) continue;
    Transform& page = *book->pages[p]->transform();
    // The book's moving parts that hold this page, at rest: whether they are there now, and
    // how the page is turned then.
    bool resting = !book->b_isTurning;
    for (const auto& rest : book->restingPlaces)
      if (rest.part && page.IsChildOf(rest.part.get()))
        resting =
            resting && Vector3::Distance(rest.part->localPosition(), rest.localPosition) < 1e-4f;
    engine::Quaternion pageAtRest;
    book->AtRest(page, [&] { pageAtRest = page.rotation(); });
    const engine::Renderer* paper = nullptr;
    // The paper is the first mesh found under a child that is no sticker. Without one, the test
    // against the page's edges is left out.
    for (int i = 0; i < page.childCount() && !paper; ++i)
      if (!page.GetChild(i)->GetComponent<Sticker>())
        paper = page.GetChild(i)->GetComponentInChildren<engine::MeshRenderer>();
    for (int i = 0; i < page.childCount(); ++i) {
      const Transform& placed = *page.GetChild(i);
      const auto* sticker = placed.GetComponent<Sticker>();
      if (!sticker) continue;
      const std::string which = "a sticker on page " + std::to_string(p);
      if (std::fabs(placed.localPosition().z - Sticker::PastedHeight(p)) > 1e-3f) {
        why = which + " lies " + Text(placed.localPosition().z) + " above it";
        return false;
      }
      // upright is a world rotation and localRotation is relative to the page, so upright is first
      // brought into the resting page's space. Using the rest pose keeps the test steady while the
      // page is turning.
      if (Degrees(placed.localRotation(), pageAtRest.Inverse() * upright) > kUpright) {
        why = which + " is turned " +
              Text(Degrees(placed.localRotation(), pageAtRest.Inverse() * upright)) +
              " degrees off upright";
        return false;
      }
      if (paper) {
        // Both extents are taken in the page's space, so a turning page does not disturb them. A
        // sticker 2 by 1 may reach out 0.16 on each side.
        const Rect sheet = Bounds(paper, &page), drawn = Bounds(sticker->SMRenderer.get(), &page);
        const float slack = kStickPop * std::max(drawn.width, drawn.height);
        if (drawn.xMin() < sheet.xMin() - slack || drawn.xMax() > sheet.xMax() + slack ||
            drawn.yMin() < sheet.yMin() - slack || drawn.yMax() > sheet.yMax() + slack) {
          why = which + " reaches off its page";
          return false;
        }
      }
      auto known = pasted_.find(&placed);
      // A sticker seen for the first time takes the place of the latest release, since letting go
      // is what pastes it. Its record then keeps that place, whatever is touched later.
      Pasted record = known != pasted_.end() ? known->second : Pasted{releasedAt_, 0, false};
      ++record.frames;
      record.looked = record.looked || !InTheScrapbook();  // only in the phase it was pasted in
      // Once the book rests open on it, and the sticker has popped onto it: where it was let
      // go, moved in only as far as keeps it on the page.
      if (!record.looked && record.frames > kStickPopFrames && resting && cameraStill_ &&
          p == book->currentPage && Ui()->scrapbookRect) {
        // Set before measuring, so a sticker's place is judged once and then left alone.
        record.looked = true;
        const Rect area = Ui()->scrapbookRect->screenRect();
        const Rect drawn = Bounds(sticker->SMRenderer.get(), nullptr, true);
        auto inside = [](float at, float half, float min, float max) {
          // Keeps the centre half a size from both edges: with 100 to 500 and a half of 40, a
          // release at 90 is expected at 140. A sticker wider than the area goes to the middle,
          // because clamp is undefined when its lower bound is above its upper one.
          return half * 2 > max - min ? (min + max) * 0.5f : std::clamp(at, min + half, max - half);
        };
        const Vector2 expected{
            inside(record.releasedAt.x, drawn.width * 0.5f, area.xMin(), area.xMax()),
            inside(record.releasedAt.y, drawn.height * 0.5f, area.yMin(), area.yMax())};
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(placed.position());
        const float off = std::hypot(screen.x - expected.x, screen.y - expected.y);
        if (off > kWhereLetGo) {
          why = which + " lies " + Text(off) + " pixels from where it was let go";
          return false;
        }
      }
      seen[&placed] = record;
    }
  }
  pasted_ = std::move(seen);
  return true;
}

bool PlayInvariants::TheTrayKeepsItsStickersApart(std::string& why) {
  ScrapbookManager* book = Book();
  if (!book || !InTheScrapbook() || !book->stickerParent) {
    // Forgotten outside the scrapbook, or the first frame back would compare with old places and
    // could report a jump.
    trayBefore_.clear();
    return true;
  }
  const Transform& tray = *book->stickerParent;
  std::map<const Transform*, Vector3> now;
  std::vector<Rect> home;
  for (int i = 0; i < tray.childCount(); ++i) {
    const Transform& placed = *tray.GetChild(i);
    const auto* sticker = placed.GetComponent<Sticker>();
    if (!sticker || sticker->homeScale == Vector3::zero()) continue;  // not laid out yet
    // Position may differ a little, but the scale has to match homeScale, so a sticker still
    // growing or shrinking does not count as home.
    const bool atHome = Vector3::Distance(placed.position(), sticker->ogPos) < 1e-4f &&
                        placed.localScale() == sticker->homeScale;
    auto before = trayBefore_.find(&placed);
    // Home now, but over 0.6 units away a frame ago: it was put there rather than moved. One 0.5
    // away may arrive in one step.
    if (atHome && before != trayBefore_.end() &&
        Vector3::Distance(before->second, sticker->ogPos) > kHomeJump) {
      why = "a tray sticker jumped home from " +
            Text(Vector3::Distance(before->second, sticker->ogPos)) +
            " world units away in one frame";
      return false;
    }
    now[&placed] = placed.position();
    // Stickers being dragged or on their way may lie over others, so the tests below take just
    // those at home.
    if (atHome) home.push_back(Bounds(sticker->SMRenderer.get(), nullptr));
  }
  trayBefore_ = std::move(now);
  const Vector3 middle = tray.position();
  const Vector2 board = book->traySize;
  for (size_t i = 0; i < home.size(); ++i) {
    const Rect& a = home[i];
    // traySize is the full extent, so half of it lies on each side of the centre: 4 wide around x
    // 1 reaches from -1 to 3.
    if (a.xMin() < middle.x - board.x / 2 - kApart || a.xMax() > middle.x + board.x / 2 + kApart ||
        a.yMin() < middle.y - board.y / 2 - kApart || a.yMax() > middle.y + board.y / 2 + kApart) {
      why = "a sticker in its tray slot lies off the tray";
      return false;
    }
    // j stays below i, so a pair is compared once. Stickers overlap when they share ground along
    // both axes: 0 to 1 and 0.9 to 2 share 0.1 across, which matters only if they meet in y as
    // well. A gap comes out negative.
    for (size_t j = 0; j < i; ++j)
      if (std::min(a.xMax(), home[j].xMax()) - std::max(a.xMin(), home[j].xMin()) > kApart &&
          std::min(a.yMax(), home[j].yMax()) - std::max(a.yMin(), home[j].yMin()) > kApart) {
        why = "two stickers in their tray slots lie over each other";
        return false;
      }
  }
  return true;
}

// [Saves and the score window]

bool PlayInvariants::SavesChangeOnlyWithTheScorePanel(std::string& why) {
  const ScoreWindow* score = Ui()->scoreWindow.get();
  const int currency = engine::PlayerPrefs::GetInt(SaveManager::kRegularCurrencyKey);
  const int level = engine::PlayerPrefs::GetInt(SaveManager::kCurrentLevelKey);
  const bool panel =
      score && score->isShown() && score->subWindow && score->subWindow->GetBool(Window::kIsShown);
  // One change is allowed for each showing, so the mark is cleared when the window goes.
  if (!score || !score->isShown()) panelChangedSaves_ = false;
  const bool changed = currency != currency_ || level != level_;
  const int gained = currency - currency_, advanced = level - level_;
  // Taken over before judging, so a change is reported once, not again in the frames after it.
  currency_ = currency;
  level_ = level;
  if (!changed) return true;
  if (!panel) {
    why = "the stored currency or level changed with no score panel shown";
  } else if (panelChangedSaves_) {
    why = "the stored currency or level changed twice for one level";
  } else if (gained != score->reward || advanced != 1) {
    why = "the saves gained " + std::to_string(gained) + " coins and " + std::to_string(advanced) +
          " levels for one level";
  } else {
    // Coins and level have to move in the same frame: with a reward of 30, 100 to 130 and level 4
    // to 5 pass together, while coins alone would give an advance of 0 and fail.
    panelChangedSaves_ = true;
    return true;
  }
  return false;
}

bool PlayInvariants::TheNextButtonAnswersAPressThatStaysOnIt(std::string& why) {
  const ScoreWindow* score = Ui()->scoreWindow.get();
  const engine::Button* next = score ? score->btnNext.get() : nullptr;
  if (!next) return true;
  const engine::RectTransform* rect = next->GetComponent<engine::RectTransform>();
  const engine::TouchService& touches = engine_.touches();
  // Once seen off the button, the press counts as left until the next touch begins, even if the
  // finger returns.
  if (touches.fingerDown() && pressOnNext_ && rect &&
      !rect->ContainsScreenPoint(touches.fingerPosition()))
    leftNext_ = true;
  const bool held = touches.fingerDown() && pressOnNext_ && !leftNext_ && next->interactable &&
                    next->isActiveAndEnabled();
  // The click is read from its effect: the button was interactable in the last call and is not
  // now, with the score still shown. next not being null means score is not null either.
  const bool clicked = nextWasInteractable_ && !next->interactable && score->isShown();
  nextWasInteractable_ = next->interactable;
  if (held && !next->pressed()) {
    why = "the next button does not show the press on it";
    return false;
  }
  // The touch has to have ended in this very frame, so an earlier good press cannot account for a
  // later click.
  if (clicked && !(lastTouchEndedIn_ == frame_ && lastTouchStayedOnNext_)) {
    why = "next was clicked by a touch that did not stay on it";
    return false;
  }
  return true;
}

}  // namespace game

#include "app/ChaosPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/StateReading.h"
#include "engine/main/Engine.h"

namespace {

using engine::PointerPhase;
using engine::Vector2;
using nlohmann::json;
namespace keys = state_reading::keys;
using state_reading::At;
using state_reading::Point;

const Vector2 kScreen{1080, 1920};    // the touch script's screen
constexpr float kEdge = 0.5f;         // pixels short of the far edges: a point is on the screen
constexpr double kMoveChance = 0.15;  // that the chaos moves when the bot would look
constexpr int kCalmAfter[] = {15 * 60, 45 * 60};  // frames of chaos a level gets, at least, at most

Vector2 OnScreen(Vector2 p) {
  return {std::clamp(p.x, 0.0f, kScreen.x - kEdge), std::clamp(p.y, 0.0f, kScreen.y - kEdge)};
}

const char* PhaseWord(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Down:
      return "down";
    case PointerPhase::Move:
      return "move";
    case PointerPhase::Up:
      break;
  }
  return "up";
}

}  // namespace

ChaosPlayer::ChaosPlayer(uint64_t seed, AutoPlayer& bot) : bot_(bot), random_(seed) {
  LevelFinished(0);
}

void ChaosPlayer::LevelFinished(uint64_t frame) {
  calmFrom_ = frame + static_cast<uint64_t>(Frames(kCalmAfter[0], kCalmAfter[1]));
}

void ChaosPlayer::Frame(engine::Engine& engine, const std::function<json()>& look) {
  engine::TouchService& touches = engine.touches();
  const uint64_t frame = engine.clock().frameCount + 1;  // the frame about to be stepped
  auto push = [&touches](std::deque<Pointer>& plan, int& at) {
    while (!plan.empty() && plan.front().frame <= at) {
      touches.PushPointer(plan.front().phase, plan.front().finger, plan.front().at);
      plan.pop_front();
    }
    ++at;
  };
  if (!second_.empty()) push(second_, secondFrame_);
  if (plan_.empty() && !calm(frame) && bot_.looksNext() && Uniform() < kMoveChance) Plan(look());
  if (!plan_.empty()) {
    push(plan_, frame_);
  } else {
    bot_.Frame(touches, look);
  }
  for (const engine::PointerEvent& event : touches.queued()) kept_.push_back({frame, event});
}

// [The moves]

Vector2 ChaosPlayer::Anywhere() {
  return {Between(0, kScreen.x - kEdge), Between(0, kScreen.y - kEdge)};
}

Vector2 ChaosPlayer::Near(Vector2 at, float spread) {
  return OnScreen({at.x + Between(-spread, spread), at.y + Between(-spread, spread)});
}

// Somewhere a careless finger lands: anywhere, a picture of the page (asked for or not), the
// HUD, a sticker of the tray, the desk, the book's spine, the next button.
Vector2 ChaosPlayer::Target(const json& state) {
  std::vector<Vector2> places;
  Vector2 at;
  const json& pages = At(state, keys::kPages);
  const json& page = At(state, keys::kCurrentPage);
  if (pages.is_array() && page.is_number_integer() && page.get<int>() >= 0 &&
      page.get<size_t>() < pages.size())
    for (const json& picture : At(pages[page.get<size_t>()], keys::kPictures))
      if (Point(At(picture, keys::kScreen), at)) places.push_back(at);
  const json& book = At(state, keys::kScrapbook);
  for (const json& sticker : At(book, keys::kStickers))
    if (Point(At(sticker, keys::kScreen), at)) places.push_back(at);
  Vector2 low, high;
  if (Point(At(At(book, keys::kRect), keys::kMin), low) &&
      Point(At(At(book, keys::kRect), keys::kMax), high))
    places.push_back({low.x, (low.y + high.y) * 0.5f});  // the spine
  if (Point(At(At(At(At(state, keys::kWindows), keys::kScore), keys::kNext), keys::kScreen), at))
    places.push_back(at);
  places.push_back({Between(100, 980), Between(1650, 1880)});  // the HUD
  places.push_back({Between(0, 150), Between(0, 150)});        // the desk's corner
  const size_t pick = static_cast<size_t>(Uniform() * static_cast<double>(places.size() + 2));
  return pick < places.size() ? Near(places[pick], 30) : Anywhere();
}

void ChaosPlayer::Plan(const json& state) {
  ++moves_;
  frame_ = 0;
  const double pick = Uniform();
  if (pick < 0.30) {
    Tap(Target(state));
  } else if (pick < 0.55) {
    // One swipe of any length, mostly across the screen, at any speed.
    const Vector2 from = Uniform() < 0.5 ? Anywhere() : Target(state);
    const float angle = Uniform() < 0.7 ? Between(-0.5f, 0.5f) + (Uniform() < 0.5 ? 0 : 3.14159f)
                                        : Between(0, 6.28318f);
    const float length = Between(10, 900);
    Swipe(from, OnScreen({from.x + std::cos(angle) * length, from.y + std::sin(angle) * length}),
          Frames(2, 30));
  } else if (pick < 0.65) {
    // Several quick swipes, forward and back.
    int start = 0;
    for (int n = Frames(2, 4); n > 0; --n) {
      const Vector2 from = {Between(300, 780), Between(250, 1500)};
      const float dx = Between(200, 600) * (Uniform() < 0.6 ? -1.0f : 1.0f);
      const int frames = Frames(3, 10);
      Swipe(from, OnScreen({from.x + dx, from.y + Between(-60, 60)}), frames, start);
      start += frames + Frames(1, 6);
    }
  } else if (pick < 0.73) {
    Wander(Target(state));
  } else if (pick < 0.80) {
    Hold(Target(state));
  } else if (pick < 0.88 && second_.empty()) {
    SecondFinger(Anywhere());
  } else if (pick < 0.96) {
    NextAgainAndAgain(state);
  } else {
    // A sticker of the tray dragged somewhere and let go there.
    std::vector<Vector2> stickers;
    Vector2 at;
    for (const json& sticker : At(At(state, keys::kScrapbook), keys::kStickers))
      if (Point(At(sticker, keys::kScreen), at)) stickers.push_back(OnScreen(at));
    const Vector2 from =
        stickers.empty()
            ? Anywhere()
            : stickers[static_cast<size_t>(Uniform() * static_cast<double>(stickers.size()))];
    Swipe(from, Anywhere(), Frames(4, 30));
  }
}

void ChaosPlayer::Tap(Vector2 at, int start) {
  plan_.push_back({start, PointerPhase::Down, 0, at});
  plan_.push_back({start + Frames(1, 4), PointerPhase::Up, 0, Near(at, 2)});
}

void ChaosPlayer::Swipe(Vector2 from, Vector2 to, int frames, int start) {
  plan_.push_back({start, PointerPhase::Down, 0, from});
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    plan_.push_back({start + i, i == frames ? PointerPhase::Up : PointerPhase::Move, 0,
                     OnScreen(from + (to - from) * t)});
  }
}

// A drag that wanders and leaves the screen: let go at its edge, where the screen loses it.
void ChaosPlayer::Wander(Vector2 from) {
  plan_.push_back({0, PointerPhase::Down, 0, from});
  Vector2 at = from;
  int frame = 0;
  for (int leg = Frames(2, 5); leg > 0; --leg) {
    const Vector2 to =
        leg == 1 ? Vector2{Uniform() < 0.5 ? 0 : kScreen.x, Between(0, kScreen.y)} : Anywhere();
    for (int i = 1, frames = Frames(3, 20); i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      plan_.push_back({++frame, PointerPhase::Move, 0, OnScreen(at + (to - at) * t)});
    }
    at = OnScreen(to);
  }
  plan_.push_back({frame + 1, PointerPhase::Up, 0, at});
}

// A finger resting on the screen for seconds, trembling a pixel or two.
void ChaosPlayer::Hold(Vector2 at) {
  plan_.push_back({0, PointerPhase::Down, 0, at});
  const int frames = Frames(60, 240);
  for (int i = 15; i < frames; i += 15) plan_.push_back({i, PointerPhase::Move, 0, Near(at, 2)});
  plan_.push_back({frames, PointerPhase::Up, 0, at});
}

// A second finger, down for a while beside whatever the first one does.
// A second finger, down for a while beside a tap of the first, either of them first.
void ChaosPlayer::SecondFinger(Vector2 at) {
  secondFrame_ = 0;
  const int down = Frames(0, 6), frames = Frames(20, 180);
  second_.push_back({down, PointerPhase::Down, 1, at});
  if (Uniform() < 0.5) second_.push_back({down + frames / 2, PointerPhase::Move, 1, Near(at, 200)});
  second_.push_back({down + frames, PointerPhase::Up, 1, Near(at, 200)});
  Tap(Anywhere(), Frames(0, 6));
}

void ChaosPlayer::NextAgainAndAgain(const json& state) {
  Vector2 next{540, 640};
  Point(At(At(At(At(state, keys::kWindows), keys::kScore), keys::kNext), keys::kScreen), next);
  int start = 0;
  for (int n = Frames(2, 4); n > 0; --n) {
    Tap(Near(OnScreen(next), 20), start);
    start += Frames(3, 14);
  }
}

// [The touch script]

bool ChaosPlayer::WriteScript(const std::string& path, const std::string& header) const {
  std::ofstream out(path, std::ios::trunc);
  out << header;
  char line[96];
  for (const Kept& kept : kept_) {
    const engine::PointerEvent& e = kept.event;
    int n = std::snprintf(line, sizeof line, "%llu %s %.9g %.9g",
                          static_cast<unsigned long long>(kept.frame), PhaseWord(e.phase),
                          static_cast<double>(e.position.x), static_cast<double>(e.position.y));
    if (e.fingerId != 0) std::snprintf(line + n, sizeof line - n, " %d", e.fingerId);
    out << line << '\n';
  }
  out.close();
  return static_cast<bool>(out);
}

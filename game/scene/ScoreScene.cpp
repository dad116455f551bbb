/*
 * Builds the objects shown at a level's end and wires them to the components that run them; it
 * sets things up and plays nothing itself. BuildScore makes the canvas, then the counter, then the
 * window, in that order because the window's coins fly to the icon the counter creates. The
 * builders work top down: each makes its objects, fills in the component's fields and returns what
 * its caller must store. Particle systems live in the world, not on the canvas, and are tied to
 * canvas rects through RectAnchor.
 */
#include "game/scene/ScoreScene.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTuning.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/ParticleMod.h"
#include "game/ui/RectAnchor.h"

namespace game {

namespace {

using namespace tuning;
using namespace scene_parts;

const Vector2 kMiddle{0.5f, 0.5f};
// The spouts exist to give a RectAnchor a rect to follow; they get no image, so the size is never
// seen.
const Vector2 kSpoutSize{10, 10};  // a point on the canvas: its middle is what counts

Text* AddLabel(GameObject* object, const char* text, float size, Color color,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  return label;
}

// Creates an object of fixed size under `parent`. Both anchor corners get the same point, so the
// size does not stretch with the parent, and `position` runs from that point to the object's
// middle. Callers that line up an edge must therefore add half the size themselves.
GameObject* Child(const char* name, Transform* parent, Vector2 size, Vector2 position,
                  Vector2 anchor = kMiddle) {
  GameObject* object = GameObject::Create(name, parent);
  Place(object, anchor, anchor, size, position);
  return object;
}

// A particle system in the world kept under `rect`, `depth` in front of the camera.
ParticleSystem* AnchoredParticles(const char* name, RectTransform* rect, float depth,
                                  TexturePtr texture, int sorting) {
  // Created without a parent, so the system stays out of the canvas hierarchy; the RectAnchor is
  // its link to `rect`.
  GameObject* object = GameObject::Create(name);
  auto* anchor = object->AddComponent<RectAnchor>();
  anchor->rect = rect;
  anchor->depth = depth;
  auto* system = object->AddComponent<ParticleSystem>();
  auto* renderer = object->AddComponent<ParticleSystemRenderer>();
  MaterialPtr material = MakeMaterial(shaders::kParticles, name);
  material->SetTexture(properties::kMainTex, std::move(texture));
  renderer->SetSharedMaterial(std::move(material));
  renderer->sortingOrder = sorting;
  return system;
}

// [The currency counter]

CurrencyCounter* BuildCounter(Transform* canvas, const SceneArt& art, Image*& coinIcon) {
  const Vector2 corner{1, 1};
  // What is left for the digits once the coin, an inset at either end and the gap are taken off.
  // With a width of 300, a coin of 60, insets of 10 and a gap of 10 it is 210: the coin spans 10
  // to 70 from the left, the amount 80 to 290.
  const float amountWidth = kCounterSize.x - kCoinIconSize - 2 * kCounterInset - kCounterGap;
  GameObject* root =
      Child("Currency", canvas, kCounterSize,
            {-kCounterMargin.x - kCounterSize.x * 0.5f, -kCounterMargin.y - kCounterSize.y * 0.5f},
            corner);
  AddPanel(root, art.counter, kCounterColor);
  GameObject* coin = Child("Coin", root->transform(), {kCoinIconSize, kCoinIconSize},
                           {kCoinIconSize * 0.5f + kCounterInset, 0}, {0, 0.5f});
  coinIcon = AddImage(coin, SpriteOf(art.counterCoin), Color::white());
  GameObject* amount = Child("Amount", root->transform(), {amountWidth, kCounterSize.y},
                             {-kCounterInset - amountWidth * 0.5f, 0}, {1, 0.5f});
  auto* counter = root->AddComponent<CurrencyCounter>();
  counter->txtCurrency =
      AddLabel(amount, "0", kCounterTextSize, Color::white(), TextAnchor::MiddleRight);
  counter->txtCurrency->bestFit = true;  // smaller from five digits on: it never meets the coin
  counter->anmtrWindow = AddSlidingAnimator(root, {0, kCounterSlide});
  return counter;
}

// [The score window]

void BuildStars(Transform* panel, const TexturePtr& star) {
  // The step between stars uses the plain star size, so enlarging the middle one does not push the
  // outer two away. With a size of 100 and a spacing of 1.1 they stand at x = -110, 0 and 110.
  for (int i = -1; i <= 1; ++i) {
    float lift = i == 0 ? kMiddleStarLift : 0.0f;
    float size = i == 0 ? kStarSize * kMiddleStarScale : kStarSize;
    GameObject* s = Child("Star", panel, {size, size},
                          {static_cast<float>(i) * kStarSize * kStarSpacing, kStarsY + lift});
    AddImage(s, SpriteOf(star), Color::white());
  }
}

// The inner panel: the reward beside a coin, and the next button under it.
Animator* BuildRewardPanel(Transform* window, const SceneArt& art, ScoreWindow& score) {
  GameObject* panel =
      Child("Reward Panel", window, kRewardPanelSize, {0, kScorePanelY + kRewardPanelY});
  AddPanel(panel, art.rewardPanel, kRewardPanelColor);
  GameObject* coin =
      Child("Coin", panel->transform(), Vector2{kCoinIconSize, kCoinIconSize} * kRewardCoinScale,
            {kRewardCoinX, kRewardRowY});
  AddImage(coin, SpriteOf(art.rewardCoin), Color::white());
  GameObject* reward =
      Child("Reward", panel->transform(), kRewardLabelSize, {kRewardLabelX, kRewardRowY});
  score.txtReward =
      AddLabel(reward, "", kLabelSize * kRewardTextScale, kScoreTextColor, TextAnchor::MiddleLeft);

  GameObject* next = Child("Next", panel->transform(), kNextButtonSize, {0, kNextButtonY});
  AddPanel(next, art.nextButton, kNextButtonColor);
  GameObject* caption = GameObject::Create("Caption", next->transform());
  Stretch(caption);
  AddLabel(caption, "Next", kButtonTextSize, Color::white());
  auto* button = next->AddComponent<Button>();
  // The listener keeps a Ref and tests it on each click, so a click that finds the window gone
  // does nothing.
  button->onClick.AddListener([window = Ref<ScoreWindow>(&score)] {
    if (window) window->CompleteLevel();
  });
  score.btnNext = button;
  return AddScreenSlideAnimator(panel, kScoreSlide);
}

// Sets up the coins that leave `from` and fly to `to`. The system and its ParticleMod share one
// object, and the caller keeps the ParticleMod.
ParticleMod* BuildCoins(RectTransform* from, const TexturePtr& art, Image& to) {
  ParticleSystem* system = AnchoredParticles("Coins", from, kCoinDepth, art, kCoinSorting);
  system->main.startSpeed = kCoinSpeed;
  system->main.startLifetime = kCoinLifetime;
  system->main.startSize = kCoinSize;
  system->main.maxParticles = kCoinRoom;
  // The flight needs a target in the world, while `to` is on the canvas. This empty object follows
  // the icon's rect at the same depth as the coins' source, so both ends of the flight are equally
  // far in front of the camera.
  GameObject* goal = GameObject::Create("Coin Goal");
  auto* anchor = goal->AddComponent<RectAnchor>();
  anchor->rect = to.rectTransform();
  anchor->depth = kCoinDepth;
  auto* coins = system->gameObject()->AddComponent<ParticleMod>();
  coins->pSystem = system;
  coins->numParticlesLimits = kCoinCount;
  coins->wiilMove = true;
  coins->target = goal->transform();
  coins->startDelay = kCoinStartDelay;
  coins->betweenDelay = kCoinBetween;
  coins->timeToMove = kCoinFlightTime;
  return coins;
}

// Returns the object rather than the system, since the window holds confetti as something to
// switch on.
GameObject* BuildConfetti(RectTransform* from, const TexturePtr& art) {
  ParticleSystem* system =
      AnchoredParticles("Confetti", from, kConfettiDepth, art, kConfettiSorting);
  system->main.startSpeed = kConfettiSpeed;
  system->main.startLifetime = kConfettiLifetime;
  system->main.gravityModifier = kConfettiFall;
  // The same constant sets the burst's count below, so a full burst fits; raise one without the
  // other and pieces could be cut off.
  system->main.maxParticles = kConfettiCount;
  auto* burst = system->gameObject()->AddComponent<ConfettiBurst>();
  burst->count = kConfettiCount;
  burst->colors.assign(std::begin(kConfettiColors), std::end(kConfettiColors));
  burst->sizes = kConfettiSizes;
  // Left inactive, and only after the burst is filled in, so that it is ready before it is first
  // activated.
  system->gameObject()->SetActive(false);
  return system->gameObject();
}

ScoreWindow* BuildWindow(Transform* canvas, const SceneArt& art, Image& counterCoin) {
  GameObject* root = GameObject::Create("Score", canvas);
  Stretch(root);
  // Added before the panels are built, because BuildRewardPanel writes the reward text and button
  // into it and hands the button a Ref to it.
  auto* score = root->AddComponent<ScoreWindow>();
  score->reward = kScoreReward;
  score->startDelay = kScoreStartDelay;
  score->subWindowDelay = kScoreSubWindowDelay;

  GameObject* panel = Child("Panel", root->transform(), kScorePanelSize, {0, kScorePanelY});
  AddPanel(panel, art.scorePanel, kScorePanelColor);
  GameObject* header = Child("Header", panel->transform(),
                             {kScorePanelSize.x - kScoreHeaderInset, kScoreHeaderHeight},
                             {0, kScorePanelSize.y * 0.5f - kScoreHeaderDrop});
  AddPanel(header, art.scoreHeader, kScoreHeaderColor);
  GameObject* title = GameObject::Create("Title", header->transform());
  Stretch(title);
  AddLabel(title, "Level complete!", kTitleSize, Color::white());
  BuildStars(panel->transform(), art.star);

  // Two animators are nested here: the root's slide carries the whole window, and the inner panel
  // has its own slide within it.
  score->subWindow = BuildRewardPanel(root->transform(), art, *score);
  score->anmtrWindow = AddScreenSlideAnimator(root, kScoreSlide);

  // Where the coins burst from and the confetti falls from: fixed on the canvas, so the
  // window's own slide does not carry them.
  GameObject* spout = Child("Coin Spout", canvas, kSpoutSize, {0, kScorePanelY + kStarsY});
  score->moneyParticles =
      BuildCoins(spout->GetComponent<RectTransform>(), art.flyingCoin, counterCoin);
  // Anchored to the middle of the canvas's top edge, so its height is counted from that edge
  // whatever the canvas's height.
  GameObject* top = Child("Confetti Spout", canvas, kSpoutSize, {0, kConfettiSpoutY}, {0.5f, 1});
  score->confetti = BuildConfetti(top->GetComponent<RectTransform>(), art.confetti);
  return score;
}

}  // namespace

ScoreInScene BuildScore(const SceneArt& art) {
  GameObject* canvasObject = GameObject::Create("Score Canvas");
  canvasObject->AddComponent<Canvas>()->sortingOrder = kScoreSorting;
  Stretch(canvasObject);
  // BuildCounter fills this in through its reference parameter; it must run before BuildWindow,
  // which dereferences the pointer.
  Image* counterCoin = nullptr;
  CurrencyCounter* counter = BuildCounter(canvasObject->transform(), art, counterCoin);
  ScoreWindow* window = BuildWindow(canvasObject->transform(), art, *counterCoin);
  return {window, counter};
}

}  // namespace game

#include "game/scene/ScoreScene.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scene/HudArt.h"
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

Text* AddLabel(GameObject* object, const char* text, float size, Color color,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  return label;
}

GameObject* Child(const char* name, Transform* parent, Vector2 size, Vector2 position,
                  Vector2 anchor = kMiddle) {
  GameObject* object = GameObject::Create(name, parent);
  Place(object, anchor, anchor, size, position);
  return object;
}

// A particle system in the world kept under `rect`, `depth` in front of the camera.
ParticleSystem* AnchoredParticles(const char* name, RectTransform* rect, float depth,
                                  TexturePtr texture, int sorting) {
  GameObject* object = GameObject::Create(name);
  auto* anchor = object->AddComponent<RectAnchor>();
  anchor->rect = rect;
  anchor->depth = depth;
  auto* system = object->AddComponent<ParticleSystem>();
  auto* renderer = object->AddComponent<ParticleSystemRenderer>();
  MaterialPtr material = MakeMaterial("particles", name);
  material->SetTexture("_MainTex", std::move(texture));
  renderer->SetSharedMaterial(std::move(material));
  renderer->sortingOrder = sorting;
  return system;
}

// [The currency counter]

CurrencyCounter* BuildCounter(Transform* canvas, Image*& coinIcon) {
  const Vector2 corner{1, 1};
  GameObject* root =
      Child("Currency", canvas, kCounterSize,
            {-kCounterMargin.x - kCounterSize.x * 0.5f, -kCounterMargin.y - kCounterSize.y * 0.5f},
            corner);
  AddPanel(root, 128, 128, 60, Color{0.2f, 0.18f, 0.3f, 0.75f});
  GameObject* coin = Child("Coin", root->transform(), {kCoinIconSize, kCoinIconSize},
                           {kCoinIconSize * 0.5f + 14, 0}, {0, 0.5f});
  coinIcon = AddImage(coin, SpriteOf(hud_art::Coin(128)), Color::white());
  GameObject* amount =
      Child("Amount", root->transform(), {kCounterSize.x - kCoinIconSize - 50, kCounterSize.y},
            {-20 - (kCounterSize.x - kCoinIconSize - 50) * 0.5f, 0}, {1, 0.5f});
  auto* counter = root->AddComponent<CurrencyCounter>();
  counter->txtCurrency =
      AddLabel(amount, "0", kCounterTextSize, Color::white(), TextAnchor::MiddleRight);
  counter->anmtrWindow = AddSlidingAnimator(root, {0, kCounterSlide});
  return counter;
}

// [The score window]

void BuildStars(Transform* panel) {
  TexturePtr star = hud_art::Star(192, kStarColor);
  for (int i = -1; i <= 1; ++i) {
    float lift = i == 0 ? 40.0f : 0.0f;
    float size = i == 0 ? kStarSize * 1.2f : kStarSize;
    GameObject* s = Child("Star", panel, {size, size}, {i * kStarSize * 1.15f, 250 + lift});
    AddImage(s, SpriteOf(star), Color::white());
  }
}

// The inner panel: the reward beside a coin, and the next button under it.
Animator* BuildRewardPanel(Transform* window, ScoreWindow& score) {
  GameObject* panel =
      Child("Reward Panel", window, kRewardPanelSize, {0, kScorePanelY + kRewardPanelY});
  AddPanel(panel, 128, 128, 50, kRewardPanelColor);
  GameObject* coin =
      Child("Coin", panel->transform(), {kCoinIconSize * 1.3f, kCoinIconSize * 1.3f}, {-140, 110});
  AddImage(coin, SpriteOf(hud_art::Coin(128)), Color::white());
  GameObject* reward = Child("Reward", panel->transform(), {300, 130}, {110, 110});
  score.txtReward =
      AddLabel(reward, "", kLabelSize * 1.1f, kScoreTextColor, TextAnchor::MiddleLeft);

  GameObject* next = Child("Next", panel->transform(), kNextButtonSize, {0, -110});
  AddPanel(next, 128, 128, 60, kNextButtonColor);
  GameObject* caption = GameObject::Create("Caption", next->transform());
  Stretch(caption);
  AddLabel(caption, "Next", kButtonTextSize, Color::white());
  auto* button = next->AddComponent<Button>();
  button->onClick.AddListener([window = Ref<ScoreWindow>(&score)] {
    if (window) window->CompleteLevel();
  });
  score.btnNext = button;
  return AddSlidingAnimator(panel, {0, kScoreSlide});
}

ParticleMod* BuildCoins(RectTransform* from, Image& to) {
  ParticleSystem* system =
      AnchoredParticles("Coins", from, kCoinDepth, hud_art::Coin(64), kCoinSorting);
  system->main.startSpeed = kCoinSpeed;
  system->main.startLifetime = kCoinLifetime;
  system->main.startSize = kCoinSize;
  system->main.maxParticles = kCoinRoom;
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

GameObject* BuildConfetti(RectTransform* from) {
  ParticleSystem* system = AnchoredParticles("Confetti", from, kConfettiDepth,
                                             hud_art::Panel(16, 10, 3), kConfettiSorting);
  system->main.startSpeed = kConfettiSpeed;
  system->main.startLifetime = kConfettiLifetime;
  system->main.gravityModifier = kConfettiFall;
  system->main.maxParticles = kConfettiCount;
  auto* burst = system->gameObject()->AddComponent<ConfettiBurst>();
  burst->count = kConfettiCount;
  burst->colors.assign(std::begin(kConfettiColors), std::end(kConfettiColors));
  burst->sizes = kConfettiSizes;
  system->gameObject()->SetActive(false);
  return system->gameObject();
}

ScoreWindow* BuildWindow(Transform* canvas, Image& counterCoin) {
  GameObject* root = GameObject::Create("Score", canvas);
  Stretch(root);
  auto* score = root->AddComponent<ScoreWindow>();
  score->reward = kScoreReward;
  score->startDelay = kScoreStartDelay;
  score->subWindowDelay = kScoreSubWindowDelay;

  GameObject* panel = Child("Panel", root->transform(), kScorePanelSize, {0, kScorePanelY});
  AddPanel(panel, 128, 128, 60, kScorePanelColor);
  GameObject* header = Child("Header", panel->transform(), {kScorePanelSize.x - 80, 170},
                             {0, kScorePanelSize.y * 0.5f - 20});
  AddPanel(header, 128, 128, 60, kScoreHeaderColor);
  GameObject* title = GameObject::Create("Title", header->transform());
  Stretch(title);
  AddLabel(title, "Level complete!", kTitleSize, Color::white());
  BuildStars(panel->transform());

  score->subWindow = BuildRewardPanel(root->transform(), *score);
  score->anmtrWindow = AddSlidingAnimator(root, {0, kScoreSlide});

  // Where the coins burst from and the confetti falls from: fixed on the canvas, so the
  // window's own slide does not carry them.
  GameObject* spout = Child("Coin Spout", canvas, {10, 10}, {0, kScorePanelY + 250});
  score->moneyParticles = BuildCoins(spout->GetComponent<RectTransform>(), counterCoin);
  GameObject* top = Child("Confetti Spout", canvas, {10, 10}, {0, -80}, {0.5f, 1});
  score->confetti = BuildConfetti(top->GetComponent<RectTransform>());
  return score;
}

}  // namespace

ScoreInScene BuildScore() {
  GameObject* canvasObject = GameObject::Create("Score Canvas");
  canvasObject->AddComponent<Canvas>()->sortingOrder = kScoreSorting;
  Stretch(canvasObject);
  Image* counterCoin = nullptr;
  CurrencyCounter* counter = BuildCounter(canvasObject->transform(), counterCoin);
  ScoreWindow* window = BuildWindow(canvasObject->transform(), *counterCoin);
  return {window, counter};
}

}  // namespace game

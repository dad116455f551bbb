/*
 * Assembles the main scene in code. BuildMainScene makes the managers, an inactive Templates
 * object, the camera, the desk and the magazine, then the scrapbook, the HUD and the other
 * windows, and gives the managers pointers to what it built. The helpers above it make the single
 * pieces and return what the caller has to wire up. Clips find their targets by child path and
 * controllers react to named parameters, so the object names used here are part of the wiring.
 * Order matters too: a step that reads another part, such as the cut-out flights, comes after it.
 */
#include "game/scene/MainScene.h"

#include <cassert>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/AnimationEventClass.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "game/magazine/WrongTapFeedback.h"
#include "game/scene/CutOutFlightScene.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneSounds.h"
#include "game/scene/SceneTuning.h"
#include "game/scene/ScoreScene.h"
#include "game/scene/ScrapbookScene.h"
#include "game/scene/TutorialScene.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/RowLayout.h"

namespace game {

namespace {

using namespace tuning;
using namespace scene_parts;

// [The world]

Camera* BuildCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->tag = Camera::kMainCameraTag;
  object->transform()->SetPosition(kCameraOnMagazine);
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = kCameraFieldOfView;
  camera->fitAspect = kCameraFitAspect;
  camera->backgroundColor = kDeskColor;
  Quaternion none = Quaternion::identity();
  // The empty path means the camera object itself. Each clip starts where the other ends, and this
  // one starts at the position set above, so a finished move leads into the next without a jump.
  auto toScrapbook = MakePlacementClip("To scrapbook", "", kCameraOnMagazine, none,
                                       kCameraOnScrapbook, none, kCameraMoveTime);
  auto toMagazine = MakePlacementClip("To magazine", "", kCameraOnScrapbook, none,
                                      kCameraOnMagazine, none, kCameraMoveTime);
  object->AddComponent<Animator>()->SetController(
      MakeToggleController("Camera", "FocusScrapbook", toScrapbook, toMagazine));
  return camera;
}

GameObject* BuildPageTemplate(Transform* templates) {
  MaterialPtr material = MakeMaterial(shaders::kPage, "Page");
  material->SetFloat(properties::kShadow, kPageShadow);
  GameObject* page = MakeQuad("Page", templates, std::move(material));
  // The page gets its size from its scale, so whatever is parented to it is stretched as well; the
  // picture's holder makes up for that.
  page->transform()->SetLocalScale(kPageSize);
  return page;
}

// The plane a picture is drawn on: one square, as the picture turns as a rigid card. Its
// texture runs from the plane's far corner, so that the picture's turn of (90, 180, 0) onto
// the page shows it upright and unmirrored.
MeshPtr PictureMesh() {
  Mesh plane = Mesh::Plane(1);
  // Flipping both coordinates turns the image by half a turn and doesn't mirror it: (0.25, 1)
  // becomes (0.75, 0). Flipping just one would mirror it.
  for (Vector2& uv : plane.uv) uv = {1 - uv.x, 1 - uv.y};
  return std::make_shared<const Mesh>(std::move(plane));
}

// The peel: the picture turns over on a hinge along one of its edges, rising towards the
// camera, to lie face down beside its place, a little above the page; from there its flight
// takes it into its icon in the HUD (CutOutFlight, after kPeelTime).
std::shared_ptr<AnimationClip> MakePeelClip() {
  // This part of the clip turns the plane about its own centre. The position track added below
  // shifts that centre so that the turn seems to happen about the edge; neither works as a peel
  // without the other.
  auto clip = MakeTurnClip("Peel", "Holder/Peel", Vector3::right(), 0, kPeelAngle, kPeelTime);
  // The edge of the plane (its half-size along z) on the side the turn lifts towards +y.
  Vector3 hinge{0, 0, Mesh::kPlaneSide / 2};
  // hinge - turn * hinge is where the plane's centre lands after a turn about the hinge. With h
  // for half the side, 90 degrees takes (0, 0, h) to (0, -h, 0), which puts the centre at (0, h,
  // h): raised, so this edge is kept. A negative y would mean that the picture dives into the
  // page, and then the opposite edge is used.
  if ((hinge - Quaternion::AngleAxis(90, Vector3::right()) * hinge).y < 0) hinge.z = -hinge.z;
  AnimationTrack& track = clip->AddTrack("Holder/Peel", AnimatedProperty::LocalPosition);
  // Running to i == kPeelKeys gives kPeelKeys + 1 keys, one on each end: f = 0 has no offset, f =
  // 1 the full turn and lift. The centre travels on an arc, so keys at the two ends alone would
  // cut straight across it and drag the hinge out of place.
  for (int i = 0; i <= kPeelKeys; ++i) {
    float f = static_cast<float>(i) / kPeelKeys;
    Quaternion turn = Quaternion::AngleAxis(kPeelAngle * f, Vector3::right());
    // Time and angle grow by the same f, to match a turn that runs evenly through the clip. At
    // each key the hinge edge itself is moved by the lift and nothing else.
    track.Key(kPeelTime * f, hinge - turn * hinge + Vector3{0, kPeelLift * f, 0});
  }
  return clip;
}

// A sticker laid out in the scrapbook's tray fades in there, through its AnimationEventClass.
std::shared_ptr<AnimationClip> MakeAppearClip() {
  // The clip moves nothing itself. Its one event, at time 0, starts the fade, and its length is
  // the fade's own time.
  auto clip = std::make_shared<AnimationClip>("Appear", AnimationEventClass::kFadeTime);
  clip->AddEvent(0, AnimationEventClass::kFadeIn, AnimationEventClass::kTimedFade);
  return clip;
}

// The picture: Sticker, StickerBehaviour and its collider on the root; its first child holds
// the peel part, which carries the drawn plane and which the "Peel" clip turns away. The
// holder is flattened across the page as much as the page stretches the picture's height, so
// the turning plane stays a rigid card instead of shearing.
GameObject* BuildPictureTemplate(Transform* templates, const SceneArt& art) {
  GameObject* picture = GameObject::Create("Picture", templates);
  // "Holder" and "Peel" are the paths that the Peel and Stick clips look up below the object with
  // the animator; a renamed child has to be renamed in the clips as well.
  GameObject* holder = GameObject::Create("Holder", picture->transform());
  holder->transform()->SetLocalScale(kHolderScale);
  GameObject* peel = GameObject::Create("Peel", holder->transform());
  auto* renderer = peel->AddComponent<MeshRenderer>();
  renderer->mesh = PictureMesh();
  renderer->SetSharedMaterial(MakeMaterial(shaders::kSticker, "Sticker"));
  // Comes after the holder, which has to stay the first child.
  GameObject* hand = BuildPictureHand(picture->transform(), art);

  auto* collider = picture->AddComponent<BoxCollider>();
  collider->size = {Mesh::kPlaneSide, kPictureColliderThickness, Mesh::kPlaneSide};
  auto peelClip = MakePeelClip();
  // Ends on the holder's resting scale, not on 1, so the flattening is still there once the pop is
  // over.
  auto stickClip =
      MakeScaleClip("Stick", "Holder", kHolderScale * kStickPop, kHolderScale, kStickTime);
  auto* animator = picture->AddComponent<Animator>();
  // The triggers are named by Sticker's constants, so the controller and the code that fires them
  // share one spelling.
  animator->SetController(MakeTriggerController("Picture", {{Sticker::kPeel, peelClip},
                                                            {Sticker::kStick, stickClip},
                                                            {Sticker::kAppear, MakeAppearClip()}}));

  auto* sticker = picture->AddComponent<Sticker>();
  sticker->anim = animator;
  sticker->SMRenderer = renderer;
  sticker->handClickTutorial = hand;
  picture->AddComponent<AnimationEventClass>();
  auto* behaviour = picture->AddComponent<StickerBehaviour>();
  behaviour->refusalShake = kRefusalShake;
  behaviour->refusalTime = kRefusalTime;
  behaviour->refusalSwings = kRefusalSwings;
  // Pictures are armed one by one by the magazine; the template's collider starts off.
  collider->SetEnabled(false);
  return picture;
}

// [The HUD]

GameObject* BuildIconTemplate(Transform* templates, const SceneArt& art) {
  GameObject* icon = GameObject::Create("Requirement", templates);
  Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {kIconSize, kIconSize}, {0, 0});
  AddImage(icon, nullptr, Color::white());
  // A canvas of its own gives the icon a sorting order apart from the rest of the HUD.
  icon->AddComponent<Canvas>()->sortingOrder = kIconsOverBackdropSorting;
  GameObject* tick = GameObject::Create("Tick", icon->transform());
  // Anchored to the icon's bottom right corner and moved inwards, left and up: a size of 40 with
  // an inset of 0.25 gives (-10, 10). The mark is a child of the tick, so switching the tick on or
  // off takes both.
  Place(tick, {1, 0}, {1, 0}, {kTickSize, kTickSize},
        {-kTickSize * kTickInset, kTickSize * kTickInset});
  AddImage(tick, SpriteOf(art.tickDot), Color::white());
  GameObject* mark = GameObject::Create("Mark", tick->transform());
  Stretch(mark);
  AddImage(mark, SpriteOf(art.tick), Color::white());
  tick->SetActive(false);
  icon->AddComponent<StickerRequirement>()->checkmark = tick;
  return icon;
}

GameplayWindow* BuildHud(Transform* canvas, Transform* templates, const SceneArt& art) {
  GameObject* root = GameObject::Create("Gameplay", canvas);
  Stretch(root);
  auto* hud = root->AddComponent<GameplayWindow>();
  AddSlidingAnimator(root, {0, kHudSlide});
  // Has to follow AddSlidingAnimator, which adds the animator that is fetched here.
  hud->anmtrWindow = root->GetComponent<Animator>();
  hud->originalCutOutUi = BuildIconTemplate(templates, art);

  GameObject* section = GameObject::Create("Cutouts Section", root->transform());
  // The anchors span the parent's width, so the x size is a difference: the bar is
  // kCutoutsBarInset narrower than the HUD, half of it on each side.
  Place(section, {0, 1}, {1, 1}, {-kCutoutsBarInset, kCutoutsBarHeight}, {0, -kHudTopMargin},
        {0.5f, 1});
  AddPanel(section, art.cutoutsBar, kCutoutsBarColor);
  hud->cutoutsSection = section;
  GameObject* icons = GameObject::Create("Icons", section->transform());
  Stretch(icons);
  auto* row = icons->AddComponent<RowLayout>();
  row->spacing = kIconSpacing;
  row->maxWidth = kIconsRowMaxWidth;
  hud->cutOutUiParent = icons->transform();

  GameObject* progress = GameObject::Create("Progress", root->transform());
  // Distances down from the top edge are negative: a margin of 20, a bar of 100 and a gap of 10
  // give -130.
  float progressY = -kHudTopMargin - kCutoutsBarHeight - kProgressBarGap;
  // The bar sits in the middle with room for one phase icon at each end. With a bar of 300 and
  // icons of 60 the group is 420 wide: picture from 0 to 60, bar from 60 to 360, and the half-size
  // dot centred at 390.
  Place(progress, {0.5f, 1}, {0.5f, 1}, {kProgressBarSize.x + 2 * kPhaseIconSize, kPhaseIconSize},
        {0, progressY}, {0.5f, 1});
  GameObject* phase = GameObject::Create("Phase Picture", progress->transform());
  Place(phase, {0, 0.5f}, {0, 0.5f}, {kPhaseIconSize, kPhaseIconSize}, {kPhaseIconSize * 0.5f, 0});
  AddImage(phase, nullptr, Color::white());
  // This is the phase picture's object, not the Progress group around it. It has no sprite yet;
  // the two it can show are handed over next.
  hud->progressSection = phase;
  hud->cutoutSprite = SpriteOf(art.cutoutPhase);
  hud->pasteSprite = SpriteOf(art.pastePhase);

  GameObject* bar = GameObject::Create("Progress Bar", progress->transform());
  Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, kProgressBarSize, {0, 0});
  AddPanel(bar, art.progressBack, kBarBackColor);
  GameObject* fill = GameObject::Create("Fill", bar->transform());
  auto* fillRect = Stretch(fill);
  AddPanel(fill, art.progressFill, kBarFillColor);
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fillRect;
  hud->progressSlider = slider;

  GameObject* dot = GameObject::Create("Paste Indicator", progress->transform());
  Place(dot, {1, 0.5f}, {1, 0.5f}, {kPhaseIconSize * 0.5f, kPhaseIconSize * 0.5f},
        {-kPhaseIconSize * 0.5f, 0});
  AddImage(dot, nullptr, Color::white());
  hud->pasteIndicator = dot;
  hud->dotIndicator_empty = SpriteOf(art.emptyDot);
  hud->dotIndicator_full = SpriteOf(art.fullDot);
  return hud;
}

FadeWindow* BuildFade(Transform* canvas) {
  GameObject* root = GameObject::Create("Fade", canvas);
  Stretch(root);
  auto* fadeCanvas = root->AddComponent<Canvas>();
  // Lets the fade sort by its own order instead of its parent canvas's. It starts at the backdrop
  // order, and the window is given both orders below.
  fadeCanvas->overrideSorting = true;
  fadeCanvas->sortingOrder = kFadeSorting;
  auto* colour = AddImage(root, nullptr, Color::clear());
  colour->SetEnabled(false);  // holds the colour; the overlay draws it
  GameObject* overlayObject = GameObject::Create("Overlay", root->transform());
  Stretch(overlayObject);
  auto* overlay = AddImage(overlayObject, nullptr, Color::clear());

  auto* fade = root->AddComponent<FadeWindow>();
  fade->image = colour;
  fade->overlay = overlay;
  fade->canvas = fadeCanvas;
  fade->fadeSortingOrder = kFadeOverAllSorting;
  fade->backdropSortingOrder = kFadeSorting;
  fade->fadeTime = kFadeTime;
  fade->autoHideDelay = kFadeAutoHideDelay;
  // Each half takes half of kFadeTime, so covering and uncovering together last kFadeTime: 0.5 s
  // each for a time of 1 s. Both clips drive the same float, between 0 and 1.
  auto cover = MakeFloatClip("Cover", "", AnimatedProperty::ComponentFloat, FadeWindow::kCover, 0,
                             1, kFadeTime * 0.5f);
  auto uncover = MakeFloatClip("Uncover", "", AnimatedProperty::ComponentFloat, FadeWindow::kCover,
                               1, 0, kFadeTime * 0.5f);
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(MakeToggleController("Fade", Window::kIsShown, cover, uncover));
  fade->anmtrWindow = animator;
  return fade;
}

}  // namespace

// `content` must come with its art and its sounds, as both are dereferenced here.
void BuildMainScene(Scene& scene, const GameContent& content) {
  assert(content.art && "the content's pictures are painted (MakeGameContent)");
  const SceneArt& art = *content.art;
  // Managers first: their Starts run in this order (services, windows, the magazine, the
  // tutorial), so the tutorial finds the HUD shown and the pages built.
  auto* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  auto* uiManager = GameObject::Create("UIManager")->AddComponent<UIManager>();
  auto* levelManager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  levelManager->gameObject()->AddComponent<WrongTapFeedback>();
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>()->sortingOrder = kHudSorting;
  Stretch(canvasObject);
  GameTutorial* tutorial = BuildTutorial(canvasObject->transform(), art);

  GameObject* templates = GameObject::Create("Templates");
  // Switched off before anything is put under it, so no template is active even while it is being
  // built.
  templates->SetActive(false);

  Camera* camera = BuildCamera();
  BuildDesk(art.desk);
  TouchService::Current().settings.swipeThreshold = kSwipeThreshold;

  GameObject* pages = GameObject::Create("Magazine");
  pages->transform()->SetPosition(kPagesParentPosition);
  levelManager->pagesParent = pages->transform();
  levelManager->page = BuildPageTemplate(templates->transform());
  levelManager->stickerTemplate = BuildPictureTemplate(templates->transform(), art);
  levelManager->levels = content.levels;
  levelManager->swipeIntensity = kSwipeIntensity;
  // The same share of the view's height as the touch service uses, turned into world units at the
  // depth where touches are measured: 0.05 of a view 10 units high is 0.5. It is worked out once,
  // so the camera has to be built and set up before this line.
  levelManager->swipeThreshold = kSwipeThreshold * camera->ViewHeightAt(LevelManager::kTouchDepth);
  levelManager->bounceDistance = kPageBounce;
  levelManager->bounceTime = kPageBounceTime;
  // Colour runs from the first page's to the last page's; the second list keeps alpha at 1 at both
  // ends.
  levelManager->backGradient.SetKeys({{kBackColorFirstPage, 0}, {kBackColorLastPage, 1}},
                                     {{1, 0}, {1, 1}});

  ScrapbookInScene scrapbook = BuildScrapbook(content, canvasObject->transform());
  gameManager->scrapManager = scrapbook.manager;
  gameManager->gameTutorial = tutorial;

  uiManager->gameplayWindow = BuildHud(canvasObject->transform(), templates->transform(), art);
  uiManager->fadeWindow = BuildFade(canvasObject->transform());
  // The drop area belongs to the scrapbook, so BuildScrapbook has to run before this.
  uiManager->scrapbookRect = scrapbook.dropArea;
  ScoreInScene score = BuildScore(art);
  uiManager->scoreWindow = score.window;
  uiManager->normalCurrencyCounter = score.counter;
  // Needs the HUD set above and the Sticker on the picture template, whose renderer gives the
  // cards their look.
  BuildCutOutFlights(*uiManager->gameplayWindow,
                     *levelManager->stickerTemplate->GetComponent<Sticker>(), art.spark);
  // Comes last, when the objects built above are all in the scene.
  HandOutSounds(*content.sounds, scene);
}

}  // namespace game

/*
 * Paints the scene's pictures in one pass and hands them back as a read-only set. Sizes, radii and
 * colours come from the tuning values, and the drawing itself is left to the desk, book and HUD
 * painters. The book's and the tray's heights are derived from their world sizes, so a picture
 * keeps its proportions when those are retuned.
 */
#include "game/scene/SceneArt.h"

#include "game/scene/BookArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTuning.h"

namespace game {

namespace {

using namespace tuning;
using engine::Color;
using hud_art::SquarePanel;

// The book's pictures are kBookTextureWidth wide, as tall as the shape of what they cover.
int BookTextureHeight(engine::Vector2 size) {
  // The cast drops the fraction: a 2.5 by 3.55 page at 256 pixels wide comes to 363.52, so 363
  // rows.
  return static_cast<int>(kBookTextureWidth * size.y / size.x);
}

}  // namespace

std::shared_ptr<const SceneArt> PaintSceneArt() {
  auto art = std::make_shared<SceneArt>();
  art->desk = scene_parts::PaintDesk();
  const int boardHeight = BookTextureHeight(kBookBoardSize);
  const int pageHeight = BookTextureHeight(kBookPageSize);
  // The back board passes the cloth colour where the outside cover passes the label's; the two
  // calls are otherwise the same.
  art->backBoard = book_art::Cover(kBookTextureWidth, boardHeight, kBookCloth, kBookCloth);
  art->coverOutside = book_art::Cover(kBookTextureWidth, boardHeight, kBookCloth, kBookLabel);
  // The endpaper takes the height of a page, not of a board, which reaches past the pages by a
  // margin: 363 rows against 368.
  art->coverInside =
      book_art::Endpaper(kBookTextureWidth, pageHeight, kBookEndpaper, kBookEndpaperDots);
  art->paper = book_art::Paper(kBookTextureWidth, pageHeight, kBookPaper);
  const int trayHeight = static_cast<int>(kTrayTextureWidth * kTrayBoardSize.y / kTrayBoardSize.x);
  art->tray = book_art::Tray(kTrayTextureWidth, trayHeight, kTrayCork);

  art->cutoutsBar = SquarePanel(kCutoutsPanelArt, kCutoutsPanelRadius);
  art->tickDot = hud_art::Dot(kTickArt, true, kTickColor);
  art->tick = hud_art::Tick(kTickArt, Color::white());
  art->cutoutPhase = hud_art::CutoutPhase(kPhaseArt);
  art->pastePhase = hud_art::PastePhase(kPhaseArt);
  // The bar's back and fill share one art size and one radius, so their rounded ends match; change
  // them together.
  art->progressBack = SquarePanel(kBarPanelArt, kBarPanelRadius);
  art->progressFill = SquarePanel(kBarPanelArt, kBarPanelRadius);
  art->emptyDot = hud_art::Dot(kDotArt, false, Color::white());
  art->fullDot = hud_art::Dot(kDotArt, true, Color::white());
  art->spark = hud_art::Dot(kSparkArt, true, Color::white());

  art->tutorialBox = SquarePanel(kTutorialBoxArt, kTutorialBoxRadius);
  art->hintHand = hud_art::Hand(kHandArt, kHandFill, kHandOutline);
  art->pictureHand = hud_art::Hand(kHandArt, kHandFill, kHandOutline);

  // At 128 pixels with a radius of 60, two corners take 120 and leave 8 between them to stretch,
  // so a radius must stay below half the art's size.
  art->counter = SquarePanel(kScorePanelArt, kScorePanelRadius);
  art->counterCoin = hud_art::Coin(kCoinArt);
  art->scorePanel = SquarePanel(kScorePanelArt, kScorePanelRadius);
  art->scoreHeader = SquarePanel(kScorePanelArt, kScorePanelRadius);
  art->star = hud_art::Star(kStarArt, kStarColor);
  art->rewardPanel = SquarePanel(kScorePanelArt, kRewardPanelRadius);
  art->rewardCoin = hud_art::Coin(kCoinArt);
  art->nextButton = SquarePanel(kScorePanelArt, kScorePanelRadius);
  art->flyingCoin = hud_art::Coin(kCoinParticleArt);
  art->confetti = hud_art::Panel(kConfettiArtWidth, kConfettiArtHeight, kConfettiArtRadius);
  return art;
}

}  // namespace game

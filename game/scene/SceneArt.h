// The main scene's pictures painted in code (DeskArt, BookArt, HudArt): painted once with the
// game's content (MakeGameContent), on the thread that loads it — in the window, the loading
// thread, while the window opens — and shared by every build of the scene, which paints
// nothing itself. A picture is painted for each place that shows it, as the scene always had
// them: the renderer gives each texture its own block of its atlas, and one shared by several
// places would move every later block, and the rounding of their filtering with it.
#pragma once

#include <memory>

#include "engine/assets/Texture2D.h"
#include "game/scene/HudArt.h"

namespace game {

struct SceneArt {
  // The world: the desk's wood (a tile), the scrapbook's boards, pages (one for the three) and
  // endpaper, its tray.
  engine::TexturePtr desk;
  engine::TexturePtr backBoard, coverOutside, coverInside, paper, tray;
  // The HUD: the cut-outs bar, a requested picture's tick on its dot, the phase pictures, the
  // progress bar, the paste indicator's dots, and the sparks of a cut-out landing in its icon.
  hud_art::PanelArt cutoutsBar;
  engine::TexturePtr tickDot, tick, cutoutPhase, pastePhase;
  hud_art::PanelArt progressBack, progressFill;
  engine::TexturePtr emptyDot, fullDot, spark;
  // The tutorial: its box, the pointing hand of its canvas hints and that of the pictures.
  hud_art::PanelArt tutorialBox;
  engine::TexturePtr hintHand, pictureHand;
  // The currency counter and the score window.
  hud_art::PanelArt counter;
  engine::TexturePtr counterCoin;
  hud_art::PanelArt scorePanel, scoreHeader;
  engine::TexturePtr star;
  hud_art::PanelArt rewardPanel;
  engine::TexturePtr rewardCoin;
  hud_art::PanelArt nextButton;
  engine::TexturePtr flyingCoin, confetti;
};

std::shared_ptr<const SceneArt> PaintSceneArt();

}  // namespace game

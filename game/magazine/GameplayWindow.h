// The HUD shown over a level: in the magazine phase the icons of the requested pictures and
// a progress bar of pictures cut out, with the flights that carry each cut-out into its icon;
// in the scrapbook phase the same bar counts pictures pasted. It also answers lookups from a
// picture id to its level data, texture or sprite.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "game/core/Level.h"
#include "game/ui/Window.h"

namespace game {

class CutOutFlight;
class Sticker;
class StickerRequirement;

class GameplayWindow : public ComponentOf<GameplayWindow, Window> {
 public:
  Ref<GameObject> originalCutOutUi;
  Ref<Transform> cutOutUiParent;
  Ref<GameObject> progressSection;
  Ref<GameObject> cutoutsSection;
  std::vector<Ref<GameObject>> cutOuts;  // the icons, in the order of the level's requests
  Ref<GameObject> pasteIndicator;
  std::shared_ptr<Sprite> cutoutSprite, pasteSprite;
  Ref<Slider> progressSlider;
  std::shared_ptr<Sprite> dotIndicator_empty, dotIndicator_full;
  std::vector<Ref<CutOutFlight>> flights;  // taken in turn; the next one still flying lands at once

  // Every showing rebuilds the icon list.
  void Show(bool _useRoutine) override;
  void InstantiateCutOuts();
  void DeleteCutOuts();
  void ShowCutoutProgress();
  void ShowPasteProgress();
  void SetProgressSlider(float _newValue);
  void CompleteCutOut(int _stickerID);
  // Sends the cut-out `_picture` into the icon CompleteCutOut ticks for `_stickerID` once it
  // has peeled (CutOutFlight); with no such icon it sinks where it peeled.
  void CollectCutOut(Sticker& _picture, int _stickerID);
  void ToggleOverrideCutouts(bool _on);

  static std::shared_ptr<Sprite> GetStickerSprite(const std::vector<Page>& _pages, int _id);
  static TexturePtr GetStickerTexture(const std::vector<Page>& _pages, int _id);
  const StickerInfo* GetStickerInfo(int _id) const;

 private:
  void SwitchPhase(bool magazine, float barMaximum);
  // The first icon of the list for this picture id, or null.
  StickerRequirement* FindIcon(int _stickerID) const;

  size_t nextFlight_ = 0;
};

}  // namespace game

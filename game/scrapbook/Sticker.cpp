#include "game/scrapbook/Sticker.h"

#include "game/core/GameManager.h"
#include "game/scrapbook/ScrapbookManager.h"

namespace game {

namespace {

const int kMainTex = Shader::PropertyToID("_MainTex");
const int kBackColor = Shader::PropertyToID("_backColor");
const int kColor = Shader::PropertyToID("_Color");

}  // namespace

void Sticker::Start() {
  ogPos = transform()->position();
}

TexturePtr Sticker::CurrentTexture() const {
  if (!SMRenderer || !SMRenderer->sharedMaterial()) return nullptr;
  return SMRenderer->sharedMaterial()->GetTexture(kMainTex);
}

void Sticker::SetCurrentTexture(TexturePtr texture) {
  ChangeTexture(std::move(texture), Color::white());
}

void Sticker::ChangeTexture(TexturePtr _texture, Color backColor) {
  if (!SMRenderer) return;
  SMRenderer->GetPropertyBlock(block_);
  block_.SetTexture(kMainTex, std::move(_texture));
  block_.SetColor(kBackColor, backColor);
  SMRenderer->SetPropertyBlock(block_);
}

void Sticker::ChangeTexture(StickerRef _stickerRef, Color backColor) {
  ScrapbookManager* scrapbook =
      GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
  auto index = static_cast<size_t>(_stickerRef);
  if (!scrapbook || index >= scrapbook->stickerTextures.size()) return;
  ChangeTexture(scrapbook->stickerTextures[index], backColor);
}

void Sticker::ChangeColor(Color _newColor) {
  if (!SMRenderer) return;
  SMRenderer->GetPropertyBlock(block_);
  block_.SetColor(kColor, _newColor);
  SMRenderer->SetPropertyBlock(block_);
}

void Sticker::ChangeShaderQueue(int _newValue) {
  if (SMRenderer) SMRenderer->sortingOrder = _newValue;
}

void Sticker::Peel() {
  if (anim) anim->SetTrigger(kPeel);
}

}  // namespace game

// The one renderer of the game, written against OpenGL ES 2.0 (the subset WebGL 1 also has):
// it draws the scene of an Engine at its drawing pass — the world through the main camera,
// then the canvases and particles, then what the world lifts over them (renderers above
// Renderer::kCanvasSortingOrder), then the publisher kit's debug panel — and counts what it
// drew. The desktop window and the browser page create one on their GL context and hand it to
// Engine::SetRenderer. Its GL objects live as long as it does; the context must stay current.
//
// It knows what changed since the frame it drew last (DamageTracker): a frame that changed
// nothing is not drawn at all, and one that changed a little is drawn only inside the
// rectangle that changed, over the last frame kept in the buffer, as the presenter allows
// (Redraw). The game still steps every frame; only drawing is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/DebugPanel.h"
#include "platform/gles/GlApi.h"
#include "platform/gles/GlDevice.h"
#include "platform/gles/GlMeshCache.h"
#include "platform/gles/GlTextureCache.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/ImageDrawer.h"
#include "platform/gles/OverlayPass.h"
#include "platform/gles/PageShadows.h"
#include "platform/gles/ParticleDrawer.h"
#include "platform/gles/QuadBatch.h"
#include "platform/gles/QuadIndices.h"
#include "platform/gles/ShaderPrograms.h"
#include "platform/gles/TextDrawer.h"
#include "platform/gles/WorldPass.h"
#include "platform/gles/WorldQuads.h"

namespace platform::gles {

// What the frame drawn last may keep of the one before, as its presenter shows frames.
enum class Redraw {
  Always,   // every frame drawn whole, whatever changed: the buffer is shown as drawn
  Changed,  // a frame that changed nothing is not drawn (the screen keeps its picture); any
            // other is drawn whole
  Damage,   // the same, and a frame that changed is drawn only inside its damage: the buffer
            // keeps the frame drawn last
};

struct FrameStats {
  bool drawn = false;         // false: nothing was issued, and nothing is to be shown
  bool whole = false;         // drawn all over, not inside a rectangle
  long long drawnPixels = 0;  // the damage, or the whole screen
  PixelRect damage;           // what changed against the frame drawn before
  int drawCalls = 0;
  int triangles = 0;
  int worldItems = 0;      // mesh slots and sprites
  int overlayItems = 0;    // images, labels and particle systems
  int textureUploads = 0;  // since the renderer was made
  // Bytes of texture data the renderer holds on the CPU: images made ahead and not drawn yet,
  // and the masks' small coverage for the shadows.
  size_t textureBytesOnCpu = 0;
  int imagesAhead = 0;  // images made ahead that are not uploaded yet
};

class GlesRenderer : public engine::FrameRenderer {
 public:
  // The UI's font, read before there is a context: a TrueType font's glyphs start to be made
  // on a thread of their own at once (see GlyphsAhead), while the window opens.
  struct Font {
    static Font Load(const std::string& file);
    GlyphSheet sheet;
    std::string problem;  // what was wrong with the file, logged at the first frame
  };

  // Loads GL through `getter` on the current context and builds the shaders; null, with the
  // reason in `error`, when the context cannot serve. `fontFile` is the UI's TrueType font.
  static std::unique_ptr<GlesRenderer> Create(GlProcGetter getter, GlFlavour flavour,
                                              const std::string& fontFile, std::string& error) {
    return Create(getter, flavour, Font::Load(fontFile), error);
  }
  static std::unique_ptr<GlesRenderer> Create(GlProcGetter getter, GlFlavour flavour, Font font,
                                              std::string& error);
  ~GlesRenderer() override = default;

  void Render(engine::Engine& engine) override;
  // Always until a presenter says what its buffer keeps.
  void SetRedraw(Redraw redraw) { redraw_ = redraw; }
  // The next frame is drawn whole, changed or not: the first, one after the window was exposed
  // or its picture lost, one to be read back.
  void RedrawWhole() { wholeNext_ = true; }
  // Takes textures' GPU images made ahead of their first draw (GlTextureCache::Adopt).
  void Adopt(PreparedTextures&& prepared) { textures_.Adopt(std::move(prepared)); }

  const FrameStats& lastFrame() const { return stats_; }
  // The frame drawn last, RGBA rows from the bottom; read it before the buffers are swapped.
  void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
  // "GL_RENDERER (GL_VERSION)" of the context.
  std::string Description() const;
  // The oldest GL error since the last call, GL_NO_ERROR when there was none; the rest are
  // cleared.
  GLenum TakeError() const;

 private:
  GlesRenderer(const GlApi& gl, GlFlavour flavour, Font font);
  // What the canvases and the debug panel draw with: no depth, every colour blended.
  void OverTheWorld();
  // Names what the frame draws to the tracker; the damage against the frame drawn last.
  PixelRect Track(engine::Engine& engine, const engine::Camera* camera,
                  const engine::Matrix4x4& viewProjection, const float clear[3]);

  GlApi gl_;
  GlDevice device_;
  ShaderPrograms programs_;
  GlTextureCache textures_;
  GlMeshCache meshes_;
  QuadIndices quadIndices_;
  QuadBatch batch_;
  WorldQuads worldQuads_;
  PageShadows shadows_;
  GlyphAtlas atlas_;
  TextDrawer text_;
  UiStencil uiStencil_;
  SwatchDrawer swatches_;
  ImageDrawer images_;
  ParticleDrawer particles_;
  WorldPass world_;
  OverlayPass overlay_;
  DebugPanel debugPanel_;
  std::string fontProblem_;           // logged once, at the first frame
  bool effectsProblemShown_ = false;  // the page effects' shaders, refused: logged once
  DamageTracker damage_;
  Redraw redraw_ = Redraw::Always;
  bool wholeNext_ = false;
  bool anyFrame_ = false;  // a frame was rendered, drawn or not
  FrameStats stats_;
};

}  // namespace platform::gles

/*
 * Draws an engine's scene once a frame in four steps: collect, compare, draw, tidy up. Render
 * hands each renderer to the world pass or the overlay, Track turns what they hold into the
 * rectangle that changed, and the redraw mode then settles on nothing, that rectangle or the whole
 * screen. The passes share one quad batch and one device, so the order of flushes and state
 * changes decides what lies on top. The caches drop dead textures and meshes at the end, after the
 * last draw call has gone out.
 */
#include "platform/gles/GlesRenderer.h"

#include <limits>

#include "engine/core/Fingerprint.h"
#include "engine/main/Engine.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace platform::gles {

namespace {

// Images made ahead that go up after each frame that drew nothing, once the first has taken
// what it could (GlTextureCache::Adopt): about 0.3 ms of copying.
constexpr size_t kRestAheadBytes = size_t{1} << 20;

// Screen pixels, origin bottom left, to clip space.
engine::Matrix4x4 ScreenMatrix(int width, int height) {
  // Scales first, then shifts by -1: at width 800, x = 0 lands on -1, 400 on 0 and 800 on 1.
  // Neither side may be zero; Render returns before calling this when one is.
  engine::Matrix4x4 m;
  m.at(0, 0) = 2.0f / static_cast<float>(width);
  m.at(1, 1) = 2.0f / static_cast<float>(height);
  m.at(0, 3) = -1;
  m.at(1, 3) = -1;
  return m;
}

}  // namespace

// The bool from Load is not needed: a failure leaves its message in problem, which Render logs.
GlesRenderer::Font GlesRenderer::Font::Load(const std::string& file) {
  Font font;
  font.sheet.Load(file, font.problem);
  return font;
}

std::unique_ptr<GlesRenderer> GlesRenderer::Create(GlProcGetter getter, GlFlavour flavour,
                                                   Font font, std::string& error) {
  GlApi gl;
  std::string missing;
  if (!gl.Load(getter, missing)) {
    error = "the GL context lacks " + missing;
    return nullptr;
  }
  std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(gl, flavour, std::move(font)));
  // The shaders are built on the renderer's own device, so the renderer has to exist first;
  // returning null here destroys it again.
  if (!renderer->programs_.Build(renderer->device_, error)) return nullptr;
  return renderer;
}

// Members are built in the order the class declares them, not the order of this list, and many
// take an earlier one by reference, so moving a declaration can hand out an object that is not
// built yet. device_ is given the member gl_, because the parameter refers to a local of Create.
GlesRenderer::GlesRenderer(const GlApi& gl, GlFlavour flavour, Font font)
    : gl_(gl),
      device_(gl_, flavour),
      textures_(device_),
      meshes_(device_),
      quadIndices_(device_),
      batch_(device_, programs_, quadIndices_),
      worldQuads_(device_, programs_, quadIndices_),
      atlas_(device_, std::move(font.sheet)),
      text_(atlas_, batch_),
      uiStencil_(device_, batch_, programs_.batch),
      swatches_(device_, programs_.effects, batch_, quadIndices_),
      images_(batch_, textures_, uiStencil_, swatches_),
      particles_(batch_, textures_),
      world_(device_, programs_, textures_, meshes_, worldQuads_, shadows_),
      overlay_(images_, text_, particles_),
      debugPanel_(images_, text_),
      fontProblem_(std::move(font.problem)) {}

void GlesRenderer::Render(engine::Engine& engine) {
  if (!fontProblem_.empty()) {
    engine.log().Write(engine::LogLevel::Alert, fontProblem_);
    fontProblem_.clear();
  }
  const engine::ScreenSize screen = engine.screen();
  // After a frame that drew nothing (at rest, most frames) nothing reads the atlases: images
  // made ahead that are still waiting go up then, a little at a time.
  if (anyFrame_ && !stats_.drawn) textures_.UploadAhead(kRestAheadBytes);
  anyFrame_ = true;
  // Reset after the test above has read the last frame's value, and before the return below, so
  // that a frame without a screen counts as not drawn.
  stats_.drawn = false;
  if (screen.width <= 0 || screen.height <= 0) return;
  engine::Camera* camera = engine.cameras().main();
  engine::Color background = camera ? camera->backgroundColor : engine::Color::black();
  const float clear[3] = {background.r, background.g, background.b};

  engine::Matrix4x4 viewProjection;
  if (camera) {
    viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    world_.Begin(*camera, viewProjection, screen.width, screen.height);
    particles_.Begin(*camera);
  }
  batch_.SetMatrices(ScreenMatrix(screen.width, screen.height), viewProjection);
  overlay_.Begin(screen.width, screen.height);
  // The world pass has first claim on every renderer. What it turns down, or everything when there
  // is no camera, is drawn only if it is a particle system; kind() is what makes the cast valid.
  engine.renderers().ForEach([this, camera](engine::Renderer& renderer) {
    if (camera && world_.Add(renderer)) return;
    if (renderer.kind() == engine::RendererKind::Particles)
      overlay_.AddParticles(static_cast<engine::ParticleSystemRenderer&>(renderer));
  });
  overlay_.CollectCanvases(engine.scene());
  overlay_.RequestTextures();

  // What to draw: nothing when nothing changed, the damage where the buffer keeps the rest.
  const PixelRect all{0, 0, screen.width, screen.height};
  // Runs in every redraw mode, even when the whole screen will be drawn anyway, so that the next
  // frame has this one to be compared with.
  stats_.damage = Track(engine, camera, viewProjection, clear);
  // In Damage mode the rectangle stands as it is. In Changed mode a damage of 10 x 10 on an 800 x
  // 600 screen grows to all 480000 pixels, while an empty one stays empty. Always and wholeNext_
  // draw everything even when nothing changed.
  PixelRect drawn = stats_.damage;
  if (redraw_ == Redraw::Always || wholeNext_ || (redraw_ == Redraw::Changed && !drawn.empty()))
    drawn = all;
  // Holds for one frame. A request made while the screen has no size waits, since the early return
  // comes before this.
  wholeNext_ = false;
  stats_.drawn = !drawn.empty();
  stats_.whole = drawn == all;
  stats_.drawnPixels = drawn.area();
  if (stats_.drawn) {
    device_.BeginFrame(screen.width, screen.height, clear, stats_.whole ? nullptr : &drawn);
    if (camera) world_.DrawUpTo(engine::Renderer::kCanvasSortingOrder);
    OverTheWorld();
    overlay_.Draw(camera != nullptr);
    if (camera) {
      // Overlay quads may still wait in the batch; they must go out before the world's upper
      // layer, or they would cover it.
      batch_.Flush();
      world_.DrawUpTo(std::numeric_limits<int>::max());
      OverTheWorld();
    }
    debugPanel_.Draw(engine.services().publisher.debugOverlay(), screen.width, screen.height,
                     engine::Canvas::ScaleFactorFor(engine::Canvas::kReferenceResolution));
    batch_.Flush();
  } else {
    // BeginFrame is not called on this path, and the counts are read below all the same.
    device_.ZeroCounts();
  }

  if (!programs_.effects.problem().empty() && !effectsProblemShown_) {
    engine.log().Write(engine::LogLevel::Alert, programs_.effects.problem());
    effectsProblemShown_ = true;
  }
  textures_.Commit();
  textures_.ReleaseDead();
  meshes_.ReleaseDead();
  stats_.drawCalls = device_.drawCalls();
  stats_.triangles = device_.triangles();
  stats_.worldItems = camera ? world_.drawnItems() : 0;
  stats_.overlayItems = overlay_.drawnItems();
  stats_.textureUploads = textures_.uploads();
  stats_.textureBytesOnCpu = textures_.bytesOnCpu();
  stats_.imagesAhead = textures_.imagesAhead();
}

PixelRect GlesRenderer::Track(engine::Engine& engine, const engine::Camera* camera,
                              const engine::Matrix4x4& viewProjection, const float clear[3]) {
  const engine::ScreenSize screen = engine.screen();
  // What every item is seen through: a change of it changes the whole screen.
  engine::Fingerprint scene;
  // The camera's presence, the matrix and the clear colour show in places no single item accounts
  // for, so they go into the scene's value and not into an item's.
  scene.Add(camera != nullptr).Add(viewProjection.m).Add(clear[0]).Add(clear[1]).Add(clear[2]);
  damage_.Begin(screen.width, screen.height, scene.value());
  if (camera) world_.Track(damage_);
  overlay_.Track(damage_, camera ? &viewProjection : nullptr);
  const engine::PublisherDebugOverlay& panel = engine.services().publisher.debugOverlay();
  if (!panel.hidden()) {
    engine::Fingerprint lines;
    for (const std::string& line : panel.lines()) lines.AddText(line);
    // Its lines may run past its panel to the right: the panel's rows across the screen.
    damage_.Add(
        &debugPanel_, 0, lines.value(),
        DebugPanel::Bounds(screen.width, screen.height, panel,
                           engine::Canvas::ScaleFactorFor(engine::Canvas::kReferenceResolution)));
  }
  return damage_.Finish();
}

void GlesRenderer::OverTheWorld() {
  device_.SetDepth(DepthMode::Off);
  device_.SetBlending(true);
}

void GlesRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are packed without padding, so 800 x 600 fills exactly the 1920000 bytes made room for.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

std::string GlesRenderer::Description() const {
  auto text = [this](GLenum name) {
    const GLubyte* value = gl_.GetString(name);
    // GL answers null when it cannot give the string, and a std::string must not be built from
    // null.
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("unknown");
  };
  return text(GL_RENDERER) + " (" + text(GL_VERSION) + ")";
}

// Only the first value read is returned. The limit of 8 keeps a context that goes on reporting
// errors from holding the loop for ever.
GLenum GlesRenderer::TakeError() const {
  GLenum first = gl_.GetError();
  // GL keeps one flag per kind of error: a few more reads clear them all.
  for (int i = 0; first != GL_NO_ERROR && i < 8; ++i)
    if (gl_.GetError() == GL_NO_ERROR) break;
  return first;
}

}  // namespace platform::gles

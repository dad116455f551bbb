#include "platform/web/WebPlayer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gles/PreparedTextures.h"
#include "platform/web/WebGlProcs.h"

namespace platform::web {

namespace {

constexpr double kLongestStepMs = 100;  // a stall is not played as a leap
// The most pixels the drawing buffer has: a 390 x 844 phone at a device pixel ratio of 3 would
// draw 2.96 million, each on the GPU's fill rate and the battery (under a software GL, the whole
// frame), where about a million already show every texel of a magazine page.
constexpr double kPixelBudget = 1.5e6;

}  // namespace

WebPlayer::~WebPlayer() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  if (engine_) engine_->audio().SetOutput(nullptr);
  audio_.reset();
  renderer_.reset();  // its GL objects go while the context is still there
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlayer::Open(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;   // the page behind never shows through
  attributes.depth = EM_TRUE;    // the renderer may keep its painter's order as depths
  attributes.stencil = EM_TRUE;  // the UI's masks
  attributes.antialias = EM_FALSE;
  // The canvas keeps its picture between frames, so a frame that changed a little is drawn
  // only where it changed: in Chromium on its software GL, a cut-out's flight costs a third of
  // the browser's CPU that whole frames cost, and keeping the picture costs nothing measurable.
  attributes.preserveDrawingBuffer = EM_TRUE;
  attributes.majorVersion = 1;
  context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
  if (context_ <= 0) {
    error = "this browser cannot make a WebGL context";
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  renderer_ =
      gles::GlesRenderer::Create(&GetGlProcAddress, gles::GlFlavour::Es, options_.fontFile, error);
  if (!renderer_) return false;
  std::string noSound;
  audio_ = WebAudioOutput::Open(noSound);
  if (!audio_) std::fprintf(stderr, "scrapbook: no sound: %s\n", noSound.c_str());
  return true;
}

void WebPlayer::PrepareTextures(const engine::TextureCache& textures) {
  gles::PreparedTextures prepared;
  prepared.Prepare(textures);
  renderer_->Adopt(std::move(prepared));
}

void WebPlayer::Play(engine::Engine& engine) {
  engine_ = &engine;
  // An animation frame that draws nothing leaves the canvas's picture as it was, and one that
  // draws draws over the picture kept.
  renderer_->SetRedraw(gles::Redraw::Damage);
  engine.SetRenderer(renderer_.get());
  input_ = std::make_unique<WebInput>(options_.canvas.c_str(), engine.touches());
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 &WebPlayer::OnResize);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlayer::OnVisibility);
  emscripten_set_main_loop_arg(&WebPlayer::Frame, this, 0, EM_FALSE);
}

void WebPlayer::Frame(void* self) {
  auto& player = *static_cast<WebPlayer*>(self);
  engine::Engine& engine = *player.engine_;
  const double now = emscripten_get_now();
  const double elapsed = player.lastFrameMs_ > 0 ? now - player.lastFrameMs_ : 0;
  player.lastFrameMs_ = now;
  const float step = player.options_.fixedStep
                         ? engine::Engine::kFixedStep
                         : static_cast<float>(std::clamp(elapsed, 0.0, kLongestStepMs) / 1000);
  if (player.b_resized_) player.FitCanvas();
  // Sounds go to the mixer once the player's first gesture has let the page's sound start.
  if (player.audio_ && !player.b_audioAttached_ && player.audio_->running()) {
    engine.audio().SetOutput(&player.audio_->mixer());
    player.b_audioAttached_ = true;
  }
  engine.Step(step);
  if (player.options_.afterFrame) player.options_.afterFrame(engine.clock().frameCount);
}

EM_BOOL WebPlayer::OnResize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebPlayer*>(self)->b_resized_ = true;
  return EM_FALSE;
}

EM_BOOL WebPlayer::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& player = *static_cast<WebPlayer*>(self);
  if (event->hidden) {
    player.input_->ReleaseAll();
    if (player.audio_) player.audio_->Suspend();
    player.engine_->store().Commit();
    emscripten_pause_main_loop();
  } else {
    player.lastFrameMs_ = 0;
    player.b_resized_ = true;
    if (player.audio_) player.audio_->Resume();
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

// The canvas's pixels follow its CSS size: sharp on a high-density screen, and the engine's
// screen (hence the camera's aspect and the canvas's letterboxing) follows the page's shape.
// The pixel ratio is the device's, lowered to keep within kPixelBudget but never below one
// pixel a CSS pixel; the browser scales the drawing to the page.
void WebPlayer::FitCanvas() {
  b_resized_ = false;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
  const double device = emscripten_get_device_pixel_ratio();
  const double area = std::max(1.0, cssWidth * cssHeight);
  const double ratio = std::min(device, std::max(1.0, std::sqrt(kPixelBudget / area)));
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  emscripten_set_canvas_element_size(options_.canvas.c_str(), width, height);
  renderer_->RedrawWhole();  // sizing the canvas clears its picture, even to the same size
  engine_->screen() = {width, height};
  input_->SetScale(cssWidth > 0 ? width / cssWidth : ratio, height);
}

}  // namespace platform::web

#include "platform/web/WebPlayer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gles/PreparedTextures.h"
#include "platform/web/PageBridge.h"
#include "platform/web/WebGlProcs.h"

namespace platform::web {

namespace {

// The most pixels the drawing buffer has. A 390 x 844 phone at its device pixel ratio of 3
// would draw 2.96 million; at 1.4 million (a ratio of 2.06, 310 pixels an inch on a 6.1-inch
// screen, past what an eye resolves at arm's length, and more than a magazine page's texels)
// SwiftShader draws about 2.6 times the frames (50 against 19.5 a second), and on a GPU it is
// fill rate and battery saved. docs/web.md has the measurement.
constexpr double kPixelBudget = 1.4e6;

// Where the canvas's top left corner is in the viewport, in CSS pixels.
EM_JS(void, scrapbook_canvas_offset, (const char* selector, double* left, double* top), {
  var rect = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
  HEAPF64[left >> 3] = rect.left;
  HEAPF64[top >> 3] = rect.top;
});

}  // namespace

WebPlayer::~WebPlayer() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextlost_callback(options_.canvas.c_str(), nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(options_.canvas.c_str(), nullptr, EM_FALSE, nullptr);
  if (engine_) engine_->audio().SetOutput(nullptr);
  audio_.reset();
  renderer_.reset();  // its GL objects go while the context is still there
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlayer::Open(std::string& error) {
  if (!MakeContext(error)) return false;
  emscripten_set_webglcontextlost_callback(options_.canvas.c_str(), this, EM_FALSE,
                                           &WebPlayer::OnContextLost);
  emscripten_set_webglcontextrestored_callback(options_.canvas.c_str(), this, EM_FALSE,
                                               &WebPlayer::OnContextRestored);
  std::string noSound;
  audio_ = WebAudioOutput::Open(noSound);
  if (!audio_) std::fprintf(stderr, "scrapbook: no sound: %s\n", noSound.c_str());
  return true;
}

// A context that came back is asked for again: the canvas hands over the same one under a new
// handle, whose extensions are switched on as at the start.
bool WebPlayer::MakeContext(std::string& error) {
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
  // An animation frame that draws nothing leaves the canvas's picture as it was, and one that
  // draws draws over the picture kept (a new renderer's first frame is drawn whole).
  renderer_->SetRedraw(gles::Redraw::Damage);
  return true;
}

void WebPlayer::PrepareTextures(engine::TextureCache& textures) {
  textures_ = &textures;
  if (!renderer_) return;  // the context is lost: made when it comes back
  gles::PreparedTextures prepared;
  prepared.Prepare(textures);
  renderer_->Adopt(std::move(prepared));
}

void WebPlayer::Play(engine::Engine& engine) {
  engine_ = &engine;
  engine.SetRenderer(renderer_.get());
  input_ = std::make_unique<WebInput>(options_.canvas.c_str(), engine.touches());
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 &WebPlayer::OnResize);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlayer::OnVisibility);
  emscripten_set_main_loop_arg(&WebPlayer::Frame, this, 0, EM_FALSE);
  UpdatePause();  // the context may have gone while the game loaded
}

void WebPlayer::Frame(void* self) {
  auto& player = *static_cast<WebPlayer*>(self);
  engine::Engine& engine = *player.engine_;
  const double now = emscripten_get_now();
  const double elapsed = player.lastFrameMs_ > 0 ? now - player.lastFrameMs_ : 0;
  player.lastFrameMs_ = now;
  const float step = player.options_.fixedStep ? engine::Engine::kFixedStep
                                               : std::clamp(static_cast<float>(elapsed / 1000),
                                                            0.0f, engine::Engine::kLongestStep);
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
  player.b_hidden_ = event->hidden;
  player.UpdatePause();
  return EM_FALSE;
}

// The renderer goes with its GL objects, which the lost context has already dropped.
EM_BOOL WebPlayer::OnContextLost(int, const void*, void* self) {
  auto& player = *static_cast<WebPlayer*>(self);
  std::fprintf(stderr, "scrapbook: the WebGL context was lost; the game waits for it\n");
  player.b_contextLost_ = true;
  if (player.engine_) player.engine_->SetRenderer(nullptr);
  player.renderer_.reset();
  player.UpdatePause();
  return EM_TRUE;  // prevented: the browser may restore it
}

EM_BOOL WebPlayer::OnContextRestored(int, const void*, void* self) {
  auto& player = *static_cast<WebPlayer*>(self);
  std::string error;
  if (!player.MakeContext(error)) {
    ReportNotice("The game's drawing could not be made again (" + error + "): reload the page.");
    return EM_FALSE;
  }
  if (player.textures_) {
    for (const std::string& problem : player.textures_->ReloadReleased())
      std::fprintf(stderr, "scrapbook: %s\n", problem.c_str());
    player.PrepareTextures(*player.textures_);
  }
  if (player.engine_) player.engine_->SetRenderer(player.renderer_.get());
  std::fprintf(stderr, "scrapbook: the WebGL context is back; the game plays on\n");
  player.b_contextLost_ = false;
  player.UpdatePause();
  return EM_FALSE;
}

void WebPlayer::UpdatePause() {
  const bool paused = b_hidden_ || b_contextLost_;
  if (!engine_ || paused == b_paused_) return;
  b_paused_ = paused;
  if (paused) {
    input_->ReleaseAll();
    input_->SetListening(false);
    if (audio_) audio_->Suspend();
    engine_->store().Commit();
    emscripten_pause_main_loop();
  } else {
    lastFrameMs_ = 0;
    b_resized_ = true;
    input_->SetListening(true);
    if (audio_) audio_->Resume();
    emscripten_resume_main_loop();
  }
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
  double left = 0, top = 0;
  scrapbook_canvas_offset(options_.canvas.c_str(), &left, &top);
  input_->Place(left, top, cssWidth > 0 ? width / cssWidth : ratio, height);
}

}  // namespace platform::web

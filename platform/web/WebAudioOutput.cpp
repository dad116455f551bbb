#include "platform/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace platform::web {

namespace {

// (JavaScript bodies: clang-format would split their `===`.)
// clang-format off

// Makes the context (suspended until a gesture resumes it) and returns its sample rate, or 0
// when the browser has no Web Audio.
EM_JS(int, scrapbook_audio_create, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context = new Context();
  var audio = { context: context, started: false, hidden: false, framesMixed: 0, peak: 0 };
  // Browsers let a page's sound start only from a gesture's own event handler; a phone may
  // also stop it on its own (a call), so every later gesture starts it again if need be.
  audio.start = function() {
    if (audio.hidden || context.state === "running" || context.state === "closed") return;
    context.resume();
  };
  context.onstatechange = function() {
    if (context.state === "running") audio.started = true;
  };
  ["touchend", "mousedown", "pointerup", "keydown"].forEach(function(type) {
    window.addEventListener(type, audio.start, true);
  });
  Module.scrapbookAudio = audio;
  return context.sampleRate;
});

// Feeds the context from `output`'s mixer, `frames` frames a buffer, two channels.
EM_JS(void, scrapbook_audio_connect, (void* output, int frames), {
  var audio = Module.scrapbookAudio;
  var node = audio.context.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = function(event) {
    var buffer = event.outputBuffer;
    var n = buffer.length;
    var at = Module["_scrapbook_audio_mix"](output, n) >> 2;
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var peak = audio.peak;
    for (var i = 0; i < n; ++i) {
      var l = HEAPF32[at + 2 * i], r = HEAPF32[at + 2 * i + 1];
      left[i] = l;
      right[i] = r;
      peak = Math.max(peak, Math.abs(l), Math.abs(r));
    }
    audio.peak = peak;
    audio.framesMixed += n;
  };
  node.connect(audio.context.destination);
  audio.node = node;
});

EM_JS(int, scrapbook_audio_running, (), {
  return Module.scrapbookAudio.context.state === "running" ? 1 : 0;
});

EM_JS(void, scrapbook_audio_set_hidden, (int hidden), {
  var audio = Module.scrapbookAudio;
  audio.hidden = !!hidden;
  if (hidden) {
    audio.context.suspend();
  } else if (audio.started) {
    audio.context.resume();  // a gesture has let it play already
  }
});

EM_JS(void, scrapbook_audio_close, (), {
  var audio = Module.scrapbookAudio;
  if (audio.node) audio.node.onaudioprocess = null;
  audio.context.close();
});

// clang-format on

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(std::string& error) {
  const int rate = scrapbook_audio_create();
  if (rate <= 0) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  std::unique_ptr<WebAudioOutput> output(new WebAudioOutput(rate));
  scrapbook_audio_connect(output.get(), kBufferFrames);
  return output;
}

WebAudioOutput::WebAudioOutput(int sampleRate)
    : mixer_(sampleRate, kChannels), buffer_(static_cast<size_t>(kBufferFrames * kChannels)) {}

WebAudioOutput::~WebAudioOutput() {
  scrapbook_audio_close();
}

bool WebAudioOutput::running() const {
  return scrapbook_audio_running() != 0;
}

void WebAudioOutput::Suspend() {
  scrapbook_audio_set_hidden(1);
}

void WebAudioOutput::Resume() {
  scrapbook_audio_set_hidden(0);
}

float* WebAudioOutput::Mix(int frames) {
  mixer_.Mix(buffer_.data(), std::clamp(frames, 0, kBufferFrames));
  return buffer_.data();
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE float* scrapbook_audio_mix(void* output, int frames) {
  return static_cast<platform::web::WebAudioOutput*>(output)->Mix(frames);
}

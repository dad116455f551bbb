// The browser's sound: a Web Audio context whose script processor asks the engine's mixer for
// every buffer (float stereo at the context's own rate, which the mixer resamples to;
// kBufferFrames frames, about 21 ms at 48000 Hz). The processor's callback runs on the page's
// main thread between animation frames, so the mixer's ring needs no threads here. Browsers
// hold a page's sound back until the player touches, clicks or types: the context is resumed
// by the first such gesture, and suspended while the page is hidden. The web player opens it
// beside the WebGL context and gives the mixer to the engine once the context runs.
//
// The page can see it as Module.scrapbookAudio: the context, and the frames mixed and the
// loudest sample sent so far (the browser tests read them).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace platform::web {

class WebAudioOutput {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;

  // Null, with the reason in `error`, when the browser has no Web Audio.
  static std::unique_ptr<WebAudioOutput> Open(std::string& error);
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;
  ~WebAudioOutput();  // closes the context: no callback runs after it

  engine::AudioMixer& mixer() { return mixer_; }
  // Whether the context plays: after the first gesture, while the page is shown.
  bool running() const;
  // The page is hidden: the context stops asking for sound until Resume.
  void Suspend();
  // The page is shown again; a context never started still waits for its gesture.
  void Resume();

  // [The processor's callback] Mixes `frames` frames, interleaved, and returns them.
  float* Mix(int frames);

 private:
  explicit WebAudioOutput(int sampleRate);

  engine::AudioMixer mixer_;
  std::vector<float> buffer_;
};

}  // namespace platform::web

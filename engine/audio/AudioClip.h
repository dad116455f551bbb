// A short sound: mono samples in [-1, 1] at a sample rate of its own, with the name it is known
// by (its file's stem: "peel"). Clips are loaded once, shared through AudioClipPtr and never
// change; the mixer reads them on the audio thread, so a clip must outlive any output that
// may still be playing it (AudioSystem::SetOutput says when that ends).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  float length() const;  // seconds

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

/*
 * Passes sound requests to the mixer when one is set, and keeps the volume itself so that a mixer
 * attached later starts at it; the Audio facade reaches the current engine's system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineParts.h"

namespace engine {

void AudioSystem::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  // Recorded before the output is checked, so headless and zero-scale sounds are kept too.
  if (recording_) started_.push_back({clock_.frameCount, clip->name(), volumeScale});
  if (output_ && volumeScale > 0) output_->Play(*clip, volumeScale);
}

void AudioSystem::SetVolume(float volume) {
  volume_ = volume > 0 ? std::min(volume, 1.0f) : 0;  // NaN too is silence
  if (output_) output_->SetVolume(volume_);
}

void AudioSystem::SetOutput(AudioMixer* mixer) {
  output_ = mixer;
  if (output_) output_->SetVolume(volume_);
}

void Audio::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  EngineParts::Current().audio->PlayOneShot(clip, volumeScale);
}

void Audio::SetVolume(float volume) {
  EngineParts::Current().audio->SetVolume(volume);
}

float Audio::volume() {
  return EngineParts::Current().audio->volume();
}

}  // namespace engine

// The mixer as an audio callback sees it: each clip plays once at its gain into every channel,
// sounds add up and are clamped, clips of another rate are resampled, the master volume
// reaches playing voices, the oldest voice gives way, and Reset forgets everything.

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The default rate of 100 equals that of the mixers below, so one sample is one frame unless a
// test asks for another rate.
AudioClip Clip(std::vector<float> samples, int rate = 100) {
  return AudioClip("test", rate, std::move(samples));
}

// Mixes `frames` frames and returns the first channel of each.
std::vector<float> Left(AudioMixer& mixer, int frames) {
  // Samples are interleaved, so the buffer needs frames × channels floats, and frame i starts at i
  // × channels.
  std::vector<float> out(static_cast<size_t>(frames * mixer.channels()));
  mixer.Mix(out.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<size_t>(i * mixer.channels())]);
  return left;
}

TEST(AudioMixerTest, PlaysAClipOnceAtItsGainIntoBothChannelsThenFreesTheVoice) {
  AudioMixer mixer(100, 2);
  const AudioClip clip = Clip({0.2f, 0.4f, -0.6f});
  ASSERT_TRUE(mixer.Play(clip, 0.5f));
  std::vector<float> out(8);
  // One frame more than the clip has samples: the fourth comes out silent, and the voice is free
  // when the call returns.
  mixer.Mix(out.data(), 4);
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, -0.3f, -0.3f, 0, 0}));
  EXPECT_EQ(mixer.playing(), 0) << "the clip has ended";
  EXPECT_EQ(Left(mixer, 3), (std::vector<float>{0, 0, 0}));
  // Counts frames, not samples, and silent ones as well: 4 + 3 = 7, although two channels were
  // written.
  EXPECT_EQ(mixer.framesMixed(), 7u);
}

TEST(AudioMixerTest, AVoiceCarriesOnAcrossBuffers) {
  AudioMixer mixer(100, 1);
  const AudioClip clip = Clip({0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  mixer.Play(clip, 1);
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0.1f, 0.2f}));
  EXPECT_EQ(mixer.playing(), 1);
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0.3f, 0.4f}));
  // The clip ends in the middle of this buffer, so the rest has to be filled with silence.
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0.5f, 0}));
  EXPECT_EQ(mixer.playing(), 0);
}

TEST(AudioMixerTest, SoundsAddUpAndTheSumIsClamped) {
  AudioMixer mixer(100, 1);
  const AudioClip loud = Clip({0.75f, 0.75f, -0.75f});
  const AudioClip soft = Clip({0.125f, 0.5f, -0.5f});
  mixer.Play(loud, 1);
  mixer.Play(soft, 1);
  // 0.75 + 0.125 stays 0.875, while 0.75 + 0.5 = 1.25 is cut to 1 and its negative to -1. These
  // fractions are exact in binary, so the results can be compared for equality.
  EXPECT_EQ(Left(mixer, 3), (std::vector<float>{0.875f, 1, -1}));
}

TEST(AudioMixerTest, AClipAtHalfTheRateLastsTwiceAsLongBetweenItsSamples) {
  AudioMixer mixer(100, 1);
  const AudioClip clip = Clip({0, 0.5f, 1}, 50);
  mixer.Play(clip, 1);
  const std::vector<float> left = Left(mixer, 7);
  // The voice moves on half a sample per frame, so every second value is the mean of its
  // neighbours. At position 2.5 there is no next sample and the last one is held; at 3 the clip is
  // over.
  const std::vector<float> expected{0, 0.25f, 0.5f, 0.75f, 1, 1, 0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(left[i], expected[i], 1e-6f) << i;
}

TEST(AudioMixerTest, TheMasterVolumeReachesVoicesAlreadyPlaying) {
  AudioMixer mixer(100, 1);
  const AudioClip clip = Clip({0.8f, 0.8f, 0.8f});
  mixer.Play(clip, 1);
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{0.8f}));
  mixer.SetVolume(0.5f);
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{0.4f}));
  mixer.SetVolume(7);
  // The volume is kept within 0 to 1, so 7 becomes 1 and the -1 below becomes 0.
  EXPECT_EQ(mixer.volume(), 1);
  mixer.SetVolume(-1);
  // The clip still has its third sample to play, so this silence comes from the volume and not
  // from the end of the clip.
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{0}));
}

TEST(AudioMixerTest, WhenEveryVoiceIsBusyTheOldestGivesWay) {
  AudioMixer mixer(100, 1);
  std::vector<float> marked(10, 0.001f);
  marked[0] = 0.5f;  // the first clip started stands out
  const AudioClip first = Clip(marked);
  const AudioClip other = Clip(std::vector<float>(10, 0.001f));
  mixer.Play(first, 1);
  // Starts at 1 because the first clip already takes one voice.
  for (int i = 1; i < AudioMixer::kVoiceCount; ++i) mixer.Play(other, 1);
  // Play only queues a request; mixing a frame turns the queued requests into playing voices,
  // which fills every one.
  Left(mixer, 1);
  EXPECT_EQ(mixer.playing(), AudioMixer::kVoiceCount);
  const AudioClip newest = Clip(std::vector<float>(10, 0.25f));
  mixer.Play(newest, 1);
  const float sum = Left(mixer, 1)[0];
  // The first clip is gone: 15 quiet voices and the newest one.
  EXPECT_NEAR(sum, 0.25f + 0.001f * (AudioMixer::kVoiceCount - 1), 1e-6f);
  EXPECT_EQ(mixer.playing(), AudioMixer::kVoiceCount);
}

TEST(AudioMixerTest, ResetSilencesEveryVoiceAndDropsRequestsNotYetMixed) {
  AudioMixer mixer(100, 1);
  const AudioClip clip = Clip({0.5f, 0.5f, 0.5f});
  mixer.Play(clip, 1);
  // This frame makes the first request a playing voice, while the Play below stays queued, so
  // Reset meets one of each.
  Left(mixer, 1);
  mixer.Play(clip, 1);
  mixer.Reset();
  EXPECT_EQ(mixer.playing(), 0);
  // A queued request left behind would not count as playing, but it would be heard here as 0.5.
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(AudioMixerTest, RefusesRequestsOnceTheRingIsFull) {
  AudioMixer mixer(100, 1);
  const AudioClip clip = Clip({0.5f});
  // No frame is mixed in between, so nothing leaves the ring, and all kCapacity places must be
  // usable.
  for (uint32_t i = 0; i < PlayQueue::kCapacity; ++i) ASSERT_TRUE(mixer.Play(clip, 1));
  EXPECT_FALSE(mixer.Play(clip, 1)) << "a sound more is dropped, not waited for";
  Left(mixer, 1);
  EXPECT_TRUE(mixer.Play(clip, 1)) << "the callback emptied the ring";
}

}  // namespace
}  // namespace engine

#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/StereoResampler.h"

namespace carom {

class AudioClip;

// One pitched or offset start of a clip, resampled for the device. The buffer belongs to the
// start: the source that plays it and the worker each hold the start while they use it.
class PitchedStart {
 public:
  PitchedStart(std::shared_ptr<const AudioClip> clip, int startFrame, float pitch, bool loop);

  // The samples once the start is rendered.
  const RenderedSamples& samples() const { return samples_; }

 private:
  friend class PitchedStartRenderer;
  enum class Stage { Queued, Rendering, Done };
  // True for the caller that moves the start from Queued to Rendering and so must render it.
  bool claim();
  void render();

  std::shared_ptr<const AudioClip> clip_;
  int startFrame_;
  float pitch_;
  bool loop_;
  RenderedSamples samples_;
  std::atomic<Stage> stage_{Stage::Queued};
};

// Resamples pitched starts on a worker while the frame goes on, so the main thread only picks
// them up when it hands them to the mixer. A start the worker has not begun by then is rendered
// on the spot, so no start reaches the mixer later than without the worker.
class PitchedStartRenderer {
 public:
  PitchedStartRenderer() = default;
  ~PitchedStartRenderer();
  PitchedStartRenderer(const PitchedStartRenderer&) = delete;
  PitchedStartRenderer& operator=(const PitchedStartRenderer&) = delete;

  std::shared_ptr<PitchedStart> submit(std::shared_ptr<const AudioClip> clip, int startFrame, float pitch, bool loop);
  // Blocks until the start is rendered, rendering it here if the worker has not begun it.
  void finish(PitchedStart& start);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<PitchedStart>> queue_;
  bool stopping_ = false;
  bool idle_ = false;  // the worker sleeps until woken
  std::thread worker_;
};

}  // namespace carom

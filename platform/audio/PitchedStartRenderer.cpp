/*
 * Hands resampling jobs to one worker thread and lets the caller take back those it has not begun.
 * submit queues a start, and finish either renders it in place or waits for the worker. The atomic
 * stage decides who renders, while mutex_ guards the queue and the flags.
 */
#include "platform/audio/PitchedStartRenderer.h"

#include <utility>

#include "platform/audio/AudioClip.h"

namespace carom {

PitchedStart::PitchedStart(std::shared_ptr<const AudioClip> clip, int startFrame, float pitch, bool loop)
    : clip_(std::move(clip)), startFrame_(startFrame), pitch_(pitch), loop_(loop) {}

// The exchange succeeds for one caller only, so samples_ has a single writer even when the worker
// and finish race for the same start.
bool PitchedStart::claim() {
  Stage queued = Stage::Queued;
  return stage_.compare_exchange_strong(queued, Stage::Rendering, std::memory_order_acq_rel);
}

void PitchedStart::render() { StereoResampler::render(*clip_, startFrame_, pitch_, loop_, samples_); }

PitchedStartRenderer::~PitchedStartRenderer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<PitchedStart> PitchedStartRenderer::submit(std::shared_ptr<const AudioClip> clip, int startFrame,
                                                          float pitch, bool loop) {
  auto start = std::make_shared<PitchedStart>(std::move(clip), startFrame, pitch, loop);
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(start);
    // The thread starts with the first submit, so a renderer that is never used costs none.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    // A worker that is not idle checks the queue again under the lock before it sleeps, so it
    // needs no wake-up.
    wake = idle_;
  }
  if (wake) wake_.notify_one();
  return start;
}

void PitchedStartRenderer::finish(PitchedStart& start) {
  if (start.claim()) {
    start.render();
    start.stage_.store(PitchedStart::Stage::Done, std::memory_order_release);
    return;
  }
  if (start.stage_.load(std::memory_order_acquire) == PitchedStart::Stage::Done) return;
  // The worker stores Done under this mutex, so the change cannot slip between the check and the
  // sleep.
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&start] { return start.stage_.load(std::memory_order_acquire) == PitchedStart::Stage::Done; });
}

void PitchedStartRenderer::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    idle_ = true;
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    idle_ = false;
    if (stopping_) return;
    std::shared_ptr<PitchedStart> start = std::move(queue_.front());
    queue_.pop_front();
    // A start its source replaced or already took over needs nothing more from here.
    if (start.use_count() == 1 || !start->claim()) continue;
    // Rendering runs unlocked so that submit does not wait for a whole clip.
    lock.unlock();
    start->render();
    lock.lock();
    start->stage_.store(PitchedStart::Stage::Done, std::memory_order_release);
    done_.notify_all();
  }
}

}  // namespace carom

/*
 * Reads recipe files into clips that render lazily, and runs a worker that renders queued clips
 * ahead of use. loadFolder fills clips_ and renderCosts_; renderInBackground and renderSoon then
 * feed queue_, which the worker empties from the front. The queue, rendering_ and stopping_ are
 * shared with the worker under queueMutex_, and queueChanged_ signals both new work and finished
 * work.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundSynth.h"
#include "platform/log/Log.h"

namespace carom {

// The worker finishes the clip it is on, then leaves whatever is still queued unrendered.
SoundBank::~SoundBank() {
  {
    const std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueChanged_.notify_all();
  if (renderer_.joinable()) renderer_.join();
}

void SoundBank::startWorker() {
  if (!renderer_.joinable()) renderer_ = std::thread([this] { work(); });
}

void SoundBank::work() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::shared_ptr<const AudioClip> clip = std::move(queue_.front());
    queue_.pop_front();
    // Set before the lock is dropped, so waitForRendering does not take an empty queue for
    // finished work while the last clip is still being prepared.
    rendering_ = true;
    lock.unlock();
    clip->prepare();
    lock.lock();
    rendering_ = false;
    queueChanged_.notify_all();
  }
}

void SoundBank::renderInBackground() {
  auto costs = renderCosts_;
  // Sorting a copy leaves renderCosts_ in load order, and clips of equal cost keep that order.
  std::stable_sort(costs.begin(), costs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  {
    const std::lock_guard lock(queueMutex_);
    for (const auto& [cost, clip] : costs) {
      if (clip->length() < kLongSound) queue_.push_back(clip);
    }
  }
  startWorker();
  queueChanged_.notify_all();
}

void SoundBank::renderSoon(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  {
    const std::lock_guard lock(queueMutex_);
    queue_.push_front(std::move(clip));
  }
  startWorker();
  queueChanged_.notify_all();
}

void SoundBank::waitForRendering() {
  std::unique_lock lock(queueMutex_);
  // Without a worker nothing has been queued, and waiting would serve no purpose.
  if (!renderer_.joinable()) return;
  queueChanged_.wait(lock, [this] { return stopping_ || (queue_.empty() && !rendering_); });
}

int SoundBank::loadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (error) {
    Log::warning("[SoundBank] Cannot read " + folder.string() + ": " + error.message());
    return 0;
  }
  // Directory order is unspecified; sorting makes the same file win each time when two recipes
  // share a name, namely the later one.
  std::sort(files.begin(), files.end());
  int made = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto recipe = SoundRecipe::parse(text.str(), file.stem().string());
    if (!recipe) continue;
    // The cost counts sounding time per note, not the clip's length: two notes of 0.5 s with a
    // release of 0.1 s cost 1.2, even if they overlap.
    float cost = 0.0f;
    for (const auto& voice : recipe->voices) {
      for (const auto& note : voice.notes) cost += note.length + voice.release;
    }
    // The length is worked out now without rendering, and the callback owns a copy of the recipe
    // because the local one is gone by the time it runs.
    auto clip = AudioClip::rendered(
        recipe->name, static_cast<int>(SoundSynth::sampleCount(*recipe, AudioClip::kSampleRate)),
        [recipe = *recipe] { return SoundSynth::render(recipe, AudioClip::kSampleRate); });
    clips_[recipe->name] = clip;
    renderCosts_.emplace_back(cost, std::move(clip));
    ++made;
  }
  return made;
}

std::shared_ptr<const AudioClip> SoundBank::clip(std::string_view name) const {
  const auto found = clips_.find(name);
  return found != clips_.end() ? found->second : nullptr;
}

}  // namespace carom

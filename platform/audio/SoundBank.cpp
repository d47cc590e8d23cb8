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

SoundBank::~SoundBank() { stopRendering(); }

void SoundBank::stopRendering() {
  stopRendering_ = true;
  if (renderer_.joinable()) renderer_.join();
  stopRendering_ = false;
}

void SoundBank::renderInBackground() {
  stopRendering();
  auto costs = renderCosts_;
  std::stable_sort(costs.begin(), costs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const auto& [cost, clip] : costs) clips.push_back(clip);
  renderer_ = std::thread([this, clips = std::move(clips)] {
    for (const auto& clip : clips) {
      if (stopRendering_) return;
      clip->prepare();
    }
  });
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
  std::sort(files.begin(), files.end());
  int made = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto recipe = SoundRecipe::parse(text.str(), file.stem().string());
    if (!recipe) continue;
    float cost = 0.0f;
    for (const auto& voice : recipe->voices) {
      for (const auto& note : voice.notes) cost += note.length + voice.release;
    }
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

/*
 * Keeps the groups in a list with Master first and moves their volumes between snapshots.
 * transitionTo() turns a snapshot into moves that start at the groups' present volumes, and
 * update() steps them until the time is up. Groups are held by pointer, so the addresses kept in
 * moves_ and as parents stay valid when the list grows.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace carom {

namespace {
constexpr float kSettled = 1e-4f;
}  // namespace

AudioMixer::AudioMixer() { groups_.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr)); }

AudioMixerGroup& AudioMixer::addGroup(std::string name, AudioMixerGroup* parent) {
  if (AudioMixerGroup* existing = group(name)) return *existing;
  groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent ? parent : &master()));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::group(std::string_view name) {
  for (auto& group : groups_) {
    if (group->name() == name) return group.get();
  }
  return nullptr;
}

void AudioMixer::addSnapshot(std::string name, std::map<std::string, float> volumes) {
  snapshots_[std::move(name)] = std::move(volumes);
}

void AudioMixer::transitionTo(std::string_view snapshot, float seconds) {
  const auto found = snapshots_.find(snapshot);
  if (found == snapshots_.end()) {
    Log::warning("[AudioMixer] Unknown snapshot " + std::string(snapshot));
    return;
  }
  current_ = found->first;
  // A new transition replaces a running one from wherever the volumes have got to; groups named
  // only by the old one stay there.
  moves_.clear();
  for (const auto& [name, volume] : found->second) {
    if (AudioMixerGroup* target = group(name)) {
      moves_.push_back({target, target->volume(), std::clamp(volume, 0.0f, 1.0f)});
    } else {
      Log::warning("[AudioMixer] Snapshot " + current_ + " names unknown group " + name);
    }
  }
  elapsed_ = 0.0f;
  duration_ = std::max(seconds, 0.0f);
  // A zero duration lands here and now, without waiting for the next frame.
  if (duration_ == 0.0f) update(0.0f);
}

bool AudioMixer::update(float unscaledSeconds) {
  if (moves_.empty()) return false;
  elapsed_ += std::max(unscaledSeconds, 0.0f);
  // Frame times summed in floats fall a hair short of the transition time.
  const bool done = elapsed_ >= duration_ - kSettled;
  // A zero duration_ always counts as done, so it is never divided by.
  const float progress = done ? 1.0f : elapsed_ / duration_;
  // From 1 to 0.2 over 2 seconds, 0.5 seconds in: progress is 0.25 and the volume 0.8.
  for (const Move& move : moves_) move.group->setVolume(move.from + (move.to - move.from) * progress);
  if (progress >= 1.0f) moves_.clear();
  return true;
}

}  // namespace carom

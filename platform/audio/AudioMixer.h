#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace carom {

// The mixer: a tree of groups under "Master", and snapshots (named sets of group volumes)
// moved to over a transition time. Runs on real time: update() takes unscaled seconds, so
// snapshots still move while the game is paused or fast-forwarded. Main thread.
class AudioMixer {
 public:
  AudioMixer();

  AudioMixerGroup& master() { return *groups_.front(); }
  // Adds a group under parent (under master when none); an existing name returns that group.
  AudioMixerGroup& addGroup(std::string name, AudioMixerGroup* parent = nullptr);
  // None for an unknown name.
  AudioMixerGroup* group(std::string_view name);

  // Group name to volume (0..1); groups it does not name keep their volume when it is applied.
  void addSnapshot(std::string name, std::map<std::string, float> volumes);
  // Moves every named group linearly to the snapshot's volume over seconds (0: at once).
  // Unknown snapshots are a log line and change nothing.
  void transitionTo(std::string_view snapshot, float seconds);
  const std::string& currentSnapshot() const { return current_; }

  // Advances a running transition; true when a group volume changed.
  bool update(float unscaledSeconds);

 private:
  struct Move {
    AudioMixerGroup* group;
    float from;
    float to;
  };

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, std::map<std::string, float>, std::less<>> snapshots_;
  std::string current_;
  std::vector<Move> moves_;
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
};

}  // namespace carom

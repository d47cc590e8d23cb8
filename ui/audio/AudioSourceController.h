#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace carom {

class AudioSource;
class Transform;
struct SoundEvent;

// One pooled voice of the sound controller: the platform source it plays on, the key of the event
// last set up on it, and the volume that event drew, which fades and ducks return to.
class AudioSourceController : public Component {
 public:
  using Done = std::function<void()>;

  AudioSourceController();
  ~AudioSourceController() override;

  // Whether a play request starts playback; off, the source is set up but stays silent.
  bool SoundIsOn = true;
  // Lower-cased key of the event last set up; empty once a finished music track is released.
  std::string CurrentKey;
  // Game time of the last start; -1 before any.
  double StartTime = -1.0;
  float VolumeAtFull = 1.0f;

  // Draws the event's clip, volume, pitch and pan and plays it at volume x factor, moved to the
  // placement (the parent, the listener, without one). No clip: nothing happens.
  void playEvent(const SoundEvent& event, float volumeFactor, Transform* placement);
  void setCurrentKey(std::string_view key, bool alreadyLowerCase = false);

  void fadeTo(float finalVolume, float seconds, Done done = {});
  void fadeToFullVolume(float seconds, Done done = {});
  // Only while playing (else done never runs): from the current volume to the final one.
  void duckToVolume(float finalVolume, float seconds, Done done = {});
  // Only while playing: back to VolumeAtFull.
  void unDuck(float seconds, Done done = {});

  bool isPlaying() const;
  void stopSource();
  void restartSource();
  float clipLength() const;
  float volume() const;
  void setVolume(float volume);
  AudioSource* mySource() const { return mySource_.get(); }

 protected:
  void awake() override;

 private:
  void tweenVolume(float from, float to, float seconds, Done done);

  std::unique_ptr<AudioSource> mySource_;
  std::optional<RoutineHandle> fade_;
};

}  // namespace carom

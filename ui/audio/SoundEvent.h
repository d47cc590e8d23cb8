#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace carom {

class AudioClip;

// One sound the game plays by key: a list of clips, and curves over 0..1 that a fresh uniform
// draw turns into each play's pitch, volume and pan.
struct SoundEvent {
  std::string eventKey = "NewEvent";
  std::vector<std::shared_ptr<const AudioClip>> clipList;
  AnimationCurve pitch = constant(1.0f);
  AnimationCurve volume = constant(1.0f);
  AnimationCurve pan = constant(0.0f);
  // The mixer group's name; empty routes straight to the output.
  std::string mixingGroup;
  bool loops = false;
  bool startAtRandomTime = false;

  float pitchValue() const;
  // The pitch steps the device holds its starts at (PitchedStartCache) that this event's plays can
  // take, lowest first.
  std::vector<float> heldPitches() const;
  float volumeValue() const;
  float panValue() const;
  // None for an empty list, the only clip of one, else a random one.
  std::shared_ptr<const AudioClip> clip() const;

  static AnimationCurve constant(float value);
  static SoundEvent named(std::string key);
};

// A background loop with random one-shots on a timer: ambience.
struct CompoundSoundEvent {
  std::string eventKey = "NewCompoundEvent";
  float minimumTimeDelay = 0.5f;
  float maximumTimeDelay = 1.5f;
  SoundEvent backgroundLoop = SoundEvent::named("NewCompoundEvent_BackgroundLoop");
  SoundEvent randomEvents = SoundEvent::named("NewCompoundEvent_RandomSounds");
  // Seconds until the next random sound while running.
  float eventCountdown = 0.0f;

  bool hasBackgroundLoop() const { return !backgroundLoop.clipList.empty(); }
  bool hasRandomEvents() const { return !randomEvents.clipList.empty(); }
  void drawCountdown();
};

}  // namespace carom

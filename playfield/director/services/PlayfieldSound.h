#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// Sound events, loops, music and ambience by key. The neutral form is silent.
class PlayfieldSound : public ServiceSlot<PlayfieldSound> {
 public:
  virtual ~PlayfieldSound() = default;
  virtual void playSoundEvent(std::string_view key);
  virtual bool isLoopingEvent(std::string_view key);
  virtual void playLoop(std::string_view key, std::string_view loopId);
  virtual void stopLoop(std::string_view loopId);
  // An empty key fades to silence.
  virtual void crossfadeMusic(std::string_view key);
  virtual void playAmbient(std::string_view key);
  virtual void stopAmbient();
  // Lets music requested so far start: the director calls it once at its boot.
  virtual void activateMusicEventQueue();
};

}  // namespace carom

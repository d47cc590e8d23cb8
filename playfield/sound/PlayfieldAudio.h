#pragma once

#include <string>
#include <string_view>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {

// The playfield's sounds on the game's sound controller: the director's events, music and
// ambience, and the balls' and aim input's loops. Installs itself while it lives.
class PlayfieldAudio : public Component, public PlayfieldSound, public SoundLoops {
 public:
  void playSoundEvent(std::string_view key) override;
  bool isLoopingEvent(std::string_view key) override;
  void playLoop(std::string_view key, std::string_view loopId) override;
  void stopLoop(std::string_view loopId) override;
  void crossfadeMusic(std::string_view key) override;
  void playAmbient(std::string_view key) override;
  void stopAmbient() override;
  void activateMusicEventQueue() override;

  void playLooping(const std::string& eventKey) override;
  void stopLooping(const std::string& eventKey) override;
  bool isLooping(const std::string& eventKey) const override;
  float volume(const std::string& eventKey) const override;
  void setVolume(const std::string& eventKey, float volume) override;
  float volumeAtFull(const std::string& eventKey) const override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  SlotHandle soundSlot_;
};

}  // namespace carom

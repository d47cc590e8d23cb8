#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/BootCompletion.h"
#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "ui/audio/AudioSourceController.h"
#include "ui/audio/MusicCrossfadeQueue.h"
#include "ui/audio/SoundEvent.h"
#include "ui/audio/SoundLoopRegistry.h"
#include "ui/audio/SoundSourcePool.h"

namespace carom {

class GameObject;
class SoundLibrary;
class Transform;

// Every sound and music track of the game, by event key: a fixed pool of voices, the sound
// library loaded from its bundle, loops, ambience, the music queue, the sound and music switches
// (kept in the device preferences), advert ducking and the mixer snapshots. Until the library has
// arrived every play request answers none. Main thread only.
class SoundController : public SingletonComponent<SoundController> {
 public:
  static constexpr const char* kSoundPreference = "KLD_sound_is_on";
  static constexpr const char* kMusicPreference = "KLD_music_is_on";

  // Settings.
  int sourceCount = 10;
  int maxConcurrentPlaysPerEvent = 3;
  float crossfadeTime = 1.0f;
  AssetProxy soundLibraryTemplate{"sound-library", "sound library"};
  // The voices' parent, the persistent listener; the controller's own object when none.
  Ref<Transform> listener;
  // The mixer groups events are routed to, and each snapshot's group volumes.
  std::vector<std::string> mixerGroups = {"Music", "Effects", "Ambience", "Voice"};
  std::map<std::string, std::map<std::string, float>> mixSnapshots = {
      {"standardMix", {{"Music", 1.0f}, {"Effects", 1.0f}, {"Ambience", 1.0f}, {"Voice", 1.0f}}},
      {"fastForwardModeMix", {{"Music", 0.7f}, {"Effects", 0.6f}, {"Ambience", 0.5f}, {"Voice", 1.0f}}},
      {"chatScreenMix", {{"Music", 0.45f}, {"Effects", 0.5f}, {"Ambience", 0.4f}, {"Voice", 1.0f}}},
  };

  SoundController();
  ~SoundController() override;

  // First boot pass; a second call only completes.
  void bootstrap(BootCompletion completion);

  // The shared controller's operations; each answers none or false without one.
  static AudioSourceController* playSoundEvent(std::string_view key, Transform* placement = nullptr);
  static AudioSourceController* playSoundEvent(const SoundEvent* event, Transform* placement = nullptr);
  static AudioSourceController* playLoopingEvent(std::string_view key, std::string_view loopId,
                                                 Transform* placement = nullptr);
  static void stopLoopingEvent(std::string_view loopId);
  static void playCompoundEvent(std::string_view key);
  static void stopCompoundEvent(std::string_view key);
  static bool soundEventExists(std::string_view key);
  // Resamples now every start a one-shot event's pitches can take, so its first plays in play
  // resample nothing (a level's own hits, at its load).
  static void prepareEvent(std::string_view key);
  static bool isSoundEventLooping(std::string_view key);
  static bool isSoundOn();
  static bool isMusicOn();
  static void toggleSound();
  static void toggleMusic();

  AudioSourceController* playEvent(std::string_view key, Transform* placement);
  AudioSourceController* playGivenEvent(const SoundEvent& event, Transform* placement);
  AudioSourceController* startLoopEvent(std::string_view key, std::string_view loopId, Transform* placement);
  void stopLoopEvent(std::string_view loopId);
  // The voice of a running loop while it still plays the loop's event; none otherwise.
  AudioSourceController* loopSource(std::string_view loopId) const;
  void startCompoundEvent(std::string_view key);
  void endCompoundEvent(std::string_view key);
  void changeToAmbientEvent(std::string_view key);
  void stopAmbient();
  void crossfadeToMusic(std::string_view key, float delay);
  void activateMusicEventQueue();
  std::string getCurrentMusicEventKey() const;
  void fadeOutAllPlayingEvents(std::string_view key, float fadeTime);
  int eventPlayingCount(std::string_view key) const { return pool_.playingCount(key); }
  std::vector<std::string> allEventKeys() const;

  void turnSoundOn();
  void turnSoundOff();
  void turnMusicOn();
  void turnMusicOff();
  void turnDownVolumeForAd();
  void turnUpVolumeAfterAd();
  void setAudioMixToStandard();
  void setAudioMixToFastForwardMode();
  void setAudioMixToChatPanelMode();
  void prepareForPause() {}
  void appDidReturnFromPause();

  // The switches of this controller (the static forms ask the shared one).
  bool soundSwitch() const { return soundIsOn_; }
  bool musicSwitch() const { return musicIsOn_; }
  // A free or cut voice for a new event.
  AudioSourceController* takeSource() { return pool_.nextController(soundIsOn_); }
  const SoundLibrary* library() const;
  bool isBooted() const { return booted_; }
  bool adIsShowing() const { return adIsShowing_; }
  const std::string& currentAmbientEventKey() const { return currentAmbientEventKey_; }
  const std::vector<Ref<AudioSourceController>>& effectSources() const { return pool_.effectSources; }
  AudioSourceController* musicController() const { return music_.musicController(); }
  AudioSourceController* musicLayerController() const { return musicLayerController_.get(); }
  const MusicCrossfadeQueue& musicQueue() const { return music_; }
  Transform* panLeftTransform() const { return panLeft_.get(); }
  Transform* panRightTransform() const { return panRight_.get(); }
  // Keys asked for since the library arrived that it has no event for: what the content lacks.
  const std::set<std::string>& keysWithoutSound() const { return keysWithoutSound_; }
  // Takes a library built elsewhere (the bundle's arrival, or a test's own content).
  void useLibrary(SoundLibrary* library);

 protected:
  void update() override;

 private:
  void createSources();
  void loadLibrary();
  void applySwitchesFromPreferences();
  void moveToSnapshot(const char* name, float seconds);
  bool atPlayLimit(std::string_view lowerKey) const;
  Transform* listenerTransform() const;

  bool soundIsOn_ = true;
  bool musicIsOn_ = true;
  bool adIsShowing_ = false;
  bool booted_ = false;
  Ref<SoundLibrary> library_;
  SoundSourcePool pool_;
  SoundLoopRegistry loops_;
  MusicCrossfadeQueue music_{*this};
  std::vector<CompoundSoundEvent> compoundControllers_;
  Ref<AudioSourceController> musicLayerController_;
  std::string currentAmbientEventKey_;
  std::set<std::string> keysWithoutSound_;
  Ref<Transform> panLeft_;
  Ref<Transform> panRight_;
};

}  // namespace carom

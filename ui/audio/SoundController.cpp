/*
 * Turns event keys into playing voices. bootstrap() builds the voice pool, reads the switches and
 * starts loading the library; from then on playEvent() sorts each key: music tracks go to the
 * crossfade queue, and other keys take a pool voice if the limits allow. Loops are plays
 * registered under an id, and compound events combine such a loop with random sounds timed by
 * update(). The switches, advert ducking and return from pause all act on the same pool voices,
 * music included. The static functions forward to the shared instance and tolerate its absence.
 */
#include "ui/audio/SoundController.h"

#include "engine/assets/TextAsset.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PitchedStartCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "ui/audio/AudioSourceController.h"
#include "ui/audio/SoundLibrary.h"
#include "ui/audio/SoundLibraryReader.h"

namespace carom {
namespace {

constexpr float kSnapshotTime = 0.25f;
constexpr float kMusicOffFade = 1.0f;
constexpr float kAdDuckTime = 0.2f;
constexpr float kAdRestoreTime = 0.1f;

// The prefix tests are case-sensitive, so callers lower the key first: "VO_Hit" would not match.
bool isVoiceKey(std::string_view lowerKey) { return lowerKey.starts_with("vo_"); }
bool isMusicLayerKey(std::string_view lowerKey) { return lowerKey.starts_with("music_layer_"); }
// Layers are excluded because they play on a voice of their own over the track instead of
// replacing it through the queue.
bool isMusicTrackKey(std::string_view lowerKey) {
  return SoundSourcePool::isMusicKey(lowerKey) && !isMusicLayerKey(lowerKey);
}

}  // namespace

SoundController::SoundController() = default;
SoundController::~SoundController() = default;

// Completes without waiting for the library, which arrives through a callback. Groups and
// snapshots are registered before setAudioMixToStandard(), which moves to one of those snapshots
// by name.
void SoundController::bootstrap(BootCompletion completion) {
  if (booted_) {
    completion();
    return;
  }
  booted_ = true;
  createSources();
  applySwitchesFromPreferences();
  loadLibrary();
  if (AudioSystem* audio = AudioSystem::current()) {
    for (const std::string& group : mixerGroups) audio->mixer().addGroup(group);
    for (const auto& [name, volumes] : mixSnapshots) audio->mixer().addSnapshot(name, volumes);
  }
  setAudioMixToStandard();
  completion();
}

Transform* SoundController::listenerTransform() const {
  Transform* parent = listener.get();
  return parent != nullptr ? parent : transform();
}

// Without an audio system the pool stays empty and the pan transforms unset. Otherwise the voices
// and the two pan points, one unit left and right, hang under the listener and move with it.
void SoundController::createSources() {
  if (AudioSystem::current() == nullptr) {
    KDebug::LogWarning("[SoundController] No audio system runs; the game is silent");
    return;
  }
  Transform* parent = listenerTransform();
  for (int i = 0; i < sourceCount; ++i) {
    GameObject* voice = GameObject::create("AudioSourceController " + std::to_string(i), parent);
    pool_.effectSources.emplace_back(voice->addComponent<AudioSourceController>());
  }
  GameObject* left = GameObject::create("PanLeftTransform", parent);
  left->transform()->setLocalPosition({-1.0f, 0.0f, 0.0f});
  GameObject* right = GameObject::create("PanRightTransform", parent);
  right->transform()->setLocalPosition({1.0f, 0.0f, 0.0f});
  panLeft_ = Ref<Transform>(left->transform());
  panRight_ = Ref<Transform>(right->transform());
}

void SoundController::applySwitchesFromPreferences() {
  Preferences& preferences = Preferences::device();
  // A preference never stored reads as 1, so sound and music start switched on; a stored value
  // other than 1 means off.
  soundIsOn_ = preferences.getInt(kSoundPreference, 1) == 1;
  musicIsOn_ = preferences.getInt(kMusicPreference, 1) == 1;
}

void SoundController::loadLibrary() {
  if (!soundLibraryTemplate.HasAsset()) return;
  Ref<SoundController> self(this);
  // The load can finish after the controller or the audio system has gone, so both are looked up
  // again inside the callback, and a failed load leaves library_ unset.
  soundLibraryTemplate.LoadAssetAsync<TextAsset>(false, [self](std::shared_ptr<TextAsset> asset) {
    SoundController* controller = self.get();
    AudioSystem* audio = AudioSystem::current();
    if (controller == nullptr || !asset || audio == nullptr) return;
    Transform* parent = controller->transform()->parent();
    auto* library = GameObject::create("SoundLibrary", parent)->addComponent<SoundLibrary>();
    SoundLibraryReader::read(asset->text, audio->sounds(), *library);
    controller->useLibrary(library);
  });
}

void SoundController::useLibrary(SoundLibrary* library) {
  // The maps are built before library_ is set, so lookups by key never meet a library without
  // them.
  library->buildMaps();
  library_ = Ref<SoundLibrary>(library);
}

const SoundLibrary* SoundController::library() const { return library_.get(); }

bool SoundController::atPlayLimit(std::string_view lowerKey) const {
  // With the default limit of 3, a fourth play is refused while three voices still play the key.
  return pool_.playingCount(lowerKey) >= maxConcurrentPlaysPerEvent;
}

// Answers none during an advert, before the library arrives, at the play limit, or while another
// voice line plays. Callers must therefore expect a null voice in normal play.
AudioSourceController* SoundController::playEvent(std::string_view key, Transform* placement) {
  if (adIsShowing_ || key.empty() || !library_) return nullptr;
  const std::string lowerKey = AsciiCase::toLower(key);
  if (isMusicTrackKey(lowerKey)) {
    crossfadeToMusic(lowerKey, 1.0f);
    // The request is only queued at this point, so the voice returned is the current track's,
    // possibly the previous one or none.
    return music_.musicController();
  }
  if (isVoiceKey(lowerKey) && pool_.anyPlayingWithPrefix("vo_")) return nullptr;
  if (atPlayLimit(lowerKey)) return nullptr;
  const SoundEvent* event = library_->eventForKey(lowerKey);
  if (event == nullptr || event->clipList.empty()) {
    keysWithoutSound_.insert(lowerKey);
    return nullptr;
  }
  AudioSourceController* source = takeSource();
  if (source == nullptr) {
    KDebug::LogError("[SoundController] Can't find controller for event: " + lowerKey);
    return nullptr;
  }
  source->playEvent(*event, 1.0f, placement);
  if (isMusicLayerKey(lowerKey)) {
    // The new voice is registered as a loop only after playEvent() returns, so this stops the
    // previous layer alone. It finds that layer only if its loop id equals its event key.
    if (AudioSourceController* layer = musicLayerController_.get()) stopLoopEvent(layer->CurrentKey);
    musicLayerController_ = Ref<AudioSourceController>(source);
  }
  return source;
}

// Plays an event the caller already holds, so no library is needed and the music and voice rules
// of playEvent() do not apply; the advert block and play limit still do.
AudioSourceController* SoundController::playGivenEvent(const SoundEvent& event, Transform* placement) {
  if (adIsShowing_ || atPlayLimit(AsciiCase::toLower(event.eventKey))) return nullptr;
  AudioSourceController* source = takeSource();
  if (source == nullptr) {
    KDebug::LogError("[SoundController] cant find controller for event: " + event.eventKey);
    return nullptr;
  }
  source->playEvent(event, 1.0f, placement);
  return source;
}

AudioSourceController* SoundController::startLoopEvent(std::string_view key, std::string_view loopId,
                                                       Transform* placement) {
  // Stopped before the new play, so an id has one loop at a time; if the play is then refused, the
  // id is left without a loop.
  loops_.stop(loopId);
  AudioSourceController* source = playEvent(key, placement);
  if (source != nullptr) loops_.add(loopId, source);
  return source;
}

void SoundController::stopLoopEvent(std::string_view loopId) {
  if (!loops_.stop(loopId)) return;
  const AudioSourceController* layer = musicLayerController_.get();
  if (layer != nullptr && AsciiCase::equal(layer->CurrentKey, loopId)) musicLayerController_ = {};
}

AudioSourceController* SoundController::loopSource(std::string_view loopId) const {
  const SoundLoopRegistry::Loop* loop = loops_.find(loopId);
  return loop != nullptr && loop->holdsItsEvent() ? loop->source.get() : nullptr;
}

// Runs a copy of the library's event, so the countdown belongs to the running instance. Starting a
// key that already runs changes nothing, which keeps one entry per key for endCompoundEvent() to
// remove.
void SoundController::startCompoundEvent(std::string_view key) {
  if (!library_) return;
  const CompoundSoundEvent* compound = library_->compoundEventForKey(key);
  if (compound == nullptr) return;
  for (const CompoundSoundEvent& running : compoundControllers_) {
    if (AsciiCase::equal(running.eventKey, compound->eventKey)) return;
  }
  compoundControllers_.push_back(*compound);
  CompoundSoundEvent& started = compoundControllers_.back();
  // The loop's event key doubles as its loop id, and endCompoundEvent() stops it by the same key.
  // The play goes through the library by key, unlike the random sounds, which update() plays from
  // the copy itself.
  if (started.hasBackgroundLoop()) startLoopEvent(started.backgroundLoop.eventKey, started.backgroundLoop.eventKey, nullptr);
  started.drawCountdown();
}

void SoundController::endCompoundEvent(std::string_view key) {
  for (auto it = compoundControllers_.begin(); it != compoundControllers_.end(); ++it) {
    if (!AsciiCase::equal(it->eventKey, key)) continue;
    if (it->hasBackgroundLoop()) stopLoopEvent(it->backgroundLoop.eventKey);
    compoundControllers_.erase(it);
    // Leaves at once because the erase has invalidated the iterator.
    return;
  }
}

void SoundController::update() {
  const float elapsed = Time::deltaTime();
  for (CompoundSoundEvent& compound : compoundControllers_) {
    compound.eventCountdown -= elapsed;
    if (compound.eventCountdown > 0.0f) continue;
    if (compound.hasRandomEvents()) playGivenEvent(compound.randomEvents, nullptr);
    // A new wait is drawn even if the play was refused, and the overshoot is dropped: at 0.02 left
    // and a 0.05 frame, the next wait is a full draw, 0.5 to 1.5 by default. A compound thus plays
    // at most one random sound a frame.
    compound.drawCountdown();
  }
}

void SoundController::changeToAmbientEvent(std::string_view key) {
  if (key == currentAmbientEventKey_) return;
  stopAmbient();
  startCompoundEvent(key);
  // Stored last, since stopAmbient() needs the old key to end its event and then clears it.
  currentAmbientEventKey_ = std::string(key);
}

void SoundController::stopAmbient() {
  endCompoundEvent(currentAmbientEventKey_);
  currentAmbientEventKey_.clear();
}

void SoundController::crossfadeToMusic(std::string_view key, float delay) { music_.crossfadeToMusic(key, delay); }

void SoundController::activateMusicEventQueue() {
  // Activation comes first because process() returns at once while the queue is inactive.
  music_.activate();
  music_.process();
}

std::string SoundController::getCurrentMusicEventKey() const {
  const AudioSourceController* music = music_.musicController();
  return music != nullptr ? music->CurrentKey : std::string();
}

void SoundController::fadeOutAllPlayingEvents(std::string_view key, float fadeTime) {
  const std::string lowerKey = AsciiCase::toLower(key);
  for (const auto& entry : pool_.effectSources) {
    AudioSourceController* source = entry.get();
    // Compares exactly with a lowered key, so it relies on voices holding their keys in lower
    // case. The voice is ducked, not stopped, and its loop registration is left alone.
    if (source != nullptr && source->isPlaying() && source->CurrentKey == lowerKey) source->duckToVolume(0.0f, fadeTime);
  }
}

std::vector<std::string> SoundController::allEventKeys() const {
  std::vector<std::string> keys;
  const SoundLibrary* library = library_.get();
  if (library == nullptr) return keys;
  for (const SoundEvent& event : library->soundEvents) keys.push_back(event.eventKey);
  for (const CompoundSoundEvent& compound : library->compoundSoundEvents) keys.push_back(compound.eventKey);
  return keys;
}

// Loop registrations are kept while their voices stop, which is what lets turnSoundOn() bring the
// loops back. Music voices are left to the music switch.
void SoundController::turnSoundOff() {
  soundIsOn_ = false;
  Preferences::device().setInt(kSoundPreference, 0);
  for (const auto& entry : pool_.effectSources) {
    AudioSourceController* source = entry.get();
    if (source != nullptr && !SoundSourcePool::isMusicKey(source->CurrentKey)) source->stopSource();
  }
}

void SoundController::turnSoundOn() {
  soundIsOn_ = true;
  Preferences::device().setInt(kSoundPreference, 1);
  // Replays are collected first because startLoopEvent() stops and adds registry entries, which
  // must not happen while forEach() walks them. They restart without a placement, as none is
  // passed on.
  std::vector<std::pair<std::string, std::string>> replays;
  loops_.forEach([&replays](const std::string& loopId, const SoundLoopRegistry::Loop& loop) {
    if (SoundSourcePool::isMusicKey(loop.lowerKey)) return;
    AudioSourceController* source = loop.source.get();
    if (loop.holdsItsEvent()) {
      source->SoundIsOn = true;
      source->restartSource();
    } else {
      replays.emplace_back(loopId, loop.lowerKey);  // its voice went to another event meanwhile
    }
  });
  for (const auto& [loopId, key] : replays) startLoopEvent(key, loopId, nullptr);
}

void SoundController::turnMusicOn() {
  AudioSourceController* music = music_.musicController();
  // Being on with a track in place needs no work. Being on without one falls through, which
  // appDidReturnFromPause() uses to get music going again.
  if (musicIsOn_ && music != nullptr) return;
  musicIsOn_ = true;
  Preferences::device().setInt(kMusicPreference, 1);
  for (AudioSourceController* source : {music, musicLayerController_.get()}) {
    if (source == nullptr) continue;
    source->SoundIsOn = true;
    source->fadeToFullVolume(crossfadeTime);
  }
  if (music_.hasQueued()) activateMusicEventQueue();
  crossfadeToMusic(music_.currentMusicTrack(), 0.0f);
  if (music != nullptr && !music->isPlaying()) music->restartSource();
}

void SoundController::turnMusicOff() {
  if (!musicIsOn_) return;
  musicIsOn_ = false;
  Preferences::device().setInt(kMusicPreference, 0);
  for (AudioSourceController* source : {music_.musicController(), musicLayerController_.get()}) {
    // No callback stops the voices after the fade, and the controllers are kept so that
    // turnMusicOn() can fade the same ones back up.
    if (source != nullptr) source->fadeTo(0.0f, kMusicOffFade);
  }
}

void SoundController::turnDownVolumeForAd() {
  if (adIsShowing_) return;
  // Also makes playEvent() and playGivenEvent() refuse new sounds until turnUpVolumeAfterAd()
  // clears it.
  adIsShowing_ = true;
  for (const auto& entry : pool_.effectSources) {
    if (AudioSourceController* source = entry.get()) source->duckToVolume(0.0f, kAdDuckTime);
  }
}

void SoundController::turnUpVolumeAfterAd() {
  // An unpaired call must not lift ducking set elsewhere, such as by fadeOutAllPlayingEvents().
  if (!adIsShowing_) return;
  adIsShowing_ = false;
  const AudioSourceController* music = music_.musicController();
  const AudioSourceController* layer = musicLayerController_.get();
  for (const auto& entry : pool_.effectSources) {
    AudioSourceController* source = entry.get();
    if (source == nullptr) continue;
    // Music the player switched off stays silent after the advert.
    if (!musicIsOn_ && (source == music || source == layer)) continue;
    source->unDuck(kAdRestoreTime);
  }
}

// The name must be a key of mixSnapshots, as bootstrap() registers exactly those with the mixer.
void SoundController::moveToSnapshot(const char* name, float seconds) {
  if (AudioSystem* audio = AudioSystem::current()) audio->mixer().transitionTo(name, seconds);
}

void SoundController::setAudioMixToStandard() { moveToSnapshot("standardMix", 0.0f); }
void SoundController::setAudioMixToFastForwardMode() { moveToSnapshot("fastForwardModeMix", kSnapshotTime); }
void SoundController::setAudioMixToChatPanelMode() { moveToSnapshot("chatScreenMix", kSnapshotTime); }

void SoundController::appDidReturnFromPause() {
  if (!booted_ || !musicIsOn_) return;
  if (music_.musicController() == nullptr) {
    turnMusicOn();
    return;
  }
  for (AudioSourceController* source : {music_.musicController(), musicLayerController_.get()}) {
    // Voices still playing are left alone so that a track that survived the pause does not start
    // over.
    if (source != nullptr && !source->isPlaying()) source->restartSource();
  }
}

AudioSourceController* SoundController::playSoundEvent(std::string_view key, Transform* placement) {
  SoundController* sound = instance();
  return sound != nullptr ? sound->playEvent(key, placement) : nullptr;
}

AudioSourceController* SoundController::playSoundEvent(const SoundEvent* event, Transform* placement) {
  SoundController* sound = instance();
  return sound != nullptr && event != nullptr ? sound->playGivenEvent(*event, placement) : nullptr;
}

AudioSourceController* SoundController::playLoopingEvent(std::string_view key, std::string_view loopId,
                                                         Transform* placement) {
  SoundController* sound = instance();
  return sound != nullptr ? sound->startLoopEvent(key, loopId, placement) : nullptr;
}

void SoundController::stopLoopingEvent(std::string_view loopId) {
  if (SoundController* sound = instance()) sound->stopLoopEvent(loopId);
}

void SoundController::playCompoundEvent(std::string_view key) {
  if (SoundController* sound = instance()) sound->startCompoundEvent(key);
}

void SoundController::stopCompoundEvent(std::string_view key) {
  if (SoundController* sound = instance()) sound->endCompoundEvent(key);
}

bool SoundController::soundEventExists(std::string_view key) {
  SoundController* sound = instance();
  return sound != nullptr && sound->library() != nullptr && sound->library()->eventExists(key);
}

// Works through every clip at each pitch step the event can take: two clips and five steps give at
// most ten renders. Looping events are left out.
void SoundController::prepareEvent(std::string_view key) {
  SoundController* sound = instance();
  AudioSystem* audio = AudioSystem::current();
  // A virtual output mixes from the clips themselves.
  if (sound == nullptr || sound->library() == nullptr || audio == nullptr || audio->device().isVirtual()) return;
  const SoundEvent* event = sound->library()->eventForKey(AsciiCase::toLower(key));
  if (event == nullptr || event->loops) return;
  const std::vector<float> pitches = event->heldPitches();
  for (const std::shared_ptr<const AudioClip>& clip : event->clipList) {
    if (!clip || clip->frameCount() == 0) continue;
    for (const float pitch : pitches) {
      // A pitch at which the clip plays unaltered needs no render.
      if (!PitchedStartCache::playsAsItStands(*clip, 0, pitch))
        audio->device().pitchedStarts().render(clip, 0, pitch, false);
    }
  }
}

bool SoundController::isSoundEventLooping(std::string_view key) {
  SoundController* sound = instance();
  const SoundEvent* event = sound != nullptr && sound->library() != nullptr ? sound->library()->eventForKey(key) : nullptr;
  return event != nullptr && event->loops;
}

bool SoundController::isSoundOn() {
  SoundController* sound = instance();
  return sound != nullptr && sound->soundIsOn_;
}

bool SoundController::isMusicOn() {
  SoundController* sound = instance();
  return sound != nullptr && sound->musicIsOn_;
}

void SoundController::toggleSound() {
  SoundController* sound = instance();
  if (sound == nullptr) return;
  sound->soundIsOn_ ? sound->turnSoundOff() : sound->turnSoundOn();
}

void SoundController::toggleMusic() {
  SoundController* sound = instance();
  if (sound == nullptr) return;
  sound->musicIsOn_ ? sound->turnMusicOff() : sound->turnMusicOn();
}

}  // namespace carom

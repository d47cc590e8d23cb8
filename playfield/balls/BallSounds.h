#pragma once

#include <functional>
#include <string>

namespace carom {

// The looping sounds of balls and aiming: started and stopped by their key, with a volume the aim
// input fades. The audio layer (or a test) installs one.
class SoundLoops {
 public:
  virtual ~SoundLoops() = default;
  virtual void playLooping(const std::string& eventKey) = 0;
  virtual void stopLooping(const std::string& eventKey) = 0;
  virtual bool isLooping(const std::string& eventKey) const = 0;
  virtual float volume(const std::string& eventKey) const = 0;
  virtual void setVolume(const std::string& eventKey, float volume) = 0;
  virtual float volumeAtFull(const std::string& eventKey) const = 0;
};

// Where the balls, launcher, edges and aim input send their sound event keys. The audio layer (or a
// test) installs the player, the preparer, the catalogue of known events and the loops; without
// them the keys go nowhere, no event is known and no loop plays.
class BallSounds {
 public:
  using Player = std::function<void(const std::string& eventKey)>;
  using Catalogue = std::function<bool(const std::string& eventKey)>;
  using Preparer = std::function<void(const std::string& eventKey)>;

  static void setPlayer(Player player) { state().player = std::move(player); }
  static void setPreparer(Preparer preparer) { state().preparer = std::move(preparer); }
  static void setCatalogue(Catalogue catalogue) { state().catalogue = std::move(catalogue); }
  static void setLoops(SoundLoops* loops) { state().loops = loops; }

  static void play(const std::string& eventKey) {
    if (state().player) state().player(eventKey);
  }
  // Gets a sound ready to play, so its first plays cost no more than the next ones.
  static void prepare(const std::string& eventKey) {
    if (state().preparer) state().preparer(eventKey);
  }
  static bool exists(const std::string& eventKey) { return state().catalogue && state().catalogue(eventKey); }
  static SoundLoops* loops() { return state().loops; }
  static void stopLooping(const std::string& eventKey) {
    if (state().loops) state().loops->stopLooping(eventKey);
  }

 private:
  struct State {
    Player player;
    Preparer preparer;
    Catalogue catalogue;
    SoundLoops* loops = nullptr;
  };
  static State& state() {
    static State shared;
    return shared;
  }
};

}  // namespace carom

#pragma once

#include <functional>
#include <string>

namespace carom {

// Where the balls, launcher and edges send their sound event keys. The audio layer (or a test)
// installs the player; without one the keys go nowhere.
class BallSounds {
 public:
  using Player = std::function<void(const std::string& eventKey)>;
  static void setPlayer(Player player) { player_() = std::move(player); }
  static void play(const std::string& eventKey) {
    if (player_()) player_()(eventKey);
  }

 private:
  static Player& player_() {
    static Player player;
    return player;
  }
};

}  // namespace carom

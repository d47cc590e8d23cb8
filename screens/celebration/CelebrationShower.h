#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Image;

// Confetti falling over a rectangle, or fireworks bursting in it, drawn as small vector sprites the
// shower moves itself. Confetti falls once or keeps falling; fireworks keep bursting. The pieces
// are made once per showing and reused; the draw is seeded, so every run looks the same.
class CelebrationShower : public Component {
 public:
  enum class Kind { singleConfetti, loopingConfetti, fireworks };

  // Starts the shower of that kind, replacing one already running.
  void play(Kind kind, std::uint32_t seed);
  void stop();
  bool isPlaying() const { return playing_; }

 protected:
  void update() override;

 private:
  struct Piece {
    Ref<Image> image;
    Vector2 position;
    Vector2 velocity;
    float spin = 0.0f;
    float age = 0.0f;
    float life = 0.0f;
  };

  void launchConfetti(Piece& piece, bool fromAbove);
  void launchBurst(std::size_t first);
  Piece makePiece(const char* art, float size);
  void place(Piece& piece);
  float area(bool width) const;
  float draw(float low, float high);

  Kind kind_ = Kind::singleConfetti;
  bool playing_ = false;
  std::vector<Piece> pieces_;
  std::minstd_rand random_;
  float burstClock_ = 0.0f;
  std::size_t nextBurst_ = 0;
};

}  // namespace carom

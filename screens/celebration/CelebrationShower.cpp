/*
 * Creates a set of small images and moves them by hand each frame as confetti or firework sparks.
 * play clears the old pieces, seeds the generator and launches the new ones; update then advances
 * velocity, position and age, and place writes the result to each image. Fireworks split the
 * pieces into fixed blocks, one per burst, which are relaunched in turn, while looping confetti
 * sends a piece back to the top once it has fallen out. The randomness passes through draw and one
 * shared generator, so the order of draws decides how a run looks.
 */
#include "screens/celebration/CelebrationShower.h"

#include <array>
#include <cmath>

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr std::size_t kConfettiPieces = 90;
constexpr std::size_t kBursts = 3;
constexpr std::size_t kSparksPerBurst = 18;
constexpr float kGravity = -900.0f;
constexpr float kBurstSeconds = 0.55f;

constexpr std::array<Rgba, 6> kColours{Rgba::fromHex(0xFF5A5FFF), Rgba::fromHex(0xFFD54FFF),
                                       Rgba::fromHex(0x2BB3A3FF), Rgba::fromHex(0x5B8DEFFF),
                                       Rgba::fromHex(0xB76CF2FF), Rgba::fromHex(0x7BD56BFF)};

}  // namespace

void CelebrationShower::play(Kind kind, std::uint32_t seed) {
  stop();
  kind_ = kind;
  random_.seed(seed);
  playing_ = true;
  burstClock_ = 0.0f;
  nextBurst_ = 0;
  if (kind == Kind::fireworks) {
    // The sparks of all bursts are made up front, but only burst 0 launches here; update starts
    // the next after 0.55 seconds.
    for (std::size_t i = 0; i < kBursts * kSparksPerBurst; ++i) pieces_.push_back(makePiece("screens_spark", 34));
    launchBurst(0);
    nextBurst_ = 1;
    return;
  }
  for (std::size_t i = 0; i < kConfettiPieces; ++i) {
    pieces_.push_back(makePiece("screens_confetti", draw(26, 40)));
    launchConfetti(pieces_.back(), false);
  }
}

void CelebrationShower::stop() {
  playing_ = false;
  for (Piece& piece : pieces_) {
    if (Image* image = piece.image.get()) destroy(image->gameObject());
  }
  pieces_.clear();
}

CelebrationShower::Piece CelebrationShower::makePiece(const char* art, float size) {
  Piece piece;
  Image* image = PanelStyle::art("Piece", transform(), art, {size, size * 0.6f}, {0, 0});
  image->raycastTarget = false;
  // The upper bound stays just under the size, 5.99 for six colours, so truncation gives an index
  // from 0 to 5.
  image->color = kColours[static_cast<std::size_t>(draw(0, static_cast<float>(kColours.size()) - 0.01f))];
  piece.image = Ref<Image>(image);
  return piece;
}

void CelebrationShower::launchConfetti(Piece& piece, bool fromAbove) {
  const float halfWidth = area(true) * 0.5f;
  const float halfHeight = area(false) * 0.5f;
  // The first fall spreads the pieces over the upper half so the screen fills at once.
  piece.position = {draw(-halfWidth, halfWidth), fromAbove ? halfHeight + 40 : draw(0, halfHeight + 200)};
  piece.velocity = {draw(-80, 80), draw(-420, -220)};
  piece.spin = draw(-360, 360);
  piece.age = 0.0f;
  place(piece);
}

void CelebrationShower::launchBurst(std::size_t burst) {
  // Braces evaluate left to right, so x is drawn before y whatever the compiler. On a 1080 by 1920
  // area the centre lands within 378 of the middle sideways and 96 to about 730 above it.
  const Vector2 centre{draw(-area(true) * 0.35f, area(true) * 0.35f), draw(area(false) * 0.05f, area(false) * 0.38f)};
  for (std::size_t i = 0; i < kSparksPerBurst; ++i) {
    Piece& piece = pieces_[burst * kSparksPerBurst + i];
    // Eighteen sparks sit 20 degrees apart, each shifted by up to 0.1 radian so the ring is
    // slightly uneven.
    const float angle = 6.2831853f * (static_cast<float>(i) / kSparksPerBurst) + draw(-0.1f, 0.1f);
    const float speed = draw(380, 520);
    piece.position = centre;
    piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    piece.spin = angle * 57.29578f;
    piece.age = 0.0f;
    piece.life = 1.1f;
    if (Image* image = piece.image.get()) image->color = kColours[burst % kColours.size()];
    place(piece);
  }
}

void CelebrationShower::update() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  if (kind_ == Kind::fireworks) {
    burstClock_ += dt;
    if (burstClock_ >= kBurstSeconds) {
      burstClock_ = 0.0f;
      launchBurst(nextBurst_);
      // With three blocks, a block comes round again after at least 1.65 seconds, past its sparks'
      // life of 1.1, so they have faded before reuse.
      nextBurst_ = (nextBurst_ + 1) % kBursts;
    }
  }
  const float floor = -area(false) * 0.5f - 60.0f;
  for (Piece& piece : pieces_) {
    piece.age += dt;
    if (kind_ == Kind::fireworks) {
      piece.velocity = piece.velocity * (1.0f - 1.6f * dt);
      piece.velocity.y += kGravity * 0.25f * dt;
    } else {
      // Paper drifts: a sideways sway instead of a free fall.
      piece.velocity.x += std::sin(piece.age * 3.0f + piece.spin) * 60.0f * dt;
    }
    piece.position = piece.position + piece.velocity * dt;
    // Single confetti is not relaunched; its pieces keep falling below the edge, and playing_
    // stays true until stop.
    if (kind_ != Kind::fireworks && piece.position.y < floor && kind_ == Kind::loopingConfetti) {
      launchConfetti(piece, true);
    }
    place(piece);
  }
}

void CelebrationShower::place(Piece& piece) {
  Image* image = piece.image.get();
  if (!image) return;
  auto* rect = image->gameObject()->getComponent<RectTransform>();
  rect->setAnchoredPosition(piece.position);
  // spin serves as both the turning speed in degrees per second and the starting angle.
  rect->transform()->setLocalRotation(piece.spin * piece.age + piece.spin);
  if (kind_ == Kind::fireworks) {
    // A spark at age 0.55 of 1.1 is half transparent; one not yet launched has life 0 and is
    // placed fully transparent.
    const float fade = piece.life > 0 ? std::max(0.0f, 1.0f - piece.age / piece.life) : 0.0f;
    image->color.a = fade;
  } else {
    // Flutter: the piece turns over, showing its edge now and then.
    rect->transform()->setLocalScale({1.0f, 0.35f + 0.65f * std::fabs(std::cos(piece.age * 5.0f + piece.spin)), 1.0f});
  }
}

float CelebrationShower::area(bool width) const {
  const auto* rect = gameObject()->getComponent<RectTransform>();
  if (!rect) return width ? 1080.0f : 1920.0f;
  return width ? rect->rect().width : rect->rect().height;
}

float CelebrationShower::draw(float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random_);
}

}  // namespace carom

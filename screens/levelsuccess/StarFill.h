#pragma once

namespace carom {

class LevelMeta;

// The star thermometer's sums for one finished level: how many stars a score earns and how full the
// thermometer stands, each star taking a third of it.
class StarFill {
 public:
  static constexpr int kStars = 3;

  // Stars whose threshold the score reaches, at least 1 (a won level always shows one star).
  static int starCountThisAttempt(const LevelMeta& level, int score);
  // 0..1; a third per star reached and the part of the way to the next one. A score short of star 1
  // stands at one star's worth; reachedFirstStar tells the caller so.
  static float fillTarget(const LevelMeta& level, int score, bool* reachedFirstStar = nullptr);
};

}  // namespace carom

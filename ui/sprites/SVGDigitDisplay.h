#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class SpriteRenderer;
class SvgDocument;

// A number of up to three digits drawn from digit graphics (the hit points on blocks). Numbers
// above 999 show 999; zero and below show nothing.
class SVGDigitDisplay : public Component {
 public:
  static constexpr int kMaxShown = 999;
  static constexpr float kHighlightScale = 1.4f;
  static constexpr float kHighlightRiseShare = 0.2f;

  Ref<SpriteRenderer> svgHundreds;
  Ref<SpriteRenderer> svgTens;
  Ref<SpriteRenderer> svgOnes;
  std::array<const SvgDocument*, 10> digitAssets{};
  int theNumber = 0;

  void setNumber(int number);
  // Colours the digits that show (all three when forced).
  void setColor(Rgba color, bool forceAll);
  // Scale 1 and all digits white.
  void reset();
  // A pop to 1.4 tinted with the colour over a fifth of the duration, then back to 1 and white
  // over the whole duration.
  void highlight(float duration, Rgba color);

 private:
  void showDigit(SpriteRenderer* renderer, int digit) const;
  void setScale(float scale);
};

}  // namespace carom

#pragma once

#include "platform/core/Component.h"

namespace carom {

// Sizes a detail frame to one of four heights, each with its own local y.
class DetailFrameSizer : public Component {
 public:
  float smallHeight = 0.0f;
  float smallYPos = 0.0f;
  float medHeight = 0.0f;
  float medYPos = 0.0f;
  float tallHeight = 0.0f;
  float tallYPos = 0.0f;
  float extraTallHeight = 0.0f;
  float extraTallYPos = 0.0f;

  void goSmall() { resize(smallHeight, smallYPos); }
  void goMed() { resize(medHeight, medYPos); }
  void goTall() { resize(tallHeight, tallYPos); }
  void goExtraTall() { resize(extraTallHeight, extraTallYPos); }

 private:
  void resize(float height, float y);
};

}  // namespace carom

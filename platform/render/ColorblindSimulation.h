#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace carom {

struct PixelBuffer;

// The colour visions a camera can simulate.
enum class VisionType { normal = 0, protanopia = 1, deuteranopia = 2, tritanopia = 3 };

// A camera effect that shows the picture as a viewer with a colour-vision deficiency sees it. The
// renderer applies it to the finished frame while an enabled camera carries an enabled effect of a
// type other than normal (the effects of all cameras are set alike). Main thread only.
class ColorblindSimulation : public Component {
 public:
  VisionType type = VisionType::normal;

  static std::string_view typeName(VisionType type);
  // The effect the frame is drawn with: that of the first enabled camera that has one switched on.
  static const ColorblindSimulation* active();
  // Mixes every pixel's colour through the type's matrix; alpha stays.
  static void apply(VisionType type, PixelBuffer& frame);
};

}  // namespace carom

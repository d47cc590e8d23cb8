#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class SvgDocument;

// Shows a random prize picture from its list (called from an animation moment or the scene).
class VendingMachineRandomSVG : public Component {
 public:
  Ref<Image> svgImageRenderer;
  std::vector<const SvgDocument*> vendingMachineSVGItems;

  void assignRandomObject();

 protected:
  void awake() override;
};

}  // namespace carom

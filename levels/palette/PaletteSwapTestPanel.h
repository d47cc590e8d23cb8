#pragma once

#include <memory>

#include "engine/collections/TypedObjectPool.h"
#include "platform/canvas/Button.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// Developer panel ("PaletteSwapTestPanel"): one button per timed palette to switch it on now, and
// a clear button that switches them all off. Release builds show no buttons.
class PaletteSwapTestPanel : public PanelComponent {
 public:
  static constexpr std::size_t kInitialButtons = 60;

  Ref<Button> buttonTemplate;
  Ref<Button> clearButton;

  void rebuildButtons();
  void clearPressed();

 protected:
  void awake() override;
  void panelWillMoveIn() override { rebuildButtons(); }

 private:
  std::unique_ptr<TypedObjectPool<Button>> buttonPool_;
};

}  // namespace carom

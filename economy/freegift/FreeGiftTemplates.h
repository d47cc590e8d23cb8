#pragma once

#include <functional>

namespace carom {

class Transform;

// The recipes of the free gift: the panel "FreeGiftPanel" with its nine crates in a grid, the
// crate, and the map's gift button.
class FreeGiftTemplates {
 public:
  static constexpr const char* kCrate = "FreeGiftCrate";

  static void registerAll();
  // The map's gift button in its slot; a press runs `pressed`.
  static void buildMapButton(Transform* slot, std::function<void()> pressed);
};

}  // namespace carom

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class CraftingIngredient;

// One ingredient row of the crafting screen: its picture, name and "x{count}", greyed while the
// player holds none.
class CraftingIngredientDisplay : public Component {
 public:
  static constexpr const char* kTemplateName = "CraftingIngredientDisplay";
  // The tint a picture takes while the player holds none: a colour tint cannot take the colour
  // out of vector art, so it greys it down instead.
  static constexpr Rgba kDimmed{0.45f, 0.45f, 0.5f, 0.6f};

  std::shared_ptr<CraftingIngredient> myIngredient;
  Ref<Text> nameLabel;
  Ref<Image> icon;
  Ref<Text> countLabel;
  std::vector<Ref<Image>> itemsToDesaturate;

  // An undefined id hides the row.
  void showIngredient(std::string_view id);
  void updateDisplay();
  bool isDesaturated() const { return desaturated_; }

 private:
  void desaturate(bool desaturated);

  bool desaturated_ = false;
  std::vector<Rgba> defaultColours_;
};

}  // namespace carom

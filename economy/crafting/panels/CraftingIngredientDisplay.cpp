/*
 * Binds a row to the ingredient the controller finds for an id, then copies its name, picture and
 * count into whichever elements are set.
 */
#include "economy/crafting/panels/CraftingIngredientDisplay.h"

#include <string>

#include "economy/crafting/CraftingController.h"

namespace carom {

void CraftingIngredientDisplay::showIngredient(std::string_view id) {
  const CraftingController* crafting = CraftingController::instance();
  // Without a controller the id counts as undefined, and the row hides.
  myIngredient = crafting ? crafting->ingredientWithID(id) : nullptr;
  if (!myIngredient) {
    gameObject()->setActive(false);
    return;
  }
  updateDisplay();
}

void CraftingIngredientDisplay::updateDisplay() {
  if (!myIngredient) return;
  if (Text* name = nameLabel.get()) name->text = myIngredient->localizedName();
  if (Image* image = icon.get()) image->sprite = myIngredient->svg();
  if (Text* count = countLabel.get()) count->text = "x" + std::to_string(myIngredient->count());
  desaturate(myIngredient->count() == 0);
}

// Tints from the stored colours, not the current ones, so repeated calls don't darken a picture
// further: a red of 0.8 becomes 0.36 each time and returns to 0.8.
void CraftingIngredientDisplay::desaturate(bool desaturated) {
  // The first use keeps each image's own colour to come back to.
  if (defaultColours_.size() != itemsToDesaturate.size()) {
    defaultColours_.clear();
    // A missing image still takes an entry, which keeps both vectors aligned by index.
    for (const Ref<Image>& image : itemsToDesaturate) defaultColours_.push_back(image ? image->color : Rgba::white());
  }
  desaturated_ = desaturated;
  for (std::size_t i = 0; i < itemsToDesaturate.size(); ++i) {
    Image* image = itemsToDesaturate[i].get();
    if (image == nullptr) continue;
    const Rgba own = defaultColours_[i];
    image->color = desaturated ? Rgba{own.r * kDimmed.r, own.g * kDimmed.g, own.b * kDimmed.b, own.a * kDimmed.a} : own;
  }
}

}  // namespace carom

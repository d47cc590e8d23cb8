#pragma once

#include <functional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

class GameObject;

// What the crafting screens ask of the bottom bar and the playfield highlight above them. The
// neutral form opens the crafting screen by name, leaves the way back to the map to the panel
// stack and shows no highlight (a dismissed highlight's completion runs at once); it says once
// that it stands in.
class CraftingNavigation : public ServiceSlot<CraftingNavigation> {
 public:
  virtual ~CraftingNavigation() = default;

  // The bottom bar opens "CraftingPanel" on that page with that pattern highlighted.
  virtual void openCraftingDisplay(const std::string& startingPanel, const std::string& highlightedPatternId);
  // The bottom bar's map button.
  virtual void mapButtonWasPressed();
  // Points at an element with a text below or left of it; `dismissed` runs when the player taps it
  // away (none: the highlight stays until hidden).
  virtual void highlightElement(GameObject* element, const std::string& text, bool arrow, bool placeLeft,
                                std::function<void()> dismissed);
  virtual void hideHighlight();
  virtual bool highlightIsShowing();
};

}  // namespace carom

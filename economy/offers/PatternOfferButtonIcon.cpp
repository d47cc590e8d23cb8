/*
 * Resolves the configured offer item to its pattern and then to that pattern's picture. A missing
 * configuration value, economy, item, offer flag, pattern or picture ends in an empty sprite,
 * which hides the icon.
 */
#include "economy/offers/PatternOfferButtonIcon.h"

#include <optional>
#include <string>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/offers/OfferPattern.h"
#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

void PatternOfferButtonIcon::onEnable() {
  Image* icon = patternIcon.get();
  if (icon == nullptr) return;
  const std::string id = EnvironmentController::instance().stringForKey("early wumble ball iap offer");
  const EconomyController* economy = EconomyController::instance();
  const EconomyItem* item = economy != nullptr && !id.empty() ? economy->economyItemWithID(id) : nullptr;
  const std::optional<std::string> pattern =
      item != nullptr && item->isWumbleSpecialOfferPattern ? findOfferPattern(*item) : std::nullopt;
  icon->sprite = pattern ? PanelStyle::vectorSprite(OfferNeighbours::current().patternArt(*pattern)) : Sprite{};
  // Only the icon's own object is switched. The map button keeps this component on the parent
  // badge, so it still runs the next time the badge is enabled.
  icon->gameObject()->setActive(!icon->sprite.empty());
}

}  // namespace carom

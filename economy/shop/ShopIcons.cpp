/*
 * Finds the name of the vector art for a catalogue item by joining a fixed prefix to the item's
 * lower-cased suffix and asking the render system whether such an image exists. Without a render
 * system no art counts as found, so callers get an empty name.
 */
#include "economy/shop/ShopIcons.h"

#include "economy/catalogue/EconomyItem.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/render/RenderSystem.h"

namespace carom {
namespace {

constexpr const char* kLog = "[EconomyController] ";

bool artExists(const std::string& name) {
  RenderSystem* render = RenderSystem::current();
  return render != nullptr && render->vectorImages().contains(name);
}

std::string missing(const std::string& name, const std::string& suffix) {
  return std::string(kLog) + "icon name to find [" + name + "] could not find svg icon for id with suffix " + suffix;
}

}  // namespace

std::string ShopIcons::iconForItem(const EconomyItem& item, bool isShop) {
  const std::string suffix = AsciiCase::toLower(item.svgIconIdSuffix);
  if (suffix.empty()) {
    KDebug::LogError(std::string(kLog) + "empty svg ID suffix used to retrieve shop icon");
    return {};
  }
  // A suffix of "Gems" gives "shop_icon_gems". A banner looks for "shopbanner_icon_gems" first and
  // logs only a warning when it is absent, because the shop icon may still serve; the error comes
  // once that is missing too.
  const std::string shopIcon = "shop_icon_" + suffix;
  if (!isShop) {
    const std::string banner = "shopbanner_icon_" + suffix;
    if (artExists(banner)) return banner;
    KDebug::LogWarning(missing(banner, suffix) + " on the banner so trying the shop version");
  }
  if (artExists(shopIcon)) return shopIcon;
  KDebug::LogError(missing(shopIcon, suffix));
  return {};
}

std::string ShopIcons::shopDecorationIconForItem(const EconomyItem& item) {
  const std::string suffix = AsciiCase::toLower(item.svgIconIdSuffix);
  if (suffix.empty()) {
    KDebug::LogError(std::string(kLog) + "empty svg ID suffix used to retrieve shop icon");
    return {};
  }
  const std::string name = "shop_icon_decoration_" + suffix;
  // Decoration is optional, so absent art is no error here, unlike an empty suffix.
  return artExists(name) ? name : std::string();
}

}  // namespace carom

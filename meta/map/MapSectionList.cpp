/*
 * Turns the JSON listing of map sections into proxies, one for each section, plus one for the
 * coming-soon template. The shipped text asset goes through the same parser as text passed in
 * directly, and section ids are checked before a proxy is made from them. One bad entry drops the
 * whole list: the exception ends the loop, and the caller gets none.
 */
#include "meta/map/MapSectionList.h"

#include <nlohmann/json.hpp>

#include "engine/assets/BundleName.h"
#include "engine/assets/TextAsset.h"
#include "engine/logging/ContentWarnings.h"

namespace carom {
namespace {

constexpr const char* kLog = "[MapSectionList] ";

AssetProxy sectionProxy(const nlohmann::json& id, const std::string& name) {
  const auto text = id.get<std::string>();
  // The id is checked with the prefix on, while the proxy takes the bare id; a refusal is caught
  // in fromJson.
  if (!BundleName::isSafe("asset-proxy-" + text)) throw std::runtime_error("not a section id: " + text);
  return AssetProxy(text, name);
}

}  // namespace

std::optional<MapSectionList> MapSectionList::shipped() {
  const auto listing = AssetProxy("map-sections", "map sections").LoadAsset<TextAsset>(true);
  if (!listing) {
    ContentWarnings::warnOnce("map section list", std::string(kLog) + "No map section list");
    return std::nullopt;
  }
  return fromJson(listing->text);
}

std::optional<MapSectionList> MapSectionList::fromJson(std::string_view text) {
  try {
    const auto document = nlohmann::json::parse(text);
    MapSectionList list;
    for (const auto& entry : document.at("sections")) {
      MapSectionAssetProxyData data;
      // Only the name may be absent; the other fields are read with at(), which throws when the
      // key is missing.
      data.theSection = sectionProxy(entry.at("section"), entry.value("name", std::string()));
      data.sectionIndex = entry.at("sectionIndex").get<int>();
      data.startLevel = entry.at("startLevel").get<int>();
      data.endLevel = entry.at("endLevel").get<int>();
      data.setDataHasBeenExtracted(true);
      list.sections.push_back(std::move(data));
    }
    list.comingSoonSection = sectionProxy(document.at("comingSoonSection"), "Map_ComingSoon");
    return list;
  } catch (const std::exception& e) {
    ContentWarnings::warnOnce("map section list", std::string(kLog) + "The map section list is broken: " + e.what());
    return std::nullopt;
  }
}

}  // namespace carom

/*
 * Turns a JSON bundle asset into a shared section template, or returns null: silently for another
 * asset type, with a warning when the record is refused.
 */
#include "meta/map/MapSectionTemplate.h"

#include <string>

#include "engine/logging/ContentWarnings.h"

namespace carom {

std::shared_ptr<MapSectionTemplate> MapSectionTemplate::fromBundleAsset(const BundleAsset& asset) {
  if (asset.type != "json") return nullptr;
  std::string error;
  auto record = MapSectionRecord::fromJson(std::string(asset.bytes.begin(), asset.bytes.end()), error);
  if (!record) {
    ContentWarnings::warnOnce("map section " + asset.name,
                              "[MapSectionTemplate] " + asset.name + " is not a map section: " + error);
    return nullptr;
  }
  auto loaded = std::make_shared<MapSectionTemplate>();
  // Moved into a const shared object, so holders share one record that cannot be changed through
  // it.
  loaded->record = std::make_shared<const MapSectionRecord>(std::move(*record));
  return loaded;
}

}  // namespace carom

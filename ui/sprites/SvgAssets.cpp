/*
 * Builds vector graphics from bundle assets, either a single one or a list parsed from JSON. Both
 * factories check the asset's type first and return null for another kind or for content that
 * fails to load.
 */
#include "ui/sprites/SvgAssets.h"

#include <string>

#include "platform/vector/SvgDocument.h"

namespace carom {

std::shared_ptr<SvgAsset> SvgAsset::fromBundleAsset(const BundleAsset& asset) {
  if (asset.type != "svg") return nullptr;
  auto loaded = std::make_shared<SvgAsset>();
  loaded->graphic = SvgDocument::fromText(asset.name, std::string(asset.bytes.begin(), asset.bytes.end()));
  return loaded->graphic ? loaded : nullptr;
}

std::shared_ptr<AssetProxyList<SvgGraphic>> AssetProxyListSvgs::Clone() const {
  auto copy = std::make_shared<AssetProxyListSvgs>(*this);
  copy->name = name + "(Clone)";
  return copy;
}

std::shared_ptr<AssetProxyListSvgs> AssetProxyListSvgs::fromBundleAsset(const BundleAsset& asset) {
  if (asset.type != "svgList") return nullptr;
  auto list = std::make_shared<AssetProxyListSvgs>();
  list->name = asset.name;
  try {
    for (const nlohmann::json& entry : nlohmann::json::parse(asset.bytes.begin(), asset.bytes.end())) {
      if (!entry.is_object()) {
        // The null holds the place, so later entries keep their index and SvgLibrary can report
        // which one is missing.
        list->Items.push_back(nullptr);
        continue;
      }
      // An absent member reads as empty text, but one that is not a string throws, and that gives
      // up the whole list.
      list->Items.push_back(SvgDocument::fromText(entry.value("name", ""), entry.value("svg", "")));
    }
  } catch (const nlohmann::json::exception& failure) {
    KDebug::LogError("[AssetProxy] The vector graphics list " + asset.name + " does not read: " + failure.what());
    return nullptr;
  }
  return list;
}

}  // namespace carom

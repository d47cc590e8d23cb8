#pragma once

#include <memory>

#include "engine/assets/AssetProxyList.h"
#include "engine/assets/BundleAsset.h"

namespace carom {

class SvgDocument;
using SvgGraphic = std::shared_ptr<const SvgDocument>;

// One vector graphic as a bundle asset (kind "svg"), named after the asset.
class SvgAsset {
 public:
  static constexpr const char* kTypeName = "SvgAsset";

  SvgGraphic graphic;

  static std::shared_ptr<SvgAsset> fromBundleAsset(const BundleAsset& asset);
};

// A list of vector graphics (kind "svgList"): a JSON array of {"name", "svg"} entries; a null
// entry stands for a missing graphic.
class AssetProxyListSvgs : public AssetProxyList<SvgGraphic> {
 public:
  static constexpr const char* kTypeName = "AssetProxyListSvgs";

  std::shared_ptr<AssetProxyList<SvgGraphic>> Clone() const override;
  static std::shared_ptr<AssetProxyListSvgs> fromBundleAsset(const BundleAsset& asset);
};

}  // namespace carom

/*
 * Copies the bytes unchanged into a string, so the text survives the bundle's unloading; the
 * encoding is not checked.
 */
#include "engine/assets/TextAsset.h"

namespace carom {

std::shared_ptr<TextAsset> TextAsset::fromBundleAsset(const BundleAsset& asset) {
  if (asset.type != "text" && asset.type != "json" && asset.type != "svg") return nullptr;
  auto text = std::make_shared<TextAsset>();
  text->name = asset.name;
  text->text.assign(asset.bytes.begin(), asset.bytes.end());
  return text;
}

}  // namespace carom

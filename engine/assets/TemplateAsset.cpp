/*
 * Reads the recipe name from a "template" asset's bytes and accepts it if Templates knows it.
 */
#include "engine/assets/TemplateAsset.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Templates.h"

namespace carom {

std::shared_ptr<TemplateAsset> TemplateAsset::fromBundleAsset(const BundleAsset& asset) {
  if (asset.type != "template") return nullptr;
  // The bytes are copied so that trailing spaces and line ends can be cut: "ball\n" is looked up
  // as "ball", while leading blanks stay.
  std::string recipe(asset.bytes.begin(), asset.bytes.end());
  while (!recipe.empty() && (recipe.back() == '\n' || recipe.back() == '\r' || recipe.back() == ' ')) recipe.pop_back();
  if (!Templates::contains(recipe)) {
    KDebug::LogError("[AssetProxy] The template '" + recipe + "' named by asset " + asset.name + " is not registered");
    return nullptr;
  }
  auto loaded = std::make_shared<TemplateAsset>();
  loaded->name = asset.name;
  loaded->templateName = std::move(recipe);
  return loaded;
}

}  // namespace carom

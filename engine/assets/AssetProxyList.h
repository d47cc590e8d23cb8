#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/BundleAsset.h"
#include "engine/logging/KDebug.h"

namespace carom {

// A data asset holding an ordered list of items. Copies share the items themselves.
template <class Item>
class AssetProxyList {
 public:
  virtual ~AssetProxyList() = default;

  std::string name;
  std::vector<Item> Items;

  // A new list named like this one followed by "(Clone)", holding the same items.
  virtual std::shared_ptr<AssetProxyList> Clone() const = 0;
};

// A list of object templates, by recipe name; in a bundle, a "templateList" asset holding a JSON
// array of names.
class AssetProxyListTemplates : public AssetProxyList<std::string> {
 public:
  static constexpr const char* kTypeName = "AssetProxyListTemplates";

  std::shared_ptr<AssetProxyList<std::string>> Clone() const override {
    auto copy = std::make_shared<AssetProxyListTemplates>(*this);
    copy->name = name + "(Clone)";
    return copy;
  }

  static std::shared_ptr<AssetProxyListTemplates> fromBundleAsset(const BundleAsset& asset) {
    if (asset.type != "templateList") return nullptr;
    auto list = std::make_shared<AssetProxyListTemplates>();
    list->name = asset.name;
    try {
      list->Items = nlohmann::json::parse(asset.bytes.begin(), asset.bytes.end()).get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception& failure) {
      KDebug::LogError("[AssetProxy] The template list " + asset.name + " does not read: " + failure.what());
      return nullptr;
    }
    return list;
  }
};

}  // namespace carom

#pragma once

#include <memory>
#include <string>

#include "engine/assets/BundleAsset.h"

namespace carom {

// An asset read as text: configuration, JSON records, SVG documents.
class TextAsset {
 public:
  static constexpr const char* kTypeName = "TextAsset";

  std::string name;
  std::string text;

  // Any asset of the kinds "text", "json" or "svg"; none for others.
  static std::shared_ptr<TextAsset> fromBundleAsset(const BundleAsset& asset);
};

}  // namespace carom

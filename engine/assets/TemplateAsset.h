#pragma once

#include <memory>
#include <string>

#include "engine/assets/BundleAsset.h"

namespace carom {

// An asset that stands for a scene object: the name of the template recipe that builds it. The
// loader instantiates it and takes the component it needs.
class TemplateAsset {
 public:
  static constexpr const char* kTypeName = "TemplateAsset";

  std::string name;
  std::string templateName;

  // An asset of the kind "template" naming a registered recipe; none otherwise (logged when the
  // recipe is unknown).
  static std::shared_ptr<TemplateAsset> fromBundleAsset(const BundleAsset& asset);
};

}  // namespace carom

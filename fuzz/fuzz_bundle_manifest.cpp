// Reads arbitrary bytes as a bundle manifest: a manifest that reads names only safe bundles and
// files, and its dependency walk ends, naming each bundle once and never the one asked about.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleName.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto manifest = carom::AssetBundleManifest::parse(text, error);
  if (!manifest) return 0;
  for (const std::string& bundle : manifest->GetAllAssetBundles()) {
    check(carom::BundleName::isSafe(bundle));
    const carom::AssetBundleManifest::Entry* entry = manifest->entry(bundle);
    check(entry != nullptr);
    for (const auto& [file, digest] : entry->sha256) check(carom::BundleName::isSafe(file));
    const std::vector<std::string> all = manifest->GetAllDependencies(bundle);
    for (auto it = all.begin(); it != all.end(); ++it) {
      check(carom::BundleName::isSafe(*it));
      check(*it != bundle);
      check(std::find(it + 1, all.end(), *it) == all.end());
    }
  }
  return 0;
}

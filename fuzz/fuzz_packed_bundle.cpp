// Reads arbitrary bytes as a bundle's metadata, packed and from files: a file is asked for only
// under a safe name other than the metadata's own, and every asset read holds what its entry said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/BundleName.h"
#include "engine/assets/ContentBundle.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> document(data, data + size);
  std::string error;
  if (const auto packed = carom::ContentBundle::readPacked("fuzzed", document, error)) {
    for (const carom::BundleAsset& asset : packed->assets()) check(asset.bytes.size() <= size);
  }

  const carom::ContentBundle::FileSource files =
      [&document](const std::string& file) -> std::optional<std::vector<std::uint8_t>> {
    if (file == carom::ContentBundle::kMetadataFile) return document;
    check(carom::BundleName::isSafe(file));
    return std::vector<std::uint8_t>(file.begin(), file.end());
  };
  error.clear();
  if (const auto bundle = carom::ContentBundle::read("fuzzed", files, error)) {
    // The source answers each file with its own name.
    for (const carom::BundleAsset& asset : bundle->assets()) {
      check(carom::BundleName::isSafe(std::string(asset.bytes.begin(), asset.bytes.end())));
    }
  }
  return 0;
}

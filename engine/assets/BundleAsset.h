#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carom {

// One asset as a bundle holds it: its name, its kind ("text", "json", "svg", "manifest", ...) and
// the bytes of its file. Asset classes decode it (static fromBundleAsset).
struct BundleAsset {
  std::string name;
  std::string type;
  std::vector<std::uint8_t> bytes;
};

}  // namespace carom

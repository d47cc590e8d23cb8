/*
 * Compares the bundles shipped with the game against the manifest shipped beside them. It walks
 * the folders on disk, looks each one up in the manifest and hashes its files, then compares the
 * number of bundles to find entries that have no folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetBundleManifest.h"
#include "platform/crypto/Sha256.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// The build writes the manifest from assets/AssetBundles; a stale or hand-edited one fails here.
TEST(ShippedBundlesTest, ManifestMatchesEveryShippedBundle) {
  const fs::path root = fs::path(CAROM_ASSETS) / "AssetBundles";
  const std::optional<std::string> text = Files::readText(root / "AssetBundles" / "AssetBundleManifest.json");
  ASSERT_TRUE(text);
  std::string error;
  const std::shared_ptr<AssetBundleManifest> manifest = AssetBundleManifest::parse(*text, error);
  ASSERT_TRUE(manifest) << error;

  std::size_t bundles = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
    const std::string name = folder.path().filename().string();
    // The folder named AssetBundles holds the manifest itself and is not counted as a bundle;
    // loose files are passed over too.
    if (!folder.is_directory() || name == "AssetBundles") continue;
    ++bundles;
    const AssetBundleManifest::Entry* entry = manifest->entry(name);
    ASSERT_TRUE(entry) << name << " is not in the manifest";
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
      const std::string fileName = file.path().filename().string();
      // Stops the test here, because the lookup by name on the next line would throw for a file
      // without a hash.
      ASSERT_TRUE(entry->sha256.contains(fileName)) << name << "/" << fileName;
      EXPECT_EQ(Sha256::hex(*Files::readBytes(file.path())), entry->sha256.at(fileName)) << name << "/" << fileName;
    }
  }
  // Every folder was found in the manifest above, so equal counts mean the manifest lists no
  // bundle beyond those on disk.
  EXPECT_EQ(manifest->GetAllAssetBundles().size(), bundles);
}

}  // namespace
}  // namespace carom

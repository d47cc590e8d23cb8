/*
 * Checks that the manifest parser refuses a whole manifest when one name in it is not a plain file
 * name, and that it says so in the error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundleManifest.h"

namespace carom {
namespace {

TEST(AssetBundleManifestTest, NamesThatCouldLeaveTheContentFolderRefuseTheManifest) {
  // The bad names sit in different places: a bundle key, the second entry of a dependency list, a
  // hashed file's name and an empty key.
  const char* const unsafe[] = {
      R"({"bundles": {"../up": {}}})",
      R"({"bundles": {"themes": {"dependencies": ["ok", "a/b"]}}})",
      R"({"bundles": {"themes": {"sha256": {".hidden": "00"}}}})",
      R"({"bundles": {"": {}}})",
  };
  for (const char* text : unsafe) {
    std::string error;
    EXPECT_EQ(AssetBundleManifest::parse(text, error), nullptr) << text;
    EXPECT_NE(error.find("unsafe name"), std::string::npos) << text;
  }
  std::string error;
  // The counterpart with plain names must parse, so the refusals above come from the names and not
  // from the layout.
  const auto manifest =
      AssetBundleManifest::parse(R"({"bundles": {"themes": {"dependencies": ["art"], "sha256": {"a.svg": "00"}}}})", error);
  ASSERT_NE(manifest, nullptr) << error;
  EXPECT_EQ(manifest->GetAllDependencies("themes"), std::vector<std::string>{"art"});
}

}  // namespace
}  // namespace carom

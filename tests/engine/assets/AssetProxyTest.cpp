/*
 * Covers synchronous loading through AssetProxy: a bundle is found by asset id, its dependencies
 * are loaded through the manifest, and its single asset is handed back. The bundle cache is shared
 * by all proxies, so the tests look into it to see what was kept, and into the captured log to see
 * why a load gave none. Typed assets such as templates and template lists are checked as well.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetProxy.h"
#include "engine/assets/AssetProxyList.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "tests/engine/assets/BundleFixture.h"

namespace carom {
namespace {

class AssetProxyTest : public testing::Test {
 protected:
  BundleFixture content_;
  Log::Capture log_;
};

TEST_F(AssetProxyTest, LoadsByIdWithDependenciesOnce) {
  content_.addText("shared", "common");
  content_.addText("a", "alpha", {"shared"});
  content_.addText("b", "beta", {"shared"});
  content_.writeManifest();

  const std::shared_ptr<TextAsset> a = AssetProxy("a", "A").LoadAsset<TextAsset>(false);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "alpha");
  // A reference to the live cache, so the later checks through it also see what the following
  // loads add.
  const auto& kept = AssetProxy::cache().loadedAssetBundles;
  ASSERT_TRUE(kept.contains("asset-proxy-shared"));
  const std::shared_ptr<ContentBundle> shared = kept.at("asset-proxy-shared");
  // The bundle that holds the manifest is kept under its own name, next to the asset bundles.
  EXPECT_TRUE(kept.contains("AssetBundles"));
  EXPECT_TRUE(AssetProxy::cache().manifest);

  ASSERT_TRUE(AssetProxy("b", "B").LoadAsset<TextAsset>(false));
  // The same pointer as before loading b proves that the shared bundle was reused, not opened
  // again.
  EXPECT_EQ(kept.at("asset-proxy-shared"), shared);

  // A kept bundle is not read again: the files may go.
  std::filesystem::remove_all(content_.bundleFolder("a"));
  const std::shared_ptr<TextAsset> again = AssetProxy("a", "A").LoadAsset<TextAsset>(false);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, "alpha");
  EXPECT_EQ(log_.count("[AssetProxy]"), 0u);
}

// Unloading removes the bundle from the cache, while the asset lives on through the caller's
// shared pointer.
TEST_F(AssetProxyTest, UnloadOnSuccessKeepsTheLoadedAsset) {
  content_.addText("a", "alpha");
  content_.writeManifest();
  const std::shared_ptr<TextAsset> a = AssetProxy("a", "A").LoadAsset<TextAsset>(true);
  ASSERT_TRUE(a);
  EXPECT_FALSE(AssetProxy::cache().loadedAssetBundles.contains("asset-proxy-a"));
  EXPECT_EQ(a->text, "alpha");
}

TEST_F(AssetProxyTest, RefusalsLogAndGiveNone) {
  content_.addBundle("none", {});
  content_.addBundle("two", {{"One", "text", "one.txt", "1"}, {"Two", "text", "two.txt", "2"}});
  content_.addBundle("manifestlike", {{"M", "manifest", "m.json", "{}"}});
  content_.writeManifest();
  struct Case {
    std::string guid;
    std::string error;
  };
  // A bundle must hold exactly one asset, so both none and two are refused. The manifestlike
  // bundle passes that check but holds an asset of another type than the one asked for.
  const Case cases[] = {
      {"", "[AssetProxy] Asset GUID is null or empty"},
      {"none", "[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID 'none'"},
      {"two", "[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID 'two'"},
      {"manifestlike", "[AssetProxy] Failed to load asset of type 'TextAsset' from GUID 'manifestlike'"},
      {"missing", "[AssetProxy] Failed to load AssetBundle from path: " + content_.folder().string() +
                      "/AssetBundles/asset-proxy-missing"},
      {"../../etc", "[AssetProxy] Refusing the unsafe bundle name 'asset-proxy-../../etc'"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a message from an earlier case cannot satisfy this one.
    log_.clear();
    const AssetProxy proxy(c.guid, "Named");
    // HasAsset looks at the id alone: it is true even for a bundle that does not exist.
    EXPECT_EQ(proxy.HasAsset(), !c.guid.empty());
    EXPECT_FALSE(proxy.LoadAsset<TextAsset>(false)) << c.guid;
    EXPECT_TRUE(log_.contains(c.error)) << c.guid;
    // A refused load leaves nothing in the cache, even where the bundle's files were present, as
    // with two.
    EXPECT_FALSE(AssetProxy::cache().loadedAssetBundles.contains("asset-proxy-" + c.guid)) << c.guid;
  }
}

// No manifest is written at first, yet the asset loads. The failed attempt is kept under the name
// AssetBundles, so a manifest written later is not picked up until the caches are cleared.
TEST_F(AssetProxyTest, MissingManifestIsTriedOnceInFileMode) {
  content_.addText("a", "alpha");
  ASSERT_TRUE(AssetProxy("a", "A").LoadAsset<TextAsset>(false));
  EXPECT_EQ(log_.count("[AssetProxy] Failed to load AssetBundle from path: "), 1u);
  EXPECT_TRUE(AssetProxy::cache().loadedAssetBundles.contains("AssetBundles"));
  content_.writeManifest();
  ASSERT_TRUE(AssetProxy("a", "A").LoadAsset<TextAsset>(false));
  EXPECT_FALSE(AssetProxy::cache().manifest);
}

TEST_F(AssetProxyTest, SceneObjectAssetsNameARegisteredTemplate) {
  Templates::add("Tileset Templates", [](GameObject&) {});
  content_.addBundle("tiles", {{"Tilesets", "template", "template.txt", "Tileset Templates\n"}});
  content_.addBundle("unknown", {{"Other", "template", "template.txt", "Nobody Registered This"}});
  content_.writeManifest();
  // The template name is the text of the asset's file without its final line feed, and it must
  // already be registered when the asset loads.
  const std::shared_ptr<TemplateAsset> tiles = AssetProxy("tiles", "Tilesets").LoadAsset<TemplateAsset>(false);
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles->templateName, "Tileset Templates");
  EXPECT_FALSE(AssetProxy("unknown", "Other").LoadAsset<TemplateAsset>(false));
  EXPECT_TRUE(
      log_.contains("[AssetProxy] The template 'Nobody Registered This' named by asset Other is not registered"));
  // The registry is reached through static calls and is not part of the fixture, so the test
  // empties it itself.
  Templates::clear();
}

TEST_F(AssetProxyTest, TemplateListsLoadAndCloneWithTheSameItems) {
  content_.addBundle("blocks", {{"Block Templates", "templateList", "list.json", R"(["square", "triangle"])"}});
  content_.writeManifest();
  const auto list = AssetProxy("blocks", "Blocks").LoadAsset<AssetProxyListTemplates>(false);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Items, (std::vector<std::string>{"square", "triangle"}));
  const auto copy = list->Clone();
  // The name comes from the asset's entry in the bundle, not from the proxy, which was called
  // Blocks.
  EXPECT_EQ(copy->name, "Block Templates(Clone)");
  EXPECT_EQ(copy->Items, list->Items);
}

}  // namespace
}  // namespace carom

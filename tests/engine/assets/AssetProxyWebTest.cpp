/*
 * Covers asset loading when the content folder is an https address. A loopback server hands out
 * the fixture's temporary folder, and AssetProxy downloads the bundles from it, compares them with
 * the hashes in the manifest and keeps them. Because downloads take real time, asynchronous tests
 * step the game until the answer arrives instead of counting frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/AssetProxy.h"
#include "engine/assets/TextAsset.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "tests/engine/assets/BundleFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

// Bundles served over https from the fixture's folder; the content folder is the server's address.
class AssetProxyWebTest : public testing::Test {
 protected:
  // The mount point and the counting handler are set before the server starts. The content folder,
  // which the bundle fixture pointed at the local path, is then replaced by the server's address;
  // the fixture's destructor resets it.
  void SetUp() override {
    peer_.server().set_mount_point("/content", content_.folder().string());
    peer_.server().set_file_request_handler([this](const httplib::Request&, httplib::Response&) { ++served_; });
    peer_.start();
    // The client needs this file to accept the loopback server's certificate. It is set on the
    // shared client, so TearDown takes it away again.
    HttpClient::shared().setCaFile(peer_.caFile());
    Files::setContentFolder(peer_.url("/content"));
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  }
  void TearDown() override { HttpClient::shared().setCaFile({}); }

  // Waits for up to five seconds of real time. The short sleep gives the server and the download
  // time to run between steps, and the condition is tested once more at the end, so an answer in
  // the last step still counts.
  bool stepUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < end) {
      test_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  TestGame test_;
  BundleFixture content_;
  LoopbackHttpsServer peer_;
  // Atomic because the server's handler raises it outside the test's own thread.
  std::atomic<int> served_{0};
};

TEST_F(AssetProxyWebTest, DownloadsAreCheckedAgainstTheManifest) {
  content_.addText("shared", "common");
  content_.addText("a", "alpha", {"shared"});
  content_.addText("b", "beta", {"shared"});
  content_.writeManifest();
  EXPECT_TRUE(AssetProxy::AssetBundlesRequireDownload());

  const std::shared_ptr<TextAsset> a = AssetProxy("a", "A").LoadAsset<TextAsset>(false);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "alpha");
  EXPECT_TRUE(
      test_.log().contains("[AssetProxy] Synchronous downloading of an AssetBundle from the web is not recommended."));

  std::shared_ptr<TextAsset> b;
  AssetProxy("b", "B").LoadAssetAsync<TextAsset>(false,
                                                 [&](std::shared_ptr<TextAsset> asset) { b = std::move(asset); });
  ASSERT_TRUE(stepUntil([&] { return b != nullptr; }));
  EXPECT_EQ(b->text, "beta");
  // Loading a takes six files: two each for the manifest, shared and a. Loading b adds just its
  // own two, because the other bundles are kept.
  EXPECT_EQ(served_, 8) << "the manifest, a, b and the shared bundle once, two files each";

  // A file changed after the manifest was written is refused.
  Files::writeText(content_.bundleFolder("b") / "text.txt", "tampered");
  // Without this the kept bundle b would answer with its old text and the changed file would never
  // be downloaded.
  AssetProxy::clearCaches();
  EXPECT_FALSE(AssetProxy("b", "B").LoadAsset<TextAsset>(false));
  EXPECT_TRUE(test_.log().contains("'text.txt' does not match the SHA-256 in the bundle manifest"));
}

TEST_F(AssetProxyWebTest, FailedDownloadsMayBeRetried) {
  content_.addText("shared", "common");
  content_.addText("a", "alpha", {"shared"});
  content_.writeManifest();
  const std::filesystem::path kept = content_.folder() / "kept";
  std::filesystem::rename(content_.bundleFolder("shared"), kept);

  std::shared_ptr<TextAsset> first;
  // A separate flag, since an asset of none would look the same as no answer yet.
  bool arrived = false;
  AssetProxy("a", "A").LoadAssetAsync<TextAsset>(false, [&](std::shared_ptr<TextAsset> asset) {
    first = std::move(asset);
    arrived = true;
  });
  ASSERT_TRUE(stepUntil([&] { return arrived; }));
  EXPECT_TRUE(first) << "a missing dependency is logged, the asset still loads";
  // A failed download is not kept, which is what lets a later request try it again.
  EXPECT_FALSE(AssetProxy::cache().loadedAssetBundles.contains("asset-proxy-shared"));

  std::filesystem::rename(kept, content_.bundleFolder("shared"));
  // Dropping a makes the next request load it anew and ask for its dependencies again; a kept
  // bundle would be served as it is.
  AssetProxy::cache().loadedAssetBundles.erase("asset-proxy-a");
  ASSERT_TRUE(AssetProxy("a", "A").LoadAsset<TextAsset>(false));
  EXPECT_TRUE(AssetProxy::cache().loadedAssetBundles.contains("asset-proxy-shared"));
}

TEST_F(AssetProxyWebTest, OnlyHttpsAndSafeNamesAreFetched) {
  content_.addText("a", "alpha");
  content_.writeManifest();
  // The refusal depends on the scheme, so nothing has to listen at this address.
  Files::setContentFolder("http://127.0.0.1:9/content");
  EXPECT_FALSE(AssetProxy("a", "A").LoadAsset<TextAsset>(false));
  EXPECT_TRUE(
      test_.log().contains("[AssetProxy] Content bundles are only downloaded over https, not from: "
                           "http://127.0.0.1:9/content/AssetBundles/"));

  // Back on https, so that the bundle name is the sole reason left for the refusal.
  Files::setContentFolder(peer_.url("/content"));
  EXPECT_FALSE(AssetProxy("a/../../x", "A").LoadAsset<TextAsset>(false));
  EXPECT_TRUE(test_.log().contains("[AssetProxy] Refusing the unsafe bundle name 'asset-proxy-a/../../x'"));
}

}  // namespace
}  // namespace carom

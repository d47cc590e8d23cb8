/*
 * Covers asynchronous asset loading through AssetProxy, which runs on an AnimationHelper in the
 * scene and answers through callbacks. Bundles are written to a temporary content folder, requests
 * are queued by asset id, and a game step lets the loads finish. The tests pin down how often a
 * callback runs, in which order and with what, including refusals and the loss of the helper.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetProxy.h"
#include "engine/assets/TextAsset.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/engine/assets/BundleFixture.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class AssetProxyAsyncTest : public testing::Test {
 protected:
  void SetUp() override { helper_ = GameObject::create("AnimationHelper")->addComponent<AnimationHelper>(); }

  // Records one request's answer. The count shows a callback that never ran or ran twice, and
  // order starts at 1, so 0 means nothing has arrived.
  struct Arrival {
    int calls = 0;
    int order = 0;
    std::shared_ptr<TextAsset> asset;
  };
  // The callback keeps a reference to the arrival, which must therefore outlive the request.
  void load(const std::string& guid, Arrival& arrival, bool unload = false) {
    AssetProxy(guid, "Named " + guid)
        .LoadAssetAsync<TextAsset>(unload, [this, &arrival](std::shared_ptr<TextAsset> asset) {
          ++arrival.calls;
          arrival.order = ++arrivals_;
          arrival.asset = std::move(asset);
        });
  }

  TestGame test_;
  BundleFixture content_;
  AnimationHelper* helper_ = nullptr;
  int arrivals_ = 0;
};

TEST_F(AssetProxyAsyncTest, RequestsInOneFrameShareOneLoadAndArriveNewestFirst) {
  content_.addText("shared", "common");
  content_.addText("a", "alpha", {"shared"});
  content_.writeManifest();
  Arrival first, second;
  load("a", first);
  load("a", second);
  EXPECT_TRUE(test_.log().contains(
      "[AssetProxy] Asset named Named a is already being loaded, so waiting for the previous load to finish"));
  EXPECT_EQ(first.calls + second.calls, 0) << "nothing arrives before the next frame";

  test_.step();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  ASSERT_TRUE(first.asset);
  EXPECT_EQ(first.asset, second.asset);
  EXPECT_EQ(first.asset->text, "alpha");
  // The request made last is answered first: second gets order 1 and first gets 2.
  EXPECT_EQ(second.order, 1);
  EXPECT_EQ(first.order, 2);
  EXPECT_TRUE(AssetProxy::cache().loadedAssetBundles.contains("asset-proxy-shared"));
  // The queue entry for the id stays in the map, but nobody is left waiting in it.
  EXPECT_TRUE(AssetProxy::cache().assetQueue.at("a").empty());

  // The kept bundle serves the next request without the files.
  std::filesystem::remove_all(content_.bundleFolder("a"));
  Arrival third;
  load("a", third);
  test_.step();
  ASSERT_TRUE(third.asset);
  EXPECT_EQ(third.asset->text, "alpha");
}

TEST_F(AssetProxyAsyncTest, RefusedBundlesDeliverNone) {
  content_.addBundle("none", {});
  content_.addBundle("two", {{"One", "text", "one.txt", "1"}, {"Two", "text", "two.txt", "2"}});
  content_.writeManifest();
  Arrival empty, none, two, missing;
  // No step has run yet, so this answer comes from within the call itself, unlike the three
  // requests below that need a frame.
  load("", empty);
  EXPECT_EQ(empty.calls, 1) << "an empty id answers at once";
  load("none", none);
  load("two", two);
  load("missing", missing);
  test_.step();
  for (const Arrival* arrival : {&empty, &none, &two, &missing}) {
    EXPECT_EQ(arrival->calls, 1);
    EXPECT_FALSE(arrival->asset);
  }
  EXPECT_TRUE(test_.log().contains("[AssetProxy] Asset GUID is null or empty"));
  EXPECT_TRUE(test_.log().contains("[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID 'two'"));
  EXPECT_TRUE(test_.log().contains("[AssetProxy] Was unable to get any assets from the Asset Bundle with GUID 'none'"));
  EXPECT_TRUE(test_.log().contains("[AssetProxy] Failed to load AssetBundle from path: "));
}

TEST_F(AssetProxyAsyncTest, LosingTheHostDeliversNoneAndFreesTheQueue) {
  content_.addText("a", "alpha");
  content_.writeManifest();
  Arrival first, second;
  load("a", first);
  load("a", second);
  // Destroying the helper answers both waiting requests with none before the call returns; no step
  // is needed.
  destroyImmediate(helper_->gameObject());
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(first.asset);

  // A new request needs a new host. If the old queue entry still held its waiting requests, this
  // one would join a load that no longer runs.
  helper_ = GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  Arrival later;
  load("a", later);
  test_.step();
  ASSERT_TRUE(later.asset) << "a later request is not left waiting";
  EXPECT_EQ(later.asset->text, "alpha");
}

}  // namespace
}  // namespace carom

/*
 * Checks how panels are built from templates in content bundles, read from a local folder or from
 * a loopback HTTPS server. The fixture registers a builder for each template, so `builds` counts
 * the panels really made, while request() records what the registry answers and when. Local
 * content answers within the call. Network content answers in a later frame, so those tests step
 * in real time, and they switch the content over before they bootstrap the menu.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Templates.h"
#include "platform/net/HttpClient.h"
#include "tests/engine/assets/BundleFixture.h"
#include "tests/support/net/LoopbackHttpsServer.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelProxy.h"

namespace carom {
namespace {

// Panel templates in content bundles: "shop", "crafting" and "pause", each naming its recipe.
class PanelLoadingTest : public PanelFixture {
 protected:
  PanelLoadingTest() {
    GameObject::create("Scheduler")->addComponent<AnimationHelper>();
    pleaseWait = addPanel("PleaseWait", true);
    for (const auto& [id, name] :
         {std::pair{"shop", "ShopPanel"}, {"crafting", "CraftingPanel"}, {"pause", "PausePanel"}}) {
      // The name is copied into the builder, which runs long after this loop variable has gone.
      Templates::add(name, [this, name = name](GameObject& panelRoot) {
        ++builds;
        panelRoot.addComponent<PanelMover>()->panelIsModal = true;
        panelRoot.addComponent<MessageRecorder>(messages, name);
      });
      bundles.addBundle(id, {{name, "template", "template.txt", name}});
    }
    bundles.writeManifest();
    // Before and After enclose the placeholders, so a built panel that was merely appended under
    // the root would have the wrong sibling index.
    addPanel("Before", false);
    shop = addPlaceholder("Shop Placeholder", "shop", "ShopPanel");
    addPlaceholder("Crafting Placeholder", "crafting", "CraftingPanel");
    addPanel("After", false);
  }
  // The client is shared and outlives the test, so the certificate file set by serveOverTheNetwork
  // is taken back here.
  ~PanelLoadingTest() override { HttpClient::shared().setCaFile({}); }

  PanelProxy* addPlaceholder(const std::string& name, const std::string& bundle, const std::string& asset) {
    GameObject* object = GameObject::create(name, root->transform());
    object->setActive(false);
    auto* proxy = object->addComponent<PanelProxy>();
    // The asset name is what the panel is requested by; the placeholder's own object name plays no
    // part in it.
    proxy->panelTemplate = AssetProxy(bundle, asset);
    return proxy;
  }

  // The server is started before its address is used, and the caches are cleared last, so that
  // nothing read from the local folder answers a later load.
  void serveOverTheNetwork() {
    peer.server().set_mount_point("/content", bundles.folder().string());
    peer.start();
    HttpClient::shared().setCaFile(peer.caFile());
    Files::setContentFolder(peer.url("/content"));
    AssetProxy::clearCaches();
  }

  // Steps in real time, since downloads take it; the check runs before every frame.
  bool stepUntil(
      const std::function<bool()>& done, const std::function<void()>& check = [] {}) {
    // Five seconds of wall clock bound the wait. The check does not run again once `done` holds,
    // so a state that ends in the finishing frame, such as the please-wait panel, is not counted
    // against it. The last call of `done` still credits that frame.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
      check();
      game.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // The panel when it came within the call; later answers land in `answers`.
  PanelMover* request(const std::string& name) {
    // Without this an answer from an earlier request would be taken for one that came within this
    // call. A null result can mean either no answer yet or an answer of null; `callbacks` tells
    // the two apart.
    answers.erase(name);
    helper->getOrLoadPanel(name, [this, name](PanelMover* panel) {
      answers[name] = panel;
      ++callbacks;
    });
    const auto answered = answers.find(name);
    return answered == answers.end() ? nullptr : answered->second;
  }

  BundleFixture bundles;
  LoopbackHttpsServer peer;
  PanelMover* pleaseWait = nullptr;
  PanelProxy* shop = nullptr;
  int builds = 0;
  // Counts answers with a null panel too, so a test can also wait for a load that fails.
  int callbacks = 0;
  std::map<std::string, PanelMover*> answers;
};

TEST_F(PanelLoadingTest, ALocalPanelIsBuiltOnItsFirstRequestInItsPlaceholdersPlaceAndReusedAfter) {
  menu->bootstrap();
  std::vector<std::string> created;
  NotificationServer::instance().addObserver(root, "PanelProxyDidCreatePanel", [&](const std::any& payload) {
    if (const auto* panel = NotificationServer::payloadAs<PanelMover*>(payload, "test")) {
      created.push_back((*panel)->panelKey());
    }
  });
  // Read before the request, because the placeholder is replaced by the panel it stands for.
  const int placeholderIndex = shop->transform()->siblingIndex();

  PanelMover* first = request("shoppanel");  // another case finds it
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first->gameObject()->name(), "ShopPanel");
  EXPECT_EQ(first->transform()->siblingIndex(), placeholderIndex);
  EXPECT_EQ(first->panelState(), PanelMoverState::offscreen);  // booted and parked
  EXPECT_EQ(created, (std::vector<std::string>{"shoppanel"}));
  // The placeholder is looked for after a frame has passed, not straight after the request.
  game.step();
  EXPECT_EQ(root->transform()->find("Shop Placeholder"), nullptr);

  EXPECT_EQ(request("ShopPanel"), first);
  EXPECT_EQ(builds, 1);

  // Showing by name loads through the placeholder as well: the second build happens inside the
  // call, and the panel has no tween, so its three messages are there at once.
  MenuController::showUI("CraftingPanel", std::string("recipes"));
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"CraftingPanel setPanelContext recipes", "CraftingPanel panelWillMoveIn",
                                      "CraftingPanel panelDidMoveIn"}));
  EXPECT_FALSE(pleaseWait->isShowing());  // local content needs no waiting
}

TEST_F(PanelLoadingTest, ARegistryTakesInThePanelsAndPlaceholdersOfAnother) {
  menu->bootstrap();
  GameObject* otherRoot = GameObject::create("Other Root");
  otherRoot->addComponent<RectTransform>();
  auto* other = otherRoot->addComponent<PanelHelper>();
  GameObject* extra = GameObject::create("ExtraPanel", otherRoot->transform());
  extra->addComponent<RectTransform>();
  auto* extraPanel = extra->addComponent<PanelMover>();
  GameObject* placeholder = GameObject::create("Pause Placeholder", otherRoot->transform());
  placeholder->setActive(false);
  placeholder->addComponent<PanelProxy>()->panelTemplate = AssetProxy("pause", "PausePanel");
  // The other registry collects its own panel and placeholder first; until they are merged, the
  // first one knows nothing of them.
  other->bootstrap();
  EXPECT_EQ(helper->getLoadedPanel("ExtraPanel"), nullptr);

  helper->loadPanelsFrom(*other);
  EXPECT_EQ(helper->getLoadedPanel("ExtraPanel"), extraPanel);
  // The placeholder was taken over too, so a request to this registry builds a panel whose
  // placeholder stands under the other root.
  ASSERT_NE(request("PausePanel"), nullptr);
  EXPECT_EQ(builds, 1);
}

TEST_F(PanelLoadingTest, APanelInTheSceneWinsAndAPlaceholderWithoutATemplateIsLeftOut) {
  // Has the same key as the shop placeholder, which was added to the root earlier; the standing
  // panel is found and no template is built.
  PanelMover* standing = addPanel("ShopPanel", false);
  GameObject::create("Empty Placeholder", root->transform())->addComponent<PanelProxy>();
  menu->bootstrap();
  EXPECT_EQ(request("shopPanel"), standing);
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(
      game.log().contains("[PanelProxy] Empty Placeholder has an empty panel key: no panel template is assigned"));
}

TEST_F(PanelLoadingTest, ContentFromTheNetworkArrivesLaterBehindThePleaseWaitPanelUntilTheLastLoadEnds) {
  serveOverTheNetwork();
  menu->bootstrap();
  EXPECT_EQ(request("ShopPanel"), nullptr);
  request("CraftingPanel");
  // Shows that the null above meant "not answered yet" and not a failed load.
  EXPECT_EQ(callbacks, 0);
  // Two loads at once: the panel stays up until both have ended, whichever ends first.
  bool coveredThroughout = true;
  ASSERT_TRUE(stepUntil([this] { return callbacks == 2; }, [&] { coveredThroughout &= pleaseWait->isShowing(); }));
  EXPECT_TRUE(coveredThroughout);
  EXPECT_FALSE(pleaseWait->isShowing());
  EXPECT_EQ(builds, 2);
  EXPECT_NE(answers["CraftingPanel"], nullptr);
  EXPECT_EQ(answers["CraftingPanel"], helper->getLoadedPanel("craftingpanel"));
  // The please-wait panel was shown and hidden without leaving an entry on the stack.
  EXPECT_TRUE(stackNames().empty());
}

TEST_F(PanelLoadingTest, AFailedDownloadLeavesThePlaceholderForTheNextRequest) {
  // Moving the folder away after the manifest was written leaves a bundle that is listed but
  // cannot be downloaded.
  const std::filesystem::path aside = bundles.folder() / "aside";
  std::filesystem::rename(bundles.bundleFolder("crafting"), aside);
  serveOverTheNetwork();
  menu->bootstrap();
  request("CraftingPanel");
  // A failed load still calls back, otherwise the wait would run into its time limit.
  ASSERT_TRUE(stepUntil([this] { return callbacks == 1; }));
  EXPECT_EQ(helper->getLoadedPanel("CraftingPanel"), nullptr);
  EXPECT_FALSE(pleaseWait->isShowing());
  ASSERT_NE(root->transform()->find("Crafting Placeholder"), nullptr);

  std::filesystem::rename(aside, bundles.bundleFolder("crafting"));
  // The failure is not remembered: with the folder back in place, the same placeholder loads its
  // panel on the second request.
  request("CraftingPanel");
  ASSERT_TRUE(stepUntil([this] { return callbacks == 2; }));
  EXPECT_NE(helper->getLoadedPanel("CraftingPanel"), nullptr);
}

TEST_F(PanelLoadingTest, TheCorePanelsLoadAheadWhenContentComesOverTheNetwork) {
  addPlaceholder("Pause Placeholder", "pause", "PausePanel");
  serveOverTheNetwork();
  menu->bootstrap();
  // Nothing requests the pause panel in this test, so its arrival in the frames below comes from
  // loading ahead.
  EXPECT_EQ(helper->getLoadedPanel("pausepanel"), nullptr);
  bool pleaseWaitShown = false;
  // The flag gathers over the frames, so a please-wait panel that showed up for a single frame
  // would still be caught.
  ASSERT_TRUE(stepUntil([this] { return helper->getLoadedPanel("pausepanel") != nullptr; },
                        [&] { pleaseWaitShown |= pleaseWait->isShowing(); }));
  EXPECT_EQ(builds, 1);  // the shop and crafting panels wait for their first request
  EXPECT_FALSE(pleaseWaitShown);
}

}  // namespace
}  // namespace carom

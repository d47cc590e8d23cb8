#include <gtest/gtest.h>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/Templates.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelProxy.h"

namespace carom {
namespace {

// Runs an action once from its update.
class UpdateOnce : public Component {
 public:
  std::function<void()> action;

 protected:
  void update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

class PanelLoadingTest : public PanelFixture {
 protected:
  PanelLoadingTest() {
    pleaseWait = addPanel("PleaseWait", true);
    for (const char* name : {"ShopPanel", "CraftingPanel"}) {
      Templates::add(name, [this, name](GameObject& panelRoot) {
        ++builds;
        panelRoot.addComponent<PanelMover>()->panelIsModal = true;
        panelRoot.addComponent<MessageRecorder>(messages, name);
      });
    }
    addPanel("Before", false);
    shop = addPlaceholder("Shop Placeholder", "ShopPanel");
    addPlaceholder("Crafting Placeholder", "CraftingPanel");
    addPanel("After", false);
  }

  PanelProxy* addPlaceholder(const std::string& name, const std::string& templateName) {
    GameObject* object = GameObject::create(name, root->transform());
    object->setActive(false);
    auto* proxy = object->addComponent<PanelProxy>();
    proxy->panelTemplate = templateName;
    return proxy;
  }

  PanelMover* request(const std::string& name) {
    PanelMover* answer = nullptr;
    ++requests;
    helper->getOrLoadPanel(name, [this, &answer](PanelMover* panel) {
      answer = panel;
      ++callbacks;
    });
    return answer;
  }

  PanelMover* pleaseWait = nullptr;
  PanelProxy* shop = nullptr;
  int builds = 0;
  int requests = 0;
  int callbacks = 0;
};

TEST_F(PanelLoadingTest, ALocalPanelIsBuiltOnItsFirstRequestInItsPlaceholdersPlaceAndReusedAfter) {
  menu->bootstrap();
  std::vector<std::string> created;
  NotificationServer::instance().addObserver(root, "PanelProxyDidCreatePanel", [&](const std::any& payload) {
    if (const auto* panel = NotificationServer::payloadAs<PanelMover*>(payload, "test")) {
      created.push_back((*panel)->panelKey());
    }
  });
  const int placeholderIndex = shop->transform()->siblingIndex();

  PanelMover* first = request("shoppanel");  // another case finds it
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first->gameObject()->name(), "ShopPanel");
  EXPECT_EQ(first->transform()->siblingIndex(), placeholderIndex);
  EXPECT_EQ(first->panelState(), PanelMoverState::offscreen);  // booted and parked
  EXPECT_EQ(created, (std::vector<std::string>{"shoppanel"}));
  game.step();
  EXPECT_EQ(GameObject::find("Shop Placeholder"), nullptr);

  EXPECT_EQ(request("ShopPanel"), first);
  EXPECT_EQ(builds, 1);

  MenuController::showUI("CraftingPanel", std::string("recipes"));
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"CraftingPanel setPanelContext recipes",
                                                       "CraftingPanel panelWillMoveIn", "CraftingPanel panelDidMoveIn"}));
  EXPECT_FALSE(pleaseWait->isShowing());  // local content needs no waiting
}

TEST_F(PanelLoadingTest, ContentFromTheNetworkArrivesNextFrameBehindThePleaseWaitPanel) {
  helper->bundlesRequireDownload = true;
  menu->bootstrap();
  game.step(2);
  EXPECT_EQ(builds, 0);  // neither is a core panel

  EXPECT_EQ(request("ShopPanel"), nullptr);
  request("CraftingPanel");
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(pleaseWait->isShowing());
  game.step();
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(pleaseWait->isShowing());
  EXPECT_TRUE(stackNames().empty());
}

TEST_F(PanelLoadingTest, ThePleaseWaitPanelStaysUntilTheLastOverlappingLoadEndsAndAFailedLoadIsRetried) {
  helper->bundlesRequireDownload = true;
  menu->bootstrap();
  Templates::add("CraftingPanel", [](GameObject&) {});  // builds no panel: a failed load
  request("ShopPanel");
  // The second load starts in the frame the first one ends, so it is still running after it.
  GameObject::create("Starter")->addComponent<UpdateOnce>()->action = [this] { request("CraftingPanel"); };
  game.step();
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(pleaseWait->isShowing());
  game.step();
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(pleaseWait->isShowing());
  EXPECT_TRUE(game.log().contains("[PanelProxy] the template 'CraftingPanel' builds no PanelMover"));
  EXPECT_EQ(helper->getLoadedPanel("CraftingPanel"), nullptr);
  ASSERT_NE(root->transform()->find("Crafting Placeholder"), nullptr);  // kept for the next request

  Templates::add("CraftingPanel", [](GameObject& panelRoot) { panelRoot.addComponent<PanelMover>(); });
  request("CraftingPanel");
  game.step();
  EXPECT_NE(helper->getLoadedPanel("CraftingPanel"), nullptr);
}

TEST_F(PanelLoadingTest, TheCorePanelsLoadAheadWhenContentComesOverTheNetwork) {
  addPlaceholder("Pause Placeholder", "PausePanel");
  Templates::add("PausePanel", [this](GameObject& panelRoot) {
    ++builds;
    panelRoot.addComponent<PanelMover>();
  });
  helper->bundlesRequireDownload = true;
  menu->bootstrap();
  EXPECT_EQ(helper->getLoadedPanel("pausepanel"), nullptr);
  game.step();
  EXPECT_NE(helper->getLoadedPanel("pausepanel"), nullptr);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(pleaseWait->isShowing());
}

TEST_F(PanelLoadingTest, APanelInTheSceneWinsOverAPlaceholderWithItsKey) {
  PanelMover* standing = addPanel("ShopPanel", false);
  menu->bootstrap();
  EXPECT_EQ(request("shopPanel"), standing);
  EXPECT_EQ(builds, 0);
}

}  // namespace
}  // namespace carom

/*
 * Covers building objects from named templates, copying live objects, finding components and
 * sending messages. Small component classes make the results visible: some record what they saw in
 * awake or which messages they heard, others implement the copying hooks. An object made from a
 * template is cloned by running its recipe again, while any other object is copied component by
 * component through cloneInto. References between components are put right afterwards through
 * remapRefs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Does not override cloneInto, which makes it the component that cannot be copied in the
// live-object test.
class Counter : public Component {
 public:
  int value = 0;
  bool sawChildInAwake = false;
  std::string nameInAwake;

 protected:
  void awake() override {
    // Records whether the recipe's child existed at the time of awake, which tells if awake ran
    // before or after the recipe finished.
    sawChildInAwake = transform()->find("label") != nullptr;
    nameInAwake = name();
  }
};

class Copyable : public Component {
 public:
  explicit Copyable(int setting) : setting(setting) {}
  int setting;
  // A copy is made by adding a new component to the target and returning true to report success.
  bool cloneInto(GameObject& target) const override {
    target.addComponent<Copyable>(setting);
    return true;
  }
};

// Points at a component somewhere; copies keep pointing inside their own tree.
class Link : public Component {
 public:
  Ref<Copyable> target;
  bool cloneInto(GameObject& copy) const override {
    // The new link still points at the original's target at this stage; remapRefs corrects it
    // later.
    copy.addComponent<Link>()->target = target;
    return true;
  }
  // A target inside the copied tree is replaced by its copy, and one outside comes back unchanged.
  void remapRefs(const CloneMap& map) override { target = map.remap(target); }
};

class Receiver : public Component {
 public:
  std::vector<std::string> heard;
  void reset() { heard.push_back("reset"); }
  void damage(int amount) { heard.push_back("damage " + std::to_string(amount)); }

 protected:
  void awake() override {
    // Handlers are registered by name in awake, so a receiver hears nothing before it has been
    // awoken.
    addMessageHandler("resetBlock", &Receiver::reset);
    addMessageHandler("takeDamage", &Receiver::damage);
  }
};

TEST(Templates, InstantiateBuildsTheRecipeUnderAParentAndClonesRebuild) {
  TestGame test;
  Templates::add("Block", [](GameObject& root) {
    // The counter is added before the label, so it would miss the child if awake ran at once.
    root.addComponent<Counter>()->value = 7;
    GameObject::create("label", root.transform());
    root.transform()->setLocalPosition({1, 2, 0});
  });
  Transform* row = GameObject::create("row")->transform();
  row->setLocalPosition({10, 0, 0});

  GameObject* block = instantiate("Block", row);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->name(), "Block(Clone)");
  EXPECT_EQ(block->transform()->parent(), row);
  // The row stands at x 10 and the recipe puts the block at local x 1, which gives 11.
  EXPECT_EQ(block->transform()->position(), (Vector3{11, 2, 0})) << "the recipe's local pose is kept";
  EXPECT_TRUE(block->getComponent<Counter>()->sawChildInAwake) << "awake waits until the recipe is done";
  EXPECT_EQ(block->getComponent<Counter>()->nameInAwake, "Block(Clone)");

  // These two changes show what a clone takes from the live object: the new value is lost, the new
  // position is kept.
  block->getComponent<Counter>()->value = 99;
  block->transform()->setLocalPosition({3, 3, 0});
  GameObject* copy = instantiate(*block, row);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Block(Clone)(Clone)");
  EXPECT_EQ(copy->recipe(), "Block");
  EXPECT_EQ(copy->getComponent<Counter>()->value, 7) << "a clone is rebuilt from the recipe";
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{3, 3, 0}));

  // The position given here is in world space. The block ends at x 0 although its parent stands at
  // x 10.
  GameObject* placed = instantiate("Block", Vector3{0, 5, 1}, 90, row);
  EXPECT_EQ(placed->transform()->position(), (Vector3{0, 5, 1}));
  EXPECT_FLOAT_EQ(placed->transform()->rotation(), 90);

  EXPECT_EQ(instantiate("Missing"), nullptr);
  EXPECT_TRUE(test.log().contains("no template named 'Missing'"));
}

TEST(Templates, LiveObjectsCopyComponentByComponentOrFailWhole) {
  TestGame test;
  GameObject* original = GameObject::create("original");
  original->addComponent<Copyable>(5);
  GameObject::create("child", original->transform())->addComponent<Copyable>(6);
  original->transform()->setPosition({4, 0, 0});

  GameObject* copy = instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getComponent<Copyable>()->setting, 5);
  EXPECT_EQ(copy->transform()->find("child")->gameObject()->getComponent<Copyable>()->setting, 6);
  EXPECT_EQ(copy->transform()->position(), (Vector3{4, 0, 0}));

  // Two links test both directions: the one on the root points at a component inside the tree, the
  // one on the inner object points outside it.
  auto* outside = GameObject::create("outside")->addComponent<Copyable>(0);
  GameObject* linked = GameObject::create("linked");
  auto* inner = GameObject::create("inner", linked->transform())->addComponent<Copyable>(1);
  linked->addComponent<Link>()->target = inner;
  linked->transform()->find("inner")->gameObject()->addComponent<Link>()->target = outside;
  GameObject* linkedCopy = instantiate(*linked);
  ASSERT_NE(linkedCopy, nullptr);
  GameObject* innerCopy = linkedCopy->transform()->find("inner")->gameObject();
  EXPECT_EQ(linkedCopy->getComponent<Link>()->target.get(), innerCopy->getComponent<Copyable>());
  EXPECT_EQ(innerCopy->getComponent<Link>()->target.get(), outside) << "references out of the tree stay";

  // One component that cannot be copied is enough to fail the whole copy, although the rest of
  // this tree was copied above.
  original->addComponent<Counter>();
  // Each object has a Transform, so counting them would reveal any object left behind by the
  // failed copy.
  const std::size_t objectsBefore = findObjectsOfType<Transform>().size();
  EXPECT_EQ(instantiate(*original), nullptr);
  EXPECT_TRUE(test.log().contains("Counter on 'original' cannot be copied"));
  EXPECT_EQ(findObjectsOfType<Transform>().size(), objectsBefore) << "no half-built clone is left";
}

TEST(Queries, ComponentsOnTheObjectInChildrenInParentsAndInTheScenes) {
  TestGame test;
  GameObject* root = GameObject::create("root");
  GameObject* hidden = GameObject::create("hidden", root->transform());
  hidden->addComponent<Counter>();
  hidden->setActive(false);
  GameObject* leaf = GameObject::create("leaf", root->transform());
  auto* leafCounter = leaf->addComponent<Counter>();
  root->addComponent<Copyable>(1);

  // The hidden child comes first, but a search skips inactive objects unless asked to include
  // them. With true, the hidden counter is found before the leaf's.
  EXPECT_EQ(root->getComponentInChildren<Counter>(), leafCounter);
  EXPECT_EQ(root->getComponentInChildren<Counter>(true), hidden->getComponent<Counter>());
  EXPECT_EQ(root->getComponentsInChildren<Counter>().size(), 1u);
  EXPECT_EQ(root->getComponentsInChildren<Counter>(true).size(), 2u);
  EXPECT_EQ(leaf->getComponentInParent<Copyable>(), root->getComponent<Copyable>());
  EXPECT_EQ(leafCounter->getComponentInParent<Copyable>(), root->getComponent<Copyable>());
  EXPECT_EQ(leafCounter->getComponent<Transform>(), leaf->transform());
  EXPECT_EQ(findObjectOfType<Counter>(), leafCounter);
  EXPECT_EQ(findObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(findObjectsOfType<Counter>(true).size(), 2u);
  EXPECT_EQ(GameObject::find("root/leaf"), leaf);
  EXPECT_EQ(GameObject::find("hidden"), nullptr);
}

TEST(Messages, SentToTheObjectUpItsParentsOrDownItsChildren) {
  TestGame test;
  GameObject* top = GameObject::create("top");
  auto* topReceiver = top->addComponent<Receiver>();
  GameObject* middle = GameObject::create("middle", top->transform());
  GameObject* bottom = GameObject::create("bottom", middle->transform());
  auto* bottomReceiver = bottom->addComponent<Receiver>();

  // The message starts at the object itself and climbs on past the first receiver, so both bottom
  // and top hear it.
  EXPECT_TRUE(bottom->sendMessageUpwards("takeDamage", 3));
  EXPECT_TRUE(top->broadcastMessage("resetBlock"));
  // Middle has no receiver of its own, and sendMessage does not look at its parent or child. The
  // option keeps this quiet, while the same call without it further down logs a complaint.
  EXPECT_FALSE(middle->sendMessage("resetBlock", SendMessageOptions::DontRequireReceiver));
  EXPECT_EQ(topReceiver->heard, (std::vector<std::string>{"damage 3", "reset"}));
  EXPECT_EQ(bottomReceiver->heard, (std::vector<std::string>{"damage 3", "reset"}));
  EXPECT_FALSE(test.log().contains("has no receiver"));

  middle->sendMessage("resetBlock");
  EXPECT_TRUE(test.log().contains("SendMessage resetBlock has no receiver!"));
  // The handler takes an int, so a string argument is reported in the log and the handler is not
  // called.
  bottom->sendMessage("takeDamage", std::string("lots"));
  EXPECT_TRUE(test.log().contains("message takeDamage has an argument of the wrong type"));

  bottom->setActive(false);
  top->broadcastMessage("resetBlock");
  // Still the two messages from before: neither the mistyped one nor the last broadcast was added.
  EXPECT_EQ(bottomReceiver->heard.size(), 2u) << "inactive objects get no messages";
}

}  // namespace
}  // namespace carom

/*
 * Checks which heart picture is active for a given fill, and that special and hide replace
 * whatever was shown. The fixture builds a HeartDisplay whose picture fields are child objects
 * named after the fields, so shown() can report the active ones by name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "economy/hearts/HeartDisplay.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class HeartDisplayTest : public ::testing::Test {
 protected:
  HeartDisplayTest() {
    GameObject* root = GameObject::create("Heart");
    display = root->addComponent<HeartDisplay>();
    // Pairs each member pointer with its own name, and the loop assigns a new child object to that
    // field.
    for (auto [field, name] : {std::pair{&HeartDisplay::fullStandard, "fullStandard"},
                               {&HeartDisplay::fullSpecial, "fullSpecial"},
                               {&HeartDisplay::emptyStandard, "emptyStandard"},
                               {&HeartDisplay::partial1, "partial1"},
                               {&HeartDisplay::partial2, "partial2"},
                               {&HeartDisplay::partial3, "partial3"},
                               {&HeartDisplay::partial4, "partial4"}}) {
      display->*field = Ref<GameObject>(GameObject::create(name, root->transform()));
    }
  }

  // Joins the names of the active children with spaces, so two pictures at once would read
  // "partial1 partial2" and fail a comparison with one name.
  std::string shown() const {
    std::string names;
    for (Transform* child : display->transform()->children()) {
      if (child->gameObject()->activeSelf()) names += (names.empty() ? "" : " ") + child->gameObject()->name();
    }
    return names;
  }

  TestGame game;
  HeartDisplay* display = nullptr;
};

TEST_F(HeartDisplayTest, EachFillShowsExactlyOnePicture) {
  // Values on either side of 0.05, 0.4 and 0.999 show that a limit belongs to the higher picture.
  // NaN and infinity give the empty heart.
  const struct {
    float fill;
    const char* picture;
  } cases[] = {{0.0f, "emptyStandard"}, {0.049f, "emptyStandard"}, {0.05f, "partial1"}, {0.39f, "partial1"},
               {0.4f, "partial2"},      {0.5f, "partial2"},         {0.6f, "partial3"}, {0.8f, "partial4"},
               {0.998f, "partial4"},    {0.999f, "fullStandard"},   {1.0f, "fullStandard"},
               {std::numeric_limits<float>::quiet_NaN(), "emptyStandard"},
               {std::numeric_limits<float>::infinity(), "emptyStandard"}};
  for (const auto& c : cases) {
    // A repeated fill is skipped, so the remembered value is set to one that no case uses.
    display->lastFill = -1.0f;
    display->showStandard(c.fill);
    EXPECT_EQ(shown(), c.picture) << c.fill;
    EXPECT_TRUE(display->gameObject()->activeSelf());
  }
}

TEST_F(HeartDisplayTest, TheSameFillAgainChangesNothingAndSpecialAndHideSwitchAll) {
  display->showStandard(0.5f);
  // Switched off by hand as a probe: a redraw would bring partial2 back, so the empty result
  // proves that the second call did nothing.
  display->partial2.get()->setActive(false);
  display->showStandard(0.5f);
  EXPECT_EQ(shown(), "");
  display->showSpecial();
  EXPECT_EQ(shown(), "fullSpecial");
  display->hide();
  EXPECT_FALSE(display->gameObject()->activeSelf());
  // shown() reads each child's own flag, so hide() must switch off the pictures as well as their
  // parent.
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace carom

/*
 * Checks how layout components respond to the screen's size, safe area and orientation and to the
 * kind of device. The fixture builds a root canvas with a scaler and a resolution controller and
 * counts the resolution notifications. Tests change the simulated screen, then step frames, boot
 * the controller or post the notification by hand, and read back rectangles, positions and active
 * flags. Much of the simulated device is static state shared by the whole process, so what a test
 * changes has to be put back or set again before the next one.
 */
#include <gtest/gtest.h>

#include "engine/notifications/NotificationServer.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/ScreenOrientation.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Screen.h"
#include "tests/support/TestGame.h"
#include "platform/canvas/Button.h"
#include "ui/layout/AdjustForScreenSafe.h"
#include "ui/layout/DisableClickableElementForWidescreen.h"
#include "ui/layout/DetailFrameSizer.h"
#include "ui/layout/HideOnPlatform.h"
#include "ui/layout/HideOnScreenShape.h"
#include "ui/layout/ObjectSpacer.h"
#include "ui/layout/ObjectSpacerGrid.h"
#include "ui/layout/OffsetScreenSafe.h"
#include "ui/layout/RawImageAspect.h"
#include "ui/layout/ResolutionController.h"
#include "ui/layout/ScaleOnTablet.h"
#include "ui/layout/ScreenRatioLayoutSelector.h"
#include "ui/layout/ScreenSafeController.h"
#include "ui/layout/UIWidescreenPositioner.h"
#include "ui/layout/WidescreenPositioner.h"

namespace carom {
namespace {

class ScreenLayoutTest : public ::testing::Test {
 protected:
  ScreenLayoutTest() {
    Screen::setSize(1080, 1920);
    root = RectTransform::create("UI Root", nullptr);
    scaler = root->gameObject()->addComponent<CanvasScaler>();
    // Starts at 1 because updateScaler is expected to bring it to 0.
    scaler->matchWidthOrHeight = 1.0f;
    resolution = root->gameObject()->addComponent<ResolutionController>();
    resolution->canvasRect = Ref<RectTransform>(root);
    changes = NotificationServer::instance().subscribe(root->gameObject(), ResolutionController::kScreenResolutionChanged,
                                                       [this] { ++posts; });
  }
  // These three settings are static and would otherwise carry over into the next test. The screen
  // size needs no reset here, since the constructor sets it each time.
  ~ScreenLayoutTest() override {
    ScreenSafeController::editorFakeIphoneX = false;
    Screen::setSafeAreaInsets({});
    ScreenOrientation::set(Orientation::Portrait);
  }

  // The callback writes to a local variable, so bootstrap has to report completion before it
  // returns.
  void boot() {
    bool booted = false;
    resolution->bootstrap(BootCompletion("ResolutionController", [&booted] { booted = true; }));
    ASSERT_TRUE(booted);
  }

  // Declared first, so it is constructed before the members below and destroyed after them. The
  // raw pointers that follow are plain references into the scene and own nothing.
  TestGame game;
  RectTransform* root = nullptr;
  CanvasScaler* scaler = nullptr;
  ResolutionController* resolution = nullptr;
  NotificationSubscription changes;
  int posts = 0;
};

TEST_F(ScreenLayoutTest, TheScreenShapeSetsTheFlagsTheScalerAndThePortraitForcing) {
  struct Case {
    int width, height;
    Orientation before, after;
    bool superThin;
  };
  // Long side over short side is 2400 / 1080 = 2.22 in the super-thin cases and 1.78 and 1.33 in
  // the other two, whichever way round the screen is. Both landscape starts are turned to
  // portrait, while an upside-down portrait is already acceptable and stays.
  const Case cases[] = {
      {1080, 2400, Orientation::Portrait, Orientation::Portrait, true},
      {2400, 1080, Orientation::LandscapeLeft, Orientation::Portrait, true},
      {2400, 1080, Orientation::LandscapeRight, Orientation::Portrait, true},
      {1080, 1920, Orientation::Portrait, Orientation::Portrait, false},
      {1536, 2048, Orientation::PortraitUpsideDown, Orientation::PortraitUpsideDown, false},
  };
  for (const Case& c : cases) {
    ScreenOrientation::set(c.before);
    // The previous case left this at 0, so without the reset only the first case would prove that
    // updateScaler writes it.
    scaler->matchWidthOrHeight = 1.0f;
    resolution->updateScaler(c.width, c.height);
    EXPECT_EQ(ResolutionController::isSuperThin, c.superThin) << c.width << "x" << c.height;
    // Stays false even for 2400 x 1080, where the width is the longer side.
    EXPECT_FALSE(ResolutionController::isWideScreen);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    EXPECT_EQ(ScreenOrientation::current(), c.after) << c.width << "x" << c.height;
  }
}

TEST_F(ScreenLayoutTest, ResolutionChangedIsPostedAtBootAndForEveryWidthChange) {
  game.step();
  EXPECT_EQ(posts, 0);  // nothing before boot
  boot();
  EXPECT_EQ(posts, 1);
  EXPECT_FALSE(ResolutionController::isSuperThin);
  Screen::setSize(1080, 2400);  // the same width: nothing to announce
  game.step(2);
  EXPECT_EQ(posts, 1);
  // One pixel of width is enough to trigger the update. The height of 2400 set earlier is taken in
  // with it, so the super-thin flag turns on now.
  Screen::setSize(1079, 2400);
  game.step(2);
  EXPECT_EQ(posts, 2);
  EXPECT_TRUE(ResolutionController::isSuperThin);
  EXPECT_EQ(resolution->screenWidth, 1079.0f);

  // A difference of 0.0005 counts as equal and 0.01 does not, so a change of one whole pixel is
  // far above the tolerance.
  EXPECT_TRUE(ResolutionController::approximately(1080.0f, 1080.0005f));
  EXPECT_FALSE(ResolutionController::approximately(1080.0f, 1080.01f));
}

TEST_F(ScreenLayoutTest, TheSafeAreaShrinksItsRectangleAndAnOffsetChildReachesBackOut) {
  RectTransform* safe = RectTransform::create("Safe", root->transform());
  safe->stretchToParent();
  auto* controller = safe->gameObject()->addComponent<ScreenSafeController>();
  RectTransform* backdrop = RectTransform::create("Backdrop", safe->transform());
  backdrop->stretchToParent();
  backdrop->gameObject()->addComponent<OffsetScreenSafe>();
  // Fractions are cut off, not rounded: 20.6 becomes 20 and 88.2 becomes 88. Left and bottom go
  // into offsetMin as they are, while right and top go into offsetMax negated, because moving
  // inwards from those edges is the negative direction.
  Screen::setSafeAreaInsets({.left = 10, .right = 20.6f, .top = 88.2f, .bottom = 34});
  game.step();
  EXPECT_EQ(safe->offsetMin(), (Vector2{10, 34}));
  EXPECT_EQ(safe->offsetMax(), (Vector2{-20, -88}));
  // The child takes its parent's offsets with the signs turned. As both stretch to their parents,
  // the two cancel out and the backdrop covers the full area again.
  EXPECT_EQ(backdrop->offsetMin(), (Vector2{-10, -34}));

  // With the device insets cleared, the 102 at the bottom and 132 at the top come from the
  // simulated phone alone.
  Screen::setSafeAreaInsets({});
  controller->forceiPhoneX();
  EXPECT_EQ(safe->offsetMin(), (Vector2{0, 102}));
  EXPECT_EQ(safe->offsetMax(), (Vector2{0, -132}));
  // Passing true turns the signs, so this rectangle grows outwards by the amounts the safe one
  // shrank.
  ScreenSafeController::SetSafeArea(*backdrop, true);
  EXPECT_EQ(backdrop->offsetMin(), (Vector2{0, -102}));
  EXPECT_EQ(backdrop->offsetMax(), (Vector2{0, 132}));
  Screen::setSize(1920, 1080);
  // The controller is not booted in this test and announces nothing before boot, so the
  // notification is posted by hand. Listeners run inside the call, and the results can be read
  // without stepping a frame.
  NotificationServer::instance().postNotification(ResolutionController::kScreenResolutionChanged);
  // On its side, the simulated phone has 132 at both the left and the right, keeps 102 at the
  // bottom and has nothing at the top.
  EXPECT_EQ(safe->offsetMin(), (Vector2{132, 102}));
  EXPECT_EQ(safe->offsetMax(), (Vector2{-132, 0}));
}

TEST_F(ScreenLayoutTest, AnAdjustedElementMovesByHalfTheDeviceInsetsEvenWithANotchSimulated) {
  RectTransform* bar = RectTransform::create("Bar", root->transform());
  bar->stretchToParent();
  auto* adjust = bar->gameObject()->addComponent<AdjustForScreenSafe>();
  // Any scale other than one will do; the component has to set it back, as the first check shows.
  bar->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
  // This component works from the device insets even while the simulated notch is on, so neither
  // 102 nor 132 appears in the results.
  ScreenSafeController::editorFakeIphoneX = true;
  Screen::setSafeAreaInsets({.left = 10, .right = 20, .top = 88, .bottom = 34});
  game.step();
  EXPECT_EQ(bar->transform()->localScale(), Vector3::one());
  // Reaching out into the insets: the signs turn, and no menu means a vertical factor of 1.
  EXPECT_EQ(bar->offsetMin(), (Vector2{-5, -17}));
  // Half of the right inset of 20 and half of the top inset of 88. The 10 on the left and 34 at
  // the bottom give the -5 and -17 above in the same way.
  EXPECT_EQ(bar->offsetMax(), (Vector2{10, 44}));
  // Changing the field moves nothing by itself; the offsets are worked out again when the
  // notification arrives. The amounts stay the same and the signs point inwards.
  adjust->adhereToScreenSpace = false;
  NotificationServer::instance().postNotification(ResolutionController::kScreenResolutionChanged);
  EXPECT_EQ(bar->offsetMin(), (Vector2{5, 17}));
  EXPECT_EQ(bar->offsetMax(), (Vector2{-10, -44}));
}

TEST_F(ScreenLayoutTest, AWidescreenPositionerCopiesItsReferenceAndAPlatformListHides) {
  GameObject* portrait = GameObject::create("Portrait");
  portrait->transform()->setLocalPositionAndRotation({1, 2, 0}, 10.0f);
  GameObject* wide = GameObject::create("Wide");
  wide->transform()->setLocalPositionAndRotation({5, 6, 0}, 30.0f);
  wide->transform()->setLocalScale({2, 2, 1});
  GameObject* placed = GameObject::create("Placed");
  auto* positioner = placed->addComponent<WidescreenPositioner>();
  positioner->objectToPosition = Ref<Transform>(placed->transform());
  positioner->portraitPosition = Ref<Transform>(portrait->transform());
  positioner->widescreenPosition = Ref<Transform>(wide->transform());
  // The screen is 1080 x 1920 here, so the first frame copies the portrait reference.
  game.step();
  EXPECT_EQ(placed->transform()->localPosition(), (Vector3{1, 2, 0}));
  // Copies position, rotation and scale within the call, whatever shape the screen has.
  positioner->forceWidescreenLayout();
  EXPECT_EQ(placed->transform()->localPosition(), (Vector3{5, 6, 0}));
  EXPECT_FLOAT_EQ(placed->transform()->localRotation(), 30.0f);
  EXPECT_EQ(placed->transform()->localScale(), (Vector3{2, 2, 1}));

  GameObject* storeBadge = GameObject::create("StoreBadge");
  // One match anywhere in the list is enough to hide the object. Using currentPlatform() makes
  // that match on whichever machine runs the test.
  storeBadge->addComponent<HideOnPlatform>()->PlatformsToHideOn = {RuntimePlatform::IPhonePlayer, currentPlatform()};
  GameObject* consoleBadge = GameObject::create("ConsoleBadge");
  // The check on this badge holds as long as the tests do not themselves run on a Switch.
  consoleBadge->addComponent<HideOnPlatform>()->PlatformsToHideOn = {RuntimePlatform::Switch};
  game.step();
  EXPECT_FALSE(storeBadge->activeSelf());
  EXPECT_TRUE(consoleBadge->activeSelf());
}

TEST_F(ScreenLayoutTest, HiddenOnLandscapeStaysHiddenInPortrait) {
  GameObject* badge = GameObject::create("Badge", root->transform());
  badge->addComponent<HideOnLandscape>();
  GameObject* hint = GameObject::create("Hint", root->transform());
  hint->addComponent<HideOnPortrait>();
  game.step();
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  Screen::setSize(1920, 1080);
  NotificationServer::instance().postNotification(ResolutionController::kScreenResolutionChanged);
  EXPECT_FALSE(badge->activeSelf());
  // Hiding is one-way: the return to portrait is announced as well, yet the badge stays off.
  Screen::setSize(1080, 1920);
  NotificationServer::instance().postNotification(ResolutionController::kScreenResolutionChanged);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(ScreenLayoutTest, TheGridFillsRowsOfItsColumnsWithTheActiveChildren) {
  auto* grid = GameObject::create("Grid")->addComponent<ObjectSpacerGrid>();
  grid->columns = 3;
  grid->horizontalSpace = 100;
  grid->verticalSpace = 50;
  grid->center = true;
  std::vector<GameObject*> children;
  for (int i = 0; i < 8; ++i) children.push_back(GameObject::create("Cell", grid->transform()));
  children[3]->setActive(false);  // takes no cell
  grid->spaceObjects();
  // Seven active children fill rows of three. Centring shifts x by half the grid's width, (3 - 1)
  // * 100 / 2 = 100, so columns sit at -100, 0 and 100 and rows go down by 50. The shift comes
  // from the column count, so the lone child in the last row stays in the first column.
  const std::vector<Vector3> expected{{-100, 0, 0},   {0, 0, 0},    {100, 0, 0},  {-100, -50, 0},
                                      {0, -50, 0},    {100, -50, 0}, {-100, -100, 0}};
  // Counts only active children, to keep the expected cells in step when the inactive one is
  // skipped.
  std::size_t next = 0;
  for (GameObject* child : children) {
    if (!child->activeSelf()) continue;
    EXPECT_EQ(child->transform()->localPosition(), expected[next]) << next;
    ++next;
  }
  grid->center = false;
  grid->swapYandZ = true;
  grid->spaceObjects();
  // The seventh cell is column 0 of row 2. Without centring x is 0, and the row offset of -100
  // goes into z instead of y.
  EXPECT_EQ(children.back()->transform()->localPosition(), (Vector3{0, 0, -100}));
}

TEST_F(ScreenLayoutTest, ThePortraitAlternativesAreTheOnesShown) {
  GameObject* portrait = GameObject::create("Portrait", root->transform());
  GameObject* widescreen = GameObject::create("Widescreen", root->transform());
  auto* selector = root->gameObject()->addComponent<ScreenRatioLayoutSelector>();
  selector->portraitLayout = Ref<GameObject>(portrait);
  selector->widescreenLayout = Ref<GameObject>(widescreen);
  // Begins in the opposite state, so the selector has to turn it on.
  portrait->setActive(false);
  // Shares the widescreen object with the first selector. The missing reference must cause no
  // failure, and the shared object must still end up hidden.
  auto* onlyOne = GameObject::create("Half Set", root->transform())->addComponent<ScreenRatioLayoutSelector>();
  onlyOne->widescreenLayout = Ref<GameObject>(widescreen);  // its portrait layout is missing
  Button* share = GameObject::create("Share", root->transform())->addComponent<Button>();
  // Begins disabled, so the check below shows that the guard turns the button on in portrait.
  share->interactable = false;
  GameObject::create("Share Guard", root->transform())->addComponent<DisableClickableElementForWidescreen>()->buttonToDisable =
      Ref<Selectable>(share);
  RectTransform* badge = RectTransform::create("Badge", root->transform());
  RectTransform* portraitSpot = RectTransform::create("Portrait Spot", root->transform());
  // The anchors are copied along with the position, since an anchored position means something
  // only relative to its anchors.
  portraitSpot->anchorMin = portraitSpot->anchorMax = {0, 1};
  portraitSpot->setAnchoredPosition({40, -60});
  auto* positioner = badge->gameObject()->addComponent<UIWidescreenPositioner>();
  positioner->objectToPosition = Ref<RectTransform>(badge);
  positioner->portraitPosition = Ref<RectTransform>(portraitSpot);
  game.step();
  EXPECT_TRUE(portrait->activeSelf());
  EXPECT_FALSE(widescreen->activeSelf());
  EXPECT_TRUE(share->interactable);
  EXPECT_EQ(badge->anchorMin, (Vector2{0, 1}));
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{40, -60}));
  positioner->forceWidescreenLayout();  // no widescreen reference: it stays
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{40, -60}));
}

TEST_F(ScreenLayoutTest, TheSpacerLinesUpEveryChildAndCanCentreThem) {
  auto* spacer = GameObject::create("List")->addComponent<ObjectSpacer>();
  spacer->horizontalSpace = 40;
  spacer->verticalSpace = 100;
  std::vector<GameObject*> children;
  for (int i = 0; i < 3; ++i) children.push_back(GameObject::create("Item", spacer->transform()));
  children[1]->setActive(false);  // inactive children keep their place in the line
  spacer->spaceObjects();
  // Each place is (40, -100) from the one before, and the inactive child uses one up, so the third
  // lands at (80, -200).
  EXPECT_EQ(children[2]->transform()->localPosition(), (Vector3{80, -200, 0}));
  spacer->centerItems = true;
  spacer->offsetFirstItem = true;
  spacer->spaceObjects();
  // Starts at (20, 50); after three items x is 140, so all shift by -(70 - 20).
  EXPECT_EQ(children[0]->transform()->localPosition(), (Vector3{-30, 50, 0}));
  // The remembered position is the one before the centring shift: 20 + 2 * 40 = 100 and 50 - 2 *
  // 100 = -150, although the third child itself ends up at x = 50.
  EXPECT_EQ(spacer->lastItemPosition(), (Vector3{100, -150, 0}));
  GameObject* added = GameObject::create("Added");
  // Goes on from the remembered position by one more (40, -100), without the centring shift.
  spacer->placeObject(*added);
  EXPECT_EQ(added->transform()->localPosition(), (Vector3{140, -250, 0}));
}

TEST_F(ScreenLayoutTest, TabletsScaleDownAndFramesTakeTheirSizes) {
  struct Case {
    float dpi;  // 1536 x 2048 pixels: a tablet at 264 dpi (9.7 inches), a phone at 460
    bool relative;
    Vector3 scale;
  };
  // The diagonal is 2560 pixels, which is 9.7 inches at 264 dpi and about 5.6 at 460. A relative
  // scale multiplies the existing one, 2 * 0.8 = 1.6, an absolute one replaces it with 0.8 on each
  // axis, and the phone keeps what it had.
  for (const Case c : {Case{264, true, {1.6f, 0.8f, 0.8f}}, Case{264, false, {0.8f, 0.8f, 0.8f}},
                       Case{460, true, {2, 1, 1}}}) {
    SystemFacts facts;
    facts.screenWidth = 1536;
    facts.screenHeight = 2048;
    facts.dpi = c.dpi;
    SystemInfo::setOverrides(facts);
    GameObject* art = GameObject::create("Art");
    art->transform()->setLocalScale({2, 1, 1});
    // The object is inactive while the component is added, so ScaleIsRelative is set before
    // activation applies the scale. No frame is stepped, so the scaling has to happen within
    // setActive(true).
    art->setActive(false);
    art->addComponent<ScaleOnTablet>()->ScaleIsRelative = c.relative;
    art->setActive(true);
    const Vector3 scale = art->transform()->localScale();
    EXPECT_NEAR(scale.x, c.scale.x, 1e-5f) << c.dpi;
    EXPECT_NEAR(scale.y, c.scale.y, 1e-5f) << c.dpi;
  }
  // The fixture's destructor does not clear these overrides, so they have to be removed here or
  // later tests would run on this device's facts.
  SystemInfo::clearOverrides();

  RectTransform* frame = RectTransform::create("Detail", root->transform());
  auto* sizer = frame->gameObject()->addComponent<DetailFrameSizer>();
  sizer->tallHeight = 900;
  sizer->tallYPos = -40;
  sizer->goTall();
  EXPECT_EQ(frame->rect().height, 900);
  EXPECT_EQ(frame->transform()->localPosition().y, -40);

  root->sizeDelta = {1080, 1920};
  RectTransform* backdrop = RectTransform::create("Backdrop", root->transform());
  auto* aspect = backdrop->gameObject()->addComponent<RawImageAspect>();
  aspect->refHeight = 960;
  aspect->readjust();
  // The factor is the root's height over the reference height, 1920 / 960 = 2, applied to all
  // three axes.
  EXPECT_EQ(backdrop->transform()->localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace carom

/*
 * Drives the reminder controller through asking for permission, a yes, a no and a pause, on a
 * clock the test moves by hand. The fixture boots the controller on a headless scene, and the
 * tests read the result back from the shared notification service. After a restart, boot() has to
 * be called again and its result stored, because the answers are checked on a new controller that
 * can know them only from saved state.
 */
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/DeviceClock.h"
#include "platform/services/LocalNotificationService.h"
#include "services/notifications/LocalNotificationController.h"
#include "services/notifications/NotificationNeighbours.h"
#include "tests/levels/LevelTestScene.h"
#include "tests/support/ShippedTexts.h"

namespace carom {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Five hearts at 1200 s each make 6000 s, the delay the schedule test expects for the hearts
// notification.
class FiveHeartsMissing : public NotificationNeighbours {
 public:
  SlotHandle slot{install(*this)};
  int missingHearts() override { return 5; }
  double heartRegenerationSeconds() override { return 1200.0; }
};

class Reminders : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    // The lambda reads `now` through `this`, so adding to `now` in a test moves the device clock
    // at once. It is set before boot() so that the controller starts on the test's time.
    DeviceClock::setNow([this] { return now; });
    LocalNotificationService::shared().reset();
    useShippedTexts();
    bootCatalogue();
    reminders = boot();
  }
  void TearDown() override {
    // The clock lambda points into this fixture and must be gone before the fixture is destroyed.
    DeviceClock::setNow({});
    LocalNotificationService::shared().reset();
    LevelTestScene::TearDown();
  }
  // Destroys the previous object before creating the next, so the pointer returned by an earlier
  // call is dead afterwards.
  LocalNotificationController* boot() {
    if (object != nullptr) destroyImmediate(object);
    object = GameObject::create("LocalNotificationController");
    auto* controller = object->addComponent<LocalNotificationController>();
    controller->bootstrap();
    return controller;
  }

  DeviceClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 6 / 10} + hours{12};
  GameObject* object = nullptr;
  LocalNotificationController* reminders = nullptr;
};

TEST_F(Reminders, LaterOnlyWaitsButNoIsFinalAcrossARestart) {
  setKey(LocalNotificationController::kMinimumHoursKey, "2");
  EXPECT_TRUE(reminders->canShowPermissionPanel());
  int completions = 0;
  reminders->tryShowPermissionPanel([&completions] { ++completions; });
  EXPECT_EQ(completions, 0) << "the question holds the completion";
  EXPECT_FALSE(reminders->canShowPermissionPanel()) << "asked just now";
  now += hours{2} + minutes{1};
  EXPECT_TRUE(reminders->canShowPermissionPanel());

  reminders->userDeclined();
  restart();
  reminders = boot();
  EXPECT_TRUE(reminders->userDeclinedPermission);
  now += hours{1000};
  EXPECT_FALSE(reminders->canShowPermissionPanel());
  // The first completion is still held by the unanswered question, so the counter goes from 0 to 1
  // through this call alone.
  reminders->tryShowPermissionPanel([&completions] { ++completions; });
  EXPECT_EQ(completions, 1) << "not asked: the completion runs at once";
  reminders->prepareForPause();
  EXPECT_TRUE(LocalNotificationService::shared().scheduled().empty()) << "nothing goes out without a yes";
}

TEST_F(Reminders, AfterAYesEveryPauseReplacesTheWholeSchedule) {
  FiveHeartsMissing hearts;
  reminders->notificationPermissionWasGiven();
  restart();
  reminders = boot();
  ASSERT_TRUE(reminders->userAgreedToNotifications);
  EXPECT_FALSE(reminders->canShowPermissionPanel());

  reminders->prepareForPause();
  const LocalNotificationService& service = LocalNotificationService::shared();
  // A copy, since the second pause below replaces the list it is compared with.
  const std::vector<LocalNotification> first = service.scheduled();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(service.hasChannel());
  EXPECT_EQ(first.front().fireTime, now + seconds{6000}) << "five hearts of 1200 s";
  EXPECT_EQ(first.front().smallIcon, "android_notification_heart");
  EXPECT_EQ(first.front().title, "Carom");
  int comeBack = 0;
  for (const LocalNotification& n : first) {
    EXPECT_GT(n.fireTime, now);
    EXPECT_EQ(n.text.find('<'), std::string::npos) << n.text;
    EXPECT_EQ(n.largeIcon, LocalNotificationController::kLargeIcon);
    comeBack += n.smallIcon == "android_notification_star" ? 1 : 0;
  }
  EXPECT_EQ(comeBack, 4) << "one reminder per shipped text";
  reminders->prepareForPause();
  EXPECT_EQ(service.scheduled().size(), first.size()) << "replaced, not added";

  std::vector<std::string> shown;
  const auto show = [&shown](const LocalNotification& due) { shown.push_back(due.smallIcon); };
  // One second early shows nothing and exactly 6000 s shows the hearts: a fire time equal to the
  // given time is already due.
  LocalNotificationService::shared().deliverDue(now + seconds{5999}, show);
  EXPECT_TRUE(shown.empty());
  LocalNotificationService::shared().deliverDue(now + seconds{6000}, show);
  EXPECT_EQ(shown, std::vector<std::string>{"android_notification_heart"}) << "only the hearts are due";
  EXPECT_EQ(service.scheduled().size(), first.size() - 1) << "a shown notification leaves the schedule";
}

}  // namespace
}  // namespace carom

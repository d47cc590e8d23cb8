/*
 * Checks what the Android bridges answer when there is no Android activity to ask. Each query
 * returns a fixed neutral value or a local substitute, and failed calls log the method's name with
 * the reason. Sharing logs its failure too and posts no completion notification.
 */
#include <gtest/gtest.h>

#include "engine/bridges/AndroidShare.h"
#include "engine/bridges/AndroidUtils.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(AndroidBridges, WithoutAnActivityEveryQuestionAnswersItsNeutralValueAndSaysWhy) {
  TestGame test;
  // Rotation is the one yes-or-no question here whose neutral answer is true; permissions and
  // installed apps answer false.
  EXPECT_TRUE(AndroidUtils::CanRotate());
  EXPECT_FALSE(AndroidUtils::HasReadPermission());
  EXPECT_FALSE(AndroidUtils::HasWritePermission());
  EXPECT_FALSE(AndroidUtils::HasCameraPermission());
  EXPECT_EQ(AndroidUtils::GetRunningSDK(), 0);
  EXPECT_FALSE(AndroidUtils::IsAppInstalled("com.example.social"));
  EXPECT_FALSE(AndroidUtils::IsAppInstalled("com.example.social"));
  EXPECT_EQ(AndroidUtils::GetNetworkCountryIso(), std::nullopt);
  EXPECT_EQ(AndroidUtils::GetDeviceLocaleCode(), std::nullopt);
  EXPECT_EQ(AndroidUtils::GetInternalDataPath(), Files::dataFolder().string());
  EXPECT_TRUE(test.log().contains("[AndroidUtils] CanRotate - Error: Unable to get the current activity"));
  // Both identical calls above are logged, so a failure is neither cached nor reported only once.
  EXPECT_EQ(test.log().count("[AndroidUtils] IsAppInstalled - Error: "), 2u);
  EXPECT_TRUE(test.log().contains("[AndroidUtils] GetRunningSDK - Error: "));
}

TEST(AndroidBridges, FreeStorageIsTheDataFoldersSpaceWithoutAnError) {
  TestGame test;
  EXPECT_GT(AndroidUtils::GetFreeStorageSpace(), 0);
  EXPECT_GE(AndroidUtils::GetFreeStorageSpaceMB(), 0);
  EXPECT_FALSE(test.log().contains("GetFreeStorageSpace"));
}

TEST(AndroidBridges, FreeStorageInWholeMiB) {
  // 1572864 is 1.5 times 1048576 and the half is dropped, while 1048575 is one byte short of a MiB
  // and gives 0. Truncating division would turn -1 into 0, so the last case keeps a negative size
  // distinct from an empty one.
  EXPECT_EQ(AndroidUtils::bytesToMiB(1572864), 1);
  EXPECT_EQ(AndroidUtils::bytesToMiB(1048575), 0);
  EXPECT_EQ(AndroidUtils::bytesToMiB(-1), -1);
}

TEST(AndroidBridges, ShareWithoutAnActivityLogsAndNeverReportsCompletion) {
  TestGame test;
  GameObject* watcher = GameObject::create("watcher");
  int completions = 0;
  NotificationServer::instance().addObserver(watcher, "NativeShareDidComplete", [&completions] { ++completions; });
  AndroidShare::showNativeShare("header", "text", "", "ShareImage.png");
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(test.log().contains("[AndroidShare] showNativeShare - Error: Unable to get the current activity"));
  // The observer refers to a local counter, so it has to be removed before the test returns.
  NotificationServer::instance().removeObserver(watcher, "NativeShareDidComplete");
}

}  // namespace
}  // namespace carom

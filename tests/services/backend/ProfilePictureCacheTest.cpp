/*
 * Checks how the controller turns a player's id into a picture, using a loopback https server that
 * counts its requests. Addresses are first collected per player from the leaderboard's data; a
 * lookup then takes the cached picture, downloads from the collected address or falls back to the
 * social picture. The request count tells a cache hit from a download. File ages are measured
 * against the fake clock, so a test sets a file's time itself before it expects the cache to serve
 * it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "platform/net/HttpClient.h"
#include "services/backend/AvatarTexture.h"
#include "services/backend/GameSparksController.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/TestGame.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Pictures fetched from an https icon server and a social picture service on loopback, cached in
// the game's documents folder against a trusted clock the test sets.
class ProfilePictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // Made before the handlers are registered, because they send these bytes from the server's
    // side.
    png_ = pictureBytes(8, 8);
    for (const char* path : {"/wumble/img/leaderboard_icons/cat.png", "/social/12345/picture"}) {
      peer.server().Get(path, [this](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(std::string(png_.begin(), png_.end()), "image/png");
      });
    }
    // A valid picture of 2048 by 2 pixels: few bytes, but too wide for a row, so the refusal rests
    // on its dimensions.
    peer.server().Get("/wumble/img/leaderboard_icons/huge.png",
                      [this](const httplib::Request&, httplib::Response& response) {
                        ++requests;
                        const std::vector<std::uint8_t> huge = pictureBytes(2048, 2);
                        response.set_content(std::string(huge.begin(), huge.end()), "image/png");
                      });
    peer.start();
    // The client accepts the loopback server's certificate only through this authority file;
    // TearDown takes it away again.
    HttpClient::shared().setCaFile(peer.caFile());
    setKey(peer.url("/wumble/img/leaderboard_icons/"), "leaderboard icon url");
    // Nothing serves this host. A picture listed under it can arrive only if the controller swaps
    // the old prefix for the current icon address.
    setKey("https://old-icons.example.org/img/leaderboard_icons/", "legacy leaderboard icon url");
    setKey(peer.url("/social/"), "social picture url");
    clock.utc = utcDate("2027-05-10 12:00:00");
    controller = GameObject::create("GameSparksController")->addComponent<GameSparksController>();
  }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    HttpClient::shared().setCaFile({});
    for (const char* key : {"leaderboard icon url", "legacy leaderboard icon url", "social picture url"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }
  static void setKey(const std::string& value, const char* key) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }
  std::vector<std::uint8_t> pictureBytes(int width, int height) {
    // Four bytes per pixel, all set to 200. The encoder writes to a file, so the bytes are read
    // back from one in the data folder.
    PixelBuffer pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200)};
    const fs::path file = game.dataFolder() / "picture.png";
    EXPECT_TRUE(FrameCapture::savePng(pixels, file));
    return Files::readBytes(file).value_or(Files::Bytes{});
  }
  // The picture a row would get, after the exchanges have ended.
  std::shared_ptr<AvatarTexture> pictureOf(const std::string& userId, const json& externalIds = json::object()) {
    // Kept apart from the texture because a null texture is a valid answer, which several tests
    // expect.
    bool answered = false;
    std::shared_ptr<AvatarTexture> got;
    GameSparksController::GetPlayerAvatarTexture(userId, externalIds, [&](std::shared_ptr<AvatarTexture> texture) {
      answered = true;
      got = std::move(texture);
    });
    for (int i = 0; i < 600 && !answered; ++i) {
      HttpClient::shared().finishAll();
      game.step();
    }
    EXPECT_TRUE(answered) << userId;
    return got;
  }
  // Cache files are written at the machine's time; the trusted clock here is the test's.
  void writtenNow(const fs::path& file) { age(file, std::chrono::seconds(0)); }
  // An id without a location gives an empty path.
  fs::path fileOf(const std::string& cacheId) {
    return GameSparksController::AvatarTextureLocation(cacheId).value_or("");
  }
  void age(const fs::path& file, std::chrono::seconds by) {
    // Files carry times of the filesystem's own clock, so the fake time is converted to it before
    // the age is taken off.
    const auto now = fs::file_time_type::clock::from_sys(std::chrono::system_clock::time_point(clock.utc));
    fs::last_write_time(file, std::chrono::time_point_cast<fs::file_time_type::duration>(now - by));
  }

  TestGame game;
  LoopbackHttpsServer peer;
  FakeTrustedTime clock;
  GameSparksController* controller = nullptr;
  // Atomic because the server's handlers count on their own threads while the test reads.
  std::atomic<int> requests{0};

 private:
  std::vector<std::uint8_t> png_;
};

TEST_F(ProfilePictureCacheTest, PlayersSharingALegacyIconShareOneDownloadAndOneFileUnderTheIconsName) {
  // The keys are "pic_" followed by the player's id, which is why "pic_u1" is asked for as "u1"
  // below.
  controller->ProcessLeaderboardProfilePictures(
      {{"pic_u1", "https://old-icons.example.org/img/leaderboard_icons/cat.png"},
       {"pic_u2", peer.url("/wumble/img/leaderboard_icons/cat.png")},
       {"pic_u3", ""},
       {"other", "https://x"}});
  const std::shared_ptr<AvatarTexture> first = pictureOf("u1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "cat");
  EXPECT_EQ(first->pixels().width, 8);
  // The cache id is the icon's file name without its extension, not the player's id, and that is
  // what lets two players share one file. The suffix is the same although the server sent a PNG.
  EXPECT_EQ(fileOf("cat"), fs::path(game.dataFolder() / "cat_profile.jpg"));
  EXPECT_TRUE(Files::exists(fileOf("cat")));
  // Without this the file would carry the machine's time, which may lie more than seven days from
  // the fake clock's date.
  writtenNow(fileOf("cat"));
  EXPECT_EQ(pictureOf("u2"), first) << "the second player's icon comes from the cache";
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(pictureOf("u3"), nullptr) << "an empty address is not collected";
  EXPECT_EQ(pictureOf(""), nullptr);
  EXPECT_EQ(requests, 1);
}

TEST_F(ProfilePictureCacheTest, ACacheFileServesForSevenDaysAndAnEmptyOrOlderOneIsFetchedAgain) {
  controller->ProcessLeaderboardProfilePictures({{"pic_u1", peer.url("/wumble/img/leaderboard_icons/cat.png")}});
  ASSERT_TRUE(pictureOf("u1"));
  ASSERT_EQ(requests, 1);
  // The limit is inclusive: 168 hours to the second still serves, and the extra second below
  // brings the count from 1 to 2.
  age(fileOf("cat"), std::chrono::hours(24 * 7));
  EXPECT_TRUE(pictureOf("u1"));
  EXPECT_EQ(requests, 1) << "exactly seven days old still serves";
  age(fileOf("cat"), std::chrono::hours(24 * 7) + std::chrono::seconds(1));
  EXPECT_TRUE(pictureOf("u1"));
  EXPECT_EQ(requests, 2) << "older is fetched again, though the picture is still in memory";

  // The file is given a fresh time, so only its zero length can cause the new fetch. No address
  // was collected for u7, so the picture comes from the social service.
  ASSERT_TRUE(Files::writeBytes(fileOf("u7"), std::span<const std::uint8_t>()));
  age(fileOf("u7"), std::chrono::seconds(0));
  EXPECT_TRUE(pictureOf("u7", {{"FB", "12345"}}));
  EXPECT_EQ(requests, 3) << "an empty file is fetched again";
  EXPECT_GT(Files::size(fileOf("u7")), 0);
}

TEST_F(ProfilePictureCacheTest, WithoutAnAddressTheSocialPictureIsFetchedAndWithNeitherNothingIs) {
  const std::shared_ptr<AvatarTexture> social = pictureOf("u9", {{"FB", "12345"}});
  ASSERT_TRUE(social);
  // A social picture has no icon name to share, so it is cached under the player's own id.
  EXPECT_EQ(social->name(), "u9");
  EXPECT_TRUE(Files::exists(fileOf("u9")));
  // An empty social id counts as none, and the request count stays at 1.
  EXPECT_EQ(pictureOf("u10", {{"FB", ""}}), nullptr);
  EXPECT_EQ(requests, 1);
}

TEST_F(ProfilePictureCacheTest, UntrustedIdsAndAddressesNeverNameAFileOutsideOrReachAnotherHost) {
  const fs::path escaping = fileOf("../../x");
  EXPECT_EQ(escaping.parent_path(), game.dataFolder());
  // An id with path separators is replaced by a name of 64 characters; the 12 of "_profile.jpg"
  // make 76 in all.
  EXPECT_EQ(escaping.filename().string().size(), 64 + std::string("_profile.jpg").size()) << escaping;
  EXPECT_EQ(fileOf("a/b").parent_path(), game.dataFolder());
  EXPECT_EQ(fileOf("cat-2.x_y").filename(), "cat-2.x_y_profile.jpg") << "safe ids keep their names";

  controller->ProcessLeaderboardProfilePictures({{"pic_u1", "https://elsewhere.example.org/face.png"},
                                                 {"pic_u2", "file:///etc/passwd"},
                                                 {"pic_u3", peer.url("/wumble/img/leaderboard_icons/../../x.png")},
                                                 {"pic_u4", peer.url("/wumble/img/leaderboard_icons/huge.png")}});
  EXPECT_EQ(pictureOf("u1"), nullptr);
  EXPECT_EQ(pictureOf("u2"), nullptr);
  // Checked before u3 and u4 are looked up, as those addresses lie on the picture server and may
  // reach it. The other host and the file scheme must be turned down before any request.
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(pictureOf("u3"), nullptr) << "the server has no such picture";
  EXPECT_EQ(pictureOf("u4"), nullptr) << "too large for a row";
  for (const fs::path& file : Files::listFiles(game.dataFolder())) {
    EXPECT_EQ(file.string().find("x_profile"), std::string::npos) << file;
  }
  EXPECT_TRUE(game.log().contains("refused an avatar address outside the picture servers"));
}

TEST_F(ProfilePictureCacheTest, APictureReplacedInTheCacheLivesOnInTheRowThatShowsIt) {
  controller->ProcessLeaderboardProfilePictures({{"pic_u1", peer.url("/wumble/img/leaderboard_icons/cat.png")}});
  std::vector<std::shared_ptr<AvatarTexture>> got;
  // Both downloads start before either is answered, and DownloadAvatarTexture is called directly,
  // so each callback gets a texture of its own.
  for (int i = 0; i < 2; ++i) {
    GameSparksController::DownloadAvatarTexture(
        "cat", peer.url("/wumble/img/leaderboard_icons/cat.png"),
        [&](std::shared_ptr<AvatarTexture> texture) { got.push_back(texture); });
  }
  for (int i = 0; i < 600 && got.size() < 2; ++i) {
    HttpClient::shared().finishAll();
    game.step();
  }
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0] && got[1]);
  // TryLoadCachedAvatarTexture below goes by the file's age, so the file needs a time that fits
  // the fake clock.
  writtenNow(fileOf("cat"));
  EXPECT_NE(got[0], got[1]);
  // The cache holds the later texture. The first one lives on only through the shared pointer in
  // the list, as it would in a row.
  EXPECT_EQ(GameSparksController::TryLoadCachedAvatarTexture("cat"), got[1]);
  EXPECT_EQ(got[0]->pixels().width, 8) << "the earlier picture is still whole";
  destroy(controller->gameObject());
  // Gives the destroy a frame to take effect before the texture is read again.
  game.step();
  EXPECT_EQ(got[1]->pixels().width, 8) << "the rows keep theirs when the controller goes";
}

}  // namespace
}  // namespace carom

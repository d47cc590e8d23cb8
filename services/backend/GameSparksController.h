#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "foundation/state/ICloudSaveProvider.h"
#include "platform/app/Application.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/backend/AuthenticationType.h"
#include "services/backend/BackendSdk.h"
#include "services/backend/GameSparksScoreEntry.h"

namespace carom {

class AvatarTexture;
class ProfilePictureCache;

// The game's client of its backend service: whether the backend is switched on, the connection
// and its wait, the six login kinds with the last successful one logged in again at every start,
// the player's backend identity, and the player's cloud copy of the game state, for which it is
// one of the state store's cloud-save providers. Operations are class-wide and reach the scene's
// one instance; every login answers its callback at most once. Main thread only.
class GameSparksController : public SingletonComponent<GameSparksController>, public ICloudSaveProvider {
 public:
  using ConnectCallback = std::function<void(bool success)>;
  using AvailableCallback = std::function<void(bool available)>;

  static constexpr const char* kLastLoginKey = "gsc_llat";
  static constexpr const char* kEnableKey = "enable GameSparks";
  static constexpr const char* kApiKeyKey = "GameSparksApiKey";
  static constexpr const char* kOAuthCallbackKey = "GameSparksOAuthCallback";
  static constexpr const char* kDefaultBallId = "standard_wumble";
  static constexpr double kAvailabilityWaitSeconds = 10.0;

  GameSparksController();
  ~GameSparksController() override;

  static bool IsGameSparksEnabled();
  static bool IsGameSparksAvailable();
  static bool IsLoggedIn();
  static int LastLoginAuthenticationType();
  static void setLastLoginAuthenticationType(int kind);
  // The login button's icon: WeChat's in the China mode when WeChat can be shown, else the social network's.
  static std::string GetLoginButtonIcon();

  // The boot-time reconnect with the last login kind; its answer is not awaited.
  static void Bootstrap();

  static void ConnectToGameSparksWithDevice(bool showPleaseWaitPanel, ConnectCallback callback);
  static void ConnectToGameSparksWithGameCenter(bool showPleaseWaitPanel, ConnectCallback callback);
  static void ConnectToGameSparksWithGooglePlay(bool showPleaseWaitPanel, ConnectCallback callback);
  static void ConnectToGameSparksWithFacebook(bool showPleaseWaitPanel, ConnectCallback callback);
  static void ConnectToGameSparksWithWeChat(bool showPleaseWaitPanel, ConnectCallback callback);
  static void ConnectToGameSparksWithQQ(bool showPleaseWaitPanel, ConnectCallback callback);
  static void ConnectToGameSparksWithBestAuth(bool showPleaseWaitPanel, ConnectCallback callback);

  // The highest level reached on a map, for its leaderboard ("HLE").
  static void TryPostHighLevel(const std::string& map, int level, ConnectCallback completion);
  // The ball pattern the player equipped ("UpdateWumbleBall"); false when logged out or for an
  // empty id. The completion may be empty.
  static void UpdateEquippedWumbleBall(const std::string& wumbleBallId, ConnectCallback completion);

  // The daily family: today's score of a daily type ("seeded") on the local date, the player's
  // tier on a day (a date number; 0 without one), and today's standings in the player's tier.
  using TierCallback = std::function<void(int tier)>;
  using EntriesCallback = std::function<void(std::vector<GameSparksScoreEntry> entries)>;
  static void TryPostTieredDailyHighScore(const std::string& dailyType, int score, ConnectCallback completion);
  static void TryGetHighestDailyTier(const std::string& dailyType, int day, TierCallback completion);
  static void TryGetTieredDailyHighScores(const std::string& dailyType, int entryCount, bool addPlayerIfMissing,
                                          EntriesCallback completion);

  // A level's best scores: posted with the level's packed context ("HSE") and read as rows with
  // the player's own row; the highest levels reached on a map. Development builds skip posts for
  // levels past the release's last one (and highest levels of 0), answering false.
  static void TryPostHighScore(const std::string& map, int level, int score, ConnectCallback completion);
  static void TryGetHighScores(const std::string& map, int level, int entryCount, bool addPlayerIfMissing,
                               EntriesCallback completion);
  static void TryGetHighLevels(const std::string& map, int entryCount, EntriesCallback completion);
  static inline bool developmentBuild = false;

  // The rows' pictures (ProfilePictureCache): the addresses a leaderboard answer carries, a
  // user's picture (none when there is none), the cached one of a cache id, a download into the
  // cache, and the cache file of an id.
  using TextureCallback = std::function<void(std::shared_ptr<AvatarTexture> texture)>;
  void ProcessLeaderboardProfilePictures(const nlohmann::json& scriptData);
  static void GetPlayerAvatarTexture(const std::string& gameSparksUserId, const nlohmann::json& externalIds,
                                     TextureCallback completion);
  static std::shared_ptr<AvatarTexture> TryLoadCachedAvatarTexture(const std::string& gameSparksUserId);
  static void DownloadAvatarTexture(const std::string& gameSparksUserId, const std::string& url,
                                    TextureCallback completion);
  static std::optional<std::string> AvatarTextureLocation(const std::string& gameSparksUserId);

  // Ensures a connection attempt runs; answers once the service is up or the wait gave up.
  void CheckGameSparksAvailable(AvailableCallback availableCallback);
  bool ApplicationWantsToQuit();

  bool CloudSaveIsReady() override;
  void SetCloudSaveStringForKey(std::string_view key, std::string_view value) override;
  std::optional<std::string> GetCloudSaveStringForKey(std::string_view key) override;
  void UploadCloudSave(std::function<void(bool success)> completion) override;

  // The player's backend identity; empty until account details have arrived.
  static inline std::string MyUserId;
  static inline std::string MyUserName;
  static inline nlohmann::json MyExternalIds = nlohmann::json::object();
  // Copies the connection's own log lines to the engine log.
  static inline bool logGameSparksActivity = false;

  // Vector image names the login button shows; set in the scene.
  std::string FacebookLoginIcon;
  std::string WeChatLoginIcon;

  Ref<BackendSdk> backendSdkComponent;
  ConnectCallback connectCallback;
  bool showPleaseWaitPanel = true;
  bool applicationIsQuitting = false;
  bool isUploadingCloudSave = false;
  std::optional<nlohmann::json> cloudSaveData;

  // Forgets the class-wide identity (tests).
  static void resetClassState();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  using Success = std::function<void(const BackendResponse& response)>;

  void StartGameSparksConnection();
  Routine waitForService(AvailableCallback availableCallback);
  void begin(const char* operation, bool showPleaseWait, ConnectCallback callback);
  void CallConnectCallback(bool success);
  void maybeShowPleaseWait();
  nlohmann::json scriptData() const;
  // Waits for the service, sends the request and hands a clean answer on; an error or an
  // unreachable service fails the pending login.
  void sendLoginRequest(const char* requestName, const std::string& path, nlohmann::json body, bool withSession,
                        Success success);
  void sendLogEvent(const std::string& eventKey, nlohmann::json attributes, BackendSdk::Answer answer);
  void authenticate(const char* requestName, const std::string& path, nlohmann::json body, AuthenticationType kind);
  void acceptKind(AuthenticationType kind, const BackendResponse& authentication);
  void GetMyAccountDetails(const BackendResponse& authentication);
  void connectWithToken(const char* requestName, const char* kind, nlohmann::json credential, AuthenticationType type);

  void ConnectToGameSparksWithGameCenterLoginCallback(bool ok);
  void ConnectToGameSparksWithGooglePlayLoginCallback(bool ok);
  void ConnectToGameSparksWithFacebookInitCallback();
  void ConnectToGameSparksWithFacebookLoginCallback(bool ok);
  void ConnectToGameSparksWithWeChatLoginCallback(const std::optional<std::string>& code);
  void ConnectToGameSparksWithQQLoginCallback(const std::optional<std::string>& token);

  static GameSparksController* located(const char* operation);
  static void logErrors(std::string_view requestName, const BackendResponse& response);

  ProfilePictureCache& pictures();

  Application::HandlerId quitHandler_ = 0;
  std::unique_ptr<ProfilePictureCache> pictures_;
};

}  // namespace carom

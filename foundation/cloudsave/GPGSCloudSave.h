#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SavedGamesService.h"

namespace carom {

// The Google Play part of the platform cloud store: signs the local user in, keeps one saved game,
// "gpgs_save_kuldra", holding a JSON object of key to text, reads it into `cloudStoreCache` and
// writes the cache back. Every read, failed sign-in and failed open ends in a report through
// `storeDidChangeAction` (empty when nothing could be read). Answers of the platform services may
// arrive after this object is gone; they are dropped then. Main thread only.
class GPGSCloudSave : public std::enable_shared_from_this<GPGSCloudSave> {
 public:
  using StoreDidChange = std::function<void(const std::map<std::string, std::string>& contents)>;
  using Completion = std::function<void(bool success)>;

  static constexpr const char* kSaveGameName = "gpgs_save_kuldra";
  static constexpr const char* kDoNotAskKey = "google_play_do_not_ask_login";
  // Played time stored with every write.
  static constexpr std::chrono::seconds kPlayedTime{97};

  // Starts the sign-in at once (see the constructor's steps in the source).
  static std::shared_ptr<GPGSCloudSave> create(StoreDidChange theStoreDidChangeAction);

  static void doNotAskPlayerToLogin(bool doNotAsk);
  static bool playerIsAuthenticated();
  static bool isAllowedToAuthenticateForGPGS();

  void loginSuccess();
  void loginFail();
  void requestCloudStore();
  void setCloudString(std::string_view cloudKey, std::string_view cloudString);
  // `completion` (may be empty) receives whether the saved game was committed; false at once when
  // nobody is signed in or the game cannot be opened.
  void saveCloudStore(Completion completion);
  void clearCloudStore() { cloudStoreCache.clear(); }

  StoreDidChange storeDidChangeAction;
  std::map<std::string, std::string> cloudStoreCache;
  std::shared_ptr<SavedGame> theSaveGame;

  explicit GPGSCloudSave(StoreDidChange theStoreDidChangeAction);

 private:
  void authenticate();
  void openGame(SavedGamesService::OpenCallback callback);
  void cloudStoreDidOpenForReading(SavedGameRequestStatus status, std::shared_ptr<SavedGame> game);
  void LoadGameData(const std::shared_ptr<SavedGame>& game);
  void OnSavedGameDataRead(SavedGameRequestStatus status, const std::vector<std::uint8_t>& byteArray);
  void cloudStoreDidOpenForWriting(SavedGameRequestStatus status, std::shared_ptr<SavedGame> game,
                                   Completion completion);
  void SaveGame(const std::shared_ptr<SavedGame>& game, Completion completion);
  void OnSavedGameWritten(SavedGameRequestStatus status, Completion completion);
  void report(const std::map<std::string, std::string>& contents);
};

}  // namespace carom

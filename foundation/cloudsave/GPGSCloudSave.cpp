/*
 * Moves a map of key to text between memory and one saved game of the signed-in player. Sign-in,
 * whether it succeeds or fails, leads to requestCloudStore, which opens the game, parses its bytes
 * into cloudStoreCache and reports the result. Writing runs the other way: setCloudString changes
 * only the cache, and saveCloudStore commits the whole cache, opening the game first when no open
 * one is held. Service callbacks hold weak references, so a pending answer does not keep the
 * object alive.
 */
#include "foundation/cloudsave/GPGSCloudSave.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/notifications/NotificationServer.h"
#include "platform/device/Preferences.h"
#include "platform/log/Log.h"
#include "platform/services/SocialSignIn.h"

namespace carom {
namespace {

constexpr const char* kAuthenticationDidComplete = "GPGSAuthenticationDidComplete";

std::string localNowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return fmt::format("{:%c}", local);
}

}  // namespace

// Sign-in starts only after make_shared because authenticate uses weak_from_this, which is empty
// until a shared_ptr owns the object; started from the constructor, the answers would be dropped.
// When sign-in is not allowed, the empty report runs before create returns, so the action must not
// count on having the new pointer yet.
std::shared_ptr<GPGSCloudSave> GPGSCloudSave::create(StoreDidChange theStoreDidChangeAction) {
  auto saver = std::make_shared<GPGSCloudSave>(std::move(theStoreDidChangeAction));
  saver->authenticate();
  return saver;
}

GPGSCloudSave::GPGSCloudSave(StoreDidChange theStoreDidChangeAction)
    : storeDidChangeAction(std::move(theStoreDidChangeAction)) {}

void GPGSCloudSave::doNotAskPlayerToLogin(bool doNotAsk) {
  Preferences::device().setString(kDoNotAskKey, doNotAsk ? "YES" : "NO");
  Preferences::device().save();
}

bool GPGSCloudSave::playerIsAuthenticated() { return SocialSignIn::current().localUserIsAuthenticated(); }

// A signed-in player passes whatever the preference says. Otherwise a missing preference reads as
// "NO" and allows the attempt; only the exact text "YES" blocks it.
bool GPGSCloudSave::isAllowedToAuthenticateForGPGS() {
  return playerIsAuthenticated() || Preferences::device().getString(kDoNotAskKey, "NO") != "YES";
}

void GPGSCloudSave::authenticate() {
  Log::info("[GPGS CLOUD] booting!");
  if (playerIsAuthenticated()) {
    Log::info("[GPGS CLOUD] player already authenticated!");
    loginSuccess();
    NotificationServer::instance().postNotification(kAuthenticationDidComplete);
    return;
  }
  Log::info("[GPGS CLOUD] Authenticate!");
  if (!isAllowedToAuthenticateForGPGS()) {
    Log::info("[GPGS CLOUD] Authenticate GPGS, OVERRIDE - DO NOT ASK - falling through to non-authentic user");
    // No sign-in was attempted, so the authentication notification is not posted here; the empty
    // report is the only answer.
    loginFail();
    return;
  }
  std::weak_ptr<GPGSCloudSave> weak = weak_from_this();
  SocialSignIn::current().authenticateLocalUser([weak](bool success, const std::string& error) {
    const auto self = weak.lock();
    if (!self) return;
    if (success) {
      self->loginSuccess();
    } else {
      Log::info("[GPGS CLOUD] Authenticate FAIL: " + error);
      self->loginFail();
    }
    // Posted last, so the preference is already stored and the store request already made when
    // observers run.
    NotificationServer::instance().postNotification(kAuthenticationDidComplete);
  });
}

void GPGSCloudSave::loginSuccess() {
  Log::info("[GPGS CLOUD] user is authenticated");
  // Clears a "YES" left by an earlier failure, so later runs may sign in again.
  doNotAskPlayerToLogin(false);
  requestCloudStore();
}

// A failed attempt stores "YES", so the next authenticate stops before asking the player again,
// until doNotAskPlayerToLogin(false) is called or the player is signed in by other means.
// requestCloudStore still runs because it sends the empty report the receiver waits for.
void GPGSCloudSave::loginFail() {
  Log::info("[GPGS CLOUD] user is NOT authenticated");
  doNotAskPlayerToLogin(true);
  requestCloudStore();
}

void GPGSCloudSave::report(const std::map<std::string, std::string>& contents) {
  if (storeDidChangeAction) storeDidChangeAction(contents);
}

void GPGSCloudSave::requestCloudStore() {
  if (!playerIsAuthenticated()) {
    // Only the receiver is told of an empty store; cloudStoreCache keeps what it holds.
    report({});
    return;
  }
  Log::info("[GPGS CLOUD] requestCloudStore");
  std::weak_ptr<GPGSCloudSave> weak = weak_from_this();
  openGame([weak](SavedGameRequestStatus status, std::shared_ptr<SavedGame> game) {
    if (const auto self = weak.lock()) self->cloudStoreDidOpenForReading(status, std::move(game));
  });
}

void GPGSCloudSave::openGame(SavedGamesService::OpenCallback callback) {
  SavedGamesService::current().openWithAutomaticConflictResolution(kSaveGameName, std::move(callback));
}

void GPGSCloudSave::cloudStoreDidOpenForReading(SavedGameRequestStatus status, std::shared_ptr<SavedGame> game) {
  if (status != SavedGameRequestStatus::Success || !game) {
    Log::info("[GPGS CLOUD] cannot open save game: " + std::string(savedGameStatusText(status)));
    // Forgets the earlier handle, so the next saveCloudStore opens the game anew instead of
    // committing to it.
    theSaveGame.reset();
    report({});
    return;
  }
  Log::info("[GPGS CLOUD] opened cloud file for reading: " + std::string(savedGameStatusText(status)));
  LoadGameData(game);
}

void GPGSCloudSave::LoadGameData(const std::shared_ptr<SavedGame>& game) {
  std::weak_ptr<GPGSCloudSave> weak = weak_from_this();
  SavedGamesService::current().readBinaryData(game,
                                              [weak](SavedGameRequestStatus status, std::vector<std::uint8_t> bytes) {
                                                if (const auto self = weak.lock())
                                                  self->OnSavedGameDataRead(status, bytes);
                                              });
  // Kept so that saveCloudStore can commit without another open while the game is still open.
  theSaveGame = game;
}

void GPGSCloudSave::OnSavedGameDataRead(SavedGameRequestStatus status, const std::vector<std::uint8_t>& byteArray) {
  Log::info("[GPGS CLOUD] OnSavedGameDataRead: " + std::string(savedGameStatusText(status)));
  if (status != SavedGameRequestStatus::Success) {
    report({});
    return;
  }
  const std::string text(byteArray.begin(), byteArray.end());
  // The last argument turns exceptions off: empty or broken text gives a discarded value, which
  // the object test rejects along with arrays and plain values.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    report({});
    return;
  }
  for (const auto& [key, value] : document.items()) {
    // Read values replace cached ones of the same key, and keys found only in the cache stay.
    // Values that are not text are kept as their JSON form, so the number 12 becomes the text
    // "12".
    cloudStoreCache[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  report(cloudStoreCache);
}

// Changes the cache only; nothing reaches the saved game until saveCloudStore runs. Without a
// signed-in player the value is dropped, not queued.
void GPGSCloudSave::setCloudString(std::string_view cloudKey, std::string_view cloudString) {
  if (!playerIsAuthenticated() || cloudKey.empty()) return;
  cloudStoreCache[std::string(cloudKey)] = std::string(cloudString);
}

void GPGSCloudSave::saveCloudStore(Completion completion) {
  if (!playerIsAuthenticated()) {
    if (completion) completion(false);
    return;
  }
  Log::info("[GPGS CLOUD] saveCloudStore");
  if (theSaveGame && theSaveGame->isOpen) {
    Log::info("[GPGS CLOUD] saveCloudStore: theSaveGame.IsOpen");
    SaveGame(theSaveGame, std::move(completion));
    return;
  }
  Log::info(theSaveGame ? "[GPGS CLOUD] saveCloudStore:  save game is not null, and not open"
                        : "[GPGS CLOUD] saveCloudStore: openGame(cloudStoreDidOpenForWriting)");
  std::weak_ptr<GPGSCloudSave> weak = weak_from_this();
  openGame([weak, completion = std::move(completion)](SavedGameRequestStatus status, std::shared_ptr<SavedGame> game) {
    if (const auto self = weak.lock()) self->cloudStoreDidOpenForWriting(status, std::move(game), completion);
  });
}

void GPGSCloudSave::cloudStoreDidOpenForWriting(SavedGameRequestStatus status, std::shared_ptr<SavedGame> game,
                                                Completion completion) {
  if (status != SavedGameRequestStatus::Success || !game) {
    Log::info("[GPGS CLOUD] cannot open game for writing: " + std::string(savedGameStatusText(status)));
    theSaveGame.reset();
    if (completion) completion(false);
    return;
  }
  Log::info("[GPGS CLOUD] opened cloud file for writing: " + std::string(savedGameStatusText(status)));
  // Stored before the commit so that later saves can reuse the handle.
  theSaveGame = game;
  SaveGame(game, std::move(completion));
}

void GPGSCloudSave::SaveGame(const std::shared_ptr<SavedGame>& game, Completion completion) {
  // cloudStoreDidOpenForWriting checks the status and the pointer but not isOpen, so a game that
  // is not open is caught here.
  if (!game || !game->isOpen) {
    Log::info("[GPGS CLOUD] trying to save null or closed game.");
    if (completion) completion(false);
    return;
  }
  nlohmann::json document = nlohmann::json::object();
  // The document is built from the cache alone, so after clearCloudStore the next commit no longer
  // carries the old keys. Each value is written as a JSON string: a number read as 12 goes back as
  // "12".
  for (const auto& [key, value] : cloudStoreCache) document[key] = value;
  const std::string text = document.dump();
  Log::info(fmt::format("[GPGS CLOUD] save game! KEYS: {}", cloudStoreCache.size()));
  std::weak_ptr<GPGSCloudSave> weak = weak_from_this();
  SavedGamesService::current().commitUpdate(
      game, kPlayedTime, localNowText(), std::vector<std::uint8_t>(text.begin(), text.end()),
      [weak, completion = std::move(completion)](SavedGameRequestStatus status, std::shared_ptr<SavedGame>) {
        // The commit may have gone through even though this object is gone, so the caller still
        // gets the result directly.
        if (const auto self = weak.lock()) {
          self->OnSavedGameWritten(status, completion);
        } else if (completion) {
          completion(status == SavedGameRequestStatus::Success);
        }
      });
}

void GPGSCloudSave::OnSavedGameWritten(SavedGameRequestStatus status, Completion completion) {
  const bool success = status == SavedGameRequestStatus::Success;
  Log::info(success ? std::string("[GPGS CLOUD] Save Game Success")
                    : "[GPGS CLOUD] Save Game FAIL: " + std::string(savedGameStatusText(status)));
  if (completion) completion(success);
}

}  // namespace carom

/*
 * Stores each saved game as two files, one for the bytes and one for the played time and
 * description. openWithAutomaticConflictResolution() builds the SavedGame that readBinaryData()
 * and commitUpdate() then require, and both refuse one that is null or not open. The file work is
 * done during the call, and only the answer goes through the main-thread queue. A status set in
 * failure_ takes precedence over every other outcome and keeps the files untouched.
 */
#include "platform/services/LocalSavedGamesService.h"

#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

LocalSavedGamesService& LocalSavedGamesService::shared() {
  static LocalSavedGamesService service;
  return service;
}

std::filesystem::path LocalSavedGamesService::folder() const {
  return folder_.empty() ? Files::dataFolder() / kDefaultFolderName : folder_;
}

// The name becomes part of a file name, so separators and dots must not get in: "level_2" passes,
// "../x" fails at its first character. Letters are ASCII only.
bool LocalSavedGamesService::validName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!allowed) return false;
  }
  return true;
}

// Joins the name as given, without checking it; the open call tests validName() before it builds a
// path.
std::filesystem::path LocalSavedGamesService::dataPath(std::string_view name) const {
  return folder() / (std::string(name) + ".savedgame");
}

std::filesystem::path LocalSavedGamesService::metadataPath(std::string_view name) const {
  return folder() / (std::string(name) + ".savedgame.json");
}

void LocalSavedGamesService::openWithAutomaticConflictResolution(std::string_view name, OpenCallback callback) {
  if (!callback) return;
  if (failure_ || !validName(name)) {
    if (!validName(name))
      Log::error("[LocalSavedGamesService] refused the saved game name '" + std::string(name) + "'");
    // With no failure set, a refused name answers InternalError. With one set, that status is
    // sent, though a bad name is still logged.
    const SavedGameRequestStatus status = failure_.value_or(SavedGameRequestStatus::InternalError);
    MainThreadQueue::post([callback = std::move(callback), status] { callback(status, nullptr); });
    return;
  }
  // Opening creates no file. A name without metadata still succeeds, with the played time and
  // description at their defaults, so a new game is opened the same way as an old one.
  auto game = std::make_shared<SavedGame>();
  game->name = std::string(name);
  game->isOpen = true;
  if (const auto metadata = Files::readText(metadataPath(name))) {
    // Text that does not parse gives a discarded value in which find() finds nothing, so the
    // defaults stay and the is_object() test below logs it.
    const nlohmann::json record = nlohmann::json::parse(*metadata, nullptr, false);
    // Each member is checked: a wrong type reads as absent rather than failing the open.
    const auto played = record.find("playedSeconds");
    if (played != record.end() && played->is_number_integer())
      game->playedTime = std::chrono::seconds(played->get<std::int64_t>());
    const auto description = record.find("description");
    if (description != record.end() && description->is_string()) game->description = description->get<std::string>();
    if (!record.is_object() || (played != record.end() && !played->is_number_integer()) ||
        (description != record.end() && !description->is_string()))
      Log::error("[LocalSavedGamesService] ignored a malformed part of " + metadataPath(name).string());
  }
  MainThreadQueue::post([callback = std::move(callback), game] { callback(SavedGameRequestStatus::Success, game); });
}

void LocalSavedGamesService::readBinaryData(const std::shared_ptr<SavedGame>& game, ReadCallback callback) {
  if (!callback) return;
  if (failure_ || !game || !game->isOpen) {
    const SavedGameRequestStatus status = failure_.value_or(SavedGameRequestStatus::InternalError);
    MainThreadQueue::post([callback = std::move(callback), status] { callback(status, {}); });
    return;
  }
  // A saved game never written reads as no bytes, as a fresh one would.
  std::vector<std::uint8_t> bytes;
  if (Files::exists(dataPath(game->name))) {
    if (auto read = Files::readBytes(dataPath(game->name))) bytes.assign(read->begin(), read->end());
  }
  // The bytes are those read during the call, so a commit made before the callback runs does not
  // change them. `mutable` lets them be moved to the callback instead of copied.
  MainThreadQueue::post([callback = std::move(callback), bytes = std::move(bytes)]() mutable {
    callback(SavedGameRequestStatus::Success, std::move(bytes));
  });
}

void LocalSavedGamesService::commitUpdate(const std::shared_ptr<SavedGame>& game, std::chrono::seconds playedTime,
                                          std::string description, std::vector<std::uint8_t> data,
                                          WriteCallback callback) {
  SavedGameRequestStatus status = failure_.value_or(SavedGameRequestStatus::Success);
  // Checked only when no failure is set, so a set status is not replaced by InternalError.
  if (!failure_ && (!game || !game->isOpen)) status = SavedGameRequestStatus::InternalError;
  if (status == SavedGameRequestStatus::Success) {
    const nlohmann::json record = {{"playedSeconds", playedTime.count()}, {"description", description}};
    // Each step runs only if the one before it succeeded: folder, bytes, then metadata.
    const bool written = Files::createFolder(folder()) && Files::replaceBytes(dataPath(game->name), data) &&
                         Files::replaceText(metadataPath(game->name), record.dump());
    if (written) {
      // Updated only once both files are written, so the caller's object does not show values that
      // were not saved. It stays open and can be committed again.
      game->playedTime = playedTime;
      game->description = std::move(description);
    } else {
      status = SavedGameRequestStatus::InternalError;
    }
  }
  // The callback is optional here: without one the data is still written, but the caller does not
  // learn the outcome.
  if (callback) MainThreadQueue::post([callback = std::move(callback), status, game] { callback(status, game); });
}

}  // namespace carom

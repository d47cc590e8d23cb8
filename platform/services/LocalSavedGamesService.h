#pragma once

#include <filesystem>
#include <optional>

#include "platform/services/SavedGamesService.h"

namespace carom {

// The stand-in for the hosted saved-games service: each saved game is a file "<name>.savedgame"
// (its bytes) beside "<name>.savedgame.json" (played time and description) in a folder of the data
// folder, "saved_games" unless another is set. Answers are posted to the main-thread queue, so they
// arrive on the next frame; a failure set with setFailure answers every request with that status
// until cleared. Only names of letters, digits and "_" are accepted. Main thread only.
class LocalSavedGamesService : public SavedGamesService {
 public:
  static constexpr const char* kDefaultFolderName = "saved_games";

  static LocalSavedGamesService& shared();

  // An empty path goes back to the data folder's "saved_games".
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path folder() const;
  void setFailure(std::optional<SavedGameRequestStatus> status) { failure_ = status; }

  void openWithAutomaticConflictResolution(std::string_view name, OpenCallback callback) override;
  void readBinaryData(const std::shared_ptr<SavedGame>& game, ReadCallback callback) override;
  void commitUpdate(const std::shared_ptr<SavedGame>& game, std::chrono::seconds playedTime, std::string description,
                    std::vector<std::uint8_t> data, WriteCallback callback) override;

 private:
  static bool validName(std::string_view name);
  std::filesystem::path dataPath(std::string_view name) const;
  std::filesystem::path metadataPath(std::string_view name) const;

  std::filesystem::path folder_;
  std::optional<SavedGameRequestStatus> failure_;
};

}  // namespace carom

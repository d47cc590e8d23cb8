#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

enum class SavedGameRequestStatus { Success, InternalError, AuthenticationError };

// The text logs print for a status ("Success", "InternalError", ...).
std::string_view savedGameStatusText(SavedGameRequestStatus status);

// One named saved game as the service handed it out.
struct SavedGame {
  std::string name;
  bool isOpen = false;
  std::chrono::seconds playedTime{0};
  std::string description;
};

// The platform game services' saved games: open a named game, read its bytes, commit new bytes with
// a played time and a description. Every answer comes back as a main-thread call on a later frame;
// callbacks must check that their requester still exists. Main thread only.
class SavedGamesService {
 public:
  using OpenCallback = std::function<void(SavedGameRequestStatus, std::shared_ptr<SavedGame>)>;
  using ReadCallback = std::function<void(SavedGameRequestStatus, std::vector<std::uint8_t>)>;
  using WriteCallback = std::function<void(SavedGameRequestStatus, std::shared_ptr<SavedGame>)>;

  virtual ~SavedGamesService() = default;

  // Opens (creating when absent) with automatic conflict resolution keeping the stored base version.
  virtual void openWithAutomaticConflictResolution(std::string_view name, OpenCallback callback) = 0;
  virtual void readBinaryData(const std::shared_ptr<SavedGame>& game, ReadCallback callback) = 0;
  virtual void commitUpdate(const std::shared_ptr<SavedGame>& game, std::chrono::seconds playedTime,
                            std::string description, std::vector<std::uint8_t> data, WriteCallback callback) = 0;

  // The service this build talks to (the local stand-in on the desktop).
  static SavedGamesService& current();
};

}  // namespace carom

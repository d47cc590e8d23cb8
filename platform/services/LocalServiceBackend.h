#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace carom {

// How the local stand-ins of the outside services keep their players and scores in the game's own
// backend: each stand-in has an account of its own there, made by a device login with a random
// credential kept in its file of the data folder, and reads and posts under that session. Every
// answer arrives on a later frame through the main-thread queue. Main thread only.
class LocalServiceBackend {
 public:
  struct Account {
    std::string userId;
    std::string displayName;
    std::string sessionToken;
  };
  struct Row {
    std::int64_t rank = 0;
    std::string userId;
    std::string userName;
    std::int64_t score = 0;
  };
  using LoginAnswer = std::function<void(const std::optional<Account>& account)>;
  using BodyAnswer = std::function<void(const std::optional<nlohmann::json>& body)>;

  static constexpr long kTimeoutSeconds = 15;
  static constexpr int kRowsRead = 100;

  // The backend's address, shared by every stand-in ("GameSparksUrl"); plain HTTP only to loopback.
  // Empty (the start) means no backend: every request answers none.
  static void setUrl(std::string url);
  // Where the address is read at each request instead (the game's configuration); null forgets it.
  static void setUrlSource(std::function<std::string()> source);
  static std::string url();

  // `credentialFile` is a file name in the data folder; `prefix` starts the credential.
  LocalServiceBackend(std::string credentialFile, std::string prefix);

  // Logs in with this data folder's credential (made on first use); none when the backend cannot
  // be reached or refuses.
  void logIn(LoginAnswer answer);
  const std::optional<Account>& account() const { return account_; }
  void forget() { account_.reset(); }

  // The best score of the signed-in account on a board is kept; false when it was not.
  void postScore(const std::string& board, std::int64_t score, std::function<void(bool ok)> answer);
  // The board's top rows; none when they could not be read.
  void readBoard(const std::string& board, std::function<void(const std::optional<std::vector<Row>>& rows)> answer);

 private:
  std::optional<std::string> credential();
  void post(const std::string& path, const nlohmann::json& body, bool withSession, BodyAnswer answer);

  std::string credentialFile_;
  std::string prefix_;
  std::optional<Account> account_;
};

}  // namespace carom

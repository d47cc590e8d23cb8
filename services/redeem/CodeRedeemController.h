#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace carom {

class HttpRequest;
struct RedeemGrants;

enum class SupportCodeStatus { unknown = 0, failed = 1, success = 2, alreadyClaimed = 3, noCode = 4 };

// Redeems a support code at the game's backend: posts the code with the player's whole saved state
// as a form, grants what the answer lists through the reward reveal, remembers used codes in the
// state list "cdredm" and reports one status per redeem. Found by a scene search. Main thread only.
class CodeRedeemController : public Component {
 public:
  static constexpr const char* kStateKey = "cdredm";
  static constexpr const char* kRedeemPath = "/prod/redeem";
  static constexpr const char* kRewardSource = "redeem";
  static constexpr long kTimeoutSeconds = 30;
  static constexpr float kClaimedDelay = 2.0f;
  static constexpr float kRetryDelay = 1.0f;

  using Completion = std::function<void(SupportCodeStatus status)>;

  std::string gameName = "Wumble";
  // The redeem address of the last request: the backend's address and kRedeemPath.
  std::string customerSupportURL;
  std::string lastCode;
  bool firstTry = true;
  Completion completionAction;
  std::vector<std::string> codesAlreadyRedeemed;
  bool didBoot = false;
  std::string codeWhatWeAreCurrentlyRedeeming;

  static CodeRedeemController* find();

  void redeemCustomerSupportCode(const std::string& code, Completion completion);
  void bootstrap();
  bool hasAlreadyRedeemed(const std::string& code) const;
  void tryRedeemCode(const std::string& code);
  // Raises the main-map progress to level `level` (capped at the last available level).
  static void unlockLevels(int level);
  // A code as the log may show it: its first four characters and its length.
  static std::string maskedCode(const std::string& code);

 protected:
  void update() override;

 private:
  void answerArrived(const HttpRequest& request);
  void handleAnswer(const nlohmann::json& answer);
  void rememberCode(const std::string& code);
  void redeemAll(const RedeemGrants& grants);
  void revealBatch(std::shared_ptr<std::vector<std::vector<std::string>>> batches, std::size_t index);
  void report(SupportCodeStatus status);
  void reportLater(SupportCodeStatus status, float delay);

  std::shared_ptr<HttpRequest> pending_;
};

}  // namespace carom

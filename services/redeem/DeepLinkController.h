#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/boot/BootableComponent.h"

namespace carom {

enum class SupportCodeStatus;

// Takes a support code out of the last link of the game's URL scheme that the platform stored in
// the device preferences ("url", or "kuldraurl" which wins), each time the map screen shows, and
// hands it to the code redeem controller; then tells the player the outcome. Any page can open a
// link of the scheme, so the scheme must match exactly and the code must look like one.
class DeepLinkController : public BootableComponent {
 public:
  static constexpr const char* kUrlKey = "url";
  static constexpr const char* kAlternateUrlKey = "kuldraurl";
  static constexpr const char* kSchemeKey = "CustomURLScheme";
  static constexpr int kFirstLinkLevel = 3;
  static constexpr float kRedeemDelay = 0.125f;

  void bootstrap(BootCompletion completion) override;
  void getURI();
  static void supportCodeDidReturn(SupportCodeStatus status);
  // Whether the link's scheme is exactly `scheme` ("carom" or "carom://"), ignoring case.
  static bool isOfScheme(std::string_view link, std::string_view scheme);
  // The text after the first "=" up to the next "=" or "&", percent-decoded once; none without "=".
  static std::optional<std::string> codeOfLink(std::string_view link);
  static std::string messageKeyFor(SupportCodeStatus status);

 protected:
  void onDestroy() override;
};

}  // namespace carom

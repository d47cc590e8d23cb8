/*
 * Checks a stored link each time the map shows and passes its code on for redeeming. bootstrap
 * subscribes getURI to the map notification, and onDestroy ends that subscription. getURI puts the
 * link through the level, scheme and code checks in turn, then starts a delayed redeem and deletes
 * the stored link. The status comes back to the static supportCodeDidReturn, which shows the
 * matching message.
 */
#include "services/redeem/DeepLinkController.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "services/redeem/CodeRedeemController.h"
#include "services/redeem/SupportRedeemPanel.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

constexpr const char* kMapDidShow = "MapPanelDidShowNotification";

// Returns -1 for a character that isn't a hex digit, which percentDecoded uses to leave a
// malformed escape as it is.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass: "%2D" gives 2 * 16 + 13 = 45, a hyphen, while "%252D" gives the text "%2D".
// An escape cut off at the end, such as "%4", is kept literally.
std::string percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Accepts 1 to 64 ASCII letters, digits and hyphens. It runs on the decoded text, so a leftover
// percent sign or a decoded control character is turned down.
bool looksLikeSupportCode(const std::string& code) {
  if (code.empty() || code.size() > 64) return false;
  for (const char c : code) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

}  // namespace

void DeepLinkController::bootstrap(BootCompletion completion) {
  // The action captures this, so the observer must be removed before the component goes away.
  NotificationServer::instance().addObserver(gameObject(), kMapDidShow, NotificationServer::SimpleAction([this] { getURI(); }));
  completion();
}

void DeepLinkController::onDestroy() { NotificationServer::instance().removeObserver(gameObject(), kMapDidShow); }

bool DeepLinkController::isOfScheme(std::string_view link, std::string_view scheme) {
  std::string_view name = scheme;
  if (name.ends_with("://")) name.remove_suffix(3);
  // An empty setting matches no link, rather than links that begin with "://".
  if (name.empty()) return false;
  const std::string prefix = std::string(name) + "://";
  return link.size() >= prefix.size() && AsciiCase::equal(link.substr(0, prefix.size()), prefix);
}

std::optional<std::string> DeepLinkController::codeOfLink(std::string_view link) {
  const std::size_t equals = link.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view rest = link.substr(equals + 1);
  return percentDecoded(rest.substr(0, rest.find_first_of("=&")));
}

void DeepLinkController::getURI() {
  LevelController* levels = LevelController::instance();
  Preferences& preferences = Preferences::device();
  // Below this level the link stays stored, so a later map show can still pick it up.
  if (levels == nullptr || levels->highestLevelUnlocked() < kFirstLinkLevel) return;
  if (!preferences.hasKey(kUrlKey) && !preferences.hasKey(kAlternateUrlKey)) return;
  const std::string link = preferences.hasKey(kAlternateUrlKey) ? preferences.getString(kAlternateUrlKey)
                                                                  : preferences.getString(kUrlKey);
  if (link.empty()) {
    KDebug::Log("[DeepLinkController] kuldraurl is NULL");
    return;
  }
  const std::optional<std::string> code = codeOfLink(link);
  // The link carries a code that works like a one-time password: the log shows only its start.
  const std::string shown = code ? link.substr(0, link.find('=') + 1) + CodeRedeemController::maskedCode(*code) : link;
  KDebug::Log("[DeepLinkController] Passed data: " + shown);
  if (!isOfScheme(link, EnvironmentController::instance().stringForKey(kSchemeKey))) {
    KDebug::Log("[DeepLinkController] I do not know this urlscheme: " + shown);
    return;
  }
  if (!code) {
    KDebug::Log("[DeepLinkController] Failed to string split, you should have an = in your url before your guid.");
    return;
  }
  if (!looksLikeSupportCode(*code)) {
    KDebug::Log("[DeepLinkController] The link does not carry a support code: " + shown);
    return;
  }
  KDebug::Log("[DeepLinkController] GUID extracted: " + CodeRedeemController::maskedCode(*code));
  if (CodeRedeemController* redeem = CodeRedeemController::find()) {
    // The controller may be destroyed during the delay, so the lambda holds a Ref to it and its
    // own copy of the code.
    const Ref<CodeRedeemController> target(redeem);
    AnimationHelper::playAfterDelay(this, kRedeemDelay, [target, code = *code] {
      if (CodeRedeemController* controller = target.get()) {
        controller->redeemCustomerSupportCode(code, &DeepLinkController::supportCodeDidReturn);
      }
    });
  } else {
    KDebug::LogError("[DeepLinkController] ERROR: Cannot find CodeRedeemController");
  }
  // Both keys are removed once the link has been handled, even if no redeem controller was found;
  // otherwise the next map show would start the same redeem again.
  preferences.deleteKey(kUrlKey);
  preferences.deleteKey(kAlternateUrlKey);
  preferences.save();
}

std::string DeepLinkController::messageKeyFor(SupportCodeStatus status) {
  switch (status) {
    case SupportCodeStatus::success:
      return "support_success";
    case SupportCodeStatus::alreadyClaimed:
      return "support_fail_claimed";
    case SupportCodeStatus::noCode:
      return "support_fail_not_found";
    // Both failed and unknown end in the generic message.
    default:
      return "support_fail_generic";
  }
}

void DeepLinkController::supportCodeDidReturn(SupportCodeStatus status) {
  // Only the success path has hidden the wait panel by now; the other outcomes rely on this call.
  PleaseWaitPanel::hide();
  SupportRedeemPanel::showRedeemPanel(messageKeyFor(status), nullptr);
}

}  // namespace carom

/*
 * Builds the support page's address in two passes. gather snapshots the facts from the running
 * controllers, with fallbacks for several that may be absent, and fillFacts writes them into the
 * address. The upload id is known only later, so fillUploadId puts it in separately. Both passes
 * share replaceAll, which does the percent-encoding.
 */
#include "screens/options/IssueReportAddress.h"

#include <utility>

#include "engine/config/EnvironmentController.h"
#include "engine/config/EnvironmentMarketplace.h"
#include "engine/storage/Base64.h"
#include "engine/storage/SaveLocationPersistentData.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/PercentEncoding.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

std::string_view marketplaceName(EnvironmentMarketplace store) {
  switch (store) {
    case EnvironmentMarketplace::iOS: return "iOS";
    case EnvironmentMarketplace::tvOS: return "tvOS";
    case EnvironmentMarketplace::GooglePlay: return "GooglePlay";
    case EnvironmentMarketplace::Amazon: return "Amazon";
    case EnvironmentMarketplace::Huawei: return "Huawei";
    case EnvironmentMarketplace::Steam: return "Steam";
    case EnvironmentMarketplace::PS4: return "PS4";
    case EnvironmentMarketplace::XboxOne: return "XboxOne";
    case EnvironmentMarketplace::Switch: return "Switch";
    // No default case here: Unknown and unlisted values both fall through to the name below the
    // switch.
    case EnvironmentMarketplace::Unknown: break;
  }
  return "Unknown";
}

// Joins both languages into one value, such as "German-(previous:unknown)" when no earlier
// language is stored in the preferences.
std::string languages() {
  const LocalizationController* texts = LocalizationController::instance();
  const std::string current = texts ? std::string(Languages::memberName(texts->currentLanguage)) : "unknown";
  return current + "-(previous:" +
         Preferences::device().getString(LocalizationController::PreviousLanguageKey, "unknown") + ")";
}

}  // namespace

IssueReportFacts IssueReportFacts::gather() {
  EnvironmentController& environment = EnvironmentController::instance();
  IssueReportFacts facts;
  facts.bundleVersion = environment.stringForKey("bundleversion");
  facts.operatingSystem = SystemInfo::operatingSystem();
  facts.marketplace = AsciiCase::toLower(marketplaceName(environment.marketplace()));
  facts.deviceModel = SystemInfo::deviceModel();
  LevelController* levels = LevelController::instance();
  facts.highestLevelUnlocked = levels ? std::to_string(levels->highestLevelUnlocked(std::nullopt)) : "-1";
  facts.mostRecentLevelPlayed = PlaytimeOverseer::instance() ? PlaytimeOverseer::mostRecentLevelPlayed() : "-1";
  const GameStateController* state = GameStateController::instance();
  // The "-" is written even without a state controller, in which case nothing follows it, so a
  // missing count differs from a count of 0.
  facts.saveCheck = SaveLocationPersistentData::isRecordedSaveMostRecentFile() + "-" +
                    (state ? std::to_string(state->getCorruptedSavesCount()) : "");
  facts.language = languages();
  return facts;
}

// Encodes the value once and puts it at every occurrence of the placeholder. An empty value simply
// removes the placeholder.
void IssueReportAddress::replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  const std::string encoded = PercentEncoding::encode(value);
  // The search resumes after the inserted text, so a value is never scanned again and the loop
  // ends even if the value held the placeholder itself.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + encoded.size())) {
    text.replace(at, placeholder.size(), encoded);
  }
}

std::string IssueReportAddress::fillFacts(std::string address, const IssueReportFacts& facts) {
  // "<8>" is left out on purpose and stays in the address for fillUploadId. The two Base64 values
  // are still percent-encoded by replaceAll, so they must not be encoded here as well.
  const std::pair<std::string_view, std::string> values[] = {
      {"<1>", facts.bundleVersion},
      {"<2>", Base64::encode(facts.operatingSystem)},
      {"<3>", facts.marketplace},
      {"<4>", Base64::encode(facts.deviceModel)},
      {"<5>", facts.highestLevelUnlocked},
      {"<6>", facts.mostRecentLevelPlayed},
      {"<7>", facts.saveCheck},
      {"<9>", facts.language},
  };
  for (const auto& [placeholder, value] : values) replaceAll(address, placeholder, value);
  return address;
}

std::string IssueReportAddress::fillUploadId(std::string address, std::string_view uploadId) {
  replaceAll(address, "<8>", uploadId);
  return address;
}

}  // namespace carom

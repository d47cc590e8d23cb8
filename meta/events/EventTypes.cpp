/*
 * Turns the kind texts of definition lines into enum values through two small tables, one for
 * timed events and one for calendar items. Parsing and validity checks share the same search, so a
 * text is valid exactly when parsing finds it and does not need the fallback.
 */
#include "meta/events/EventTypes.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

// Goes through the table in order and ignores case, so "ThreeStage" finds "threestage". Nothing
// found stays distinct from a form that means unknown, which the validity checks rely on.
template <class Kind, std::size_t N>
std::optional<Kind> lookUp(const std::array<std::pair<std::string_view, Kind>, N>& table, std::string_view text) {
  for (const auto& [form, kind] : table) {
    if (AsciiCase::equal(form, text)) return kind;
  }
  return std::nullopt;
}

// The array size must equal the number of rows: a larger one would add rows with an empty form,
// and an empty text would then match.
constexpr std::array<std::pair<std::string_view, TimedEventType>, 6> kTimedForms{{
    {"none", TimedEventType::unknown},
    {"unknown", TimedEventType::unknown},
    {"map", TimedEventType::map},
    {"threestage", TimedEventType::threeStage},
    {"dailychallenge", TimedEventType::dailyChallenge},
    {"dailyseeded", TimedEventType::dailySeeded},
}};

constexpr std::array<std::pair<std::string_view, CalendarEventItemType>, 6> kCalendarForms{{
    {"none", CalendarEventItemType::unknown},
    {"unknown", CalendarEventItemType::unknown},
    {"eventTimed", CalendarEventItemType::eventTimed},
    {"eventDaily", CalendarEventItemType::eventDaily},
    {"freeGift", CalendarEventItemType::freeGift},
    {"iapOffer", CalendarEventItemType::iapOffer},
}};

}  // namespace

// The fallback serves only texts outside the table: "none" gives unknown whatever the fallback is.
TimedEventType EventMetaData::fastParseTimedEventType(std::string_view text, TimedEventType fallback) {
  return lookUp(kTimedForms, text).value_or(fallback);
}

CalendarEventItemType EventMetaData::fastParseCalendarEventItemType(std::string_view text,
                                                                    CalendarEventItemType fallback) {
  return lookUp(kCalendarForms, text).value_or(fallback);
}

// Valid does not mean a usable kind: "none" and "unknown" pass, although both parse to unknown.
bool EventMetaData::isValidTimedEventType(std::string_view text) { return lookUp(kTimedForms, text).has_value(); }

bool EventMetaData::isValidCalendarEventItemType(std::string_view text) {
  return lookUp(kCalendarForms, text).has_value();
}

}  // namespace carom

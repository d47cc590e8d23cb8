/*
 * Converts between state dates and their fixed-width texts. Formatting splits a date into Fields
 * with fieldsOf and prints them zero-padded. Parsing runs the other way: digitsAt and literalAt
 * move one shared position through the text, readDateAndTime collects the Fields, and checked
 * turns them into a date if they name a real one. Text that does not fit gives an empty optional,
 * passed up to the caller.
 */
#include "foundation/state/StateDateText.h"

#include <fmt/format.h>

namespace carom {
namespace {

using namespace std::chrono;

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::optional<Fields> fieldsOf(StateDateTime date) {
  // Rounds down rather than toward zero, so the time of day is never negative before 1970: one
  // second before the epoch falls on 1969-12-31 at 23:59:59.
  const auto days = floor<std::chrono::days>(date);
  const year_month_day calendar{days};
  const int y = static_cast<int>(calendar.year());
  if (y < 1 || y > 9999) return std::nullopt;
  const hh_mm_ss clock{date - days};
  return Fields{y,
                static_cast<int>(static_cast<unsigned>(calendar.month())),
                static_cast<int>(static_cast<unsigned>(calendar.day())),
                static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count())};
}

// Reads exactly `width` digits at `at`, moving past them.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t width) {
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Moves only on success, so after a failed read the position still stands at the start of the
  // field.
  at += width;
  return value;
}

bool literalAt(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

// Needs no test for negative fields or for years above 9999, because the fields come from unsigned
// digit runs of fixed width. A leap second, ":60", is refused.
std::optional<StateDateTime> checked(const Fields& f) {
  if (f.year < 1 || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  const year_month_day calendar{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
  // Catches what the digit widths let through, such as month 13 or 2023-02-29.
  if (!calendar.ok()) return std::nullopt;
  return StateDateTime(sys_days{calendar} + hours{f.hour} + minutes{f.minute} + seconds{f.second});
}

// "yyyy<d>MM<d>dd", then `between` and "HH:mm:ss" unless `timeOptional` and the text ends after the
// date. The caller checks the length.
std::optional<Fields> readDateAndTime(std::string_view text, char dateSeparator, char between, bool timeOptional) {
  std::size_t at = 0;
  Fields f;
  const auto y = digitsAt(text, at, 4);
  if (!y || !literalAt(text, at, dateSeparator)) return std::nullopt;
  const auto mo = digitsAt(text, at, 2);
  if (!mo || !literalAt(text, at, dateSeparator)) return std::nullopt;
  const auto d = digitsAt(text, at, 2);
  if (!d) return std::nullopt;
  f.year = *y;
  f.month = *mo;
  f.day = *d;
  // With the time left out, hour, minute and second keep their zero defaults, which is midnight.
  if (at == text.size() && timeOptional) return f;
  if (!literalAt(text, at, between)) return std::nullopt;
  const auto h = digitsAt(text, at, 2);
  if (!h || !literalAt(text, at, ':')) return std::nullopt;
  const auto mi = digitsAt(text, at, 2);
  if (!mi || !literalAt(text, at, ':')) return std::nullopt;
  const auto s = digitsAt(text, at, 2);
  if (!s) return std::nullopt;
  f.hour = *h;
  f.minute = *mi;
  f.second = *s;
  return f;
}

std::optional<StateDateTime> readExact(std::string_view text, char dateSeparator, char between) {
  constexpr std::size_t kLength = 19;
  // The fixed length also rules out trailing text, which readDateAndTime does not look for.
  if (text.size() != kLength) return std::nullopt;
  const auto f = readDateAndTime(text, dateSeparator, between, false);
  return f ? checked(*f) : std::nullopt;
}

}  // namespace

// Unlike checked, this validates nothing, so the caller must pass a real date: April 31 would
// silently become May 1.
StateDateTime StateDateText::make(int y, int mo, int d, int h, int mi, int s) {
  return StateDateTime(sys_days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}} +
                       hours{h} + minutes{mi} + seconds{s});
}

std::optional<std::string> StateDateText::formatValue(StateDateTime date) {
  const auto f = fieldsOf(date);
  if (!f) return std::nullopt;
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", f->year, f->month, f->day, f->hour, f->minute, f->second);
}

std::optional<StateDateTime> StateDateText::parseValue(std::string_view text) { return readExact(text, '/', ' '); }

std::optional<std::string> StateDateText::formatListItem(StateDateTime date) {
  const auto f = fieldsOf(date);
  if (!f) return std::nullopt;
  // Hours 0 and 12 both print as 12, and 13 prints as 01; the marker tells the halves of the day
  // apart.
  const int twelveHour = f->hour % 12 == 0 ? 12 : f->hour % 12;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}", f->year, f->month, f->day, twelveHour, f->minute,
                     f->second, f->hour < 12 ? "AM" : "PM");
}

std::optional<StateDateTime> StateDateText::parseListItem(std::string_view text) {
  constexpr std::size_t kLength = 22;
  if (text.size() != kLength || text[19] != ' ') return std::nullopt;
  const auto f = readDateAndTime(text.substr(0, 19), '-', ' ', false);
  if (!f || f->hour < 1 || f->hour > 12) return std::nullopt;
  // Clearing bit 0x20 folds lower case onto upper case, so "pm" reads like "PM".
  const char marker = static_cast<char>(text[20] & ~0x20);
  if ((marker != 'A' && marker != 'P') || (text[21] & ~0x20) != 'M') return std::nullopt;
  Fields full = *f;
  // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and
  // 1 PM gives 13.
  full.hour = f->hour % 12 + (marker == 'P' ? 12 : 0);
  return checked(full);
}

std::optional<StateDateTime> StateDateText::parseGeneral(std::string_view text) {
  if (auto exact = parseValue(text)) return exact;
  if (auto item = parseListItem(text)) return item;
  if (auto spaced = readExact(text, '-', ' ')) return spaced;
  if (auto iso = readExact(text, '-', 'T')) return iso;
  if (text.size() == 10) {
    // Each separator is tried for the whole date, so a mixed "2024-01/02" fits neither. The ' '
    // passed along is never reached, as ten characters end with the day.
    for (const char separator : {'-', '/'}) {
      if (const auto f = readDateAndTime(text, separator, ' ', true)) {
        if (auto date = checked(*f)) return date;
      }
    }
  }
  return std::nullopt;
}

}  // namespace carom

/*
 * Converts between instants, calendar fields and text. Parsing and formatting share one token
 * table, so a pattern means the same in both directions, and both work on the instant's own
 * calendar without a time zone shift. Only the local field functions apply the system's zone.
 */
#include "foundation/clock/CalendarDates.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

using namespace std::chrono;

// Rounds down rather than towards zero, so half a second before 1970 gives -1, not 0.
std::int64_t unixSeconds(DateTime instant) { return floor<seconds>(instant).time_since_epoch().count(); }

// Reads exactly the given number of digits, without sign or spaces. On failure neither the
// position nor the output changes.
bool readNumber(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + at, text.data() + at + digits, out);
  at += digits;
  return true;
}

bool startsWithToken(std::string_view pattern, std::size_t at, std::string_view token) {
  return pattern.substr(at, token.size()) == token;
}

// Case matters: "MM" is the month and "mm" the minute. No token is the start of another, so the
// order of the table does not affect matching.
constexpr std::array<std::string_view, 8> kTokens{"yyyy", "MM", "dd", "HH", "hh", "mm", "ss", "tt"};

std::optional<std::string_view> tokenAt(std::string_view pattern, std::size_t at) {
  for (std::string_view token : kTokens) {
    if (startsWithToken(pattern, at, token)) return token;
  }
  return std::nullopt;
}

}  // namespace

std::tm CalendarDates::localFields(DateTime instant) {
  const std::time_t secondsSinceEpoch = static_cast<std::time_t>(unixSeconds(instant));
  std::tm fields{};
  localtime_r(&secondsSinceEpoch, &fields);
  return fields;
}

std::tm CalendarDates::utcFields(DateTime instant) {
  const std::time_t secondsSinceEpoch = static_cast<std::time_t>(unixSeconds(instant));
  std::tm fields{};
  gmtime_r(&secondsSinceEpoch, &fields);
  return fields;
}

DateTime CalendarDates::fromLocalFields(std::tm fields) {
  // A negative value makes mktime work out itself whether daylight saving time applies, whatever
  // the caller's fields said.
  fields.tm_isdst = -1;
  return DateTime{seconds{std::mktime(&fields)}};
}

// The fields count years from 1900 and months from 0: 124, 2 and 9 give 20240309. Such numbers
// sort in date order.
int CalendarDates::dateNumber(const std::tm& fields) {
  return (fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday;
}

// Walks the pattern and the text side by side; characters outside a token must match exactly.
// Fields the pattern lacks keep their defaults, so a date alone gives midnight.
std::optional<DateTime> CalendarDates::parseExact(std::string_view text, std::string_view pattern) {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::optional<bool> afternoon;
  bool twelveHour = false;
  std::size_t at = 0;
  for (std::size_t p = 0; p < pattern.size();) {
    const std::optional<std::string_view> token = tokenAt(pattern, p);
    if (!token) {
      if (at >= text.size() || text[at] != pattern[p]) return std::nullopt;
      ++at;
      ++p;
      continue;
    }
    p += token->size();
    bool read = true;
    if (*token == "yyyy") read = readNumber(text, at, 4, year);
    if (*token == "MM") read = readNumber(text, at, 2, month);
    if (*token == "dd") read = readNumber(text, at, 2, day);
    if (*token == "HH") read = readNumber(text, at, 2, hour);
    if (*token == "hh") {
      read = readNumber(text, at, 2, hour);
      twelveHour = true;
    }
    if (*token == "mm") read = readNumber(text, at, 2, minute);
    if (*token == "ss") read = readNumber(text, at, 2, second);
    if (*token == "tt") {
      // The position never passes the end of the text, so substr cannot throw here; at the end it
      // gives an empty piece, which is refused.
      const std::string designator = AsciiCase::toLower(text.substr(at, 2));
      if (designator != "am" && designator != "pm") return std::nullopt;
      afternoon = designator == "pm";
      at += 2;
    }
    if (!read) return std::nullopt;
  }
  // Left-over text is a failure, so "2024-03-09 10:00:00" does not match "yyyy-MM-dd".
  if (at != text.size()) return std::nullopt;
  if (twelveHour) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // Maps 12 to 0 before the afternoon's 12 hours are added: 12:30 am becomes 0:30, 12:30 pm
    // becomes 12:30 and 1:30 pm becomes 13:30.
    hour %= 12;
  }
  if (afternoon.value_or(false)) hour += 12;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // ok() refuses days that do not exist, such as 30 February. The year needs its own test because
  // chrono accepts year 0.
  if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return DateTime{sys_days{date}} + hours{hour} + minutes{minute} + seconds{second};
}

std::string CalendarDates::format(DateTime date, std::string_view pattern) {
  // Rounding down to the day keeps the time of day from going negative for dates before 1970.
  const sys_days day = floor<days>(date);
  const year_month_day ymd{day};
  const hh_mm_ss clock{floor<seconds>(date - day)};
  const int hour = static_cast<int>(clock.hours().count());
  std::string out;
  for (std::size_t p = 0; p < pattern.size();) {
    const std::optional<std::string_view> token = tokenAt(pattern, p);
    if (!token) {
      out += pattern[p++];
      continue;
    }
    p += token->size();
    if (*token == "yyyy") out += fmt::format("{:04}", static_cast<int>(ymd.year()));
    if (*token == "MM") out += fmt::format("{:02}", static_cast<unsigned>(ymd.month()));
    if (*token == "dd") out += fmt::format("{:02}", static_cast<unsigned>(ymd.day()));
    if (*token == "HH") out += fmt::format("{:02}", hour);
    // Hours 0 and 12 are both written as 12; the designator tells them apart.
    if (*token == "hh") out += fmt::format("{:02}", hour % 12 == 0 ? 12 : hour % 12);
    if (*token == "mm") out += fmt::format("{:02}", clock.minutes().count());
    if (*token == "ss") out += fmt::format("{:02}", clock.seconds().count());
    if (*token == "tt") out += hour < 12 ? "AM" : "PM";
  }
  return out;
}

// Tries the patterns in turn and returns the first that matches the whole text. Where the year
// comes last, the month is read before the day, so "03/09/2024" is 9 March.
std::optional<DateTime> CalendarDates::parseGeneral(std::string_view text) {
  for (std::string_view pattern :
       {"yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd hh:mm:ss tt", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
        "MM/dd/yyyy hh:mm:ss tt", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
    if (auto parsed = parseExact(text, pattern)) return parsed;
  }
  return std::nullopt;
}

// Writes [-][days.]hh:mm:ss[.fraction], leaving out days and fraction when they are zero. A span
// of 1.5 seconds is 15,000,000 ticks, hence 1 second and a fraction of 5,000,000:
// "00:00:01.5000000".
std::string CalendarDates::spanText(TimeSpan span) {
  const bool negative = span < TimeSpan::zero();
  // The sign is taken off first, since division and remainder would otherwise give negative parts.
  const std::int64_t ticks = (negative ? -span.count() : span.count()) * 10;  // 100 ns units
  const std::int64_t totalSeconds = ticks / 10'000'000;
  const std::int64_t fraction = ticks % 10'000'000;
  const std::int64_t daysPart = totalSeconds / 86400;
  std::string out = negative ? "-" : "";
  if (daysPart > 0) out += fmt::format("{}.", daysPart);
  out += fmt::format("{:02}:{:02}:{:02}", totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60);
  if (fraction > 0) out += fmt::format(".{:07}", fraction);
  return out;
}

}  // namespace carom

/*
 * Checks two static helpers with tables of cases: one takes an address out of a page's text, the
 * other decides whether an event's dates pass a numbered filter. Neither needs a game, and the
 * current time is passed in, so the date limits do not move.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "devtools/panels/LoadEventTestGrid.h"
#include "devtools/panels/PublicIpLookup.h"

namespace carom {
namespace {

// The address starts after the whole marker, not after the first colon; spaces around it are
// dropped and a tag ends it. A page without the marker gives nothing, even if it holds something
// that looks like an address.
TEST(PublicIpLookupTest, ReadsTheAddressAfterItsMarker) {
  const struct {
    const char* page;
    std::optional<std::string> address;
  } cases[] = {
      {"Current IP Address: 10.1.2.3", "10.1.2.3"},
      {"<html><body>Current IP Address: 192.0.2.7</body></html>", "192.0.2.7"},
      // The first colon of a real page is in its head, not before the address.
      {"<html><head><link href=\"http://x/y.css\"></head><body>Current IP Address:  2001:db8::1 </body></html>",
       "2001:db8::1"},
      {"<html><body>No address here: 1.2.3.4</body></html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PublicIpLookup::addressInPage(c.page), c.address) << c.page;
}

// Midnight at the start of the day in UTC, so two of these differ by whole days.
DateTime day(int year, unsigned month, unsigned dayOfMonth) {
  return DateTime{std::chrono::sys_days{std::chrono::year{year} / month / dayOfMonth}};
}

TEST(LoadEventTestGridTest, FiltersByDate) {
  // Filter 1 counts from this day with both limits included: an end 7 days back is 21 December,
  // and a start 60 days ahead is 26 February, as 3 + 31 + 26 = 60.
  const DateTime now = day(2026, 12, 28);
  const struct {
    int filter;
    DateTime start;
    DateTime end;
    bool listed;
  } cases[] = {
      {0, day(2001, 1, 1), day(2001, 1, 2), true},
      {1, day(2026, 12, 1), day(2026, 12, 21), true},    // ended exactly a week ago
      {1, day(2026, 12, 1), day(2026, 12, 20), false},   // ended more than a week ago
      {1, day(2027, 2, 26), day(2027, 3, 1), true},      // starts in 60 days
      {1, day(2027, 2, 27), day(2027, 3, 1), false},     // starts later
      {2, day(1970, 1, 1), day(1900, 1, 2), true},
      {2, day(1970, 1, 1), day(2026, 1, 2), false},
      {3, day(2022, 6, 1), day(2023, 1, 1), true},
      {3, day(2023, 6, 1), day(2023, 7, 1), false},
      {4, day(2023, 6, 1), day(2023, 7, 1), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadEventTestGrid::filterPasses(c.filter, c.start, c.end, now), c.listed) << "filter " << c.filter;
  }
  EXPECT_STREQ(LoadEventTestGrid::filterLabel(1), "show: nearby date events");
}

}  // namespace
}  // namespace carom

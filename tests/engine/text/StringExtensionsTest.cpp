/*
 * Pins down the edge rules of the string helpers with small tables and single calls. Prefix and
 * suffix tests take optional text, so null and empty are told apart.
 */
#include "engine/text/StringExtensions.h"

#include <gtest/gtest.h>

namespace carom {
namespace {

using Text = std::optional<std::string_view>;

TEST(StringExtensions, PrefixAndSuffixTestsFollowTheNullAndEmptyRules) {
  struct Case {
    Text source;
    Text value;
    bool startsWith;
    bool endsWith;
  };
  // Null on either side gives false, even null against null, while an empty value matches any text
  // that is not null. Case counts here: "Music_x" does not start with "music_".
  const Case cases[] = {
      {"rc_level", "rc_", true, false},
      {"rc", "rc_", false, false},
      {"Music_x", "music_", false, false},
      {"core.dmp.2.1.corrupt", ".corrupt", false, true},
      {"corrupt", ".corrupt", false, false},
      {"level12a", "a", false, true},
      {"abc", "abc", true, true},
      {"abc", "", true, true},
      {"", "", true, true},
      {"", "a", false, false},
      {std::nullopt, "", false, false},
      {"abc", std::nullopt, false, false},
      {std::nullopt, std::nullopt, false, false},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9", true, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.source.value_or("<null>")) + " / " + std::string(c.value.value_or("<null>"));
    EXPECT_EQ(StringExtensions::StartsWithFast(c.source, c.value), c.startsWith) << label;
    EXPECT_EQ(StringExtensions::EndsWithFast(c.source, c.value), c.endsWith) << label;
  }
  const std::string owned = "sticker:cat";
  EXPECT_TRUE(StringExtensions::StartsWithFast(owned, "sticker:"));
}

TEST(StringExtensions, ReplaceFirstReplacesOnlyTheFirstOccurrence) {
  EXPECT_EQ(StringExtensions::ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
  EXPECT_EQ(StringExtensions::ReplaceFirst("a-b-c", "x", "+"), "a-b-c");
  EXPECT_EQ(StringExtensions::ReplaceFirst("a--b", "--", ""), "ab");
  // An empty search text is found at position 0, so the replacement goes in front.
  EXPECT_EQ(StringExtensions::ReplaceFirst("ab", "", "x"), "xab");
}

TEST(StringExtensions, ContainsIgnoresCaseUnlessAskedNotTo) {
  EXPECT_TRUE(StringExtensions::CaseInsensitiveContains("GooglePlay", "googlep"));
  EXPECT_TRUE(StringExtensions::CaseInsensitiveContains("", ""));
  EXPECT_FALSE(StringExtensions::CaseInsensitiveContains("amazon", "huawei"));
  EXPECT_FALSE(StringExtensions::CaseInsensitiveContains("GooglePlay", "googlep", StringComparison::Ordinal));
  // "leP" occurs in exactly this case in "GooglePlay", so the ordinal comparison finds it, while
  // "googlep" above differs in case.
  EXPECT_TRUE(StringExtensions::CaseInsensitiveContains("GooglePlay", "leP", StringComparison::Ordinal));
}

}  // namespace
}  // namespace carom

/*
 * Checks which addresses may be opened and exactly what the opener program is given. The fixture
 * swaps the launcher for one that records its arguments, so no program starts. isAllowed() judges
 * the form of the address alone, while open() also applies the loopback rule and reports whether
 * the launch succeeded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/launch/UrlOpener.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

class UrlOpener_ : public ::testing::Test {
 protected:
  UrlOpener_() {
    UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return started;
    });
  }
  // The launcher is static and holds this fixture's pointer, so it must be cleared before the
  // fixture goes.
  ~UrlOpener_() override { UrlOpener::setLauncher({}); }

  std::vector<std::vector<std::string>> launches;
  bool started = true;
};

TEST_F(UrlOpener_, OnlyWebAddressesOfTheOwnSchemeListOpen) {
  struct Case {
    const char* address;
    bool allowed;
  };
  // The scheme must be https in any letter case, followed by a host and free of blanks and line
  // breaks. A text like --help would reach the program as an option.
  for (const Case& c : {Case{"https://127.0.0.1/report?os=TGludXg%3D", true},
                        Case{"HTTPS://localhost:8421/page#top", true},
                        Case{"http://127.0.0.1/plain", false},
                        Case{"file:///etc/passwd", false},
                        Case{"javascript:alert(1)", false},
                        Case{"fb://page/123", false},
                        Case{"https://", false},
                        Case{"https:///path-only", false},
                        Case{"https://127.0.0.1/a b", false},
                        Case{"https://127.0.0.1/line\nbreak", false},
                        Case{"--help", false},
                        Case{"", false}}) {
    EXPECT_EQ(UrlOpener::isAllowed(c.address), c.allowed) << c.address;
    // Cleared for each row, so the size counts this launch alone.
    launches.clear();
    EXPECT_EQ(UrlOpener::open(c.address), c.allowed) << c.address;
    EXPECT_EQ(launches.size(), c.allowed ? 1u : 0u) << c.address;
  }
}

TEST_F(UrlOpener_, TheHandlerGetsTheAddressAsOneArgumentAndAFailedStartIsReported) {
  // Shell characters must arrive unchanged within a single argument.
  const std::string address = "https://127.0.0.1/report?text=a;rm%20-rf&$(id)";
  ASSERT_TRUE(UrlOpener::open(address));
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], (std::vector<std::string>{UrlOpener::kOpenerProgram, address}));
  started = false;
  EXPECT_FALSE(UrlOpener::open(address));
}

TEST_F(UrlOpener_, AProcessKeptToLoopbackOpensNoOtherHost) {
  ASSERT_TRUE(LoopbackOnly::active()) << "the tests run with " << LoopbackOnly::kVariable;
  EXPECT_TRUE(UrlOpener::isAllowed("https://carom.example/privacy"));
  // The form is fine, as the line above shows; only the host stops it.
  EXPECT_FALSE(UrlOpener::open("https://carom.example/privacy"));
  // The host has to be picked out from between user name and port.
  EXPECT_FALSE(UrlOpener::open("https://user@carom.example:443/"));
  EXPECT_TRUE(UrlOpener::open("https://[::1]:8421/"));
  EXPECT_EQ(launches.size(), 1u);
}

}  // namespace
}  // namespace carom

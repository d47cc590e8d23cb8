#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace carom {
namespace {

TEST(CaromProcess, HeadlessRunExitsCleanly) {
  const std::string command = std::string(CAROM_BINARY) + " --headless --frames 120";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace carom

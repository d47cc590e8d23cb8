#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace carom {
namespace {

struct ProcessRun {
  int exitCode = -1;
  std::string output;
};

ProcessRun runCarom(const std::string& arguments) {
  const std::string command = std::string(CAROM_BINARY) + " " + arguments + " 2>&1";
  ProcessRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class CaromProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/carom-process-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dataDir_); }
  std::string dataDir() const { return "--data-dir " + dataDir_.string(); }
  std::filesystem::path dataDir_;
};

TEST_F(CaromProcess, HeadlessRunStartsTheStartUpSceneAndExitsCleanly) {
  const ProcessRun run = runCarom("--headless --frames 120 " + dataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[Startup] start-up scene running"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("stopped after 120 frames"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "carom.log"));
}

TEST_F(CaromProcess, WindowedRunOpensAWindowOnTheDummyDriver) {
  const ProcessRun run = runCarom("--frames 3 " + dataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no window"), std::string::npos) << run.output;
}

TEST_F(CaromProcess, HelpAndBadOptions) {
  const ProcessRun help = runCarom("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--fixed-step"), std::string::npos);
  const ProcessRun bad = runCarom("--frames");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--frames needs a frame count"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace carom

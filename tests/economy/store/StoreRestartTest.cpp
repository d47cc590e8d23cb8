/*
 * Proves across real processes that a killed purchase is neither lost nor granted twice. A child
 * program starts buying and is killed at a chosen point, then fresh children resume from the same
 * folder and print what they find. The folder is the state the runs share.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace carom {
namespace {

// Runs the child to its end; answers its "key=value" lines.
std::map<std::string, std::string> resume(const std::filesystem::path& folder) {
  const std::string command = std::string(CAROM_STORE_RUN_CHILD) + " " + folder.string() + " resume";
  std::map<std::string, std::string> values;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return values;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // Splits at the first equals sign, so "spend=1.99" is stored as "1.99" under "spend". Lines
    // without one are skipped.
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  // pclose waits for the child, so its exit code is known only after the output has been read to
  // the end.
  values["exit"] = std::to_string(WEXITSTATUS(pclose(pipe)));
  return values;
}

// Starts a purchase in the child, waits until it has stopped at `stop` and kills it with SIGKILL.
bool buyAndKill(const std::filesystem::path& folder, const char* stop) {
  int ends[2];
  if (::pipe(ends) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    ::execl(CAROM_STORE_RUN_CHILD, CAROM_STORE_RUN_CHILD, folder.c_str(), "buy", stop, nullptr);
    ::_exit(127);
  }
  ::close(ends[1]);
  std::string text;
  char buffer[256];
  // The word may be split over two reads, so the search covers the text gathered so far. The
  // parent has closed its write end, which lets read return 0 if the child exits early instead of
  // blocking forever.
  for (ssize_t got; text.find("stopped") == std::string::npos && (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ends[0]);
  // Checking the signal proves that the child was still alive at the stop and did not finish by
  // itself.
  return text.find("stopped") != std::string::npos && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(StoreRestart, APurchaseKilledBeforeItWasFinishedIsGrantedExactlyOnceOverTheRestart) {
  for (const char* stop : {"store-succeeded", "before-confirm"}) {
    SCOPED_TRACE(stop);
    // mkdtemp writes the final name into this array, so it must be a writable copy and not a
    // pointer to a literal.
    char pattern[] = "/tmp/carom-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    ASSERT_TRUE(buyAndKill(folder, stop));
    const auto first = resume(folder);
    EXPECT_EQ(first.at("exit"), "0");
    // A key the child did not print compares as "missing" and fails readably, where at() alone
    // would throw.
    EXPECT_EQ(first.count("granted") ? first.at("granted") : "missing", "1");
    EXPECT_EQ(first.count("count") ? first.at("count") : "missing", "1");
    EXPECT_EQ(first.count("spend") ? first.at("spend") : "missing", "1.99");
    // Once finished, the purchase is gone from the store for good.
    const auto second = resume(folder);
    EXPECT_EQ(second.count("granted") ? second.at("granted") : "missing", "1");
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace carom

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/PersistentStorage.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/helpers/SaveCrashState.h"

namespace carom {
namespace {

struct Progress {
  int lastSaved = -1;
  int lastBegun = -1;
};

// Starts the saving child with its stdout on a pipe; answers the read end.
pid_t startChild(const std::filesystem::path& folder, int firstState, int& readEnd) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    const std::string first = std::to_string(firstState);
    ::execl(CAROM_SAVE_CRASH_CHILD, CAROM_SAVE_CRASH_CHILD, folder.c_str(), first.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(ends[1]);
  readEnd = ends[0];
  return child;
}

// Reads until the child has finished two saves (or has gone), so neither start-up time nor a slow,
// loaded machine eats the kill delay: every kill then lands somewhere in the save loop.
std::string waitUntilSaving(int in) {
  std::string text;
  char buffer[256];
  auto finishedSaves = [&text] {
    std::size_t count = 0;
    for (std::size_t at = text.find("\nS "); at != std::string::npos; at = text.find("\nS ", at + 1)) ++count;
    return count;
  };
  for (ssize_t got; finishedSaves() < 2 && (got = ::read(in, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

void readProgress(int in, std::string text, Progress& progress) {
  char buffer[4096];
  for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  char kind = 0;
  int n = 0;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    if (std::sscanf(text.c_str() + at, "%c %d", &kind, &n) != 2) continue;
    if (kind == 'S') progress.lastSaved = n;
    if (kind == 'B') progress.lastBegun = n;
  }
}

TEST(SaveCrash, KilledWhileSavingTheNextLoadIsOneOfTheLastTwoStates) {
  TempDataFolder folder;
  std::mt19937 random(8);
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 12000);
  Progress progress;

  for (int round = 0; round < 200; ++round) {
    int readEnd = -1;
    const pid_t child = startChild(folder.path(), progress.lastBegun + 1, readEnd);
    ASSERT_GT(child, 0);
    const std::string firstLines = waitUntilSaving(readEnd);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << round;
    readProgress(readEnd, firstLines, progress);
    ::close(readEnd);

    auto storage = PersistentStorage::storageFromSaveFile();
    bool loaded = false;
    storage->loadFromDisk([&](bool ok) { loaded = ok; });
    if (progress.lastSaved < 0 && !loaded) continue;  // killed before the very first save finished
    ASSERT_TRUE(loaded) << "round " << round;
    const int n = storage->intForKey("n", -1);
    ASSERT_TRUE(n == progress.lastSaved || n == progress.lastBegun)
        << "round " << round << ": loaded " << n << ", last saved " << progress.lastSaved << ", last begun "
        << progress.lastBegun;
    ASSERT_EQ(storage->stringForKey("payload", std::nullopt), saveCrashPayload(n));
    ASSERT_EQ(storage->corruptSavesFound(), 0);
    progress.lastSaved = n;  // what is on disk now is the state the next round must not fall behind
  }
  EXPECT_GT(progress.lastSaved, 200) << "the child rarely got to save; the kills came too early";
}

}  // namespace
}  // namespace carom

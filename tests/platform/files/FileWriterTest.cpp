#include "platform/files/FileWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

Files::Bytes bytesOf(const std::string& text) { return Files::Bytes(text.begin(), text.end()); }

std::string textOf(const fs::path& path) { return Files::readText(path).value_or("(missing)"); }

// What the completions told, in the order they ran, and on which thread.
struct Told {
  std::vector<int> order;
  std::vector<FileWriter::Result> results;
  bool allOnThisThread = true;

  FileWriter::Completion completionFor(int job) {
    return [this, job, caller = std::this_thread::get_id()](const FileWriter::Result& result) {
      order.push_back(job);
      results.push_back(result);
      allOnThisThread = allOnThisThread && std::this_thread::get_id() == caller;
    };
  }
};

class FileWriterTest : public testing::Test {
 protected:
  void SetUp() override { MainThreadQueue::clear(); }
  void TearDown() override { MainThreadQueue::clear(); }

  void drain() {
    writer_.drain();
    MainThreadQueue::drain();
  }

  ScratchFolder folder_;
  FileWriter writer_;
  Told told_;
};

TEST_F(FileWriterTest, JobsLandInQueueOrderOnOneFileAndAcrossFiles) {
  const std::vector<fs::path> files{folder_.path() / "a", folder_.path() / "b", folder_.path() / "nested" / "c"};
  constexpr int kJobs = 300;
  std::vector<int> lastJobOf(files.size(), -1);
  for (int job = 0; job < kJobs; ++job) {
    // Uneven sizes, so a later small write would finish first if the order were not kept.
    const std::size_t file = static_cast<std::size_t>(job * 7 % 3);
    const std::string text = std::to_string(job) + std::string(static_cast<std::size_t>((kJobs - job) * 50), '.');
    writer_.replace({{files[file], bytesOf(text)}}, told_.completionFor(job));
    lastJobOf[file] = job;
  }
  // A job of two files writes them in its own order too.
  writer_.replace({{files[0], bytesOf("first")}, {files[1], bytesOf("then")}}, told_.completionFor(kJobs));
  drain();

  ASSERT_EQ(told_.order.size(), static_cast<std::size_t>(kJobs + 1));
  for (int job = 0; job <= kJobs; ++job) {
    EXPECT_EQ(told_.order[static_cast<std::size_t>(job)], job);
    EXPECT_TRUE(told_.results[static_cast<std::size_t>(job)].written) << "job " << job;
  }
  EXPECT_EQ(told_.results.back().filesWritten, 2u);
  EXPECT_TRUE(told_.allOnThisThread);
  EXPECT_EQ(textOf(files[0]), "first");
  EXPECT_EQ(textOf(files[1]), "then");
  EXPECT_EQ(textOf(files[2]).substr(0, std::to_string(lastJobOf[2]).size() + 1), std::to_string(lastJobOf[2]) + ".");
  // No scratch file is left behind.
  EXPECT_EQ(Files::listFiles(folder_.path()).size(), 2u);
}

TEST_F(FileWriterTest, AFailingJobIsReportedAndTheJobsAfterItAreWritten) {
  const fs::path blocked = folder_.path() / "blocked";
  ASSERT_TRUE(Files::writeText(blocked, "a file where a folder should be"));
  writer_.replace({{folder_.path() / "before", bytesOf("1")}}, told_.completionFor(0));
  writer_.replace({{folder_.path() / "kept", bytesOf("2")}, {blocked / "save", bytesOf("3")},
                   {folder_.path() / "never", bytesOf("4")}},
                  told_.completionFor(1));
  writer_.replace({{folder_.path() / "after", bytesOf("5")}}, told_.completionFor(2));
  drain();

  ASSERT_EQ(told_.order, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(told_.allOnThisThread);
  const FileWriter::Result& failed = told_.results[1];
  EXPECT_FALSE(failed.written);
  EXPECT_EQ(failed.filesWritten, 1u);
  EXPECT_FALSE(failed.error.message.empty());
  EXPECT_EQ(textOf(folder_.path() / "kept"), "2");
  EXPECT_FALSE(Files::exists(folder_.path() / "never"));
  EXPECT_TRUE(told_.results[2].written);
  EXPECT_EQ(textOf(folder_.path() / "after"), "5");
}

TEST_F(FileWriterTest, AReadAfterWaitingSeesTheNewestQueuedBytes) {
  const fs::path file = folder_.path() / "save";
  const fs::path other = folder_.path() / "other";
  ASSERT_TRUE(Files::writeText(file, "old"));
  // Big jobs ahead keep the writer busy while the waits are asked for.
  for (int job = 0; job < 8; ++job) writer_.replace({{other, Files::Bytes(1 << 20, 'x')}});
  writer_.replace({{file, bytesOf("new")}});
  writer_.waitFor(file);
  EXPECT_EQ(textOf(file), "new");

  for (int job = 0; job < 8; ++job) writer_.replace({{other, Files::Bytes(1 << 20, 'y')}});
  writer_.replace({{file, bytesOf("newer")}});
  writer_.waitFor(folder_.path());
  EXPECT_EQ(textOf(file), "newer");
}

TEST_F(FileWriterTest, AWriterThatGoesWritesEverythingQueued) {
  {
    FileWriter leaving;
    for (int job = 0; job < 50; ++job) {
      leaving.replace({{folder_.path() / ("file" + std::to_string(job % 5)), bytesOf(std::to_string(job))}});
    }
  }
  for (int file = 0; file < 5; ++file) {
    EXPECT_EQ(textOf(folder_.path() / ("file" + std::to_string(file))), std::to_string(45 + file));
  }
}

// However fast or slow the disk, a completion runs at the same frame: a seeded headless run stays
// the same run.
TEST(FileWriterFrames, ACompletionRunsAFixedNumberOfFramesAfterItsJobWasQueued) {
  TestGame test;
  FileWriter& writer = FileWriter::shared();
  std::optional<long> ranAt;
  test.step();
  const long queuedAt = test.game().framesRun();
  writer.replace({{test.dataFolder() / "frame", bytesOf("x")}},
                 [&](const FileWriter::Result& result) {
                   EXPECT_TRUE(result.written);
                   ranAt = test.game().framesRun();
                 });
  // Even once the write is on disk, the completion waits for its frame.
  writer.waitFor(test.dataFolder() / "frame");
  test.step(FileWriter::kDeliveryFrames - 1);
  EXPECT_FALSE(ranAt);
  test.step();
  // framesRun counts the frame once it has ended: the completion ran during the frame after queuedAt + k - 1.
  EXPECT_EQ(ranAt, queuedAt + FileWriter::kDeliveryFrames - 1);
}

}  // namespace
}  // namespace carom

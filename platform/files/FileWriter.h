#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files/Files.h"

namespace carom {

// Atomic replaces (Files::replaceBytes) done on a thread of its own, so the main thread never
// waits for a disk. Jobs are written strictly in the order they were queued: a later job never
// lands before an earlier one. A job's completion comes back through the main-thread queue a fixed
// number of frames after it was queued, waiting for the write when the disk is slower than that,
// so a run with a fixed frame step sees it at the same frame whatever the disk.
class FileWriter {
 public:
  struct File {
    std::filesystem::path path;
    Files::Bytes bytes;
  };
  struct Result {
    bool written = false;          // every file of the job is on disk
    std::size_t filesWritten = 0;  // the files written before the first failure
    FileError error;               // that failure
  };
  using Completion = std::function<void(const Result& result)>;

  // Ten seconds of play at 60 frames a second: a game in real time never waits for the disk, and a
  // headless one, hundreds of times faster, seldom does.
  static constexpr long kDeliveryFrames = 600;

  FileWriter() = default;
  // Writes everything still queued; completions not yet delivered are dropped.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // The game's writer.
  static FileWriter& shared();

  // Queues one job: its files are replaced in order, each file's folder created when missing,
  // stopping at the first that fails. The completion may be empty. Any thread.
  void replace(std::vector<File> files, Completion completion = {});
  // Blocks until no queued job writes the file, or a file directly inside the folder, as the jobs
  // name them: a read after it sees the newest bytes.
  void waitFor(const std::filesystem::path& fileOrFolder);
  // Once per frame, just before the main-thread queue runs (Game::runFrame): posts the completions
  // of the jobs queued kDeliveryFrames frames ago or earlier. Main thread.
  void deliverDueCompletions();
  // Blocks until every queued job is on disk, then posts all their completions: for the quit, the
  // pause and code that runs no frames (drain the main-thread queue after it). Main thread.
  void drain();

 private:
  struct Job {
    std::vector<File> files;
    Completion completion;
    long frame = 0;
  };
  struct Finished {
    Completion completion;
    Result result;
    long frame = 0;
  };

  void run();
  static Result write(const std::vector<File>& files);
  // Posts, in queue order, the completions of the finished jobs queued at `lastFrame` or before.
  void postFinished(std::unique_lock<std::mutex>& lock, long lastFrame);

  std::mutex mutex_;
  std::condition_variable queuedJob_;
  std::condition_variable finishedJob_;
  // The front job is the one being written.
  std::deque<Job> queued_;
  std::deque<Finished> finished_;
  long frame_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace carom

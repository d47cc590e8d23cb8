/*
 * Writes batches of files on a background thread and hands each outcome back to the main thread at
 * a fixed frame. One mutex guards two queues: jobs waiting or being written, and finished jobs
 * whose completions are not yet due. Jobs pass from the first to the second in order, so frame
 * numbers ascend in both and looking at the front is enough.
 */
#include "platform/files/FileWriter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/MainThreadQueue.h"

namespace carom {

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queuedJob_.notify_all();
  // run() returns only once the queue is empty, even when stopping, so this join lasts until the
  // remaining jobs are written.
  if (thread_.joinable()) thread_.join();
}

FileWriter& FileWriter::shared() {
  static FileWriter instance;
  return instance;
}

void FileWriter::replace(std::vector<File> files, Completion completion) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({std::move(files), std::move(completion), frame_});
    // Started by the first job: a process that never writes never has the thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  queuedJob_.notify_all();
}

void FileWriter::waitFor(const std::filesystem::path& fileOrFolder) {
  const auto touches = [&fileOrFolder](const Job& job) {
    return std::any_of(job.files.begin(), job.files.end(), [&fileOrFolder](const File& file) {
      return file.path == fileOrFolder || file.path.parent_path() == fileOrFolder;
    });
  };
  std::unique_lock lock(mutex_);
  finishedJob_.wait(lock, [&] { return std::none_of(queued_.begin(), queued_.end(), touches); });
}

void FileWriter::deliverDueCompletions() {
  std::unique_lock lock(mutex_);
  ++frame_;
  const long lastDue = frame_ - kDeliveryFrames;
  // With frame_ at 605, lastDue is 5: a job queued at frame 5 must be finished before this
  // returns, while one from frame 6 may still be waiting.
  finishedJob_.wait(lock, [&] { return queued_.empty() || queued_.front().frame > lastDue; });
  postFinished(lock, lastDue);
}

void FileWriter::drain() {
  std::unique_lock lock(mutex_);
  finishedJob_.wait(lock, [this] { return queued_.empty(); });
  postFinished(lock, std::numeric_limits<long>::max());
}

void FileWriter::postFinished(std::unique_lock<std::mutex>& lock, long lastFrame) {
  std::vector<Finished> due;
  while (!finished_.empty() && finished_.front().frame <= lastFrame) {
    due.push_back(std::move(finished_.front()));
    finished_.pop_front();
  }
  lock.unlock();
  for (Finished& job : due) {
    if (!job.completion) continue;
    MainThreadQueue::post([completion = std::move(job.completion), result = std::move(job.result)] { completion(result); });
  }
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    queuedJob_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    // Only this thread removes jobs, and queueing more keeps the front in place.
    Job& job = queued_.front();
    // Unlocked during the disk work so replace() can queue meanwhile; the job stays in the queue
    // until written, which is what waitFor() and drain() watch.
    lock.unlock();
    Result result = write(job.files);
    lock.lock();
    finished_.push_back({std::move(job.completion), std::move(result), job.frame});
    queued_.pop_front();
    finishedJob_.notify_all();
  }
}

// A failure undoes nothing: files replaced before it stay replaced, and the job still counts as
// finished.
FileWriter::Result FileWriter::write(const std::vector<File>& files) {
  Result result;
  for (const File& file : files) {
    const std::filesystem::path folder = file.path.parent_path();
    if (!folder.empty() && !Files::createFolder(folder, &result.error)) return result;
    if (!Files::replaceBytes(file.path, file.bytes, &result.error)) return result;
    ++result.filesWritten;
  }
  result.written = true;
  return result;
}

}  // namespace carom

/*
 * Queues diagnostic files for one background thread, which builds each file's bytes and writes
 * them in the order they were asked for. Write resolves the path at call time and hands a Job to
 * the single static Writer. The thread is started by the first Add. Run takes jobs one at a time
 * and counts each finished one in written_, which Drain compares against queued_. Destroying the
 * Writer sets stopping_, yet Run still writes every job left in the deque before it returns.
 */
#include "comm/link/SclFileQueue.h"

#include "comm/link/ESclException.h"
#include "comm/link/SclExceptionDisplay.h"
#include "comm/link/SclFiles.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
struct Job {
  QString path;
  bool append;
  std::function<QByteArray()> make;
};

// The writer thread starts with the first file and stays until the program ends; at the
// end it writes what is still queued.
class Writer {
public:
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      ++queued_;
      // Starting the thread under the lock means two first Adds cannot both start one.
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Drain() {
    std::unique_lock lock(mutex_);
    // Only jobs queued before the call are awaited. Jobs finish in FIFO order, so with queued_ 5
    // and written_ 3 the wait ends after two more.
    const quint64 target = queued_;
    done_.wait(lock, [&] { return written_ >= target; });
  }

private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // A stop with jobs still queued falls through and writes them; the thread returns only once
      // the deque is empty.
      if (jobs_.empty()) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      const bool ending = stopping_;
      // The lock is released while make() and the file I/O run, so Add and Drain are not held up
      // by a slow write.
      lock.unlock();
      WriteOne(job, ending);
      lock.lock();
      // The job is counted even when it failed, because WriteOne catches std::exception, so Drain
      // still returns.
      ++written_;
      done_.notify_all();
    }
  }

  static void WriteOne(const Job& job, bool programEnding) {
    try {
      const int result = WriteSclFile(job.path, job.append, job.make());
      if (result < 0) RaiseSclError(result);
    } catch (const std::exception& e) {
      // While the program ends, what would show the error may be gone already.
      if (programEnding) qWarning("%s", e.what());
      else SclShowException(e);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> jobs_;
  quint64 queued_ = 0, written_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

Writer& TheWriter() {
  // A function-local static, so at program exit its destructor joins the thread after the queue
  // has been written.
  static Writer writer;
  return writer;
}
} // namespace

void SclFileQueue::Write(const QString& name, bool append, std::function<QByteArray()> make) {
  TheWriter().Add(Job{SclFilePath(name), append, std::move(make)});
}

void SclFileQueue::Drain() { TheWriter().Drain(); }

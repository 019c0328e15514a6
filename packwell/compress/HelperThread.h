#pragma once
// A second thread for the coders' large inputs. A job is a loop that takes
// pieces of work from a shared counter until none are left, so the poster
// can run it too: the thread joins in when it wakes, and a loaded machine
// that does not wake it soon only leaves the poster to do it all.
//
// Usage:
//   HelperThread helper;
//   std::atomic<unsigned> next{0};
//   const auto job = [&] { for (unsigned i; (i = next++) < pieces;) work(i); };
//   if (helper.start()) { helper.post(job); helper.join(); } else job();

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace packwell::compress {

class HelperThread {
public:
    HelperThread() = default;
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Whether a second thread could be of use: the processor has more than
    // one core.
    static bool worthwhile();
    // Starts the thread; false when none can be had.
    bool start();
    // Hands a job to the thread; the one before must have been joined.
    void post(std::function<void()> job);
    // Runs the posted job here as well, then waits until the thread is out
    // of it, if it went in.
    void join();

private:
    enum class State { Idle, Posted, Running, Done, Stopping };
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::function<void()> job_;
    State state_ = State::Idle;
    std::thread thread_;
};

}  // namespace packwell::compress

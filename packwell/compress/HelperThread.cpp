/*
 * Runs each posted job on a second thread while the poster runs the same job itself, with the
 * shared state under one mutex stepping from Idle to Posted, Running, Done and back to Idle. Each
 * post() must be followed by a join() before the next post().
 */
#include "HelperThread.h"

#include <system_error>
#include <utility>

namespace packwell::compress {

HelperThread::~HelperThread()
{
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        // A Posted job the thread has not taken is overwritten by Stopping, so it never runs.
        done_.wait(lock, [this] { return state_ != State::Running; });
        state_ = State::Stopping;
    }
    wake_.notify_one();
    thread_.join();
}

bool HelperThread::worthwhile() { return std::thread::hardware_concurrency() > 1; }

bool HelperThread::start()
{
    try {
        thread_ = std::thread([this] { loop(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void HelperThread::post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        state_ = State::Posted;
    }
    wake_.notify_one();
}

void HelperThread::join()
{
    job_();
    std::unique_lock lock(mutex_);
    // Not woken yet: all the work is done, and it will not go in now.
    if (state_ != State::Posted) done_.wait(lock, [this] { return state_ == State::Done; });
    // If the state was still Posted, Idle keeps the thread asleep when it wakes.
    state_ = State::Idle;
}

void HelperThread::loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return state_ == State::Posted || state_ == State::Stopping; });
        if (state_ == State::Stopping) return;
        // Running makes join() wait for Done.
        state_ = State::Running;
        lock.unlock();
        job_();
        lock.lock();
        state_ = State::Done;
        done_.notify_one();
    }
}

}  // namespace packwell::compress

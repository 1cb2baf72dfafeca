#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

// What a host pays once per process (loading a plug-in, its first instance, its first editor)
// is measured afresh in a child process per repetition: the parent never loads a plug-in, so
// every child starts as cold as a host's own process does.

// Runs measure() in a forked child and copies the record it fills back; false when the child
// failed, crashed or filled nothing (measure returned false).
// Record: trivially copyable, so that it crosses the pipe as bytes.
template <typename Record, typename Measure>
bool RunInChild(Measure measure, Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record>, "the record crosses a pipe as bytes");
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    std::fflush(nullptr);
    pid_t const child = fork();
    if (child < 0)
    {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0)
    {
        close(ends[0]);
        Record measured{};
        bool const ok = measure(measured);
        bool const written = ok && write(ends[1], &measured, sizeof measured) == sizeof measured;
        close(ends[1]);
        std::fflush(nullptr);
        // The plug-ins are unloaded by measure; the parent's objects are the parent's to end.
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    Record received{};
    ssize_t const length = read(ends[0], &received, sizeof received);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (length != static_cast<ssize_t>(sizeof received) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    record = received;
    return true;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t const middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// One spinning thread on each core of the machine while it lives, whatever cores the process
// itself was given: the figures of a machine whose every core is busy with other work.
class CBusyCores
{
public:
    CBusyCores()
    {
        unsigned const cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned core = 0; core < cores; ++core)
        {
            m_Threads.emplace_back(
                [this]
                {
                    while (!m_Stop.load(std::memory_order_relaxed))
                    {
                    }
                });
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(core, &set);
            pthread_setaffinity_np(m_Threads.back().native_handle(), sizeof set, &set);
        }
    }
    ~CBusyCores()
    {
        m_Stop.store(true);
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    CBusyCores(CBusyCores const&) = delete;
    CBusyCores& operator=(CBusyCores const&) = delete;

private:
    std::atomic<bool> m_Stop{false};
    std::vector<std::thread> m_Threads;
};

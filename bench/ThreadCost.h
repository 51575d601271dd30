#pragma once

#include <cstdint>
#include <cstring>
#include <ctime>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

// The work of the calling thread between two readings, free of the time other
// processes take the processor: the instructions it retired where the machine
// lets a program count them (perf_event_open), otherwise its CPU time.
class ThreadCost {
public:
    ThreadCost()
    {
        perf_event_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_HARDWARE;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~ThreadCost()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ThreadCost(const ThreadCost&) = delete;
    ThreadCost& operator=(const ThreadCost&) = delete;

    bool countsInstructions() const { return m_fd >= 0; }
    const char* unit() const { return countsInstructions() ? "instructions" : "thread CPU ms"; }
    const char* source() const
    {
        return countsInstructions() ? "instructions retired by the thread (hardware counter, perf_event_open)"
                                    : "CPU time of the thread (CLOCK_THREAD_CPUTIME_ID): this machine offers no "
                                      "hardware instruction counter (perf_event_open: instructions not supported)";
    }

    // Instructions, or milliseconds of CPU time.
    double now() const
    {
        if (m_fd >= 0) {
            std::uint64_t count = 0;
            if (read(m_fd, &count, sizeof count) == sizeof count)
                return static_cast<double>(count);
            return 0;
        }
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

private:
    int m_fd = -1;
};

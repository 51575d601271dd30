#pragma once

#include <benchmark/benchmark.h>

// Every call of one action over the whole run, in seconds, the first apart.
// The benchmark library runs a benchmark again and again to find how many
// iterations it needs and reports only the last of those runs, so the first
// call of the process, the one the user meets, would fall into a run it
// drops: kept here in a static, the calls of every run count.
class Calls {
public:
    void add(double seconds)
    {
        if (m_count == 0)
            m_first = seconds;
        m_total += seconds;
        ++m_count;
    }

    int count() const { return m_count; }
    // The first call; 0 before it.
    double first() const { return m_first; }
    // Of every call, the first too.
    double mean() const { return m_count > 0 ? m_total / m_count : 0; }
    // Of the calls after the first; 0 without them.
    double laterMean() const { return m_count > 1 ? (m_total - m_first) / (m_count - 1) : 0; }

private:
    double m_first = 0;
    double m_total = 0;
    int m_count = 0;
};

// The first call and the mean of the later ones, as the counters first_ms and later_ms.
inline void reportCalls(benchmark::State& state, const Calls& calls)
{
    state.counters["first_ms"] = calls.first() * 1e3;
    state.counters["later_ms"] = calls.laterMean() * 1e3;
}

// Building a ranking of 9999 entries, as the top-30 pages and the high-score
// lists do: in the order a top-30 page adds them (highest first, ties in list
// order) and in list order (values at random). The first call of each is
// shown apart from the later ones.
#include "bench/BenchRun.h"
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "data/clsDatentraegerList.h"
#include "data/clsSortedDiskList.h"
#include "data/clsSortedList.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int kEntries = 9999;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Entry {
    QString name;
    std::int16_t value;
};

std::vector<Entry> entries(bool rankedOrder)
{
    std::mt19937 rng(7);
    std::vector<Entry> out;
    for (int i = 0; i < kEntries; ++i)
        out.push_back({QStringLiteral("Title %1").arg(i), static_cast<std::int16_t>(rng() % 3000)});
    if (rankedOrder)
        std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    return out;
}

// Why a ranking of the values does not hold them all, highest first, or "".
template <class ValueAt>
QString notRanked(int size, ValueAt valueAt, const std::vector<std::int16_t>& values)
{
    if (size != static_cast<int>(values.size()))
        return QStringLiteral("the ranking holds %1 entries, not %2").arg(size).arg(values.size());
    const std::int16_t highest = *std::max_element(values.begin(), values.end());
    if (valueAt(1) != highest)
        return QStringLiteral("the ranking starts with %1, not %2").arg(valueAt(1)).arg(highest);
    for (int i = 2; i <= size; ++i)
        if (valueAt(i) > valueAt(i - 1))
            return QStringLiteral("entry %1 (%2) ranks below a lower one (%3)")
                .arg(i)
                .arg(valueAt(i))
                .arg(valueAt(i - 1));
    return {};
}

void BM_RankingAdd(benchmark::State& state)
{
    const std::vector<Entry> in = entries(state.range(0) == 1);
    std::vector<std::int16_t> values;
    for (const Entry& e : in)
        values.push_back(e.value);
    static std::map<std::int64_t, Calls> calls;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        clsSortedList ranking;
        for (const Entry& e : in)
            ranking.Add(e.name, e.value, true);
        benchmark::DoNotOptimize(ranking.getListSize());
        const double seconds = secondsSince(t0);
        const QString failure =
            notRanked(ranking.getListSize(), [&](int i) { return ranking.ListItemNumber(i); }, values);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        calls[state.range(0)].add(seconds);
        state.SetIterationTime(seconds);
    }
    reportCalls(state, calls[state.range(0)]);
}
// 1: highest first, as the top-30 pages add; 0: list order.
BENCHMARK(BM_RankingAdd)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole ranking of a top-30 page: the list file read, then ranked.
void BM_LoadDiskList(benchmark::State& state)
{
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    std::mt19937 rng(42);
    clsDatentraegerList list;
    for (int i = 0; i < kEntries; ++i)
        list.AddDVD(benchTitle(rng, i, QStringLiteral("cover")));
    const QString path = dir.path() + QStringLiteral("/lists/big.adl");
    list.Save(path);
    std::vector<std::int16_t> prices;
    for (int i = 1; i <= list.getListSize(); ++i)
        prices.push_back(list.titleAt(i).GetKaufpreis());
    static Calls calls;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        clsSortedDiskList ranking;
        ranking.loadDiskList(path, clsDatentraegerList::FieldKaufpreis);
        benchmark::DoNotOptimize(ranking.getListSize());
        const double seconds = secondsSince(t0);
        const QString failure =
            notRanked(ranking.getListSize(), [&](int i) { return ranking.getElementValue(i); }, prices);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        calls.add(seconds);
        state.SetIterationTime(seconds);
    }
    reportCalls(state, calls);
}
BENCHMARK(BM_LoadDiskList)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runReportingErrors([&] { return exitCode(runBenchmarks(argc, argv)); });
}

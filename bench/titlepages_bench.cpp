// Speed of the title pages over a full collection: a new search with one step,
// and saving a new title (insert, list file and name files written, the status
// message with its sound). The first call of each, the one the user meets, is
// shown apart from the later ones.
//
// The folder is the one the program's first start fills, with the collection
// replaced by 9999 titles; the main window is started on it as the program
// starts, with its sounds.
#include "bench/BenchTitles.h"
#include "bench/Calls.h"
#include "bench/ProgramFirstStart.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "data/ProgramFiles.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "mainwindow/frame/MainWindow.h"
#include "mainwindow/titlepages/PageDVDEntry.h"
#include "mainwindow/titlepages/PageSuche.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QListView>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace {

constexpr int kTitles = 9999;
const QString kNewTitle = QStringLiteral("Kagemusha Laura new");

// 9999 titles, and the picture a new title names.
void fillFolder()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(ProgramFiles::covers() + QStringLiteral("/new.bmp"), "BMP");
    std::mt19937 rng(42);
    clsDatentraegerList list;
    for (int i = 0; i < kTitles; ++i)
        list.AddSortedDVD(benchTitle(rng, i, ProgramFiles::covers()));
    putCollection(list);
}

std::unique_ptr<StartedProgram> g_fixture;

StartedProgram& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<StartedProgram>();
    return *g_fixture;
}

template <class T>
T* child(const char* name)
{
    return fixture().window->findChild<T*>(QString::fromLatin1(name));
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The names the result list shows, sorted.
QStringList shownHits()
{
    const QAbstractItemModel* hits = child<QListView>("ListSuchen")->model();
    QStringList names;
    for (int row = 0; row < hits->rowCount(); ++row)
        names << hits->index(row, 0).data().toString();
    names.sort();
    return names;
}

// The names of the titles that criterion keeps, found here from the titles
// themselves, sorted: 1 a film name that holds "a" in either case, 9 a year
// of at least 1980, 17 a price of at most 1980 (cents).
QStringList expectedHits(int criterion)
{
    const clsDatentraegerList& list = fixture().window->session().DVDListe();
    QStringList names;
    for (int i = 1; i <= list.getListSize(); ++i) {
        const clsDatentraeger& d = list.titleAt(i);
        const bool kept = criterion == 1   ? d.GetFilmname().contains(u'a', Qt::CaseInsensitive)
                          : criterion == 9 ? d.GetLandJahr().mid(4).toInt() >= 1980
                                           : d.GetKaufpreis() <= 1980;
        if (kept)
            names << d.GetFilmname();
    }
    names.sort();
    return names;
}

// Why the result list is not what a step shows, or "".
QString hitsDiffer(const QStringList& shown, const QStringList& expected, const char* step)
{
    if (shown == expected)
        return {};
    for (qsizetype i = 0; i < std::min(shown.size(), expected.size()); ++i)
        if (shown[i] != expected[i])
            return QStringLiteral("%1: %2 hits shown, not %3; the first that differs is \"%4\", not \"%5\"")
                .arg(QLatin1String(step))
                .arg(shown.size())
                .arg(expected.size())
                .arg(shown[i], expected[i]);
    return QStringLiteral("%1: %2 hits shown, not %3").arg(QLatin1String(step)).arg(shown.size()).arg(expected.size());
}

// A new search, which refills the result list with every title, and one
// narrowing step with a criterion over every title (the list refilled with
// the hits), as the user takes them: both are timed, and each part printed.
// Each checks the list it leaves against the titles.
void searchStep(benchmark::State& state)
{
    StartedProgram& f = fixture();
    const int criterion = static_cast<int>(state.range(0));
    // By criterion: the new searches and the steps.
    static std::map<std::int64_t, std::pair<Calls, Calls>> calls;
    auto& [newSearches, steps] = calls[criterion];
    f.window->ShowPage(Page::SeiteSuche);
    child<ucOption>("ucOptionSuche")->option(criterion - 1)->click();
    child<ucEntry>("ucEntrySuche")->setValue(criterion == 1 ? QStringLiteral("a") : QStringLiteral("1980"));
    QStringList every;
    const clsDatentraegerList& list = f.window->session().DVDListe();
    for (int i = 1; i <= list.getListSize(); ++i)
        every << list.titleAt(i).GetFilmname();
    every.sort();
    const QStringList expected = expectedHits(criterion);
    if (expected.isEmpty() || expected.size() == every.size()) {
        state.SkipWithError("the criterion keeps no title or every title: the step would show nothing");
        return;
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        f.window->Suche().btNewSearch_Click();
        const auto t1 = Clock::now();
        QString failure = hitsDiffer(shownHits(), every, "the new search");
        const auto t1b = Clock::now();
        f.window->Suche().btDVDjetztsuchen_Click();
        const auto t2 = Clock::now();
        if (failure.isEmpty())
            failure = hitsDiffer(shownHits(), expected, "the step");
        if (const QString told = f.services.boxes.takeMessage(); failure.isEmpty() && !told.isEmpty())
            failure = QStringLiteral("the search showed a box: ") + told;
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        newSearches.add(seconds(t0, t1));
        steps.add(seconds(t1b, t2));
        state.SetIterationTime(seconds(t0, t1) + seconds(t1b, t2));
    }
    state.counters["first_new_search_ms"] = newSearches.first() * 1e3;
    state.counters["first_step_ms"] = steps.first() * 1e3;
    state.counters["new_search_ms"] = newSearches.laterMean() * 1e3;
    state.counters["step_ms"] = steps.laterMean() * 1e3;
}
BENCHMARK(searchStep)->Arg(1)->Arg(9)->Arg(17)->UseManualTime()->Unit(benchmark::kMillisecond);

// Why the new title is not the current one of a full collection, in memory
// and in its list file, or "".
QString notStored(bool stored)
{
    StartedProgram& f = fixture();
    const QString told = f.services.boxes.takeMessage();
    if (!stored)
        return QStringLiteral("the new title was not stored") +
               (told.isEmpty() ? QString() : QStringLiteral(": ") + told);
    if (!told.isEmpty())
        return QStringLiteral("the save showed a box: ") + told;
    const Session& session = f.window->session();
    if (session.DVDListe().getListSize() != kTitles || !session.hasCurrentTitle() ||
        session.AktuelleDVD().GetFilmname() != kNewTitle)
        return QStringLiteral("the collection does not hold the new title as its current one");
    clsDatentraegerList written;
    written.Load(benchCollectionPath());
    if (written.getListSize() != kTitles)
        return QStringLiteral("the list file holds %1 titles, not %2").arg(written.getListSize()).arg(kTitles);
    for (int i = 1; i <= written.getListSize(); ++i)
        if (written.titleAt(i).GetFilmname() == kNewTitle)
            return {};
    return QStringLiteral("the list file does not hold the new title");
}

// A new title added to 9998 titles, making the collection full.
void saveNewTitle(benchmark::State& state)
{
    StartedProgram& f = fixture();
    clsDatentraegerList& list = f.window->session().DVDListe();
    if (list.getListSize() == kTitles)
        list.RemoveDVD(kTitles);
    static Calls saves;
    for (auto _ : state) {
        f.window->ShowPage(Page::SeiteDVDEntry);
        child<ucEntry>("ucEntryTitel")->setValue(kNewTitle);
        child<ucEntry>("ucEntryRegie")->setValue(QStringLiteral("Someone"));
        child<ucEntry>("ucEntryBild")->setValue(QStringLiteral("cover/new.bmp"));
        const auto t0 = Clock::now();
        const bool stored = f.window->DVDEntry().SaveDVDEntry(false);
        const auto t1 = Clock::now();
        if (const QString failure = checked([&] { return notStored(stored); }); !failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        saves.add(seconds(t0, t1));
        state.SetIterationTime(seconds(t0, t1));
        list.RemoveDVD(f.window->session().AktuelleDVDNr());
    }
    reportCalls(state, saves);
}
BENCHMARK(saveNewTitle)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    runOnFirstStartFolder(argc, argv, fillFolder, [] { g_fixture.reset(); });
}

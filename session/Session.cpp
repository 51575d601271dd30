#include "session/Session.h"

#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/clsDefaultTextfileHandler.h"
#include "data/clsPathFunctions.h"
#include "platform/RuntimeError.h"

#include <QtGlobal>

#include <new>
#include <utility>
#include <vector>

namespace {

// What an empty list shows in place of a title.
clsDatentraeger placeholder()
{
    clsDatentraeger dvd;
    dvd.SetFilmname(QStringLiteral("Leere Film-Liste"));
    dvd.SetBewertung(5);
    return dvd;
}

// Reads a file the start-up can do without: "" when it was read, else the
// cause, which names the file. Memory that runs out while reading is such a
// cause too, not the end of the start.
template <class Read>
QString failureOf(const QString& path, Read&& read)
{
    try {
        std::forward<Read>(read)();
    } catch (const RuntimeError& e) {
        return e.detail();
    } catch (const std::bad_alloc&) {
        return RuntimeError::outOfMemory(path).detail();
    }
    return QString();
}

} // namespace

Session::Session() : m_dvdListe(std::make_unique<clsDatentraegerList>()) {}

Session::~Session() { beforeCollectionChange(); }

void Session::checkCollectionThread() const
{
    // Active in every build: an assert compiled out of a release would let a
    // race through unseen.
    if (std::this_thread::get_id() != m_collectionThread.load())
        qFatal("QuorDVD: programming error: the collection is touched outside the thread it belongs to");
}

Session::CollectionRead Session::readCollection(std::function<void()> read, ReadIn where)
{
    checkCollectionThread();
    if (where == ReadIn::Join)
        return CollectionRead(*this, std::async(std::launch::deferred, std::move(read)));
    if (!m_beforeCollectionChange.empty() || !m_afterCollectionChange.empty())
        qFatal("QuorDVD: programming error: collection-change callbacks would run on the reading thread");
    // Nobody's until the reader has started: a touch in between is a breach too.
    m_collectionThread = std::thread::id();
    try {
        return CollectionRead(*this, std::async(std::launch::async, [this, read = std::move(read)] {
                                  m_collectionThread = std::this_thread::get_id();
                                  read();
                              }));
    } catch (...) {
        // No thread was started: the collection stays with this one.
        m_collectionThread = m_homeThread;
        throw;
    }
}

Session::CollectionRead::CollectionRead(CollectionRead&& other) noexcept
    : m_session(other.m_session), m_read(std::move(other.m_read))
{
}

Session::CollectionRead::~CollectionRead()
{
    if (m_read.valid()) {
        m_read.wait();
        m_session->m_collectionThread = m_session->m_homeThread;
    }
}

void Session::CollectionRead::join()
{
    if (!m_read.valid())
        return;
    std::future<void> read = std::move(m_read);
    // The collection is back with the Session's thread also when the read threw.
    struct GiveBack {
        Session* session;
        ~GiveBack() { session->m_collectionThread = session->m_homeThread; }
    } giveBack{m_session};
    read.get();
}

void Session::addBeforeCollectionChange(std::function<void()> callback)
{
    checkCollectionThread();
    if (std::this_thread::get_id() != m_homeThread)
        qFatal("QuorDVD: programming error: a collection-change callback is registered outside the GUI thread");
    m_beforeCollectionChange.push_back(std::move(callback));
}

void Session::addAfterCollectionChange(std::function<void()> callback)
{
    checkCollectionThread();
    if (std::this_thread::get_id() != m_homeThread)
        qFatal("QuorDVD: programming error: a collection-change callback is registered outside the GUI thread");
    m_afterCollectionChange.push_back(std::move(callback));
}

void Session::beforeCollectionChange() const
{
    checkCollectionThread();
    runCallbacks(m_beforeCollectionChange);
}

void Session::afterCollectionChange() const
{
    checkCollectionThread();
    runCallbacks(m_afterCollectionChange);
}

void Session::runCallbacks(const std::vector<std::function<void()>>& callbacks) const
{
    if (callbacks.empty())
        return;
    if (std::this_thread::get_id() != m_homeThread)
        qFatal("QuorDVD: programming error: collection-change callbacks run outside the GUI thread");
    for (const auto& callback : callbacks)
        callback();
}

void Session::setStatusCallback(StatusCallback callback)
{
    checkCollectionThread();
    m_statusCallback = std::move(callback);
    m_dvdListe->setStatusCallback(m_statusCallback);
}

void Session::changeCollection(const std::function<void(clsDatentraegerList&)>& apply, AfterChange after)
{
    beforeCollectionChange();
    clsDatentraegerList& list = *m_dvdListe;
    std::vector<clsDatentraeger> before;
    before.reserve(static_cast<std::size_t>(list.getListSize()));
    for (int i = 1; i <= list.getListSize(); ++i)
        before.push_back(list.getDVD(i));
    const std::int16_t current = m_aktuelleDVDNr;
    // The collection stays what its file holds, so that trying again neither
    // loses a title nor adds one twice. The titles kept above are shared
    // copies: putting them back takes no new text.
    const auto rollBack = [&] {
        list.ClearList();
        for (const clsDatentraeger& dvd : before)
            list.AddDVD(dvd);
        m_aktuelleDVDNr = current;
    };
    try {
        apply(list);
        SaveDVDList();
        if (after == AfterChange::FirstTitle || m_aktuelleDVDNr > list.getListSize())
            selectFirstTitle();
    } catch (const RuntimeError&) {
        rollBack();
        throw;
    } catch (const std::bad_alloc&) {
        rollBack();
        throw;
    }
    afterCollectionChange();
}

void Session::SaveDVDList()
{
    checkCollectionThread();
    const QString path = m_options.DvdListpath();
    // No list taken yet (a first start, or settings that could not be read):
    // the user is told where to take or make one, not that "" cannot be written.
    if (path.isEmpty())
        throw RuntimeError(ErrorKind::InputOutput, m_messageTexts.MultiWord(MessageText::NoListOpen));
    if (!m_unreadList.isEmpty() && path == m_unreadList)
        throw RuntimeError(ErrorKind::InputOutput,
                           QStringLiteral("the list file could not be read and is not overwritten: ") + path);
    m_dvdListe->Save(path);
}

void Session::LoadDVDList()
{
    const QString path = m_options.DvdListpath();
    beforeCollectionChange();
    try {
        m_dvdListe->Load(path);
    } catch (const RuntimeError&) {
        // Half a collection would be saved over the file; keep none.
        m_dvdListe->ClearList();
        m_aktuelleDVDNr = 0;
        m_unreadList = path;
        afterCollectionChange();
        throw;
    }
    m_unreadList.clear();
    selectFirstTitle();
    afterCollectionChange();
}

Session::ReadList Session::readList(const QString& path) const
{
    StatusReports reports;
    auto list = std::make_unique<clsDatentraegerList>();
    list->setStatusCallback([&reports](int n, const QString& suffix) { reports.append({n, suffix}); });
    list->Load(path);
    list->setStatusCallback(m_statusCallback);
    return ReadList{path, std::move(list), std::move(reports)};
}

Session::StatusReports Session::takeList(ReadList read)
{
    checkCollectionThread();
    // Taking a list is the user's choice of a setting: it is written also
    // over a settings file that could not be read, as the defaults with it.
    changeSettings([&](clsOptions& o) { o.setDvdListpath(read.path); }, SettingsBy::User);
    beforeCollectionChange();
    m_dvdListe = std::move(read.list);
    m_unreadList.clear();
    selectFirstTitle();
    afterCollectionChange();
    return std::move(read.reports);
}

bool Session::selectTitle(int n)
{
    checkCollectionThread();
    if (n != 0 && !isTitle(n))
        return false;
    m_aktuelleDVDNr = static_cast<std::int16_t>(n);
    return true;
}

bool Session::next() { return isTitle(AktuelleDVDNr() + 1) && selectTitle(m_aktuelleDVDNr + 1); }

bool Session::previous() { return AktuelleDVDNr() > 1 && selectTitle(m_aktuelleDVDNr - 1); }

void Session::selectFirstTitle() { m_aktuelleDVDNr = DVDListe().getListSize() >= 1 ? 1 : 0; }

clsDatentraeger Session::recordAt(int n) const
{
    const clsDatentraegerList& list = DVDListe();
    if (n < 1 || n > list.getListSize())
        return placeholder();
    return list.getDVD(n);
}

void Session::LoadEinstellungen() { m_options.Load(ProgramFiles::settings()); }

void Session::SaveEinstellungen() { m_options.Save(ProgramFiles::settings()); }

void Session::changeSettings(const std::function<void(clsOptions&)>& apply, SettingsBy by)
{
    const clsOptions before = m_options;
    // What the program runs with stays what the file holds.
    try {
        apply(m_options);
        if (by == SettingsBy::User)
            m_options.markSettingsChosen();
        SaveEinstellungen();
    } catch (const RuntimeError&) {
        m_options = before;
        throw;
    } catch (const std::bad_alloc&) {
        m_options = before;
        throw;
    }
}

QStringList Session::LoadLanguages()
{
    const std::pair<clsTranslation*, QString> tables[] = {
        {&m_styleTexts, ProgramFiles::styleTexts()},
        {&m_messageTexts, ProgramFiles::messageTexts()},
        {&m_boxTexts, ProgramFiles::boxTexts()},
    };
    QStringList failed;
    for (const auto& [table, path] : tables) {
        table->setLanguage(m_options.Language());
        try {
            table->Load(path);
        } catch (const RuntimeError& e) {
            failed << e.detail();
        }
    }
    return failed;
}

QStringList Session::LoadNameLists()
{
    struct NameList {
        clsDefaultListFileHandler* list;
        QString path;
    };
    const NameList lists[] = {
        {&m_actorList, ProgramFiles::actors()},
        {&m_directorList, ProgramFiles::directors()},
        {&m_genreList, ProgramFiles::genres(m_options.Language())},
    };
    QStringList failed;
    // Named members rather than a structured binding: some compilers still
    // refuse to capture a binding in a lambda.
    for (const NameList& n : lists) {
        if (const QString why = failureOf(n.path, [&n] { n.list->Load(n.path, true, true); }); !why.isEmpty()) {
            n.list->Clear();
            failed << why;
        }
    }
    return failed;
}

QString Session::LoadServerUrl()
{
    m_serverUrl.clear();
    const QString path = ProgramFiles::serverAddress();
    QString text;
    if (const QString why = failureOf(path, [&] { text = clsDefaultTextfileHandler::ReadTxtFile(path, false); });
        !why.isEmpty())
        return why;
    // Every line comes back ended by CR LF; the last one is dropped.
    if (text.size() < 2)
        text.clear();
    else
        text.chop(2);
    m_serverUrl = text;
    return QString();
}

void Session::LoadPassword() { m_passwordFunctions.LoadFromFile(ProgramFiles::password()); }

void Session::SavePassword() { m_passwordFunctions.SaveIntoFile(ProgramFiles::password()); }

QString Session::shelfFileOfList() const
{
    return ProgramFiles::shelfOf(m_options.DvdListpath());
}

#pragma once

#include "data/StatusCallback.h"
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "data/clsDefaultListFileHandler.h"
#include "data/clsOptions.h"
#include "data/clsPasswordFunctions.h"
#include "data/clsTranslation.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// The program's state beside its windows: the collection with its list file,
// the current title, the settings, the language tables, the name lists, the
// server address and the password. Pages reach it through their host.
//
// The collection, the current title and the callbacks belong to the thread
// that made the Session (the GUI thread), except while the start-up reads the
// collection in a second thread (readCollection). Every access checks this
// and ends the program on a breach: a race would only show as a damaged
// collection, long after.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- the collection
    clsDatentraegerList& DVDListe()
    {
        checkCollectionThread();
        return *m_dvdListe;
    }
    const clsDatentraegerList& DVDListe() const
    {
        checkCollectionThread();
        return *m_dvdListe;
    }

    // The start-up's read of the collection, while the still hidden window
    // takes its design. Until join() only `read` may touch the collection,
    // the current title and the status callback; join() waits for it,
    // passes on what it threw and gives them back to the Session's thread.
    // Dropping the object joins as well.
    class CollectionRead {
    public:
        CollectionRead(CollectionRead&& other) noexcept;
        CollectionRead& operator=(CollectionRead&&) = delete;
        ~CollectionRead();
        void join();

    private:
        friend class Session;
        CollectionRead(Session& session, std::future<void> read) : m_session(&session), m_read(std::move(read)) {}
        Session* m_session;
        std::future<void> m_read;
    };
    enum class ReadIn {
        SecondThread, // at once, beside the caller
        Join,         // in the caller's thread, when it joins
    };
    // Collection-change callbacks (before and after) must not be registered
    // yet for a read in a second thread: they would run on it.
    [[nodiscard]] CollectionRead readCollection(std::function<void()> read, ReadIn where);

    // Where the current title goes after a change of the collection.
    enum class AfterChange {
        SamePosition, // the position stays while it still names a title
        FirstTitle,   // title 1, or none when the collection is empty
    };
    // The one way to change the collection: apply, write the list file and
    // move the current title as `after` says; when either fails put the
    // collection and the current title back as they were and throw the error.
    void changeCollection(const std::function<void(clsDatentraegerList&)>& apply,
                          AfterChange after = AfterChange::SamePosition);

    // Writes the list file of the settings; refuses to overwrite a list file
    // that could not be read, and says so when the settings name no list.
    void SaveDVDList();
    // Reads the list file of the settings and makes title 1 current; on
    // failure the collection is empty, no title is current and the file is
    // guarded against being overwritten.
    void LoadDVDList();
    // Numbered status messages with their suffixes, in the order reported.
    using StatusReports = QList<std::pair<int, QString>>;
    // A list file read for takeList, not yet the collection.
    struct ReadList {
        QString path;
        std::unique_ptr<clsDatentraegerList> list;
        StatusReports reports; // what reading it reported (37 for a converted older layout)
    };
    // Reads a list file; one that cannot be read throws.
    ReadList readList(const QString& path) const;
    // Makes a read list the collection and the settings' list, with title 1
    // current, and writes the settings file, also one that could not be read
    // (the user chose this setting). When the settings cannot be
    // written nothing changes, so that the next start opens the list in use,
    // and the error is thrown. Answers what reading the list reported instead
    // of reporting it, so the caller can show it after the page it switches to.
    StatusReports takeList(ReadList read);
    StatusReports takeList(const QString& path) { return takeList(readList(path)); }
    // Runs before the titles change or the collection is replaced or goes
    // away, while its titles can still be read: for readers that read them
    // late.
    void addBeforeCollectionChange(std::function<void()> callback);
    // Runs after the titles changed (a change written) or another collection
    // took the place of the old one (a list read or taken): for what is built
    // from the titles' positions, which must be built anew. Not after a
    // change that failed and was undone.
    void addAfterCollectionChange(std::function<void()> callback);
    // Where the older-layout conversion reports (MessageText::OldListConverted).
    void setStatusCallback(StatusCallback callback);

    // ---- the current title: its number (0 for none), and its record read from the collection
    std::int16_t AktuelleDVDNr() const
    {
        checkCollectionThread();
        return m_aktuelleDVDNr;
    }
    // Makes title n current, or none with 0; a number outside 0..count
    // changes nothing and answers false.
    bool selectTitle(int n);
    // The next or previous title; false, and nothing changes, at either end.
    bool next();
    bool previous();
    // Whether the current number names a title of the collection.
    bool hasCurrentTitle() const { return isTitle(AktuelleDVDNr()); }
    // Title n, or the placeholder of an empty list for a number outside 1..count.
    clsDatentraeger AktuelleDVD() const { return recordAt(AktuelleDVDNr()); }
    clsDatentraeger recordAt(int n) const;

    // ---- settings and design
    clsOptions& Options() { return m_options; }
    const clsOptions& Options() const { return m_options; }
    void LoadEinstellungen();
    void SaveEinstellungen();
    // Who made the values that a settings change writes.
    enum class SettingsBy {
        User,    // the user chose them: they may replace a settings file that could not be read
        Program, // they never replace a settings file that could not be read
    };
    // The one way to change the settings: apply, write the settings file,
    // and when either fails put every setting back as it was and throw the
    // error.
    void changeSettings(const std::function<void(clsOptions&)>& apply, SettingsBy by);

    // ---- language tables (captions, status messages, message-box texts)
    clsTranslation& StyleTexts() { return m_styleTexts; }
    clsTranslation& MessageTexts() { return m_messageTexts; }
    clsTranslation& BoxTexts() { return m_boxTexts; }
    // Reads the three tables in the settings' language. A table whose file
    // cannot be read, or is missing and cannot be created, is left as its
    // loader leaves it; its file with the cause is answered, so that the
    // program still starts and can say so.
    QStringList LoadLanguages();

    // ---- name lists of the entry pages
    clsDefaultListFileHandler& ActorList() { return m_actorList; }
    clsDefaultListFileHandler& DirectorList() { return m_directorList; }
    clsDefaultListFileHandler& GenreList() { return m_genreList; }
    // Reads the three name lists; a list that cannot be read or created (too
    // long, or too much for the memory) stays empty and its file with the
    // cause is answered, so that the program still starts.
    QStringList LoadNameLists();

    // ---- online service and password
    const QString& ServerUrl() const { return m_serverUrl; }
    void setServerUrl(const QString& url) { m_serverUrl = url; }
    // Reads "serverurl.txt". One that cannot be read gives no address, as a
    // missing one does, and its file with the cause is answered, so that the
    // program still starts and can say so.
    [[nodiscard]] QString LoadServerUrl();
    clsPasswordFunctions& PasswordFunctions() { return m_passwordFunctions; }
    void LoadPassword();
    // Writes the password of PasswordFunctions() to "password.apw"; errors reach the caller.
    void SavePassword();

    // The entries of the new-title page came from an online search result.
    bool WexulUebernommen() const { return m_wexulUebernommen; }
    void setWexulUebernommen(bool v) { m_wexulUebernommen = v; }

    // Whether the design last chosen on the settings page is protected from
    // being deleted.
    bool DesignGeschuetzt() const { return m_designGeschuetzt; }
    void setDesignGeschuetzt(bool v) { m_designGeschuetzt = v; }

    // The shelf file that belongs to the current list.
    QString shelfFileOfList() const;

private:
    bool isTitle(int n) const { return n >= 1 && n <= DVDListe().getListSize(); }
    void selectFirstTitle();

    void beforeCollectionChange() const;
    void afterCollectionChange() const;
    void runCallbacks(const std::vector<std::function<void()>>& callbacks) const;
    // Ends the program unless the caller is the thread that the collection
    // belongs to now.
    void checkCollectionThread() const;

    // The Session's own thread, and the one the collection belongs to now:
    // the reading thread during a read in a second thread, none before it
    // has started.
    const std::thread::id m_homeThread = std::this_thread::get_id();
    std::atomic<std::thread::id> m_collectionThread{std::this_thread::get_id()};
    std::unique_ptr<clsDatentraegerList> m_dvdListe;
    std::vector<std::function<void()>> m_beforeCollectionChange;
    std::vector<std::function<void()>> m_afterCollectionChange;
    StatusCallback m_statusCallback;
    // A list file that could not be read: no save may overwrite it until it
    // is read again or another list is taken.
    QString m_unreadList;
    std::int16_t m_aktuelleDVDNr = 0;
    clsOptions m_options;
    clsTranslation m_styleTexts;
    clsTranslation m_messageTexts;
    clsTranslation m_boxTexts;
    clsDefaultListFileHandler m_actorList;
    clsDefaultListFileHandler m_directorList;
    clsDefaultListFileHandler m_genreList;
    QString m_serverUrl;
    clsPasswordFunctions m_passwordFunctions;
    bool m_wexulUebernommen = false;
    bool m_designGeschuetzt = false;
};

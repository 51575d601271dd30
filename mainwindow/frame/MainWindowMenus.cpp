// The main window's menu bar with its captions, and the menu commands whose
// work belongs to the windows and services beside it (printing, shelf,
// games, favourites, update page).
#include "mainwindow/frame/MainWindow.h"

#include "mainwindow/frame/Preview.h"
#include "mainwindow/frame/Trailer.h"
#include "mainwindow/frame/frmFullScreen.h"
#include "shelf/Regal.h"
#include "controls/MenuLetters.h"
#include "controls/WindowPlacement.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/StyleTexts.h"
#include "data/clsPathFunctions.h"
#include "exchange/Admin.h"
#include "exchange/WebMenu.h"
#include "games/GameWindow.h"
#include "games/HangMan.h"
#include "games/Quiz.h"
#include "host/PageAction.h"
#include "pdf/mPrinter.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "platform/RegularFile.h"
#include "platform/gui/PictureFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

namespace {

// The screen saver's next picture: a title drawn at random from the collection.
void openRandomCover(MainWindow& main)
{
    // Picks the screen saver's next picture from the collection, whose positions count from 1.
    // Both callers return early on an empty list: with a count of 0 the min below would give
    // position 0.
    const int count = main.session().DVDListe().getListSize();
    // The draw is floored and shifted by one, and min keeps the result at or below count. For
    // example, with 40 titles and a draw of 0.5 this gives floor(20) + 1 = 21; a product of 40
    // would give 41, which min cuts back to 40.
    const int i = std::min(count, static_cast<int>(Numbers::intFloor(Random::get().next() * count)) + 1);
    using L = clsDatentraegerList;
    // The chosen title's picture path and format go to the full-screen window. Its answer is not
    // checked, so the timer goes on to the next draw even if this picture did not open.
    main.FullScreen().OpenFullscreen(main.session().DVDListe().getDataString(i, L::FieldBildpfad),
                                     main.session().DVDListe().getDataString(i, L::FieldFormat));
}

} // namespace

// ---------------------------------------------------------------- menus

QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    // A null menu puts the item straight on the menu bar, as with "aktuelledvd", "zurueck" and
    // "admintools".
    QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    // The object name is the key under which menuAction, setMenuEnabled and setItemCaption find
    // the item later.
    a->setObjectName(name);
    a->setShortcut(shortcut);
    // With the window context, the shortcut fires only while the window holding the item is the
    // active window.
    a->setShortcutContext(Qt::WindowShortcut);
    // QHash::insert replaces an earlier entry of the same name, so with a duplicate name only the
    // last item could still be found by name.
    m_actions.insert(name, a);
    return a;
}

// A submenu is registered under its menu action, so the same name table reaches it; setMenuEnabled
// then gets from that action to the items through action->menu().
QMenu* MainWindow::addSubmenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    // The menu action carries the same name as the menu. This lets the recursion in setMenuEnabled
    // look a nested submenu up again by item->objectName().
    m->menuAction()->setObjectName(name);
    m_actions.insert(name, m->menuAction());
    return m;
}

// An unknown name gives null, since QHash::value answers a default pointer.
QAction* MainWindow::menuAction(const QString& name) const { return m_actions.value(name); }

void MainWindow::setMenuEnabled(const QString& name, bool enabled)
{
    QAction* a = menuAction(name);
    // An unknown name is ignored quietly.
    if (!a)
        return;
    a->setEnabled(enabled);
    // For a submenu, each item is switched too, and nested submenus are switched by recursion. For
    // example, disabling "sammlung" also disables "menue_sammlungTop30" and its three items, so
    // their F-key and Ctrl shortcuts stop as well.
    if (QMenu* m = a->menu()) {
        for (QAction* item : m->actions()) {
            if (item->menu())
                setMenuEnabled(item->objectName(), enabled);
            else
                item->setEnabled(enabled);
        }
    }
}

void MainWindow::createMenus()
{
    // Returns a fresh slot for each page number, so each connection below keeps its own page
    // value.
    auto page = [this](Page n) { return [this, n] { ShowPage(n); }; };

    connect(addItem(nullptr, "aktuelledvd", "Aktuelle DVD"), &QAction::triggered, this, page(Page::SeiteDVDScreen));

    QMenu* sammlung = addSubmenu(nullptr, "sammlung", "Sammlung");
    connect(addItem(sammlung, "menue_sammlungAuswahl", "Auswahl"), &QAction::triggered, this, page(Page::SeiteListen));
    connect(addItem(sammlung, "menue_sammlungStatistik", "Statistik", Qt::Key_F2), &QAction::triggered, this,
            page(Page::SeiteStatistik));
    QMenu* top30 = addSubmenu(sammlung, "menue_sammlungTop30", "Einzelstatistik");
    connect(addItem(top30, "menue_sammlungTop30Bewertung", "Bewertung"), &QAction::triggered, this,
            page(Page::SeiteTop30Bewertung));
    connect(addItem(top30, "menue_sammlungTop30Spieldauer", "Spieldauer"), &QAction::triggered, this,
            page(Page::SeiteTop30Spieldauer));
    connect(addItem(top30, "menue_sammlungTop30Preis", "Preis"), &QAction::triggered, this,
            page(Page::SeiteTop30Preis));
    connect(addItem(sammlung, "menue_sammlungNotizen", "Notizblock", Qt::Key_F3), &QAction::triggered, this,
            page(Page::SeiteNotizen));
    connect(addItem(sammlung, "menue_sammlungRegal", "DVD-Regal bearbeiten", Qt::Key_F4), &QAction::triggered, this,
            &MainWindow::menue_sammlungRegal_Click);
    connect(addItem(sammlung, "menue_sammlungMehrfach", "Mehrfach-Bearbeitung"), &QAction::triggered, this,
            page(Page::SeiteMB));
    connect(addItem(sammlung, "menue_sammlungImport", "Import"), &QAction::triggered, this, page(Page::SeiteImport));
    connect(addItem(sammlung, "menue_sammlungExport", "Export"), &QAction::triggered, this, page(Page::SeiteExport));
    connect(addItem(sammlung, "menue_sammlungSchoner", "Bildschirmschoner"), &QAction::triggered, this,
            &MainWindow::menue_sammlungSchoner_Click);

    QMenu* dvd = addSubmenu(nullptr, "dvd", "DVD");
    connect(addItem(dvd, "menue_dvdSuchen", "Suchen", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            page(Page::SeiteSuche));
    connect(addItem(dvd, "menue_dvdHinzufuegen", "Hinzufügen", QKeySequence(Qt::CTRL | Qt::Key_H)),
            &QAction::triggered, this, page(Page::SeiteDVDEntry));
    connect(addItem(dvd, "menue_dvdBearbeiten", "Bearbeiten", QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this, page(Page::SeiteDVDEdit));
    connect(addItem(dvd, "menue_dvdZusatzinfosbearbeiten", "Zusatzinfos bearbeiten", QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QAction::triggered, this, page(Page::SeiteZusatztext));
    connect(addItem(dvd, "menue_dvdLoeschen", "Löschen", QKeySequence(Qt::CTRL | Qt::Key_L)), &QAction::triggered,
            this, page(Page::SeiteLoeschen));
    connect(addItem(dvd, "menue_dvdCoverDrucken", "Cover drucken"), &QAction::triggered, this,
            &MainWindow::menue_dvdCoverDrucken_Click);

    QMenu* ansicht = addSubmenu(nullptr, "ansicht", "Ansicht");
    connect(addItem(ansicht, "menue_ansichtZoom", "Vergrößern", Qt::Key_F5), &QAction::triggered, this,
            page(Page::SeiteZoom));
    connect(addItem(ansicht, "menue_ansichtZusatzinfos", "Zusatzinfos", Qt::Key_F6), &QAction::triggered, this,
            page(Page::SeiteZusatzinfo));
    connect(addItem(ansicht, "menue_ansichtTrailer", "Trailer", Qt::Key_F7), &QAction::triggered, this,
            &MainWindow::menue_ansichtTrailer_Click);
    connect(addItem(ansicht, "menue_ansichtRegal", "DVD-Regal", Qt::Key_F8), &QAction::triggered, this,
            &MainWindow::menue_ansichtRegal_Click);

    QMenu* einstellungen = addSubmenu(nullptr, "einstellungen", "Einstellungen");
    connect(addItem(einstellungen, "menue_einstellungenAllgemein", "Allgemein"), &QAction::triggered, this,
            page(Page::SeiteEinstellungen));
    connect(addItem(einstellungen, "menue_einstellungenZusatzstandard", "Zusatztext-Standard"), &QAction::triggered,
            this, page(Page::SeiteZusatztextStandard));
    connect(addItem(einstellungen, "menue_einstellungenPasswort", "Passwortschutz"), &QAction::triggered, this,
            page(Page::SeitePasswort));

    QMenu* internet = addSubmenu(nullptr, "internet", "Internet");
    QMenu* favoriten = addSubmenu(internet, "menue_internetFavoriten", "Favoriten");
    // These are member pointers in item order, so the loop can connect item k to its own handler.
    // The index is k - 1 because the item names count from 1 to 5.
    void (MainWindow::*const favourite[5])() = {
        &MainWindow::menue_internetFavoriten1_Click, &MainWindow::menue_internetFavoriten2_Click,
        &MainWindow::menue_internetFavoriten3_Click, &MainWindow::menue_internetFavoriten4_Click,
        &MainWindow::menue_internetFavoriten5_Click};
    for (int k = 1; k <= 5; ++k) {
        // The captions start as the digits 1 to 5.
        connect(addItem(favoriten, QStringLiteral("menue_internetFavoriten%1").arg(k), QString::number(k)),
                &QAction::triggered, this, favourite[k - 1]);
    }
    connect(addItem(internet, "menue_internetUpdate", "Update"), &QAction::triggered, this,
            &MainWindow::menue_internetUpdate_Click);
    connect(addItem(internet, "menue_internetFavoritenLoeschen", "Favoriten löschen"), &QAction::triggered, this,
            &MainWindow::menue_internetFavoritenLoeschen_Click);

    QMenu* spiele = addSubmenu(nullptr, "spiele", "Spiele");
    connect(addItem(spiele, "menue_spieleQuiz", "Quiz"), &QAction::triggered, this, &MainWindow::menue_spieleQuiz_Click);
    connect(addItem(spiele, "menue_spieleHangman", "Hangman"), &QAction::triggered, this,
            &MainWindow::menue_spieleHangman_Click);
    // Switched off for good: it has nothing to do.
    addItem(spiele, "menue_spieleVideothek", "Videothek-Manager")->setEnabled(false);

    QMenu* sonstiges = addSubmenu(nullptr, "sonstiges", "Sonstiges");
    connect(addItem(sonstiges, "menue_sonstigesHilfe", "Hilfe", Qt::Key_F1), &QAction::triggered, this,
            page(Page::SeiteHilfe));
    connect(addItem(sonstiges, "about", "About"), &QAction::triggered, this, page(Page::SeiteAbout));

    // The leading "| " is kept by SetDesignMenue when it sets this caption in the current
    // language.
    connect(addItem(nullptr, "zurueck", "| Zurück"), &QAction::triggered, this, &MainWindow::zurueck_Click);
    connect(addItem(nullptr, "admintools", "Admin-Tools"), &QAction::triggered, this, &MainWindow::admintools_Click);
}

// Names missing from the table are skipped. styleLine selects the line of the session's style
// texts that becomes the caption.
void MainWindow::setItemCaption(const QString& name, int styleLine)
{
    if (QAction* a = menuAction(name))
        a->setText(m_session.StyleTexts().MultiWord(styleLine));
}

void MainWindow::SetDesignMenue()
{
    // The captions are split into two tables so the favourite items are refreshed after the
    // Internet and Favoriten captions and before the rest. Quiz, Hangman, Videothek-Manager and
    // Admin-Tools appear in neither table and keep the captions given in createMenus.
    static const std::pair<const char*, int> kBeforeFavourites[] = {
        {"aktuelledvd", StyleText::CurrentDvd},
        {"sammlung", StyleText::Collection},
        {"menue_sammlungAuswahl", StyleText::Selection},
        {"menue_sammlungStatistik", StyleText::Statistics},
        {"menue_sammlungTop30", StyleText::DetailedStatistics},
        {"menue_sammlungTop30Bewertung", StyleText::Rating},
        {"menue_sammlungTop30Spieldauer", StyleText::RunningTime},
        {"menue_sammlungTop30Preis", StyleText::Price},
        {"menue_sammlungNotizen", StyleText::Notepad},
        {"menue_sammlungRegal", StyleText::EditShelf},
        {"menue_sammlungMehrfach", StyleText::MassChange},
        {"menue_sammlungImport", StyleText::Import},
        {"menue_sammlungExport", StyleText::Export},
        {"menue_sammlungSchoner", StyleText::ScreenSaver},
        {"dvd", StyleText::Dvd},
        {"menue_dvdSuchen", StyleText::Search},
        {"menue_dvdHinzufuegen", StyleText::Add},
        {"menue_dvdBearbeiten", StyleText::Edit},
        {"menue_dvdZusatzinfosbearbeiten", StyleText::EditLongText},
        {"menue_dvdLoeschen", StyleText::Delete},
        {"menue_dvdCoverDrucken", StyleText::PrintCover},
        {"ansicht", StyleText::View},
        {"menue_ansichtZoom", StyleText::Zoom},
        {"menue_ansichtZusatzinfos", StyleText::ViewLongText},
        {"menue_ansichtTrailer", StyleText::ViewTrailer},
        {"menue_ansichtRegal", StyleText::ViewShelf},
        {"einstellungen", StyleText::Settings},
        {"menue_einstellungenAllgemein", StyleText::General},
        {"menue_einstellungenZusatzstandard", StyleText::LongTextTemplate},
        {"menue_einstellungenPasswort", StyleText::PasswordProtection},
        {"internet", StyleText::Internet},
        {"menue_internetFavoriten", StyleText::Favourites},
    };
    static const std::pair<const char*, int> kAfterFavourites[] = {
        {"menue_internetUpdate", StyleText::Update},
        {"menue_internetFavoritenLoeschen", StyleText::DeleteFavourites},
        {"spiele", StyleText::Games},
        {"sonstiges", StyleText::Miscellaneous},
        {"menue_sonstigesHilfe", StyleText::Help},
        {"about", StyleText::About},
    };
    for (const auto& [name, line] : kBeforeFavourites)
        setItemCaption(QString::fromLatin1(name), line);
    // This also makes the WebMenu on first use, which collects the five favourite items by name.
    // For that reason, SetDesignMenue must run after createMenus.
    RefreshFavoritenMenue();
    for (const auto& [name, line] : kAfterFavourites)
        setItemCaption(QString::fromLatin1(name), line);
    // This uses menuAction without a null check, so it relies on createMenus having made
    // "zurueck".
    menuAction(QStringLiteral("zurueck"))->setText(QStringLiteral("| ") + m_session.StyleTexts().MultiWord(StyleText::Back));
    // The letters follow the captions of the language.
    MenuLetters::apply(menuBar());
}

// ---------------------------------------------------------------- commands

void MainWindow::menue_dvdCoverDrucken_Click()
{
    // HidePopUps runs first, before the question box is shown.
    HidePopUps();
    // Any answer other than Yes ends the command without printing.
    if (Messages::get().messageBox(m_session.BoxTexts().MultiWord(BoxText::AskPrintCover), MsgButtons::YesNo, m_session.BoxTexts().MultiWord(BoxText::PrintCoverTitle)) !=
        MsgAnswer::Yes)
        return;
    using L = clsDatentraegerList;
    const int nr = m_session.AktuelleDVDNr();
    const bool title = m_session.hasCurrentTitle();
    // With no current title, the path stays empty and the read still runs. This way the refusal
    // carries the cause chosen below and ends up in the status line.
    const QString path = title ? m_session.DVDListe().getDataString(nr, L::FieldBildpfad) : QString();
    const PictureFile::Read cover =
        PictureFile::read(path, PictureFile::Names::BmpJpegGif,
                          title ? QStringLiteral("the title names no cover picture")
                                : QStringLiteral("the list holds no title"));
    // An unusable cover stops here with its cause, before any printer is asked.
    if (!cover.ok()) {
        StatusMsg(MessageText::FileUnusable, causeSuffix(cover.refusal));
        return;
    }
    // The title's format field goes along with the picture. Each of the three results has its own
    // case, and a successful print leaves the status line as it is.
    switch (mPrinter::PrintCoverPicture(cover.picture, m_session.DVDListe().getDataString(nr, L::FieldFormat))) {
    case PrintResult::Printed: break;
    case PrintResult::NoPrinter:
        StatusMsg(MessageText::NotAvailable, causeSuffix(QStringLiteral("no printer was found")));
        break;
    case PrintResult::Failed:
        StatusMsg(MessageText::Failed, causeSuffix(QStringLiteral("the printer did not take the job")));
        break;
    }
}

// The shelf window is made on first use. Because m_regal is a QPointer, it turns null if the
// window is destroyed, and the next call then makes a new one.
Regal& MainWindow::RegalFenster()
{
    if (!m_regal) {
        m_regal = new Regal(*this, this);
        // The shelf stays as it was when the shown page keeps its unsaved text.
        connect(m_regal, &Regal::titleChosen, this, [this](std::int16_t pos) {
            // titleShown is called only when page 1 really switched to the chosen title.
            if (DVDScreenAufrufen(pos))
                m_regal->titleShown();
        });
    }
    // The caption is set again on every call, so a language change shows the next time the shelf
    // is opened.
    m_regal->setWindowTitle(m_regalCaption);
    return *m_regal;
}

Regal* MainWindow::RegalWindow() const { return m_regal.data(); }

void MainWindow::ShowRegal() { RegalFenster().OpenView(); }

void MainWindow::menue_ansichtRegal_Click() { ShowRegal(); }

void MainWindow::menue_ansichtTrailer_Click() { ShowTrailer(); }

void MainWindow::menue_sammlungRegal_Click() { RegalFenster().OpenEditor(); }

void MainWindow::menue_spieleQuiz_Click()
{
    HidePopUps();
    // The quiz needs at least 20 titles and Hangman at least 50; with fewer, only the status
    // message appears.
    if (m_session.DVDListe().getListSize() < 20)
        StatusMsg(MessageText::TooFewTitles);
    else
        runAction(*this, MessageText::Failed, [this] { GameWindow::showGameWindow(m_quiz, this); });
}

void MainWindow::menue_spieleHangman_Click()
{
    HidePopUps();
    if (m_session.DVDListe().getListSize() < 50)
        StatusMsg(MessageText::TooFewTitles);
    else {
        // Recorded before the call, this is true only when no Hangman window existed yet.
        const bool made = !m_hangman;
        // The game reads its words from the collection as it draws them.
        HangMan* shown = nullptr;
        // shown stays null unless the lambda ran through and assigned the window.
        runAction(*this, MessageText::Failed,
                  [this, &shown] { shown = GameWindow::showGameWindow(m_hangman, this, &m_session.DVDListe()); });
        // The hook is added only for a freshly made window that was shown, so reopening an
        // existing window does not add a second hook.
        if (shown && made)
            m_session.addBeforeCollectionChange([window = QPointer<HangMan>(m_hangman)] {
                if (window)
                    window->KeepWords();
            });
    }
}

// One maintenance window for the run; closing it only hides it.
void MainWindow::admintools_Click()
{
    // Only direct children named "Admin" are searched, so an existing Admin window with that name
    // is reused instead of made again.
    auto* admin = findChild<Admin*>(QStringLiteral("Admin"), Qt::FindDirectChildrenOnly);
    if (!admin)
        admin = new Admin(this);
    WindowPlacement::show(admin, this);
}

HangMan* MainWindow::HangManWindow() const { return m_hangman.data(); }

Quiz* MainWindow::QuizWindow() const { return m_quiz.data(); }

void MainWindow::ShowTrailer()
{
    HidePopUps();
    const QString path = m_session.AktuelleDVD().GetTrailerpfad();
    // Without a trailer path, no window is made or touched.
    if (path.isEmpty()) {
        StatusMsg(MessageText::NotAvailable);
        return;
    }
    // The playbackFailed connection is made only when the window is new, so a window that is
    // reused does not collect repeated connections.
    const bool fresh = !m_trailer;
    if (fresh) {
        m_trailer = new Trailer(this);
        connect(m_trailer, &Trailer::playbackFailed, this, [this] {
            StatusMsg(MessageText::TrailerUnplayable);
            if (m_trailer)
                m_trailer->close();
        });
    }
    // When playback cannot start, a new window is deleted and m_trailer turns null, so the next
    // call starts fresh. A window that was already open stays as it is.
    if (!m_trailer->StartPlayer(path)) {
        if (fresh)
            delete m_trailer; // never shown: nothing to leave open
        // The cause comes from checking the trailer path as a regular file.
        StatusMsg(MessageText::TrailerUnplayable, causeSuffix(RegularFile::refusal(path)));
        return;
    }
    // The settings give the outer size; an open window takes the new size where it stands.
    WindowPlacement::show(m_trailer, this,
                          QSize(m_session.Options().TrailerWidth(), m_session.Options().TrailerHeight()));
}

Trailer* MainWindow::TrailerWindow() const { return m_trailer.data(); }

// The full-screen window is made once. Its dismissal stops the saver timer, so closing full-screen
// ends the screen saver instead of letting it reopen pictures.
frmFullScreen& MainWindow::FullScreen()
{
    if (!m_fullScreen) {
        m_fullScreen = new frmFullScreen(*this);
        connect(m_fullScreen, &frmFullScreen::dismissed, this, &MainWindow::BreakSchoner);
    }
    return *m_fullScreen;
}

void MainWindow::menue_sammlungSchoner_Click()
{
    // An empty collection ends the command before anything else, HidePopUps included.
    if (m_session.DVDListe().getListSize() < 1)
        return;
    HidePopUps();
    // The first picture is shown at once, so the saver does not wait one timer interval before its
    // first cover.
    openRandomCover(*this);
    m_timerSchoner->start();
    FullScreen().show();
    FullScreen().raise();
    FullScreen().activateWindow();
}

void MainWindow::TimerSchoner_Timer()
{
    // The collection may have been emptied while the saver ran.
    if (m_session.DVDListe().getListSize() < 1) {
        BreakSchoner();
        // The timer stops first and then the full-screen window hides, since an empty list leaves
        // nothing to show.
        FullScreen().hide();
        return;
    }
    openRandomCover(*this);
}

void MainWindow::BreakSchoner() { m_timerSchoner->stop(); }

// Shows the current title's cover alone. The saver timer is not started, so the picture stays
// until the window is dismissed.
void MainWindow::ShowCoverVollbild()
{
    if (m_session.hasCurrentTitle()) {
        const int nr = m_session.AktuelleDVDNr();
        using L = clsDatentraegerList;
        // The window appears only when OpenFullscreen accepted the picture.
        if (FullScreen().OpenFullscreen(m_session.DVDListe().getDataString(nr, L::FieldBildpfad),
                                        m_session.DVDListe().getDataString(nr, L::FieldFormat))) {
            FullScreen().show();
            FullScreen().raise();
            FullScreen().activateWindow();
        }
    } else {
        StatusMsg(MessageText::FileUnusable, causeSuffix(QStringLiteral("the list holds no title")));
    }
    // HidePopUps runs last, after either branch, including the error one.
    HidePopUps();
}

Preview& MainWindow::PreviewWindow()
{
    if (!m_preview)
        m_preview = new Preview(this);
    return *m_preview;
}

// The picture is set first; the window is shown and raised only when it ended up holding a
// picture. Otherwise it is left as it was.
void MainWindow::ShowPreview(const QString& path)
{
    Preview& preview = PreviewWindow();
    preview.SetPic(path);
    if (preview.IsPic()) {
        preview.show();
        preview.raise();
    }
}

// The WebMenu is made once, with the five favourite items found by the names
// "menue_internetFavoriten1" to "5". If it were first made before createMenus, these entries would
// be null, and it would keep them.
WebMenu& MainWindow::webMenu()
{
    if (!m_web) {
        WebMenu::Items items;
        // k counts from 0 for the array, while the item names count from 1, so k + 1 is used here.
        for (size_t k = 0; k < items.size(); ++k)
            items[k] = menuAction(QStringLiteral("menue_internetFavoriten%1").arg(k + 1));
        m_web = new WebMenu(*this, items);
    }
    return *m_web;
}

// Every favourites and update command below goes through webMenu, so whichever comes first makes
// the WebMenu.
void MainWindow::RefreshFavoritenMenue() { webMenu().RefreshFavoritenMenue(); }

// Favourites 1 to 5 pass their own numbers, the same ones used in the item names.
void MainWindow::menue_internetFavoriten1_Click() { webMenu().FavoritClick(1); }

void MainWindow::menue_internetFavoriten2_Click() { webMenu().FavoritClick(2); }

void MainWindow::menue_internetFavoriten3_Click() { webMenu().FavoritClick(3); }

void MainWindow::menue_internetFavoriten4_Click() { webMenu().FavoritClick(4); }

void MainWindow::menue_internetFavoriten5_Click() { webMenu().FavoritClick(5); }

void MainWindow::menue_internetFavoritenLoeschen_Click() { webMenu().menue_internetFavoritenLoeschen_Click(); }

void MainWindow::menue_internetUpdate_Click() { webMenu().menue_internetUpdate_Click(); }

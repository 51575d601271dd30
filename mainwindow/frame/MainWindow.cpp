#include "mainwindow/frame/MainWindow.h"

#include "controls/WindowPlacement.h"
#include "controls/ucText.h"
#include "data/MessageTexts.h"
#include "data/StyleTexts.h"
#include "data/clsPathFunctions.h"
#include "exchange/PageExport.h"
#include "exchange/PageImport.h"
#include "exchange/PageWexul.h"
#include "games/Quiz.h"
#include "host/PageAction.h"
#include "mainwindow/frame/PageAbout.h"
#include "mainwindow/frame/PageDVDScreen.h"
#include "mainwindow/frame/PageHilfe.h"
#include "mainwindow/settingspages/PageEinstellungen.h"
#include "mainwindow/settingspages/PagePasswort.h"
#include "mainwindow/titlepages/PageDVDEntry.h"
#include "mainwindow/titlepages/PageListen.h"
#include "mainwindow/titlepages/PageLoeschen.h"
#include "mainwindow/titlepages/PageMB.h"
#include "mainwindow/titlepages/PageNotizen.h"
#include "mainwindow/titlepages/PageStatistik.h"
#include "mainwindow/titlepages/PageSuche.h"
#include "mainwindow/titlepages/PageTop30.h"
#include "mainwindow/titlepages/PageZusatztext.h"
#include "platform/MessageService.h"
#include "platform/RegularFile.h"
#include "platform/QtTranslations.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"
#include "platform/Version.h"
#include "shelf/Regal.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// The largest window the layout accepts; any size is clamped into 0..this.
constexpr int kMaxLayoutSize = 16000;

// Pages 1 to 3, and a number below them.
bool onTitleView(Page page) { return page < Page::SeiteListen; }

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(m_client);

    // Created first, so that it lies behind every page.
    m_bgImage = new QLabel(m_client);
    m_bgImage->setObjectName(QStringLiteral("BGImage"));
    m_bgImage->setScaledContents(true);

    m_btClose = new QPushButton(QStringLiteral("x"), m_client);
    m_btClose->setObjectName(QStringLiteral("btClose"));
    m_btClose->resize(25, 25);
    m_btClose->hide();
    connect(m_btClose, &QPushButton::clicked, this, &MainWindow::btClose_Click);

    m_statusleiste = new ucText(m_client);
    m_statusleiste->setObjectName(QStringLiteral("ucTextStatusleiste"));
    // A long file name gives way before the cause at the end of a message.
    m_statusleiste->setElideMode(Qt::ElideMiddle);
    m_statusleiste->hide();
    m_statusTimer = new QTimer(this);
    m_statusTimer->setObjectName(QStringLiteral("StatusTimer"));
    m_statusTimer->setInterval(5000);
    connect(m_statusTimer, &QTimer::timeout, this, &MainWindow::StatusTimer_Timer);
    m_timerSchoner = new QTimer(this);
    m_timerSchoner->setObjectName(QStringLiteral("TimerSchoner"));
    m_timerSchoner->setInterval(5000);
    connect(m_timerSchoner, &QTimer::timeout, this, &MainWindow::TimerSchoner_Timer);
    // An older-layout list converted when it is taken says so.
    m_session.setStatusCallback([this](int n, const QString& suffix) { StatusMsg(n, suffix); });

    createMenus();

    // The title view shows at start; every other page is made when first needed.
    auto* titleView = new PageDVDScreen(*this, m_statusleiste, m_bgImage);
    std::get<PageDVDScreen*>(m_pages) = titleView;
    connect(titleView, &PageDVDScreen::trailerWanted, this, &MainWindow::menue_ansichtTrailer_Click);
    connect(titleView, &PageDVDScreen::regalWanted, this, &MainWindow::menue_ansichtRegal_Click);
    connect(titleView, &PageDVDScreen::coverFullScreenWanted, this, &MainWindow::ShowCoverVollbild);

    // The status line stays above every page's controls.
    m_statusleiste->raise();
    setWindowTitle(QStringLiteral("QuorDVD %1.%2").arg(Version::kMajor).arg(Version::kMinor));
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------- the page table

namespace {

template <class T>
struct ClassOf;
template <class C, class F>
struct ClassOf<F C::*> {
    using type = C;
};
// The page class of one of its procedures.
template <auto proc>
using PageOf = typename ClassOf<decltype(proc)>::type;

} // namespace

// One page: how it is shown, and what it does when the pages are hidden,
// styled and laid out (nothing where a step is null). Showing makes the page
// when it is first needed; the other steps act on a page only once it is made.
struct MainWindow::PageRow {
    Page page;
    void (*show)(MainWindow&);
    void (*hide)(MainWindow&, const QObject* only) = nullptr;
    void (*design)(MainWindow&, const QObject* only) = nullptr;
    void (*sizes)(MainWindow&, int W, int H, const QObject* only) = nullptr;

    // Pages 1 to 3: the title at the current position, and an overlay on it.
    template <auto... overlay>
    static void titleView(MainWindow& w)
    {
        w.DVDScreenAufrufen(w.m_session.AktuelleDVDNr());
        ((w.DVDScreen().*overlay)(), ...);
    }
    // Pages 4 to 23: every page hidden, then this one with the close button.
    template <auto show, auto... args>
    static void shown(MainWindow& w)
    {
        w.HideAllPages();
        w.m_btClose->show();
        w.m_btClose->raise();
        (w.made<PageOf<show>>().*show)(args...);
    }
    template <auto proc>
    static void step(MainWindow& w, const QObject* only)
    {
        auto* p = w.ifMade<PageOf<proc>>();
        if (p && (!only || only == p))
            (p->*proc)();
    }
    template <auto proc>
    static void sized(MainWindow& w, int W, int H, const QObject* only)
    {
        auto* p = w.ifMade<PageOf<proc>>();
        if (p && (!only || only == p))
            (p->*proc)(W, H);
    }
};

// The table's order is the order in which the pages are hidden: leaving a page
// asks about unsaved notes before the long-text editor asks about its text.
// Styling and layout take the same order; they need only the statistics page
// before the top-30 pages, which take over its chart, and the entry page before
// the edit page, whose button stands where the entry page placed its own.
const MainWindow::PageRow MainWindow::kPages[] = {
    {Page::SeiteDVDScreen, PageRow::titleView<>, PageRow::step<&PageDVDScreen::HideDVDScreen>,
     PageRow::step<&PageDVDScreen::SetDesignDVDScreen>, PageRow::sized<&PageDVDScreen::SetSizes>},
    {Page::SeiteSuche, PageRow::shown<&PageSuche::ShowSuche>, PageRow::step<&PageSuche::HideSuche>,
     PageRow::step<&PageSuche::SetDesignSuche>, PageRow::sized<&PageSuche::SetSizes>},
    {Page::SeiteEinstellungen, PageRow::shown<&PageEinstellungen::ShowEinstellungen>,
     PageRow::step<&PageEinstellungen::HideEinstellungen>, PageRow::step<&PageEinstellungen::SetDesignEinstellungen>,
     PageRow::sized<&PageEinstellungen::SetSizes>},
    {Page::SeiteStatistik, PageRow::shown<&PageStatistik::ShowStatistik>, PageRow::step<&PageStatistik::HideStatistik>,
     PageRow::step<&PageStatistik::SetDesignStatistik>, PageRow::sized<&PageStatistik::SetSizes>},
    {Page::SeiteLoeschen, PageRow::shown<&PageLoeschen::ShowLoeschen>, PageRow::step<&PageLoeschen::HideLoeschen>,
     PageRow::step<&PageLoeschen::SetDesignLoeschen>, PageRow::sized<&PageLoeschen::SetSizes>},
    {Page::SeiteDVDEntry, PageRow::shown<&PageDVDEntry::ShowDVDEntry>, PageRow::step<&PageDVDEntry::HideDVDEntry>,
     PageRow::step<&PageDVDEntry::SetDesignDVDEntry>, PageRow::sized<&PageDVDEntry::SetSizes>},
    {Page::SeiteNotizen, PageRow::shown<&PageNotizen::ShowNotizen>, PageRow::step<&PageNotizen::HideNotizen>,
     PageRow::step<&PageNotizen::SetDesignNotizen>, PageRow::sized<&PageNotizen::SetSizes>},
    {Page::SeiteExport, PageRow::shown<&PageExport::ShowExport>, PageRow::step<&PageExport::HideExport>,
     PageRow::step<&PageExport::SetDesignExport>, PageRow::sized<&PageExport::SetSizes>},
    {Page::SeiteHilfe, PageRow::shown<&PageHilfe::ShowHilfe>, PageRow::step<&PageHilfe::HideHilfe>,
     PageRow::step<&PageHilfe::SetDesignHilfe>, PageRow::sized<&PageHilfe::SetSizes>},
    {Page::SeiteImport, PageRow::shown<&PageImport::ShowImport>, PageRow::step<&PageImport::HideImport>,
     PageRow::step<&PageImport::SetDesignImport>, PageRow::sized<&PageImport::SetSizes>},
    {Page::SeiteZoom, PageRow::titleView<&PageDVDScreen::ShowZoom>, PageRow::step<&PageDVDScreen::HideZoom>},
    {Page::SeiteZusatzinfo, PageRow::titleView<&PageDVDScreen::ShowZusatzinfo>,
     PageRow::step<&PageDVDScreen::HideZusatzinfo>},
    {Page::SeiteDVDEdit, PageRow::shown<&PageDVDEntry::ShowDVDEdit>, PageRow::step<&PageDVDEntry::HideDVDEdit>, nullptr,
     PageRow::sized<&PageDVDEntry::SetSizesEditButton>},
    {Page::SeiteListen, PageRow::shown<&PageListen::ShowListen>, PageRow::step<&PageListen::HideListen>,
     PageRow::step<&PageListen::SetDesignListen>, PageRow::sized<&PageListen::SetSizes>},
    {Page::SeitePasswort, PageRow::shown<&PagePasswort::ShowPasswort>, PageRow::step<&PagePasswort::HidePasswort>,
     PageRow::step<&PagePasswort::SetDesignPasswort>, PageRow::sized<&PagePasswort::SetSizes>},
    {Page::SeiteZusatztext, PageRow::shown<&PageZusatztext::ShowZusatztext, false>,
     PageRow::step<&PageZusatztext::HideZusatztext>, PageRow::step<&PageZusatztext::SetDesignZusatztext>,
     PageRow::sized<&PageZusatztext::SetSizes>},
    {Page::SeiteZusatztextStandard, PageRow::shown<&PageZusatztext::ShowZusatztext, true>},
    {Page::SeiteAbout, PageRow::shown<&PageAbout::ShowAbout>, PageRow::step<&PageAbout::HideAbout>,
     PageRow::step<&PageAbout::SetDesignAbout>, PageRow::sized<&PageAbout::SetSizes>},
    {Page::SeiteMB, PageRow::shown<&PageMB::ShowMB>, PageRow::step<&PageMB::HideMB>,
     PageRow::step<&PageMB::SetDesignMB>, PageRow::sized<&PageMB::SetSizes>},
    {Page::SeiteTop30Bewertung, PageRow::shown<&PageTop30::ShowTop30, std::uint8_t{1}>,
     PageRow::step<&PageTop30::HideTop30>, PageRow::step<&PageTop30::SetDesignTop30>,
     PageRow::sized<&PageTop30::SetSizes>},
    {Page::SeiteTop30Spieldauer, PageRow::shown<&PageTop30::ShowTop30, std::uint8_t{2}>},
    {Page::SeiteTop30Preis, PageRow::shown<&PageTop30::ShowTop30, std::uint8_t{3}>},
    {Page::SeiteWexul, PageRow::shown<&PageWexul::ShowWexul>, PageRow::step<&PageWexul::HideWexul>,
     PageRow::step<&PageWexul::SetDesignWexul>, PageRow::sized<&PageWexul::SetSizes>},
};

void MainWindow::hidePages(const QObject* only)
{
    for (const PageRow& row : kPages)
        if (row.hide)
            row.hide(*this, only);
}

void MainWindow::designPages(const QObject* only)
{
    for (const PageRow& row : kPages)
        if (row.design)
            row.design(*this, only);
}

void MainWindow::sizePages(int W, int H, const QObject* only)
{
    for (const PageRow& row : kPages)
        if (row.sizes)
            row.sizes(*this, W, H, only);
}

template <class P>
P* MainWindow::makePage()
{
    if constexpr (std::is_same_v<P, PageDVDEntry>) {
        auto* p = new PageDVDEntry(*this);
        connect(p, &PageDVDEntry::previewWanted, this, &MainWindow::ShowPreview);
        return p;
    } else if constexpr (std::is_same_v<P, PageTop30>) {
        // The ranking fills the statistics page's chart.
        return new PageTop30(*this, made<PageStatistik>().BarStatistik());
    } else if constexpr (std::is_same_v<P, PageEinstellungen>) {
        return new PageEinstellungen(*this, [this] { return applyLanguageAndDesign(); });
    } else if constexpr (std::is_same_v<P, PageWexul>) {
        auto* p = new PageWexul(*this);
        connect(p, &PageWexul::titleTaken, this,
                [this](const OnlineTitleEntries& entries) { DVDEntry().takeOnlineTitle(entries); });
        return p;
    } else if constexpr (std::is_same_v<P, PageListen>) {
        auto* p = new PageListen(*this);
        connect(p, &PageListen::newSearchWanted, this, [this] { Suche().btNewSearch_Click(); });
        return p;
    } else {
        return new P(*this);
    }
}

template <class P>
P& MainWindow::made()
{
    P*& page = std::get<P*>(m_pages);
    if (!page) {
        page = makePage<P>();
        if (m_designApplied)
            designPages(page);
        if (m_layoutSize)
            sizePages(m_layoutSize->width(), m_layoutSize->height(), page);
        hidePages(page);
        // The status line and the close button stay above every page's controls.
        m_statusleiste->raise();
        m_btClose->raise();
    }
    return *page;
}

PageDVDEntry& MainWindow::DVDEntry() { return made<PageDVDEntry>(); }

PageSuche& MainWindow::Suche() { return made<PageSuche>(); }

// ---------------------------------------------------------------- menus

QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    m_actions.insert(name, a);
    return a;
}

QMenu* MainWindow::addSubmenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_actions.insert(name, m->menuAction());
    return m;
}

QAction* MainWindow::menuAction(const QString& name) const { return m_actions.value(name); }

void MainWindow::setMenuEnabled(const QString& name, bool enabled)
{
    QAction* a = menuAction(name);
    if (!a)
        return;
    a->setEnabled(enabled);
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
    void (MainWindow::*const favourite[5])() = {
        &MainWindow::menue_internetFavoriten1_Click, &MainWindow::menue_internetFavoriten2_Click,
        &MainWindow::menue_internetFavoriten3_Click, &MainWindow::menue_internetFavoriten4_Click,
        &MainWindow::menue_internetFavoriten5_Click};
    for (int k = 1; k <= 5; ++k) {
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

    connect(addItem(nullptr, "zurueck", "| Zurück"), &QAction::triggered, this, &MainWindow::zurueck_Click);
    connect(addItem(nullptr, "admintools", "Admin-Tools"), &QAction::triggered, this, &MainWindow::admintools_Click);
}

void MainWindow::setItemCaption(const QString& name, int styleLine)
{
    if (QAction* a = menuAction(name))
        a->setText(m_session.StyleTexts().MultiWord(styleLine));
}

void MainWindow::SetDesignMenue()
{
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
    RefreshFavoritenMenue();
    for (const auto& [name, line] : kAfterFavourites)
        setItemCaption(QString::fromLatin1(name), line);
    menuAction(QStringLiteral("zurueck"))->setText(QStringLiteral("| ") + m_session.StyleTexts().MultiWord(StyleText::Back));
}

// ---------------------------------------------------------------- pages

bool MainWindow::mayLeavePage()
{
    PageNotizen* notes = ifMade<PageNotizen>();
    PageZusatztext* text = ifMade<PageZusatztext>();
    return (!notes || notes->queryLeave()) && (!text || text->queryLeave());
}

void MainWindow::ShowPage(Page page)
{
    if (!mayLeavePage())
        return;
    m_vorherigeSeite = m_aktuelleSeite;
    m_aktuelleSeite = page;
    HidePopUps();
    const auto row =
        std::find_if(std::begin(kPages), std::end(kPages), [page](const PageRow& r) { return r.page == page; });
    if (row != std::end(kPages))
        row->show(*this);
}

void MainWindow::HideAllPages()
{
    m_btClose->hide();
    hidePages();
    DVDScreen().HidePortrait();
}

void MainWindow::zurueck_Click()
{
    if (m_vorherigeSeite != m_aktuelleSeite)
        ShowPage(m_vorherigeSeite);
}

void MainWindow::btClose_Click() { ShowPage(Page::SeiteDVDScreen); }

bool MainWindow::DVDScreenAufrufen(std::int16_t pos)
{
    if (!mayLeavePage())
        return false;
    DVDScreen().DVDScreenAufrufen(pos);
    return true;
}

void MainWindow::HidePopUps() { DVDScreen().HidePopUps(); }


void MainWindow::JumpToDVD(const QString& name, bool exact)
{
    const int found = m_session.DVDListe().indexOfFilmname(name, exact);
    if (found == 0) {
        StatusMsg(MessageText::NotAvailable);
        return;
    }
    // Asked before the title changes, so that Cancel leaves both as they were.
    if (!mayLeavePage())
        return;
    m_session.selectTitle(found);
    ShowPage(Page::SeiteDVDScreen);
}

// ---------------------------------------------------------------- status line and sounds

void MainWindow::StatusMsg(int msgNo, const QString& suffix)
{
    m_statusTimer->stop();
    m_statusleiste->setText(m_session.MessageTexts().MultiWord(msgNo) + suffix);
    m_statusleiste->setVisible(true);
    PlaySound(SoundKind::Alert);
    m_statusTimer->start();
}

void MainWindow::StatusTimer_Timer()
{
    m_statusTimer->stop();
    m_statusleiste->setText(QString());
    m_statusleiste->setVisible(false);
}

void MainWindow::PlaySound(SoundKind kind) { playDesignSound(m_session.Options(), kind); }

// ---------------------------------------------------------------- language, design, layout

QStringList MainWindow::SetLanguageAndDesign()
{
    // A picture that cannot be shown keeps the old one, like a missing file.
    bool shown = false;
    if (clsPathFunctions::checkIfFileExists(m_session.Options().BGpath(), 0)) {
        const QPixmap picture(m_session.Options().BGpath());
        if (!picture.isNull()) {
            m_bgImage->setPixmap(picture);
            shown = true;
        }
    }
    if (!shown)
        StatusMsg(MessageText::FileUnusable, causeSuffix(RegularFile::refusal(m_session.Options().BGpath())));

    const QStringList unread = m_session.LoadLanguages();
    QtTranslations::apply(m_session.Options().Language());

    designPages();
    SetDesignMenue();
    DVDScreen().SetDesignCoverPopUp();
    DVDScreen().SetDesignSkipBarPopUp();

    m_regalCaption = m_session.StyleTexts().MultiWord(StyleText::DvdShelf);
    // A shelf window already made (open or hidden) takes it at once.
    if (m_regal)
        m_regal->setWindowTitle(m_regalCaption);
    m_designApplied = true;
    return unread;
}

void MainWindow::SetAllSizes(int W, int H)
{
    // The size is the window's outer size, and never more than the free area
    // of the screen it stands on.
    const QSize area = WindowPlacement::freeArea(this).size();
    W = std::clamp(W, 0, std::min(kMaxLayoutSize, area.width()));
    H = std::clamp(H, 0, std::min(kMaxLayoutSize, area.height()));

    if (!isMinimized() && !isMaximized()) {
        m_outerSize = QSize(W, H);
        applyOuterSize();
    }
    layoutPages(W, H);
}

void MainWindow::applyOuterSize()
{
    // A window still to be shown opens in the middle of the free area; a shown
    // one keeps its place unless the new size would reach past the area.
    const bool opening = !isVisible();
    const auto apply = [this, opening] {
        m_applyingSize = true;
        WindowPlacement::setOuterSize(this, m_outerSize);
        if (layout())
            layout()->activate();
        m_applyingSize = false;
        if (opening)
            WindowPlacement::place(this);
        else
            WindowPlacement::keepInside(this);
    };
    apply();
    WindowPlacement::reapplyWhenFramed(this, [this, apply] {
        apply();
        layoutPages(m_outerSize.width(), m_outerSize.height());
        DVDScreen().centreCover();
    });
}

void MainWindow::layoutPages(int W, int H)
{
    m_btClose->move(std::max(0, m_client->width() - m_btClose->width() - 5), 5);
    m_bgImage->setGeometry(0, m_bgImage->y(), m_client->width(), m_client->height());
    m_statusleiste->move(0, H - 75);
    m_statusleiste->resize(W, m_statusleiste->height());
    m_layoutSize = QSize(W, H);

    sizePages(W, H);
}

QStringList MainWindow::applyLanguageAndDesign()
{
    const QStringList unread = SetLanguageAndDesign();
    // A maximised window keeps its size, and takes the settings' size when
    // restored; any other takes it at once.
    if (isMaximized()) {
        const QSize outer = frameGeometry().size();
        m_maximisedLayout = outer;
        m_normalGeometry.setSize(
            QSize(m_session.Options().FormWidth(), m_session.Options().FormHeight()).shrunkBy(m_normalFrame));
        SetAllSizes(outer.width(), outer.height());
    } else {
        SetAllSizes(m_session.Options().FormWidth(), m_session.Options().FormHeight());
    }
    return unread;
}

// ---------------------------------------------------------------- start-up and life cycle

bool MainWindow::Form_Load()
{
    if (Random::installed())
        Random::get().seed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    m_maximiert = 0;
    if (!AskPassword())
        return false;
    m_session.LoadServerUrl();
    m_aktuelleSeite = m_vorherigeSeite = Page::SeiteDVDScreen;
    setWindowTitle(QStringLiteral("QuorDVD %1.%2").arg(Version::kMajor).arg(Version::kMinor));
    m_session.LoadEinstellungen();
    const QStringList unreadNameLists = m_session.LoadNameLists();

    // What reading the files has to say comes after page 1, whose own
    // messages would hide it.
    QList<std::pair<int, QString>> pending;
    for (const QString& failure : unreadNameLists)
        pending.append({MessageText::FileUnusable, causeSuffix(failure)});
    m_session.setStatusCallback([&pending](int n, const QString& suffix) { pending.append({n, suffix}); });
    // The collection is read while the hidden window takes its design and
    // size, which need nothing of it. A shown window may show the title on
    // a resize: then it is read after them, in this thread.
    std::optional<QString> collectionError;
    Session::CollectionRead collection =
        m_session.readCollection([this, &collectionError] { collectionError = LoadCollection(); },
                                 isVisible() ? Session::ReadIn::Join : Session::ReadIn::SecondThread);
    const QStringList unreadLanguages = SetLanguageAndDesign();
    SetAllSizes(m_session.Options().FormWidth(), m_session.Options().FormHeight());
    collection.join();
    if (collectionError)
        pending.append({MessageText::ErrorOccurred, causeSuffix(*collectionError)});
    for (const QString& failure : unreadLanguages)
        pending.append({MessageText::FileUnusable, causeSuffix(failure)});
    m_session.setStatusCallback([this](int n, const QString& suffix) { StatusMsg(n, suffix); });

    DVDScreen().setSkipzurueckEnabled(false);
    HideAllPages();
    ShowPage(Page::SeiteDVDScreen);
    for (const auto& [n, suffix] : pending)
        StatusMsg(n, suffix);
    PlaySound(SoundKind::Start);
    return true;
}

bool MainWindow::AskPassword()
{
    m_session.LoadPassword();
    const QString password = m_session.PasswordFunctions().GetPassword();
    if (password.isEmpty())
        return true;
    // A wrong answer asks again; leaving the box ends the start (nothing is read yet).
    for (;;) {
        const std::optional<QString> answer =
            Messages::get().passwordBox(QStringLiteral("Password"), QStringLiteral("QuorDVD"));
        if (!answer)
            return false;
        if (*answer == password)
            return true;
    }
}

std::optional<QString> MainWindow::LoadCollection()
{
    m_session.selectTitle(0);
    // A pipe or a folder where the list belongs is no missing list: reading it names it.
    const QString path = m_session.Options().DvdListpath();
    if (!clsPathFunctions::checkIfFileExists(path, 0) && RegularFile::refusal(path).isEmpty())
        return std::nullopt;
    std::optional<QString> failure;
    if (!runAction([&] { m_session.LoadDVDList(); }, [&](const RuntimeError& e) { failure = e.detail(); }))
        return failure;
    return std::nullopt;
}

void MainWindow::Form_Resize()
{
    if (isMaximized()) {
        const QSize outer = frameGeometry().size();
        if (m_maximiert == 1 && outer == m_maximisedLayout)
            return;
        m_maximisedLayout = outer;
        SetAllSizes(outer.width(), outer.height());
        m_maximiert = 1;
        if (onTitleView(m_aktuelleSeite))
            ShowPage(Page::SeiteDVDScreen);
    } else if (!isMinimized() && m_maximiert == 1) {
        m_maximiert = 0;
        m_maximisedLayout = QSize();
        restoreNormal();
        if (onTitleView(m_aktuelleSeite))
            ShowPage(Page::SeiteDVDScreen);
    }
}

void MainWindow::restoreNormal()
{
    if (!m_normalGeometry.isValid()) {
        SetAllSizes(m_session.Options().FormWidth(), m_session.Options().FormHeight());
        return;
    }
    // The outer rectangle it had, cut to the free area and moved into it.
    const QRect area = WindowPlacement::freeArea(this);
    QRect outer = m_normalGeometry.marginsAdded(m_normalFrame);
    outer.setSize(outer.size().boundedTo(area.size()).boundedTo(QSize(kMaxLayoutSize, kMaxLayoutSize)));
    outer = WindowPlacement::inside(outer, area);
    m_outerSize = outer.size();
    // Placed without its frame, which the window measures as the maximised
    // one until the window system has told it the new one: a size or place
    // reapplied from that frame would be off by the difference.
    WindowPlacement::stopReapplying(this);
    m_restoring = true;
    m_applyingSize = true;
    setGeometry(outer.marginsRemoved(m_normalFrame));
    if (layout())
        layout()->activate();
    m_applyingSize = false;
    m_restoring = false;
    layoutPages(outer.width(), outer.height());
}

void MainWindow::noteNormalPlace()
{
    // Not while restoring: the frame measured then may still be the maximised one.
    if (m_restoring || !isVisible() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    m_normalGeometry = geometry();
    m_normalFrame = WindowPlacement::frameMargins(this);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    noteNormalPlace();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    noteNormalPlace();
    // The maximised size may arrive after the state change.
    if (isMaximized()) {
        Form_Resize();
    } else if (!m_applyingSize && !isMinimized() && isVisible()) {
        // Dragged to another size by the user: laid out for it, as when maximised;
        // the settings' size stays the one it opens with.
        const QSize outer = frameGeometry().size();
        layoutPages(outer.width(), outer.height());
        if (onTitleView(m_aktuelleSeite))
            ShowPage(Page::SeiteDVDScreen);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every page and window with unsaved changes asks in turn; a Cancel or a
    // failed save keeps the program open and asks nothing further.
    auto* notizen = ifMade<PageNotizen>();
    auto* zusatztext = ifMade<PageZusatztext>();
    const bool mayClose = (!notizen || notizen->queryClose()) && (!zusatztext || zusatztext->queryClose()) &&
                          (!m_regal || m_regal->queryClose()) && (!m_quiz || m_quiz->queryClose());
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

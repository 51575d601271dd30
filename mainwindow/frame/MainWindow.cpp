#include "mainwindow/frame/MainWindow.h"

#include "controls/TabOrder.h"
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
#include "platform/gui/PictureFile.h"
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
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/QtTranslations.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"
#include "platform/Version.h"
#include "shelf/Regal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// The largest window the layout accepts; any size is clamped into 0..this.
constexpr int kMaxLayoutSize = 16000;

// Pages 1 to 3, and a number below them.
bool onTitleView(Page page) { return page < Page::SeiteListen; }

// Why the design's background picture is not shown, given the reader's cause.
QString backgroundRefusal(const clsOptions& options, const QString& refusal)
{
    // The defaults in a damaged design's place name no picture; the design's own file is the cause.
    if (!options.unreadDesign().isEmpty())
        return QStringLiteral("%1 could not be read, so the default design is used").arg(options.unreadDesign());
    return refusal;
}

// A message as the status line and its tool tip show it: whole when short,
// else its middle left out, as the line elides it. Laying out or showing a
// text of megabytes would hold the window for seconds.
QString statusText(const QString& text)
{
    constexpr qsizetype kKept = 200; // at either end
    if (text.size() <= 2 * kKept + 1)
        return text;
    qsizetype head = kKept;
    qsizetype tail = kKept;
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_normalPlace(this, kMaxLayoutSize)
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
    // The control that takes the keyboard once the page shows (by its
    // name); null leaves it on the window.
    const char* firstField;
    void (*hide)(MainWindow&, const QObject* only) = nullptr;
    void (*design)(MainWindow&, const QObject* only) = nullptr;
    void (*sizes)(MainWindow&, int W, int H, const QObject* only) = nullptr;

    // Pages 1 to 3: the title at the current position, and an overlay on it.
    template <auto... overlay>
    static void titleView(MainWindow& w)
    {
        w.DVDScreen().DVDScreenAufrufen(w.m_session.AktuelleDVDNr());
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
        w.closeButtonLast();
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
    {Page::SeiteDVDScreen, PageRow::titleView<>, nullptr, PageRow::step<&PageDVDScreen::HideDVDScreen>,
     PageRow::step<&PageDVDScreen::SetDesignDVDScreen>, PageRow::sized<&PageDVDScreen::SetSizes>},
    {Page::SeiteSuche, PageRow::shown<&PageSuche::ShowSuche>, "ucEntrySuche", PageRow::step<&PageSuche::HideSuche>,
     PageRow::step<&PageSuche::SetDesignSuche>, PageRow::sized<&PageSuche::SetSizes>},
    {Page::SeiteEinstellungen, PageRow::shown<&PageEinstellungen::ShowEinstellungen>, nullptr,
     PageRow::step<&PageEinstellungen::HideEinstellungen>, PageRow::step<&PageEinstellungen::SetDesignEinstellungen>,
     PageRow::sized<&PageEinstellungen::SetSizes>},
    {Page::SeiteStatistik, PageRow::shown<&PageStatistik::ShowStatistik>, nullptr,
     PageRow::step<&PageStatistik::HideStatistik>, PageRow::step<&PageStatistik::SetDesignStatistik>,
     PageRow::sized<&PageStatistik::SetSizes>},
    {Page::SeiteLoeschen, PageRow::shown<&PageLoeschen::ShowLoeschen>, nullptr,
     PageRow::step<&PageLoeschen::HideLoeschen>, PageRow::step<&PageLoeschen::SetDesignLoeschen>,
     PageRow::sized<&PageLoeschen::SetSizes>},
    {Page::SeiteDVDEntry, PageRow::shown<&PageDVDEntry::ShowDVDEntry>, "ucEntryTitel",
     PageRow::step<&PageDVDEntry::HideDVDEntry>, PageRow::step<&PageDVDEntry::SetDesignDVDEntry>,
     PageRow::sized<&PageDVDEntry::SetSizes>},
    {Page::SeiteNotizen, PageRow::shown<&PageNotizen::ShowNotizen>, "ucTextNotizen",
     PageRow::step<&PageNotizen::HideNotizen>, PageRow::step<&PageNotizen::SetDesignNotizen>,
     PageRow::sized<&PageNotizen::SetSizes>},
    {Page::SeiteExport, PageRow::shown<&PageExport::ShowExport>, nullptr, PageRow::step<&PageExport::HideExport>,
     PageRow::step<&PageExport::SetDesignExport>, PageRow::sized<&PageExport::SetSizes>},
    {Page::SeiteHilfe, PageRow::shown<&PageHilfe::ShowHilfe>, nullptr, PageRow::step<&PageHilfe::HideHilfe>,
     PageRow::step<&PageHilfe::SetDesignHilfe>, PageRow::sized<&PageHilfe::SetSizes>},
    {Page::SeiteImport, PageRow::shown<&PageImport::ShowImport>, "ucEntryImportFile",
     PageRow::step<&PageImport::HideImport>, PageRow::step<&PageImport::SetDesignImport>,
     PageRow::sized<&PageImport::SetSizes>},
    {Page::SeiteZoom, PageRow::titleView<&PageDVDScreen::ShowZoom>, "ucZoom", PageRow::step<&PageDVDScreen::HideZoom>},
    {Page::SeiteZusatzinfo, PageRow::titleView<&PageDVDScreen::ShowZusatzinfo>, nullptr,
     PageRow::step<&PageDVDScreen::HideZusatzinfo>},
    {Page::SeiteDVDEdit, PageRow::shown<&PageDVDEntry::ShowDVDEdit>, "ucEntryTitel",
     PageRow::step<&PageDVDEntry::HideDVDEdit>, nullptr, PageRow::sized<&PageDVDEntry::SetSizesEditButton>},
    {Page::SeiteListen, PageRow::shown<&PageListen::ShowListen>, "FileDVDlist", PageRow::step<&PageListen::HideListen>,
     PageRow::step<&PageListen::SetDesignListen>, PageRow::sized<&PageListen::SetSizes>},
    {Page::SeitePasswort, PageRow::shown<&PagePasswort::ShowPasswort>, "ucEntryPwOld",
     PageRow::step<&PagePasswort::HidePasswort>, PageRow::step<&PagePasswort::SetDesignPasswort>,
     PageRow::sized<&PagePasswort::SetSizes>},
    {Page::SeiteZusatztext, PageRow::shown<&PageZusatztext::ShowZusatztext, false>, "ucTextZusatztextBearbeitung",
     PageRow::step<&PageZusatztext::HideZusatztext>, PageRow::step<&PageZusatztext::SetDesignZusatztext>,
     PageRow::sized<&PageZusatztext::SetSizes>},
    {Page::SeiteZusatztextStandard, PageRow::shown<&PageZusatztext::ShowZusatztext, true>,
     "ucTextZusatztextBearbeitung"},
    {Page::SeiteAbout, PageRow::shown<&PageAbout::ShowAbout>, nullptr, PageRow::step<&PageAbout::HideAbout>,
     PageRow::step<&PageAbout::SetDesignAbout>, PageRow::sized<&PageAbout::SetSizes>},
    {Page::SeiteMB, PageRow::shown<&PageMB::ShowMB>, "ucEntryMBFind", PageRow::step<&PageMB::HideMB>,
     PageRow::step<&PageMB::SetDesignMB>, PageRow::sized<&PageMB::SetSizes>},
    {Page::SeiteTop30Bewertung, PageRow::shown<&PageTop30::ShowTop30, std::uint8_t{1}>, nullptr,
     PageRow::step<&PageTop30::HideTop30>, PageRow::step<&PageTop30::SetDesignTop30>,
     PageRow::sized<&PageTop30::SetSizes>},
    {Page::SeiteTop30Spieldauer, PageRow::shown<&PageTop30::ShowTop30, std::uint8_t{2}>, nullptr},
    {Page::SeiteTop30Preis, PageRow::shown<&PageTop30::ShowTop30, std::uint8_t{3}>, nullptr},
    {Page::SeiteWexul, PageRow::shown<&PageWexul::ShowWexul>, nullptr, PageRow::step<&PageWexul::HideWexul>,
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
    if (row == std::end(kPages))
        return;
    row->show(*this);
    if (row->firstField)
        giveKeyboard(QString::fromLatin1(row->firstField));
}

void MainWindow::giveKeyboard(const QString& control)
{
    // A page that could not show its control (no picture to zoom) leaves the keyboard on the window.
    auto* field = m_client->findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
    if (!field || !field->isVisible())
        return;
    field->setFocus(Qt::OtherFocusReason);
    // A field taken again is typed over, as one reached with Tab.
    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        line->selectAll();
}

void MainWindow::HideAllPages()
{
    // Qt leaves the keyboard on a hidden control when no shown one can take
    // it, and that control would still act on keys. Every page switch hides
    // all pages first, so the window itself takes the keyboard here; a page
    // made for typing takes it on into its first field.
    setFocus(Qt::OtherFocusReason);
    m_btClose->hide();
    hidePages();
    DVDScreen().HidePortrait();
}

void MainWindow::closeButtonLast()
{
    // Controls made after the button would follow it in the tab chain. The
    // window, which holds the keyboard between pages, stands at the chain's
    // start: Tab from it reaches the page's controls first. Qt orders only
    // widgets that take the keyboard, so the window takes it for the moment.
    for (QWidget* w = previousInFocusChain(); w != this; w = w->previousInFocusChain()) {
        if (w != m_btClose && (w->focusPolicy() != Qt::NoFocus || w->focusProxy())) {
            const Qt::FocusPolicy own = focusPolicy();
            setFocusPolicy(Qt::TabFocus);
            TabOrder::place(w, m_btClose);
            setFocusPolicy(own);
            return;
        }
    }
}

void MainWindow::zurueck_Click()
{
    if (m_vorherigeSeite != m_aktuelleSeite)
        ShowPage(m_vorherigeSeite);
}

void MainWindow::btClose_Click() { ShowPage(Page::SeiteDVDScreen); }

bool MainWindow::DVDScreenAufrufen(std::int16_t pos)
{
    // Asked before the title changes, so that Cancel leaves both as they were.
    // A position that names no title (the shelf may pass a stale one) changes nothing.
    if (!mayLeavePage() || !m_session.selectTitle(pos))
        return false;
    // Through the page switch, so that Back and a resize know the title view is on screen.
    ShowPage(Page::SeiteDVDScreen);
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
    DVDScreenAufrufen(static_cast<std::int16_t>(found));
}

// ---------------------------------------------------------------- status line and sounds

void MainWindow::StatusMsg(int msgNo, const QString& suffix)
{
    if (m_heldMessages) {
        m_heldMessages->append({msgNo, suffix});
        return;
    }
    m_statusTimer->stop();
    m_statusleiste->setText(statusText(m_session.MessageTexts().MultiWord(msgNo) + suffix));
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
    PictureFile::Read background = PictureFile::read(m_session.Options().BGpath(), PictureFile::Names::Any,
                                                     QStringLiteral("the design names no background picture"));
    const bool shown = background.ok();
    if (shown)
        m_bgImage->setPixmap(QPixmap::fromImage(std::move(background.picture)));
    const QStringList unread = m_session.LoadLanguages();
    QtTranslations::apply(m_session.Options().Language());
    // Told once the message table is read, so that it has words.
    if (!shown)
        StatusMsg(MessageText::FileUnusable, causeSuffix(backgroundRefusal(m_session.Options(), background.refusal)));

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
        m_normalPlace.setOuterSize(QSize(W, H), [this](QSize outer) {
            layoutPages(outer.width(), outer.height());
            DVDScreen().centreCover();
        });
    }
    layoutPages(W, H);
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
        m_normalPlace.setMaximisedLayout(outer);
        m_normalPlace.setRestoredOuterSize(QSize(m_session.Options().FormWidth(), m_session.Options().FormHeight()));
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
    const QString unreadServerUrl = m_session.LoadServerUrl();
    m_aktuelleSeite = m_vorherigeSeite = Page::SeiteDVDScreen;
    setWindowTitle(QStringLiteral("QuorDVD %1.%2").arg(Version::kMajor).arg(Version::kMinor));
    m_session.LoadEinstellungen();
    const QStringList unreadNameLists = m_session.LoadNameLists();

    // What reading the files has to say comes after page 1, whose own
    // messages would hide it: StatusMsg holds it until then.
    QList<std::pair<int, QString>> pending;
    m_heldMessages = &pending;
    const auto release = qScopeGuard([this] { m_heldMessages = nullptr; });
    if (!unreadServerUrl.isEmpty())
        StatusMsg(MessageText::FileUnusable, causeSuffix(unreadServerUrl));
    for (const QString& failure : unreadNameLists)
        StatusMsg(MessageText::FileUnusable, causeSuffix(failure));
    // The reading thread says its own in a list of its own.
    QList<std::pair<int, QString>> fromCollection;
    m_session.setStatusCallback(
        [&fromCollection](int n, const QString& suffix) { fromCollection.append({n, suffix}); });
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
    m_session.setStatusCallback([this](int n, const QString& suffix) { StatusMsg(n, suffix); });
    pending += fromCollection;
    if (collectionError)
        StatusMsg(MessageText::ErrorOccurred, causeSuffix(*collectionError));
    for (const QString& failure : unreadLanguages)
        StatusMsg(MessageText::FileUnusable, causeSuffix(failure));
    m_heldMessages = nullptr;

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
        if (m_maximiert == 1 && outer == m_normalPlace.maximisedLayout())
            return;
        m_normalPlace.setMaximisedLayout(outer);
        SetAllSizes(outer.width(), outer.height());
        m_maximiert = 1;
        if (onTitleView(m_aktuelleSeite))
            ShowPage(Page::SeiteDVDScreen);
    } else if (!isMinimized() && m_maximiert == 1) {
        m_maximiert = 0;
        if (const std::optional<QSize> outer = m_normalPlace.restore())
            layoutPages(outer->width(), outer->height());
        else
            SetAllSizes(m_session.Options().FormWidth(), m_session.Options().FormHeight());
        if (onTitleView(m_aktuelleSeite))
            ShowPage(Page::SeiteDVDScreen);
    }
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
    m_normalPlace.note();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_normalPlace.note();
    // The maximised size may arrive after the state change.
    if (isMaximized()) {
        Form_Resize();
    } else if (!m_normalPlace.applying() && !isMinimized() && isVisible()) {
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

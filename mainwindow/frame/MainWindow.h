#pragma once

#include "controls/WindowPlacement.h"
#include "controls/clsFormFunctions.h"
#include "host/DesignSound.h"
#include "host/PageHost.h"
#include "session/Session.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <optional>
#include <tuple>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class ucText;

class frmFullScreen;
class Preview;
class Regal;
class Trailer;
class HangMan;
class Quiz;

class PageAbout;
class PageDVDEntry;
class PageDVDScreen;
class PageEinstellungen;
class PageExport;
class PageHilfe;
class PageImport;
class PageListen;
class PageLoeschen;
class PageMB;
class PageNotizen;
class PagePasswort;
class PageStatistik;
class PageSuche;
class PageTop30;
class PageWexul;
class PageZusatztext;
class WebMenu;

// The one main window: it switches its 23 pages and dispatches menu commands
// to them in the fixed orders of the program. The program's state lives in
// its Session; the pages see the window only as their PageHost.
class MainWindow : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: password, settings, name lists, language and design, layout,
    // the collection, page 1 and the start sound, in this order. False when
    // the password box was left without the password: nothing else was done.
    bool Form_Load();

    Session& session() override { return m_session; }

    Page AktuelleSeite() const { return m_aktuelleSeite; }
    Page VorherigeSeite() const { return m_vorherigeSeite; }
    std::uint8_t Maximiert() const { return m_maximiert; }
    clsFormFunctions& FormFunctions() override { return m_formFunctions; }

    // The client area on which every page places its controls.
    QWidget* clientArea() override { return m_client; }
    // A menu item or submenu by its name ("menue_sammlungStatistik", "dvd").
    QAction* menuAction(const QString& name) const;
    // Enables or disables an item, or a submenu with every item in it, so
    // that shortcuts stop with the menu.
    void setMenuEnabled(const QString& name, bool enabled) override;

    // Pages other than the title view are made when first needed.
    PageDVDScreen& DVDScreen() const { return *std::get<PageDVDScreen*>(m_pages); }
    PageDVDEntry& DVDEntry();
    PageSuche& Suche();

    // Page switching. A page with unsaved text is asked first; its Cancel
    // keeps it shown and nothing switches.
    void ShowPage(Page page) override;
    void HideAllPages() override;
    void zurueck_Click();
    void btClose_Click();
    // Title pos on page 1; false when the shown page kept its unsaved text or
    // pos names no title.
    bool DVDScreenAufrufen(std::int16_t pos);
    void HidePopUps() override;
    void JumpToDVD(const QString& name, bool exact) override;

    // Status line and sounds.
    void StatusMsg(int msgNo, const QString& suffix = QString()) override;
    void StatusTimer_Timer();
    void PlaySound(SoundKind kind);
    ucText* Statusleiste() const { return m_statusleiste; }
    QTimer* StatusTimer() const { return m_statusTimer; }

    // Language, design and layout. Answers the language files that could
    // not be read, each with its cause.
    QStringList SetLanguageAndDesign();
    void SetDesignMenue();
    void SetAllSizes(int W, int H);
    // After the settings were saved: the language tables, the design of every
    // page and the layout for the window size follow the settings again.
    // Answers as SetLanguageAndDesign does.
    QStringList applyLanguageAndDesign();
    QLabel* BGImage() const { return m_bgImage; }
    // The shelf window's caption in the current language.
    const QString& RegalCaption() const { return m_regalCaption; }

    // Menu commands that belong to neighbouring windows.
    void RefreshFavoritenMenue();
    void menue_internetFavoriten1_Click();
    void menue_internetFavoriten2_Click();
    void menue_internetFavoriten3_Click();
    void menue_internetFavoriten4_Click();
    void menue_internetFavoriten5_Click();
    void menue_internetFavoritenLoeschen_Click();
    void menue_internetUpdate_Click();
    // The favourites and update commands of the Internet menu, made on first use.
    WebMenu& webMenu();
    void menue_dvdCoverDrucken_Click();
    void ShowRegal();
    void menue_ansichtRegal_Click();
    void menue_sammlungRegal_Click();
    void menue_spieleQuiz_Click();
    void menue_spieleHangman_Click();
    void admintools_Click();
    void ShowTrailer();
    void menue_ansichtTrailer_Click();
    void menue_sammlungSchoner_Click();
    void TimerSchoner_Timer();
    void BreakSchoner();
    void ShowCoverVollbild();
    // The preview button of an entry: the picture in the preview window.
    void ShowPreview(const QString& path);

    // The windows beside the main window; the first two are made on first
    // use, the trailer window is null while it is closed.
    frmFullScreen& FullScreen();
    Preview& PreviewWindow();
    Trailer* TrailerWindow() const;
    // The game windows, null while closed.
    HangMan* HangManWindow() const;
    Quiz* QuizWindow() const;
    // The shelf window; null until it is first opened.
    Regal* RegalWindow() const;
    QTimer* TimerSchoner() const { return m_timerSchoner; }

protected:
    // Maximising lays the window out for its new size, restoring for the
    // settings' size; pages 1 to 3 then fall back to page 1.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Closing the main window ends the program once every page and window
    // with unsaved changes has had its question answered.
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Whether the shown page may give way to another page or title: a page
    // with unsaved text asks, and Cancel keeps it as it is.
    bool mayLeavePage();
    // The keyboard to the page's control of that name, when it shows.
    void giveKeyboard(const QString& control);
    // Tab reaches a page's close button after every control of the page.
    void closeButtonLast();
    // The steps of Form_Load.
    // False when the user left the password box instead of answering it.
    bool AskPassword();
    // The error when the list file exists but could not be read.
    std::optional<QString> LoadCollection();
    void Form_Resize();
    // Lays every page out for an outer size of W x H.
    void layoutPages(int W, int H);

    // The page table (MainWindow.cpp): how each page is shown, hidden, styled and laid out.
    struct PageRow;
    static const PageRow kPages[];
    // The hide, design and layout steps of the table, for every page made or
    // (only) for one page object.
    void hidePages(const QObject* only = nullptr);
    void designPages(const QObject* only = nullptr);
    void sizePages(int W, int H, const QObject* only = nullptr);
    // A page object, made on first use with the design and layout the pages
    // already made have, and hidden until it is shown.
    template <class P>
    P& made();
    // How a page object is made.
    template <class P>
    P* makePage();
    // A page object, or null while it is not made yet.
    template <class P>
    P* ifMade() const { return std::get<P*>(m_pages); }
    // The shelf window, made on first use, with the caption of the language.
    Regal& RegalFenster();

    // The menu bar (MainWindowMenus.cpp): its items by name, with their captions.
    void createMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    QMenu* addSubmenu(QMenu* parent, const QString& name, const QString& caption);
    void setItemCaption(const QString& name, int styleLine);

    Session m_session;
    clsFormFunctions m_formFunctions;
    Page m_aktuelleSeite = Page::SeiteDVDScreen;
    Page m_vorherigeSeite = Page::SeiteDVDScreen;
    std::uint8_t m_maximiert = 0;
    QString m_regalCaption;
    WindowPlacement::NormalPlace m_normalPlace;

    QWidget* m_client;
    QLabel* m_bgImage;
    QPushButton* m_btClose;
    ucText* m_statusleiste;
    QTimer* m_statusTimer;
    // While the window starts, what it has to say waits here until page 1
    // is shown, whose own messages would hide it.
    QList<std::pair<int, QString>>* m_heldMessages = nullptr;
    QHash<QString, QAction*> m_actions;
    QTimer* m_timerSchoner;
    frmFullScreen* m_fullScreen = nullptr;
    Preview* m_preview = nullptr;
    QPointer<Trailer> m_trailer;
    QPointer<HangMan> m_hangman;
    QPointer<Quiz> m_quiz;
    QPointer<Regal> m_regal;
    WebMenu* m_web = nullptr;

    // Set once the language and design were applied and the pages laid out:
    // a page made later takes them at once.
    bool m_designApplied = false;
    std::optional<QSize> m_layoutSize;

    // The page objects; the title view is made with the window, the others when first needed.
    std::tuple<PageDVDScreen*, PageDVDEntry*, PageSuche*, PageLoeschen*, PageNotizen*, PageHilfe*, PageStatistik*,
               PageTop30*, PageEinstellungen*, PageExport*, PageImport*, PageWexul*, PageListen*, PagePasswort*,
               PageZusatztext*, PageAbout*, PageMB*>
        m_pages{};
};

/*
 * Builds and runs the view of one title: its fields, rating, cover, position row, side switches,
 * overlays and popups, all made as children of the host's client area. The constructor makes every
 * widget except the position entry; positionEntry makes that on first use and then designs and
 * places it from the state SetDesignDVDScreen and SetSizes left behind. DVDScreenAufrufen selects
 * a title, hides the other pages, shows this one and calls FillDVDScreen, which reads the
 * session's current title into the widgets; the skip buttons and the position jump change the
 * session's selection and fill again. Mouse and key input on the labels arrives through
 * eventFilter and goes to the same handlers the buttons and popups use. FillDVDScreen clears
 * popups and overlays each time, while the portrait is hidden by its own timer.
 */
#include "mainwindow/frame/PageDVDScreen.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "controls/ucPopUpMenu.h"
#include "controls/ucRating.h"
#include "controls/ucText.h"
#include "controls/ucTitle.h"
#include "controls/ucZoom.h"
#include "data/BoxTexts.h"
#include "data/DiscFormat.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "data/clsDefaultTextfileHandler.h"
#include "data/clsPathFunctions.h"
#include "data/clsStringFunctions.h"
#include "host/PageAction.h"
#include "host/DesignSound.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageControls.h"
#include "host/PageLayout.h"
#include "platform/gui/PictureFile.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cmath>

using PageControls::make;

namespace {

constexpr int kFieldHeight = 20;
constexpr int kTitleHeight = 30;
constexpr int kSwitchSize = 20;
constexpr int kPosJumpButtonWidth = 60;
// Portraits are scaled to this width; their height follows from the picture's aspect ratio in
// ShowPortrait.
constexpr int kPortraitWidth = 150;
// The portrait timer's interval, so a portrait stays up for 1.5 s.
constexpr int kPortraitMs = 1500;
// These rises lift each popup above the click point in popUpPlace: 30 px for the cover popup, 70
// px for the two-line skip-bar popup.
constexpr int kCoverPopUpRise = 30;
constexpr int kSkipBarPopUpRise = 70;

// The small pictures of the side switches: zoom, long text, trailer, shelf.
QPixmap switchPicture(int kind)
{
    QPixmap pm(kSwitchSize, kSwitchSize);
    // A dark ground so the white strokes below stand out.
    pm.fill(QColor(40, 40, 40));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    // Kinds 0 to 2 pick their picture and any other value draws the shelf; the constructor passes
    // 0 to 3, so index 3 gets the shelf.
    switch (kind) {
    case 0: // a magnifier
        p.drawEllipse(QRectF(3, 3, 10, 10));
        p.drawLine(QPointF(12, 12), QPointF(17, 17));
        break;
    case 1: // lines of text
        // Three lines at y = 5, 10 and 15.
        for (int y = 5; y <= 15; y += 5)
            p.drawLine(4, y, 16, y);
        break;
    case 2: // play
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(6, 4), QPointF(16, 10), QPointF(6, 16)}));
        break;
    default: // a shelf with three spines
        p.drawLine(3, 17, 17, 17);
        // Spines at x = 5, 9 and 13; 17 would pass the bound of 14.
        for (int x = 5; x <= 14; x += 4)
            p.drawLine(x, 5, x, 15);
        break;
    }
    return pm;
}

} // namespace

// The client area is the QObject parent, so the page is deleted with it; the widgets below are
// made inside the same area.
PageDVDScreen::PageDVDScreen(PageHost& host, ucText* statusLine, QWidget* backgroundImage)
    : QObject(host.clientArea()), m_host(host), m_statusLine(statusLine), m_backgroundImage(backgroundImage)
{
    QWidget* area = host.clientArea();
    m_rating = make<ucRating>(area, "ucRating");
    // Five stars wide, one field high.
    m_rating->resize(5 * ucRating::kStarSize, kFieldHeight);
    m_filmname = make<ucTitle>(area, "ucFilmname");
    m_filmname->resize(m_filmname->width(), kTitleHeight);
    m_genre = make<ucText>(area, "ucTextGenre");
    m_landJahr = make<ucText>(area, "ucTextLandJahr");
    m_fsk = make<ucText>(area, "ucTextFSK");
    m_dauer = make<ucText>(area, "ucTextDauer");
    m_preis = make<ucText>(area, "ucTextPreis");
    m_regie = make<ucText>(area, "ucTextRegie");
    for (int i = 0; i < 5; ++i)
        m_schauspieler[i] = make<ucText>(area, QStringLiteral("ucTextSchauspieler%1").arg(i + 1).toLatin1().constData());
    m_sonstiges = make<ucText>(area, "ucTextSonstiges");
    // Every one-line field gets the same fixed height; the widths come later from SetSizes.
    for (ucText* t : {m_genre, m_landJahr, m_fsk, m_dauer, m_preis, m_regie, m_sonstiges})
        t->resize(t->width(), kFieldHeight);
    for (ucText* t : m_schauspieler)
        t->resize(t->width(), kFieldHeight);

    m_anzeige = make<QLabel>(area, "ImAnzeige");
    // The pixmap is stretched to the label, whose width FillDVDScreen sets from the disc format
    // and whose height SetSizes sets.
    m_anzeige->setScaledContents(true);
    // Tab reaches the cover: Space or Enter shows it full screen, as a double-click does.
    m_anzeige->setFocusPolicy(Qt::TabFocus);
    m_skipzurueck = make<QPushButton>(area, "btSkipzurueck");
    m_skipzurueck->setText(QStringLiteral("<"));
    m_skipvor = make<QPushButton>(area, "btSkipvor");
    m_skipvor->setText(QStringLiteral(">"));
    m_pos = make<QLabel>(area, "lbPos");
    m_pos->setAlignment(Qt::AlignCenter);
    // Tab reaches the position as the mouse does: Space or Enter opens the jump.
    m_pos->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* b : {m_skipzurueck, m_skipvor})
        b->setFont(FontHelper::buttonFont());
    m_pos->setFont(FontHelper::labelFont());

    // This order matches the kinds of switchPicture, the index checks in eventFilter and the
    // left-to-right row in centreCover.
    const char* switchNames[4] = {"sw_zoom", "sw_zusatz", "sw_trailer", "sw_regal"};
    for (int i = 0; i < 4; ++i) {
        m_switches[i] = make<QLabel>(area, switchNames[i]);
        m_switches[i]->resize(kSwitchSize, kSwitchSize);
        m_switches[i]->setPixmap(switchPicture(i));
        // Clicks on the switches reach this page only through eventFilter.
        m_switches[i]->installEventFilter(this);
    }

    m_zusatzinfo = make<ucText>(area, "ucTextZusatzinfo");
    m_zoom = make<ucZoom>(area, "ucZoom");
    // The overlays over the cover stand above the position row.
    TabOrder::chain({m_anzeige, m_zoom, m_skipzurueck, m_pos, m_skipvor});
    m_portrait = make<QLabel>(area, "imPortrait");
    m_portrait->setScaledContents(true);
    m_coverPopUp = make<ucPopUpMenu>(area, "ucCoverPopUp");
    // Five entries, one for each element handler connected below; SetDesignCoverPopUp sets the
    // same count again.
    m_coverPopUp->SetElementCount(5);
    m_skipBarPopUp = make<ucPopUpMenu>(area, "ucSkipBarPopUp");
    m_skipBarPopUp->SetElementCount(2);

    // The timer belongs to this page; picTimer_Timer stops it, so each start hides the portrait
    // just once.
    m_picTimer = new QTimer(this);
    m_picTimer->setObjectName(QStringLiteral("picTimer"));
    m_picTimer->setInterval(kPortraitMs);
    connect(m_picTimer, &QTimer::timeout, this, &PageDVDScreen::picTimer_Timer);

    connect(m_skipvor, &QPushButton::clicked, this, &PageDVDScreen::btSkipvor_Click);
    connect(m_skipzurueck, &QPushButton::clicked, this, &PageDVDScreen::btSkipzurueck_Click);
    // The cover, the position label and the main window's background have no click signals of
    // their own, so eventFilter turns their presses into handler calls.
    m_anzeige->installEventFilter(this);
    m_pos->installEventFilter(this);
    m_backgroundImage->installEventFilter(this);

    connect(m_coverPopUp, &ucPopUpMenu::element1Clicked, this, &PageDVDScreen::ucCoverPopUp_element1Clicked);
    connect(m_coverPopUp, &ucPopUpMenu::element2Clicked, this, &PageDVDScreen::ucCoverPopUp_element2Clicked);
    connect(m_coverPopUp, &ucPopUpMenu::element3Clicked, this, &PageDVDScreen::ucCoverPopUp_element3Clicked);
    connect(m_coverPopUp, &ucPopUpMenu::element4Clicked, this, &PageDVDScreen::ucCoverPopUp_element4Clicked);
    connect(m_coverPopUp, &ucPopUpMenu::element5Clicked, this, &PageDVDScreen::ucCoverPopUp_element5Clicked);
    connect(m_skipBarPopUp, &ucPopUpMenu::element1Clicked, this, &PageDVDScreen::ucSkipBarPopUp_element1Clicked);
    connect(m_skipBarPopUp, &ucPopUpMenu::element2Clicked, this, &PageDVDScreen::ucSkipBarPopUp_element2Clicked);
    // Dismissing either popup goes through HidePopUps, which gives the keyboard back to whichever
    // label opened it.
    connect(m_coverPopUp, &ucPopUpMenu::dismissed, this, &PageDVDScreen::HidePopUps);
    connect(m_skipBarPopUp, &ucPopUpMenu::dismissed, this, &PageDVDScreen::HidePopUps);

    connect(m_regie, &ucText::ucLeftClicked, this, &PageDVDScreen::ucTextRegie_ucLeftClicked);
    // A table of member pointers lets the loop connect actor field k to its handler k.
    void (PageDVDScreen::*const actorClicked[5])() = {
        &PageDVDScreen::ucTextSchauspieler1_ucLeftClicked, &PageDVDScreen::ucTextSchauspieler2_ucLeftClicked,
        &PageDVDScreen::ucTextSchauspieler3_ucLeftClicked, &PageDVDScreen::ucTextSchauspieler4_ucLeftClicked,
        &PageDVDScreen::ucTextSchauspieler5_ucLeftClicked};
    for (size_t k = 0; k < 5; ++k)
        connect(m_schauspieler[k], &ucText::ucLeftClicked, this, actorClicked[k]);
}

// ---------------------------------------------------------------- showing a title

void PageDVDScreen::DVDScreenAufrufen(std::int16_t pos)
{
    // A position that names no title (the shelf may pass a stale one) changes nothing.
    if (!m_host.session().selectTitle(pos))
        return;
    // The order matters: FillDVDScreen asks onScreen(), which is only true once ShowDVDScreen has
    // shown the title, and only then does it show the cover and switches.
    m_host.HideAllPages();
    ShowDVDScreen();
    FillDVDScreen();
}

void PageDVDScreen::ShowDVDScreen()
{
    // The cover is shown here as well, but FillDVDScreen hides it again when the title has no
    // usable cover; the side switches are left to FillDVDScreen.
    for (QWidget* w : std::initializer_list<QWidget*>{m_rating, m_anzeige, m_filmname, m_genre, m_landJahr, m_dauer,
                                                      m_preis, m_sonstiges, m_fsk, m_regie, m_skipvor, m_skipzurueck,
                                                      m_pos})
        w->show();
    for (ucText* t : m_schauspieler)
        t->show();

    // With an empty list or current number 0 there is no title, so the menu items that work on one
    // are turned off.
    const bool titleShown = m_host.session().DVDListe().getListSize() > 0 && m_host.session().AktuelleDVDNr() != 0;
    for (const char* item : {"aktuelledvd", "menue_sammlungExport", "menue_sammlungStatistik", "menue_sammlungRegal",
                             "menue_dvdLoeschen", "menue_dvdSuchen", "menue_dvdZusatzinfosbearbeiten",
                             "menue_dvdBearbeiten", "ansicht", "menue_sammlungTop30", "menue_sammlungMehrfach"})
        m_host.setMenuEnabled(QString::fromLatin1(item), titleShown);
}

// The title stands for the whole view, since ShowDVDScreen and HideDVDScreen show and hide it with
// the rest.
bool PageDVDScreen::onScreen() const { return !m_filmname->isHidden(); }

void PageDVDScreen::HideDVDScreen()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_rating, m_anzeige, m_filmname, m_genre, m_landJahr, m_dauer,
                                                      m_preis, m_sonstiges, m_fsk, m_regie, m_skipvor, m_skipzurueck,
                                                      m_pos})
        w->hide();
    // The position entry and its button exist only once positionEntry has made them.
    if (m_posJump) {
        m_posJump->hide();
        m_btPosJump->hide();
    }
    for (ucText* t : m_schauspieler)
        t->hide();
    for (QLabel* s : m_switches)
        s->hide();
}

void PageDVDScreen::FillDVDScreen()
{
    // Popups, switches and overlays all belong to the previous title and go before the new one is
    // filled in.
    HidePopUps();
    for (QLabel* s : m_switches)
        s->hide();
    HideZoom();
    HideZusatzinfo();

    // Filled behind another page, the view shows nothing over that page.
    const bool shown = onScreen();
    const int count = m_host.session().DVDListe().getListSize();
    const int nr = m_host.session().AktuelleDVDNr();
    // For example with 10 titles: at 10 there is no next button, at 1 no previous one, and at 0,
    // with no title, neither.
    const bool nextShown = shown && nr != count && nr != 0;
    const bool previousShown = shown && nr > 1;
    // Qt hands the keyboard of a button that hides to the next one, and
    // Space on the other skip button would walk back the way it came.
    if ((!nextShown && m_skipvor->hasFocus()) || (!previousShown && m_skipzurueck->hasFocus()))
        m_host.clientArea()->window()->setFocus(Qt::OtherFocusReason);
    m_skipvor->setVisible(nextShown);
    m_skipzurueck->setVisible(previousShown);
    // Start-up switches the previous button off; any later title with a predecessor needs it back.
    m_skipzurueck->setEnabled(nr > 1);
    ShowPosition();

    runAction(m_host, MessageText::ErrorOccurred, [&] {
        const clsDatentraeger dvd = m_host.session().recordAt(nr);
        const clsOptions& o = m_host.session().Options();
        m_filmname->setCaption(dvd.GetFilmname());
        // A rating above 5 leaves the stars as the previous title had them.
        if (dvd.GetBewertung() <= 5)
            m_rating->setStars(dvd.GetBewertung());
        m_genre->setText(dvd.GetGenre());
        m_landJahr->setText(dvd.GetLandJahr());
        m_fsk->setText(QString::number(dvd.GetFsk()));
        // The length in minutes followed by the styled word, e.g. "120" and a space and that word.
        m_dauer->setText(QString::number(dvd.GetLaenge()) + u' ' + m_host.session().StyleTexts().MultiWord(StyleText::Minutes));
        // The price is kept in hundredths: 1234 becomes "12.34", then a space and the currency
        // sign from the options.
        m_preis->setText(PreisText(dvd.GetKaufpreis()) + u' ' + o.CurrencyChar());
        m_sonstiges->setText(dvd.GetSonstiges());
        const QString actors[5] = {dvd.GetSchauspieler1(), dvd.GetSchauspieler2(), dvd.GetSchauspieler3(),
                                   dvd.GetSchauspieler4(), dvd.GetSchauspieler5()};
        for (int i = 0; i < 5; ++i)
            m_schauspieler[i]->setText(actors[i]);
        m_regie->setText(dvd.GetRegie());

        // A cover that cannot be decoded counts as missing.
        PictureFile::Read cover = PictureFile::read(dvd.GetBildpfad(), PictureFile::Names::BmpJpegGif, noCover());
        // On failure the early return skips width, centring and switches, so the switches stay
        // hidden from the top of this method.
        if (!cover.ok()) {
            m_anzeige->clear();
            m_anzeige->hide();
            m_host.StatusMsg(MessageText::FileUnusable, causeSuffix(cover.refusal));
            return;
        }
        m_anzeige->setPixmap(QPixmap::fromImage(std::move(cover.picture)));
        // Off screen the cover is loaded but stays hidden.
        m_anzeige->setVisible(shown);
        const std::int16_t height = PageLayout::clamp16(m_anzeige->height());
        // The width comes from the disc format at the height SetSizes gave the cover.
        PageLayout::setWidth(m_anzeige, GetCoverBreite(dvd.GetFormat(), height));
        // The width has just changed, so the cover and its switches are centred again.
        centreCover();
        // The switches appear only when the Shortcuts option is 1; they are raised to stand over
        // the cover's lower edge.
        if (shown && o.Shortcuts() == 1) {
            for (QLabel* sw : m_switches) {
                sw->show();
                sw->raise();
            }
        }
    });
}

void PageDVDScreen::centreCover()
{
    // E.g. client width 800 and cover width 301: floor(400 - 150.5) = 249.
    const int left = static_cast<int>(std::floor(m_host.clientArea()->width() / 2.0 - m_anzeige->width() / 2.0));
    PageLayout::setLeft(m_anzeige, left);
    const int w = m_switches[0]->width();
    // The switches form a row from the cover's left edge with 2 px gaps: with width 20 they sit at
    // +0, +22, +44 and +66.
    for (int i = 0; i < 4; ++i)
        PageLayout::setLeft(m_switches[i], left + i * (w + 2));
}

void PageDVDScreen::ShowPosition()
{
    const QString c = QString::number(m_host.session().DVDListe().getListSize());
    QString p = QString::number(m_host.session().AktuelleDVDNr());
    // The current number is brought with "0" to as many characters as the count has, so 7 of 120
    // takes three characters like the count.
    clsStringFunctions::SetStringToLength(p, c.size(), true, QStringLiteral("0"));
    m_pos->setText(p + QStringLiteral(" / ") + c);
}

std::int16_t PageDVDScreen::GetCoverBreite(const QString& format, std::int16_t height)
{
    // The format's cover width for this height, clamped by PageLayout::clamp16 to the int16 return
    // type.
    return PageLayout::clamp16(DiscFormat::of(format).coverWidthFor(height));
}

QString PageDVDScreen::PreisText(std::int16_t price) { return clsStringFunctions::PriceText(price); }

// ---------------------------------------------------------------- navigation

void PageDVDScreen::setSkipzurueckEnabled(bool enabled) { m_skipzurueck->setEnabled(enabled); }

void PageDVDScreen::btSkipvor_Click()
{
    // At the last title next() fails: no sound and no refill.
    if (!m_host.session().next())
        return;
    playDesignSound(m_host.session().Options(), SoundKind::Click);
    FillDVDScreen();
}

void PageDVDScreen::btSkipzurueck_Click()
{
    // At the first title previous() fails and nothing changes.
    if (!m_host.session().previous())
        return;
    playDesignSound(m_host.session().Options(), SoundKind::Click);
    FillDVDScreen();
}

void PageDVDScreen::btPosJump_Click()
{
    const int count = m_host.session().DVDListe().getListSize();
    // The entry must hold a number from 1 to the list's size; anything else gives the
    // invalid-value message and leaves the title as it was.
    if (positionEntry().IsValueNumericBetween(1, PageLayout::clamp16(count))) {
        // intFloor cuts any fraction before the int16 conversion selects the title.
        m_host.session().selectTitle(Numbers::toInt16(Numbers::intFloor(Numbers::parse(m_posJump->value()))));
        FillDVDScreen();
    } else {
        m_host.StatusMsg(MessageText::InvalidValue);
    }
    // As after a page switch: hidden, the entry and its button would keep the
    // keyboard, or Qt would hand it to a skip button that Space then presses.
    m_host.clientArea()->window()->setFocus(Qt::OtherFocusReason);
    // The entry and its button close after every attempt, valid or not.
    m_btPosJump->hide();
    m_posJump->hide();
}

void PageDVDScreen::showPositionEntry()
{
    HidePopUps();
    // Makes the entry and its button on the first call; later calls return the existing pair.
    positionEntry();
    m_posJump->show();
    m_btPosJump->show();
    m_posJump->raise();
    m_btPosJump->raise();
    // The keyboard goes to the entry, so typing starts at once.
    m_posJump->setFocus();
    // The last position asked for is typed over.
    if (auto* box = m_posJump->findChild<QLineEdit*>(QStringLiteral("text")))
        box->selectAll();
}

void PageDVDScreen::lbPos_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    // With an empty list there is no position to jump to and no popup.
    if (m_host.session().DVDListe().getListSize() < 1)
        return;
    if (button == Qt::LeftButton) {
        showPositionEntry();
    } else if (button == Qt::RightButton) {
        // The popup opens 70 px above the click, measured from the window's outer corner.
        const QPoint at = popUpPlace(globalPos, kSkipBarPopUpRise);
        ShowSkipBarPopUp(at.x(), at.y());
    }
}

// A click on the main window's background closes any open popup.
void PageDVDScreen::BGImage_Click() { HidePopUps(); }

void PageDVDScreen::sw_zoom_Click() { m_host.ShowPage(Page::SeiteZoom); }

void PageDVDScreen::sw_zusatz_Click() { m_host.ShowPage(Page::SeiteZusatzinfo); }

void PageDVDScreen::sw_trailer_Click() { emit trailerWanted(); }

void PageDVDScreen::sw_regal_Click() { emit regalWanted(); }

bool PageDVDScreen::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // These two labels take Tab focus and show a frame as a keyboard cue, since plain labels draw
    // none.
    if ((watched == m_pos || watched == m_anzeige) && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
        // The position and the cover show a frame while they have the keyboard.
        static_cast<QLabel*>(watched)->setFrameShape(type == QEvent::FocusIn ? QFrame::Box : QFrame::NoFrame);
    } else if ((watched == m_pos || watched == m_anzeige) && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with any modifier but the keypad's pass on, so Shift+Space is not taken, while
        // keypad Enter, which carries KeypadModifier, still counts.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A held key is eaten without repeating, so the action runs once per press.
            if (key->isAutoRepeat())
                return true;
            if (watched == m_pos)
                lbPos_MouseDown(Qt::LeftButton, QPoint());
            else
                ImAnzeige_DblClick();
            return true;
        }
        // The menu key opens the popup that the right button opens, with the keyboard in it.
        if (key->key() == Qt::Key_Menu) {
            auto* label = static_cast<QLabel*>(watched);
            // Keyboard popups open as if right-clicked at the label's centre.
            const QPoint at = label->mapToGlobal(QPoint(label->width() / 2, label->height() / 2));
            if (watched == m_pos)
                lbPos_MouseDown(Qt::RightButton, at);
            else
                ImAnzeige_MouseDown(Qt::RightButton, at);
            // Only a popup that really opened gets the keyboard, followed by one Down key press
            // sent as if typed.
            ucPopUpMenu* popUp = watched == m_pos ? m_skipBarPopUp : m_coverPopUp;
            if (popUp->isVisible()) {
                popUp->setFocus(Qt::OtherFocusReason);
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(popUp, &down);
            }
            return true;
        }
    }
    // Every event but a mouse press or double-click passes on unchanged from here.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (watched == m_anzeige) {
        // Qt sends a press before a double-click, so a left double-click first closes popups, then
        // asks for full screen.
        if (type == QEvent::MouseButtonDblClick)
            ImAnzeige_DblClick();
        else
            ImAnzeige_MouseDown(mouse->button(), global);
    } else if (watched == m_pos && type == QEvent::MouseButtonPress) {
        lbPos_MouseDown(mouse->button(), global);
    } else if (watched == m_backgroundImage && type == QEvent::MouseButtonPress) {
        BGImage_Click();
    } else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        if (watched == m_switches[0])
            sw_zoom_Click();
        else if (watched == m_switches[1])
            sw_zusatz_Click();
        else if (watched == m_switches[2])
            sw_trailer_Click();
        else if (watched == m_switches[3])
            sw_regal_Click();
    }
    // Mouse events are never eaten here; the watched widget still gets them after the handlers
    // ran.
    return QObject::eventFilter(watched, event);
}

void PageDVDScreen::SetDesignDVDScreen()
{
    clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    clsTranslation& style = m_host.session().StyleTexts();

    m_rating->setStarColor(o.ColorRating());
    m_rating->setMarginX(0);
    m_rating->setMarginY(3);

    m_filmname->setbackColor(o.ColorBG());
    m_filmname->setfontcolor(o.ColorFont());

    // Every field takes the same design, only its caption differs.
    auto field = [&](ucText* t, const QString& caption) {
        t->SetDesign(caption, 1, 5, design, 125, false,
                     false);
    };
    field(m_genre, style.MultiWord(StyleText::Genre));
    field(m_landJahr, style.MultiWord(StyleText::CountryYear));
    field(m_dauer, style.MultiWord(StyleText::RunningTime));
    field(m_preis, style.MultiWord(StyleText::Price));
    // The last field's caption is the user's own label from the options, not a styled text.
    field(m_sonstiges, o.OwnLabelCaption());
    field(m_fsk, style.MultiWord(StyleText::AgeRating));
    field(m_regie, style.MultiWord(StyleText::Director));
    for (ucText* t : m_schauspieler)
        field(t, style.MultiWord(StyleText::Actor));

    m_zusatzinfo->SetDesign(style.MultiWord(StyleText::LongText), 2, 5, design, 125, true, false);
    // Once styled, the long text has its box: it stands above the position row.
    TabOrder::place(m_zoom, m_zusatzinfo);

    ColorHelper::setLabelColors(m_pos, o.ColorFont(), o.ColorBG());
    m_pos->setAutoFillBackground(true);

    m_statusLine->SetDesign(style.MultiWord(StyleText::Status), 1, 30, design, 56, true, false);

    // Remembered so an entry made later by positionEntry takes the same design.
    m_designed = true;
    if (m_posJump)
        designPositionEntry();
}

void PageDVDScreen::designPositionEntry()
{
    const clsTranslation& style = m_host.session().StyleTexts();
    m_posJump->SetDesign(style.MultiWord(StyleText::GoToPosition), 1, 170, 10, m_host.session().Options().GetDesign(),
                         false);
    // Four characters reach positions up to 9999.
    m_posJump->setMaxCharacters(4);
    m_btPosJump->setText(style.MultiWord(StyleText::Go));
}

ucEntry& PageDVDScreen::positionEntry()
{
    // Made once; every later call returns the same entry.
    if (m_posJump)
        return *m_posJump;
    QWidget* area = m_host.clientArea();
    m_posJump = make<ucEntry>(area, "ucEntryPosJump");
    m_btPosJump = make<QPushButton>(area, "btPosJump");
    m_btPosJump->resize(kPosJumpButtonWidth, m_btPosJump->height());
    m_btPosJump->setFont(FontHelper::buttonFont());
    // Where they would lie had they been made with the rest: under the side
    // switches, and between the skip buttons when tabbing, as they stand.
    m_posJump->stackUnder(m_switches[0]);
    m_btPosJump->stackUnder(m_switches[0]);
    TabOrder::chain({m_skipzurueck, m_pos, m_posJump, m_btPosJump, m_skipvor});
    connect(m_btPosJump, &QPushButton::clicked, this, &PageDVDScreen::btPosJump_Click);
    // Enter in the entry jumps just as the button does.
    connect(m_posJump, &ucEntry::returnPressed, this, &PageDVDScreen::btPosJump_Click);
    if (m_designed)
        designPositionEntry();
    // Only after SetSizes has run is there a width to place by.
    if (m_layoutWidth)
        placePositionEntry(*m_layoutWidth);
    return *m_posJump;
}

void PageDVDScreen::placePositionEntry(int W)
{
    PageLayout l(m_host.FormFunctions(), W);
    l.setWidth(m_posJump, 250);
    // The entry and button are placed as one block of both widths, the button starting where the
    // entry ends.
    l.setLeft(m_posJump, l.left(m_posJump->width() + m_btPosJump->width()));
    l.setLeft(m_btPosJump, m_posJump->x() + m_posJump->width());
    for (QWidget* w : {static_cast<QWidget*>(m_posJump), static_cast<QWidget*>(m_btPosJump)}) {
        // Same height and top as the position label, so the pair lies over the position row.
        l.setHeight(w, m_pos->height());
        l.setTop(w, m_pos->y());
    }
}

void PageDVDScreen::SetSizes(int W, int)
{
    PageLayout l(m_host.FormFunctions(), W);
    // E.g. W = 800 gives columns of 380 px.
    const int half = W / 2 - 20;
    ucText* leftColumn[5] = {m_landJahr, m_fsk, m_dauer, m_preis, m_regie};

    // Widths.
    l.setWidth(m_filmname, W - 20 - m_rating->width() - 5);
    l.setWidth(m_genre, W - 20);
    l.setWidth(m_sonstiges, W - 20);
    for (ucText* t : leftColumn)
        l.setWidth(t, half);
    for (ucText* t : m_schauspieler)
        l.setWidth(t, half);
    l.setWidth(m_skipvor, 30);
    l.setWidth(m_skipzurueck, 30);
    // The position label fills what the two 30 px buttons leave: with W = 800 that is 720.
    l.setWidth(m_pos, W - 20 - m_skipvor->width() - m_skipzurueck->width());

    // Lefts.
    const int left = l.left(m_genre->width());
    l.setLeft(m_rating, left);
    l.setLeft(m_genre, left);
    l.setLeft(m_sonstiges, left);
    l.setLeft(m_filmname, left + m_rating->width() + 5);
    for (ucText* t : leftColumn)
        l.setLeft(t, l.left(m_landJahr->width(), 1, 2));
    for (ucText* t : m_schauspieler)
        l.setLeft(t, l.left(m_landJahr->width(), 2, 2));
    const int rowLeft = l.left(W - 20);
    l.setLeft(m_skipzurueck, rowLeft);
    l.setLeft(m_pos, rowLeft + m_skipzurueck->width());
    l.setLeft(m_skipvor, rowLeft + m_skipzurueck->width() + m_pos->width());

    // Heights.
    l.setHeight(m_pos, 25);
    for (QWidget* w : std::initializer_list<QWidget*>{m_skipvor, m_skipzurueck})
        l.setHeight(w, m_pos->height());

    // Tops: stars and title share the first row, then the field rows.
    l.start(10);
    l.sameRow(m_rating);
    l.row(m_filmname, m_filmname->height() + 5);
    l.row(m_genre, m_genre->height() + 5);
    for (int row = 0; row < 5; ++row) {
        l.sameRow(leftColumn[row]);
        // Each left field shares a row with one actor; only after the last pair is there an extra
        // 5 px.
        l.row(m_schauspieler[row], m_schauspieler[row]->height() + (row == 4 ? 5 : 0));
    }
    l.row(m_sonstiges, m_sonstiges->height() + 10);
    l.row(m_anzeige, m_anzeige->height());

    // The position row stands on the status line; the cover fills the room above it.
    const int statusTop = m_statusLine->y();
    l.setTop(m_pos, statusTop - m_pos->height());
    for (QWidget* w : std::initializer_list<QWidget*>{m_skipzurueck, m_skipvor})
        l.setTop(w, m_pos->y());
    // The cover reaches down to 15 px above the buttons: status top 600, cover top 300 and button
    // height 25 give 260.
    l.setHeight(m_anzeige, statusTop - m_anzeige->y() - m_skipzurueck->height() - 15);
    for (QLabel* s : m_switches)
        l.setTop(s, m_anzeige->y() + m_anzeige->height() - m_switches[0]->height());
    // Kept for an entry that positionEntry makes later.
    m_layoutWidth = W;
    if (m_posJump)
        placePositionEntry(W);
}


// ---------------------------------------------------------------- overlays (pages 2 and 3)

void PageDVDScreen::coverOverlay(QWidget* overlay)
{
    overlay->show();
    m_anzeige->hide();
    for (QWidget* other : std::initializer_list<QWidget*>{m_zoom, m_zusatzinfo})
        if (other != overlay)
            other->hide();
    for (QLabel* s : m_switches)
        s->hide();
    // The overlay takes the cover's exact place and size.
    overlay->setGeometry(m_anzeige->geometry());
    overlay->raise();
}

QString PageDVDScreen::noCover() const
{
    // The reason given when a title has no cover path depends on whether there is a title at all.
    return m_host.session().hasCurrentTitle() ? QStringLiteral("the title names no cover picture")
                                              : QStringLiteral("the list holds no title");
}

void PageDVDScreen::ShowZoom()
{
    const QString path = m_host.session().AktuelleDVD().GetBildpfad();
    // A file that is no picture the zoom can read is reported like a missing one.
    PictureFile::Read cover = PictureFile::read(path, PictureFile::Names::Any, noCover());
    // On failure the cover and switches stay as they were.
    if (!cover.ok()) {
        m_host.StatusMsg(MessageText::FileUnusable, causeSuffix(cover.refusal));
        return;
    }
    // The overlay is placed first, so the zoom starts with the cover's width and height.
    coverOverlay(m_zoom);
    m_zoom->InitializeIt(Paths::resolve(path), std::move(cover.picture), m_zoom->width(), m_zoom->height());
}

void PageDVDScreen::HideZoom() { m_zoom->hide(); }

void PageDVDScreen::ShowZusatzinfo()
{
    const QString path = m_host.session().AktuelleDVD().GetZusatztextPfad();
    // A missing file gives the not-available message and no overlay.
    if (!clsPathFunctions::checkIfFileExists(path, 0)) {
        m_host.StatusMsg(MessageText::NotAvailable);
        return;
    }
    QString text;
    // There but unreadable: no text to show.
    if (!runAction(m_host, MessageText::NotAvailable, [&] { text = clsDefaultTextfileHandler::ReadTxtFile(path, true); }))
        return;
    // Only a text that was read replaces the cover.
    coverOverlay(m_zusatzinfo);
    m_zusatzinfo->setText(text);
}

void PageDVDScreen::HideZusatzinfo() { m_zusatzinfo->hide(); }

// ---------------------------------------------------------------- popups

void PageDVDScreen::HidePopUps()
{
    // A popup opened from the keyboard hands it back to the control that opened it.
    QWidget* back = m_skipBarPopUp->hasFocus() ? m_pos : m_coverPopUp->hasFocus() ? m_anzeige : nullptr;
    m_coverPopUp->hide();
    m_skipBarPopUp->hide();
    // When the label that opened the popup is hidden, the window takes the keyboard.
    if (back)
        back->isVisible() ? back->setFocus(Qt::OtherFocusReason)
                          : m_host.clientArea()->window()->setFocus(Qt::OtherFocusReason);
}

void PageDVDScreen::SetDesignCoverPopUp()
{
    const clsTranslation& style = m_host.session().StyleTexts();
    m_coverPopUp->SetElementCount(5);
    // Entries 1 to 5 in the order of the element handlers: full screen, zoom, trailer, shelf, long
    // text.
    const int lines[5] = {StyleText::FullScreen, StyleText::Zoom, StyleText::ViewTrailer, StyleText::ViewShelf,
                          StyleText::ViewLongText};
    for (int k = 1; k <= 5; ++k)
        m_coverPopUp->SetCaption(static_cast<std::uint8_t>(k), style.MultiWord(lines[k - 1]));
    m_coverPopUp->hide();
}

void PageDVDScreen::SetDesignSkipBarPopUp()
{
    const clsTranslation& style = m_host.session().StyleTexts();
    m_skipBarPopUp->SetElementCount(2);
    m_skipBarPopUp->SetCaption(1, style.MultiWord(StyleText::GoToPosition));
    m_skipBarPopUp->SetCaption(2, style.MultiWord(StyleText::GoToTitle));
    m_skipBarPopUp->hide();
}

QPoint PageDVDScreen::popUpPlace(const QPoint& globalPos, int rise) const
{
    const QRect outer = m_host.clientArea()->window()->frameGeometry();
    // E.g. a click at (500, 400) with the window's frame at (100, 50) and a rise of 30 gives (400,
    // 320).
    return {PageLayout::clamp16(globalPos.x() - outer.x()), PageLayout::clamp16(globalPos.y() - outer.y() - rise)};
}

void PageDVDScreen::ShowCoverPopUp(int x, int y)
{
    // Only one popup shows at a time.
    HidePopUps();
    m_coverPopUp->move(x, y);
    m_coverPopUp->show();
    m_coverPopUp->raise();
}

void PageDVDScreen::ShowSkipBarPopUp(int x, int y)
{
    HidePopUps();
    m_skipBarPopUp->move(x, y);
    m_skipBarPopUp->show();
    m_skipBarPopUp->raise();
}

void PageDVDScreen::ImAnzeige_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::LeftButton) {
        HidePopUps();
    } else if (button == Qt::RightButton) {
        const QPoint at = popUpPlace(globalPos, kCoverPopUpRise);
        ShowCoverPopUp(at.x(), at.y());
    }
}

void PageDVDScreen::ImAnzeige_DblClick() { emit coverFullScreenWanted(); }

void PageDVDScreen::ucCoverPopUp_element1Clicked() { emit coverFullScreenWanted(); }

void PageDVDScreen::ucCoverPopUp_element2Clicked() { m_host.ShowPage(Page::SeiteZoom); }

void PageDVDScreen::ucCoverPopUp_element3Clicked() { emit trailerWanted(); }

void PageDVDScreen::ucCoverPopUp_element4Clicked() { emit regalWanted(); }

void PageDVDScreen::ucCoverPopUp_element5Clicked() { m_host.ShowPage(Page::SeiteZusatzinfo); }

void PageDVDScreen::ucSkipBarPopUp_element1Clicked() { showPositionEntry(); }

void PageDVDScreen::ucSkipBarPopUp_element2Clicked()
{
    HidePopUps();
    const clsTranslation& box = m_host.session().BoxTexts();
    // The answer goes on as typed, an empty one included.
    const QString answer = Messages::get().inputBox(box.MultiWord(BoxText::TitleBeginningPrompt), box.MultiWord(BoxText::GoToTitleTitle), QString());
    m_host.JumpToDVD(answer, false);
}

// ---------------------------------------------------------------- portraits

void PageDVDScreen::ucTextRegie_ucLeftClicked() { portraitOf(m_regie); }

void PageDVDScreen::ucTextSchauspieler1_ucLeftClicked() { portraitOf(m_schauspieler[0]); }

void PageDVDScreen::ucTextSchauspieler2_ucLeftClicked() { portraitOf(m_schauspieler[1]); }

void PageDVDScreen::ucTextSchauspieler3_ucLeftClicked() { portraitOf(m_schauspieler[2]); }

void PageDVDScreen::ucTextSchauspieler4_ucLeftClicked() { portraitOf(m_schauspieler[3]); }

void PageDVDScreen::ucTextSchauspieler5_ucLeftClicked() { portraitOf(m_schauspieler[4]); }

void PageDVDScreen::portraitOf(const ucText* field)
{
    // Each portrait opens at the cover's top-left corner.
    ShowPortrait(m_anzeige->x(), m_anzeige->y(), field->text());
}

void PageDVDScreen::ShowPortrait(int x, int y, const QString& name)
{
    HidePopUps();
    // An empty field has no person, so no portrait.
    if (name.isEmpty())
        return;
    // A file that cannot be shown shows nothing, like a missing one.
    const QImage picture =
        PictureFile::read(ProgramFiles::portrait(name), PictureFile::Names::BmpJpegGif, QString()).picture;
    if (picture.isNull())
        return;
    m_portrait->setPixmap(QPixmap::fromImage(picture));
    // E.g. a 300 x 400 picture: 150 / 300 * 400 = 200 px high; the picture is not null, so its
    // width is not zero.
    const int height = static_cast<int>(std::lround(double(kPortraitWidth) / picture.width() * picture.height()));
    m_portrait->resize(kPortraitWidth, height);
    m_portrait->move(x, y);
    // A new portrait starts its 1.5 s afresh.
    m_picTimer->stop();
    // Off screen the portrait is prepared but neither shown nor timed.
    if (onScreen()) {
        m_picTimer->start();
        m_portrait->show();
        m_portrait->raise();
    }
}

void PageDVDScreen::picTimer_Timer()
{
    // Stopped so the timer fires only once per start.
    m_picTimer->stop();
    m_portrait->hide();
}

void PageDVDScreen::HidePortrait() { m_portrait->hide(); }

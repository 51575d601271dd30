/*
 * The settings page. One column holds entries for window, trailer and shelf sizes, language,
 * currency and two switches. The design column beside it holds background and sound paths, five
 * colour swatches and a list of the .asd files in the designs folder. SetDesignEinstellungen
 * styles the controls; ShowEinstellungen fills them from the session's options and then loads the
 * active design from the list. Picking a list line loads that file into the design column and
 * records its name in m_chosenDesign, which design deletion and the list's restoring rely on.
 * Saving the settings checks every entry before it changes the session's options.
 */
#include "mainwindow/settingspages/PageEinstellungen.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/ListEnterKey.h"
#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "controls/ucText.h"
#include "data/BoxTexts.h"
#include "data/DesignFile.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "data/clsPathFunctions.h"
#include "host/FileRefusal.h"
#include "host/PageAction.h"
#include "host/PageControls.h"
#include "host/PageHost.h"
#include "host/PageLayout.h"
#include "session/Session.h"
#include "mainwindow/settingspages/ColorLabel.h"
#include "platform/ColorDialogService.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/ScreenService.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <optional>
#include <utility>

using PageControls::make;

namespace {

// Height of every entry, caption text and swatch, so the rows of the two columns line up.
constexpr int kEntryHeight = 25;
constexpr int kDesignListHeight = 120;
// Width of each colour swatch; SetSizes gives the caption beside it the rest of the column width.
constexpr int kSwatchWidth = 45;

// File dialog filter for the three sound entries only; the background entry gets the designs
// folder but no filter.
const QString kSoundFilter = QStringLiteral("Sound-Files (*.wav,*.mid) | *.wav;*.mid");

} // namespace

// Only builds and wires the controls. Captions, limits and combo items come from
// SetDesignEinstellungen, and values from ShowEinstellungen.
PageEinstellungen::PageEinstellungen(PageHost& host, std::function<QStringList()> applyLanguageAndDesign)
    : QObject(host.clientArea()), m_host(host), m_applyLanguageAndDesign(std::move(applyLanguageAndDesign))
{
    using namespace PageControls;
    QWidget* area = host.clientArea();
    // Only the height is set here; SetSizes sets the widths later.
    const auto entry = [area](const char* name) {
        auto* e = make<ucEntry>(area, name);
        e->resize(e->width(), kEntryHeight);
        return e;
    };
    m_ucEntryEinstBreite = entry("ucEntryEinstBreite");
    m_ucEntryEinstHoehe = entry("ucEntryEinstHoehe");
    m_ucEntryEinstTrailerBreite = entry("ucEntryEinstTrailerBreite");
    m_ucEntryEinstTrailerHoehe = entry("ucEntryEinstTrailerHoehe");
    m_ucEntryEinstRegalBreite = entry("ucEntryEinstRegalBreite");
    m_ucEntryEinstRegalHoehe = entry("ucEntryEinstRegalHoehe");
    m_ucEntryEinstFeld = entry("ucEntryEinstFeld");
    m_ucEntryEinstSWButtons = entry("ucEntryEinstSWButtons");
    m_ucEntryEinstSprache = entry("ucEntryEinstSprache");
    m_ucEntryEinstWaehrung = entry("ucEntryEinstWaehrung");
    m_ucEntryEinstBG = entry("ucEntryEinstBG");
    m_ucEntryEinstSoundKlick = entry("ucEntryEinstSoundKlick");
    m_ucEntryEinstSoundStart = entry("ucEntryEinstSoundStart");
    m_ucEntryEinstSoundHinweis = entry("ucEntryEinstSoundHinweis");
    m_ucEntryEinstStumm = entry("ucEntryEinstStumm");
    m_ucEntryEinstDesignName = entry("ucEntryEinstDesignName");

    const auto text = [area](const char* name) {
        auto* t = make<ucText>(area, name);
        t->resize(t->width(), kEntryHeight);
        return t;
    };
    m_ucTextEinstColorFont = text("ucTextEinstColorFont");
    m_ucTextEinstColorBG = text("ucTextEinstColorBG");
    m_ucTextEinstColorEntryFont = text("ucTextEinstColorEntryFont");
    m_ucTextEinstColorEntryBG = text("ucTextEinstColorEntryBG");
    m_ucTextEinstColorRating = text("ucTextEinstColorRating");

    // Each swatch's click goes to its own handler, and all five handlers end in chooseColor.
    const auto swatch = [this, area](const char* name, void (PageEinstellungen::*click)()) {
        auto* s = make<ColorLabel>(area, name);
        s->resize(kSwatchWidth, kEntryHeight);
        connect(s, &ColorLabel::clicked, this, click);
        return s;
    };
    m_btEinstColorFont = swatch("btEinstColorFont", &PageEinstellungen::btEinstColorFont_Click);
    m_btEinstColorBG = swatch("btEinstColorBG", &PageEinstellungen::btEinstColorBG_Click);
    m_btEinstColorEntryFont = swatch("btEinstColorEntryFont", &PageEinstellungen::btEinstColorEntryFont_Click);
    m_btEinstColorEntryBG = swatch("btEinstColorEntryBG", &PageEinstellungen::btEinstColorEntryBG_Click);
    m_btEinstColorRating = swatch("btEinstColorRating", &PageEinstellungen::btEinstColorRating_Click);

    m_fileDesign = make<QListWidget>(area, "FileDesign");
    m_fileDesign->setFont(FontHelper::labelFont());
    m_fileDesign->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileDesign->resize(m_fileDesign->width(), kDesignListHeight);
    // A mouse press makes the line current before it selects it, so the
    // click itself loads (also the design already chosen, again); a choice by
    // keyboard or by the page selects and makes current at once. Enter loads
    // the current line again, as a click on it does.
    connect(m_fileDesign, &QListWidget::itemClicked, this, [this] { FileDesign_Click(); });
    ListEnterKey::actsAsClick(m_fileDesign, [this](const QModelIndex&) { FileDesign_Click(); });
    // refreshDesignList and selectQuietly block these signals, so only choices by the user or by
    // ShowEinstellungen reach here. A current row with nothing selected loads nothing.
    connect(m_fileDesign, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !selectedDesign().isEmpty())
            FileDesign_Click();
    });

    m_btDesignLoeschen = makeButton(area, "btDesignLoeschen");
    m_btDesignSpeichern = makeButton(area, "btDesignSpeichern");
    m_btEinstSpeichern = makeButton(area, "btEinstSpeichern");
    connect(m_btDesignLoeschen, &QPushButton::clicked, this, &PageEinstellungen::btDesignLoeschen_Click);
    connect(m_btDesignSpeichern, &QPushButton::clicked, this, &PageEinstellungen::btDesignSpeichern_Click);
    connect(m_btEinstSpeichern, &QPushButton::clicked, this, &PageEinstellungen::btEinstSpeichern_Click);
}

QString PageEinstellungen::designsFolder() { return ProgramFiles::designs(); }

// A name such as .hidden is refused; the rest of the check is left to
// clsPathFunctions::isPlainFileName. The name is checked without the .asd ending.
bool PageEinstellungen::isUsableDesignName(const QString& name)
{
    // A hidden file would not show in the list of designs.
    return !name.startsWith(u'.') && clsPathFunctions::isPlainFileName(name);
}

// ShowEinstellungen and HideEinstellungen walk this list, so a control left out of it would not
// follow the page's showing and hiding.
QList<QWidget*> PageEinstellungen::allControls() const
{
    return {m_ucEntryEinstBreite,       m_ucEntryEinstHoehe,        m_ucEntryEinstTrailerBreite,
            m_ucEntryEinstTrailerHoehe, m_ucEntryEinstRegalBreite,  m_ucEntryEinstRegalHoehe,
            m_ucEntryEinstFeld,         m_ucEntryEinstSWButtons,    m_ucEntryEinstSprache,
            m_ucEntryEinstWaehrung,     m_ucEntryEinstBG,           m_ucEntryEinstSoundKlick,
            m_ucEntryEinstSoundStart,   m_ucEntryEinstSoundHinweis, m_ucEntryEinstStumm,
            m_ucEntryEinstDesignName,   m_ucTextEinstColorFont,     m_ucTextEinstColorBG,
            m_ucTextEinstColorEntryFont, m_ucTextEinstColorEntryBG, m_ucTextEinstColorRating,
            m_btEinstColorFont,         m_btEinstColorBG,           m_btEinstColorEntryFont,
            m_btEinstColorEntryBG,      m_btEinstColorRating,       m_fileDesign,
            m_btDesignLoeschen,         m_btDesignSpeichern,        m_btEinstSpeichern};
}

// The limit is 0 only while the value is set, as the path entries keep it for good. A stored value
// longer than the entry accepts, such as a 20-character free-field caption against a limit of 15,
// therefore goes in whole.
void PageEinstellungen::showWhole(ucEntry* entry, const QString& text)
{
    const std::int16_t limit = entry->MaxCharacters();
    entry->setMaxCharacters(0);
    entry->setValue(text);
    entry->setMaxCharacters(limit);
}

// ---------------------------------------------------------------- design, show, hide

void PageEinstellungen::SetDesignEinstellungen()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    const clsTranslation& style = m_host.session().StyleTexts();

    struct EntryDesign {
        ucEntry* entry;
        int caption;
        std::uint8_t style;
        std::int16_t labelwidth;
        std::int16_t maxCharacters;
    };
    // Style 2 goes to the four entries that get combo items below, and style 3 to the four that
    // get a dialog folder. The design name's label is narrower, 100 against 160.
    const EntryDesign entries[] = {
        {m_ucEntryEinstBreite, StyleText::WindowWidth, 1, 160, 4},
        {m_ucEntryEinstHoehe, StyleText::WindowHeight, 1, 160, 4},
        {m_ucEntryEinstTrailerBreite, StyleText::TrailerWidth, 1, 160, 4},
        {m_ucEntryEinstTrailerHoehe, StyleText::TrailerHeight, 1, 160, 4},
        {m_ucEntryEinstRegalBreite, StyleText::ShelfWidth, 1, 160, 4},
        {m_ucEntryEinstRegalHoehe, StyleText::ShelfHeight, 1, 160, 4},
        {m_ucEntryEinstFeld, StyleText::FreeField, 1, 160, 15},
        {m_ucEntryEinstSWButtons, StyleText::SideSwitches, 2, 160, 3},
        {m_ucEntryEinstSprache, StyleText::Language, 2, 160, 3},
        {m_ucEntryEinstWaehrung, StyleText::Currency, 2, 160, 3},
        {m_ucEntryEinstBG, StyleText::BackgroundPicture, 3, 160, 0},
        {m_ucEntryEinstSoundKlick, StyleText::ClickSound, 3, 160, 0},
        {m_ucEntryEinstSoundStart, StyleText::StartSound, 3, 160, 0},
        {m_ucEntryEinstSoundHinweis, StyleText::AlertSound, 3, 160, 0},
        {m_ucEntryEinstStumm, StyleText::Sound, 2, 160, 0},
        {m_ucEntryEinstDesignName, StyleText::DesignName, 1, 100, 30},
    };
    // Every design change styles and limits each entry anew. A limit of 0 goes to the background,
    // the three sound entries and the sound switch.
    for (const EntryDesign& d : entries) {
        d.entry->SetDesign(style.MultiWord(d.caption), d.style, d.labelwidth, 10, design, false);
        d.entry->setMaxCharacters(d.maxCharacters);
    }
    // The four path entries open their file dialogs in the designs folder.
    for (ucEntry* e : {m_ucEntryEinstBG, m_ucEntryEinstSoundKlick, m_ucEntryEinstSoundStart,
                       m_ucEntryEinstSoundHinweis})
        e->setDialogFolder(designsFolder());
    for (ucEntry* e : {m_ucEntryEinstSoundKlick, m_ucEntryEinstSoundStart, m_ucEntryEinstSoundHinweis})
        e->setDialogFilter(kSoundFilter);

    const std::pair<ucEntry*, std::array<QString, 2>> combos[] = {
        {m_ucEntryEinstSWButtons, {style.MultiWord(StyleText::On), style.MultiWord(StyleText::Off)}},
        {m_ucEntryEinstStumm, {style.MultiWord(StyleText::On), style.MultiWord(StyleText::Off)}},
        {m_ucEntryEinstSprache, {style.MultiWord(StyleText::LanguageGerman), style.MultiWord(StyleText::LanguageEnglish)}},
        {m_ucEntryEinstWaehrung, {QStringLiteral("\u20AC"), QStringLiteral("$")}},
    };
    // Items are cleared first, so a design change in another language replaces the pair instead of
    // adding a second one.
    for (const auto& [combo, items] : combos) {
        combo->ClearCombo();
        for (const QString& item : items)
            combo->AddComboEntry(item);
    }

    const std::pair<ucText*, int> texts[] = {
        {m_ucTextEinstColorFont, StyleText::DesignLabels},
        {m_ucTextEinstColorBG, StyleText::DesignLabels},
        {m_ucTextEinstColorEntryFont, StyleText::DesignEntries},
        {m_ucTextEinstColorEntryBG, StyleText::DesignEntries},
        {m_ucTextEinstColorRating, StyleText::DesignRating},
    };
    for (const auto& [text, caption] : texts)
        text->SetDesign(style.MultiWord(caption), 1, 10, design, 160, false);

    // The list takes the entry colours from the options, not from a design the page shows.
    ColorHelper::setBoxColors(m_fileDesign, o.ColorEntryFont(), o.ColorEntryBG());
    // The list is rebuilt from the folder, and then the design shown before is reselected with
    // signals blocked, so it is not loaded again. If its file is gone, no line is selected.
    const QString chosen = m_chosenDesign;
    refreshDesignList();
    selectQuietly(chosen);

    m_btDesignLoeschen->setText(style.MultiWord(StyleText::DeleteDesign));
    m_btDesignSpeichern->setText(style.MultiWord(StyleText::SaveDesign));
    m_btEinstSpeichern->setText(style.MultiWord(StyleText::SaveSettings));

    // Once styled, the entries have all their parts. The design column on the
    // left first, top to bottom, then the settings column beside it.
    TabOrder::chain({m_ucEntryEinstBG, m_btEinstColorFont, m_btEinstColorBG, m_btEinstColorEntryFont,
                     m_btEinstColorEntryBG, m_btEinstColorRating, m_ucEntryEinstSoundKlick, m_ucEntryEinstSoundStart,
                     m_ucEntryEinstSoundHinweis, m_fileDesign, m_ucEntryEinstDesignName, m_btDesignSpeichern,
                     m_btDesignLoeschen, m_ucEntryEinstSprache, m_ucEntryEinstBreite, m_ucEntryEinstHoehe,
                     m_ucEntryEinstTrailerBreite, m_ucEntryEinstTrailerHoehe, m_ucEntryEinstRegalBreite,
                     m_ucEntryEinstRegalHoehe, m_ucEntryEinstFeld, m_ucEntryEinstWaehrung,
                     m_ucEntryEinstSWButtons, m_ucEntryEinstStumm, m_btEinstSpeichern});
}

// Fills both columns from the session's options, then hands the design column to the active
// design's file.
void PageEinstellungen::ShowEinstellungen()
{
    for (QWidget* w : allControls())
        w->show();

    const clsOptions& o = m_host.session().Options();
    const clsTranslation& style = m_host.session().StyleTexts();
    // Any Shortcuts or Sound value other than 1 shows as Off, and any Language other than 0 shows
    // as English.
    const std::pair<ucEntry*, QString> values[] = {
        {m_ucEntryEinstBreite, QString::number(o.FormWidth())},
        {m_ucEntryEinstHoehe, QString::number(o.FormHeight())},
        {m_ucEntryEinstTrailerBreite, QString::number(o.TrailerWidth())},
        {m_ucEntryEinstTrailerHoehe, QString::number(o.TrailerHeight())},
        {m_ucEntryEinstRegalBreite, QString::number(o.RegalWidth())},
        {m_ucEntryEinstRegalHoehe, QString::number(o.RegalHeight())},
        {m_ucEntryEinstFeld, o.OwnLabelCaption()},
        {m_ucEntryEinstSWButtons, style.MultiWord(o.Shortcuts() == 1 ? StyleText::On : StyleText::Off)},
        {m_ucEntryEinstSprache, style.MultiWord(o.Language() != 0 ? StyleText::LanguageEnglish : StyleText::LanguageGerman)},
        {m_ucEntryEinstWaehrung, o.CurrencyChar()},
        {m_ucEntryEinstBG, o.BGpath()},
        {m_ucEntryEinstSoundKlick, o.SoundClick()},
        {m_ucEntryEinstSoundStart, o.SoundStart()},
        {m_ucEntryEinstSoundHinweis, o.SoundAlert()},
        {m_ucEntryEinstStumm, style.MultiWord(o.Sound() == 1 ? StyleText::On : StyleText::Off)},
        {m_ucEntryEinstDesignName, clsPathFunctions::getFilename(o.DesignPath(), false)},
    };
    // Stored values go in whole, past the entries' typing limits.
    for (const auto& [entry, value] : values)
        showWhole(entry, value);

    m_ucTextEinstColorFont->setText(style.MultiWord(StyleText::TextColour));
    m_ucTextEinstColorBG->setText(style.MultiWord(StyleText::BackgroundColour));
    m_ucTextEinstColorEntryFont->setText(style.MultiWord(StyleText::TextColour));
    m_ucTextEinstColorEntryBG->setText(style.MultiWord(StyleText::BackgroundColour));
    m_ucTextEinstColorRating->setText(style.MultiWord(StyleText::StarColour));
    m_btEinstColorFont->setColor(o.ColorFont());
    m_btEinstColorBG->setColor(o.ColorBG());
    m_btEinstColorEntryFont->setColor(o.ColorEntryFont());
    m_btEinstColorEntryBG->setColor(o.ColorEntryBG());
    m_btEinstColorRating->setColor(o.ColorRating());

    // The page now shows the settings' values, not a design of the list.
    m_chosenDesign.clear();
    // The refresh leaves no current row, so the setCurrentRow below always changes the row. With
    // signals open, that change loads the design into the design column.
    refreshDesignList();
    // Without the settings' design file no line is chosen, and saving the settings then stops at
    // the design-name check until a design is picked.
    if (!clsPathFunctions::checkIfFileExists(o.DesignPath(), 0)) {
        m_host.StatusMsg(MessageText::FileUnusable,
                         causeSuffix(fileRefusal(o.DesignPath(), QStringLiteral("the settings name no design"))));
        return;
    }
    // Taken with its ending, as the list lines show it, for example Dark.asd.
    const QString active = clsPathFunctions::getFilename(o.DesignPath(), true);
    for (int i = 0; i < m_fileDesign->count(); ++i) {
        if (m_fileDesign->item(i)->text() == active)
            m_fileDesign->setCurrentRow(i);
    }
}

void PageEinstellungen::HideEinstellungen()
{
    for (QWidget* w : allControls())
        w->hide();
}

// Only the width drives this layout; the height is not used.
void PageEinstellungen::SetSizes(int W, int)
{
    PageLayout l(m_host.FormFunctions(), W);
    // Each column is half the page less 40. At W 1000 both columns are 460 wide, and each colour
    // caption is 415 wide beside a 45-pixel swatch.
    const int width = W / 2 - 40;
    const QList<QWidget*> right = {m_ucEntryEinstSprache,     m_ucEntryEinstBreite,      m_ucEntryEinstHoehe,
                                   m_ucEntryEinstTrailerBreite, m_ucEntryEinstTrailerHoehe, m_ucEntryEinstRegalBreite,
                                   m_ucEntryEinstRegalHoehe,  m_ucEntryEinstFeld,       m_ucEntryEinstWaehrung,
                                   m_ucEntryEinstSWButtons,   m_ucEntryEinstStumm,      m_btEinstSpeichern};
    const QList<QWidget*> left = {m_ucEntryEinstBG,         m_ucEntryEinstSoundKlick, m_ucEntryEinstSoundStart,
                                  m_ucEntryEinstSoundHinweis, m_fileDesign,           m_ucEntryEinstDesignName,
                                  m_btDesignSpeichern,      m_btDesignLoeschen};
    const std::pair<ucText*, ColorLabel*> colorRows[] = {
        {m_ucTextEinstColorFont, m_btEinstColorFont},
        {m_ucTextEinstColorBG, m_btEinstColorBG},
        {m_ucTextEinstColorEntryFont, m_btEinstColorEntryFont},
        {m_ucTextEinstColorEntryBG, m_btEinstColorEntryBG},
        {m_ucTextEinstColorRating, m_btEinstColorRating},
    };

    // Widths, then lefts, then heights.
    for (QWidget* w : right)
        PageLayout::setWidth(w, width);
    for (QWidget* w : left)
        PageLayout::setWidth(w, width);
    for (const auto& [text, swatch] : colorRows) {
        PageLayout::setWidth(text, width - kSwatchWidth);
        PageLayout::setWidth(swatch, kSwatchWidth);
    }
    // The list named right goes to the second of two places and the list named left to the first.
    // The colour rows start at the left edge of that first place.
    for (QWidget* w : right)
        l.centre(w, 2, 2);
    for (QWidget* w : left)
        l.centre(w, 1, 2);
    const int rowLeft = l.left(width, 1, 2);
    for (const auto& [text, swatch] : colorRows) {
        PageLayout::setLeft(text, rowLeft);
        PageLayout::setLeft(swatch, rowLeft + text->width());
    }
    // One entry's height is the row pitch of both columns, and the swatches take it too.
    const int step = m_ucEntryEinstBreite->height();
    for (const auto& [text, swatch] : colorRows)
        PageLayout::setHeight(swatch, step);

    // Tops: the two columns side by side, row by row.
    l.start(100);
    const std::pair<QList<QWidget*>, QWidget*> rows[] = {
        {{m_ucEntryEinstBG}, m_ucEntryEinstSprache},
        {{m_ucTextEinstColorFont, m_btEinstColorFont}, m_ucEntryEinstBreite},
        {{m_ucTextEinstColorBG, m_btEinstColorBG}, m_ucEntryEinstHoehe},
        {{m_ucTextEinstColorEntryFont, m_btEinstColorEntryFont}, m_ucEntryEinstTrailerBreite},
        {{m_ucTextEinstColorEntryBG, m_btEinstColorEntryBG}, m_ucEntryEinstTrailerHoehe},
        {{m_ucTextEinstColorRating, m_btEinstColorRating}, m_ucEntryEinstRegalBreite},
        {{m_ucEntryEinstSoundKlick}, m_ucEntryEinstRegalHoehe},
        {{m_ucEntryEinstSoundStart}, m_ucEntryEinstFeld},
        {{m_ucEntryEinstSoundHinweis}, m_ucEntryEinstWaehrung},
    };
    for (const auto& [beside, rightControl] : rows) {
        for (QWidget* w : beside)
            l.sameRow(w);
        l.row(rightControl, step);
    }
    // The list starts beside the switch row, 5 pixels lower, and the last two switches continue
    // down the right column beside it.
    l.sameRow(m_fileDesign);
    PageLayout::setTop(m_fileDesign, m_fileDesign->y() + 5);
    l.row(m_ucEntryEinstSWButtons, step);
    l.row(m_ucEntryEinstStumm, step);

    // The controls under the list are placed from its bottom: the name 10 below it, the save
    // button one button height further, delete right under save, and the settings button level
    // with delete.
    const int listBottom = m_fileDesign->y() + m_fileDesign->height();
    PageLayout::setTop(m_ucEntryEinstDesignName, listBottom + 10);
    PageLayout::setTop(m_btDesignSpeichern, listBottom + m_btDesignSpeichern->height() + 10);
    PageLayout::setTop(m_btDesignLoeschen, m_btDesignSpeichern->y() + m_btDesignSpeichern->height());
    PageLayout::setTop(m_btEinstSpeichern, m_btDesignLoeschen->y());
}

// ---------------------------------------------------------------- the settings

void PageEinstellungen::btEinstSpeichern_Click()
{
    Session& session = m_host.session();
    const clsTranslation& style = session.StyleTexts();
    // Compares with the translated texts of the current language, so a value that matches only
    // another language's text fails.
    const auto holdsOneOf = [&style](const ucEntry* e, int a, int b) {
        return e->value() == style.MultiWord(a) || e->value() == style.MultiWord(b);
    };
    // Each refusal names the failing field by its caption, or, for a missing design file, by the
    // file's name.
    const auto refuse = [this](const QString& what) { m_host.StatusMsg(MessageText::InvalidSetting, causeSuffix(what)); };

    // The checks in their order; the first that fails is the one reported.
    if (!holdsOneOf(m_ucEntryEinstSprache, StyleText::LanguageGerman, StyleText::LanguageEnglish))
        return refuse(m_ucEntryEinstSprache->Caption());
    // The limits of the screen the main window stands on.
    const QSize screen = Screens::get().size(m_host.clientArea());
    // The screen size is clamped into 16 bits before it becomes an upper limit.
    const std::int16_t W = PageLayout::clamp16(screen.width());
    const std::int16_t H = PageLayout::clamp16(screen.height());
    const struct {
        ucEntry* entry;
        std::int16_t min;
        std::int16_t max;
    } sizes[] = {
        {m_ucEntryEinstBreite, clsOptions::kMinFormWidth, W},
        {m_ucEntryEinstHoehe, clsOptions::kMinFormHeight, H},
        {m_ucEntryEinstTrailerBreite, clsOptions::kMinTrailerSize, W},
        {m_ucEntryEinstTrailerHoehe, clsOptions::kMinTrailerSize, H},
        {m_ucEntryEinstRegalBreite, clsOptions::kMinRegalSize, W},
        {m_ucEntryEinstRegalHoehe, clsOptions::kMinRegalSize, H},
    };
    // Each size must be a number between its option's minimum and the screen's width or height. A
    // window 2000 wide on a 1920 screen is refused.
    for (const auto& s : sizes) {
        if (!s.entry->IsValueNumericBetween(s.min, s.max))
            return refuse(s.entry->Caption());
    }
    // Only a line that is both current and selected counts as the chosen design.
    const QString design = selectedDesign();
    // With no design chosen there is no file to name: the field to fill is named.
    if (design.isEmpty())
        return refuse(m_ucEntryEinstDesignName->Caption());
    // The file is checked again here, because the folder may have changed since the list was read.
    if (!clsPathFunctions::checkIfFileExists(designsFolder() + u'/' + design, 0))
        return refuse(design);
    if (!holdsOneOf(m_ucEntryEinstSWButtons, StyleText::On, StyleText::Off))
        return refuse(m_ucEntryEinstSWButtons->Caption());
    if (!holdsOneOf(m_ucEntryEinstStumm, StyleText::On, StyleText::Off))
        return refuse(m_ucEntryEinstStumm->Caption());
    // The free-field caption must not be empty; the currency entry's text is stored without any
    // check.
    if (m_ucEntryEinstFeld->value().isEmpty())
        return refuse(m_ucEntryEinstFeld->Caption());

    // The settings change only when their file was written.
    const bool saved = runAction(m_host, MessageText::InvalidNumberOrNotSaved, [&] {
        // All fields are written inside one changeSettings call, tagged as a change made by the
        // user.
        session.changeSettings([&](clsOptions& o) {
            const auto whole = [](const ucEntry* e) {
                // Every size passed the range check; its parsed value is floored before narrowing,
                // so 800.7 is stored as 800.
                return Numbers::toInt16(Numbers::intFloor(Numbers::parse(e->value())));
            };
            o.setFormWidth(whole(m_ucEntryEinstBreite));
            o.setFormHeight(whole(m_ucEntryEinstHoehe));
            o.setTrailerWidth(whole(m_ucEntryEinstTrailerBreite));
            o.setTrailerHeight(whole(m_ucEntryEinstTrailerHoehe));
            o.setRegalWidth(whole(m_ucEntryEinstRegalBreite));
            o.setRegalHeight(whole(m_ucEntryEinstRegalHoehe));
            o.setDesignPath(designsFolder() + u'/' + design);
            o.setShortcuts(m_ucEntryEinstSWButtons->value() == style.MultiWord(StyleText::On) ? 1 : 0);
            o.setSound(m_ucEntryEinstStumm->value() == style.MultiWord(StyleText::On) ? 1 : 0);
            // Only the exact German text gives 0; the check above leaves the English text as the
            // only other value, which gives 1.
            o.setLanguage(m_ucEntryEinstSprache->value() == style.MultiWord(StyleText::LanguageGerman) ? 0 : 1);
            o.setOwnLabelCaption(m_ucEntryEinstFeld->value());
            o.setCurrencyChar(m_ucEntryEinstWaehrung->value());
        }, Session::SettingsBy::User);
    });
    // Nothing is reloaded when the change failed.
    if (!saved)
        return;

    // Runs only after a successful save: the session reloads its settings, language and design are
    // applied, and the page is shown again.
    runAction(m_host, MessageText::InvalidNumberOrNotSaved, [&] {
        // Background, sounds and colours now come from the chosen design.
        session.LoadEinstellungen();
        // Returns the files whose texts could not be read; an empty list means every file was
        // read.
        const QStringList unread = m_applyLanguageAndDesign();
        m_host.ShowPage(Page::SeiteEinstellungen);
        // Saved, but texts are missing: the files that keep them are named.
        if (unread.isEmpty())
            m_host.StatusMsg(MessageText::Saved);
        else
            m_host.StatusMsg(MessageText::FileUnusable, causeSuffix(unread.join(QStringLiteral("; "))));
    });
}

// ---------------------------------------------------------------- the design list

void PageEinstellungen::refreshDesignList()
{
    // Blocked so that clearing and refilling the list never reach FileDesign_Click through
    // currentRowChanged.
    const QSignalBlocker block(m_fileDesign);
    m_fileDesign->clear();
    const QDir dir(designsFolder());
    // Only files ending in .asd are listed, sorted by name without regard to case, so Alpha.asd
    // comes before beta.asd.
    m_fileDesign->addItems(dir.entryList({QStringLiteral("*.asd")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // The list ends with no current row and nothing selected; callers select what they need.
    m_fileDesign->setCurrentRow(-1);
    m_fileDesign->clearSelection();
}

QString PageEinstellungen::selectedDesign() const
{
    const QListWidgetItem* item = m_fileDesign->currentItem();
    // A current line that is not selected, such as one the user deselected, counts as no choice.
    return item && item->isSelected() ? item->text() : QString();
}

void PageEinstellungen::selectQuietly(const QString& name)
{
    const QSignalBlocker block(m_fileDesign);
    // An empty name, or one not in the list, clears the choice. Under single selection, setting
    // the current item also selects it, which selectedDesign needs.
    const QList<QListWidgetItem*> found = name.isEmpty() ? QList<QListWidgetItem*>()
                                                         : m_fileDesign->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        m_fileDesign->setCurrentRow(-1);
        m_fileDesign->clearSelection();
    } else {
        m_fileDesign->setCurrentItem(found.first());
    }
}

// Loads the selected design file into the design column; the settings column is never touched.
void PageEinstellungen::FileDesign_Click()
{
    const QString name = selectedDesign();
    if (name.isEmpty())
        return;

    // The whole file is read and checked before the page takes any of it.
    const QString path = designsFolder() + u'/' + name;
    // The design is named, and what is wrong with its file where that is known.
    const auto refuse = [&](const QString& why) {
        // The list goes back, quietly, to the design whose values the page still shows, so the
        // refused line is not tried again.
        selectQuietly(m_chosenDesign);
        m_host.StatusMsg(MessageText::FileUnusable, causeSuffix(why));
    };
    if (!clsPathFunctions::checkIfFileExists(path, 0)) {
        refuse(name);
        return;
    }
    std::optional<DesignFile> design;
    // A read error reaches refuse with its detail, and the page keeps all its values.
    if (!runAction([&] { design = DesignFile::read(path); }, [&](const RuntimeError& e) { refuse(e.detail()); }))
        return;

    // Drops the four characters of .asd, so Dark.asd shows as Dark, the name btDesignSpeichern
    // would save it under again.
    showWhole(m_ucEntryEinstDesignName, name.left(name.size() - 4));
    showWhole(m_ucEntryEinstBG, design->BGpath);
    showWhole(m_ucEntryEinstSoundKlick, design->SoundClick);
    showWhole(m_ucEntryEinstSoundStart, design->SoundStart);
    showWhole(m_ucEntryEinstSoundHinweis, design->SoundAlert);
    const Design& colors = design->colors;
    m_btEinstColorFont->setColor(colors.font);
    m_btEinstColorBG->setColor(colors.background);
    m_btEinstColorEntryFont->setColor(colors.entryFont);
    m_btEinstColorEntryBG->setColor(colors.entryBackground);
    m_btEinstColorRating->setColor(colors.rating);
    // Kept for btDesignLoeschen, which refuses to delete while this flag is set.
    m_host.session().setDesignGeschuetzt(design->refusesDelete());
    // Set last, only once every field shows the file's values.
    m_chosenDesign = name;
}

// ---------------------------------------------------------------- colours

void PageEinstellungen::chooseColor(ColorLabel* label)
{
    // The chooser knows plain colours only; a system colour starts as what it shows.
    Color start = label->color();
    // For example, a system colour becomes the RGB colour it draws with at this moment.
    if (ColorHelper::isSystemColor(start))
        start = ColorHelper::fromQColor(ColorHelper::toQColor(start));
    // A cancelled dialog returns nothing, and the swatch stays unchanged.
    if (const std::optional<std::int32_t> chosen = ColorDialogs::get().chooseColor(start))
        label->setColor(*chosen);
}

// The five handlers differ only in the swatch they pass.
void PageEinstellungen::btEinstColorFont_Click() { chooseColor(m_btEinstColorFont); }

void PageEinstellungen::btEinstColorBG_Click() { chooseColor(m_btEinstColorBG); }

void PageEinstellungen::btEinstColorEntryFont_Click() { chooseColor(m_btEinstColorEntryFont); }

void PageEinstellungen::btEinstColorEntryBG_Click() { chooseColor(m_btEinstColorEntryBG); }

void PageEinstellungen::btEinstColorRating_Click() { chooseColor(m_btEinstColorRating); }

// ---------------------------------------------------------------- saving and deleting designs

void PageEinstellungen::btDesignSpeichern_Click()
{
    runAction(m_host, MessageText::DesignNotSaved, [this] {
        ucEntry* const background = m_ucEntryEinstBG;
        const std::array<ucEntry*, 3> sounds = {m_ucEntryEinstSoundKlick, m_ucEntryEinstSoundStart,
                                                m_ucEntryEinstSoundHinweis};
        // Relative paths are made full and written back into the entries first, so the saved file
        // and the page both hold full paths.
        for (ucEntry* e : {background, sounds[0], sounds[1], sounds[2]}) {
            QString path = e->value();
            showWhole(e, clsPathFunctions::ChangeIntoFullPathIfRelative(path));
        }
        // A missing background stops the save; missing sounds are only emptied below.
        if (!clsPathFunctions::checkIfFileExists(background->value(), 0)) {
            m_host.StatusMsg(MessageText::FileUnusable,
                             causeSuffix(fileRefusal(background->value(),
                                                     QStringLiteral("the design names no background picture"))));
            return;
        }
        for (ucEntry* e : sounds) {
            if (!clsPathFunctions::checkIfFileExists(e->value(), 0))
                showWhole(e, QString());
        }

        // Built from what the page shows, with the swatches' colours in the order font,
        // background, entry font, entry background, rating.
        DesignFile design;
        design.BGpath = background->value();
        design.SoundClick = sounds[0]->value();
        design.SoundStart = sounds[1]->value();
        design.SoundAlert = sounds[2]->value();
        design.colors = {m_btEinstColorFont->color(), m_btEinstColorBG->color(), m_btEinstColorEntryFont->color(),
                         m_btEinstColorEntryBG->color(), m_btEinstColorRating->color()};

        // The name makes a file in the designs folder and nowhere else.
        const QString name = m_ucEntryEinstDesignName->value();
        // Checked without the ending; .asd is added below, so Dark saves as Dark.asd in the
        // designs folder.
        if (!isUsableDesignName(name)) {
            m_host.StatusMsg(MessageText::DesignNotSaved);
            return;
        }
        const QString path = designsFolder() + u'/' + name + QStringLiteral(".asd");
        // An existing file is either refused as protected or overwritten only after a Yes.
        if (clsPathFunctions::checkIfFileExists(path, 0)) {
            // A protected file is refused before the user is asked anything.
            if (DesignFile::refusesOverwrite(path)) {
                m_host.StatusMsg(MessageText::DesignProtectedFromOverwrite);
                return;
            }
            const clsTranslation& box = m_host.session().BoxTexts();
            if (Messages::get().messageBox(box.MultiWord(BoxText::AskOverwriteDesign), MsgButtons::YesNo, box.MultiWord(BoxText::ConfirmTitle)) != MsgAnswer::Yes)
                return;
        }
        design.write(path);
        m_host.StatusMsg(MessageText::Saved);
        m_host.ShowPage(Page::SeiteEinstellungen);
    });
}

// Deletes the design file the page shows, after three checks in order: nothing chosen, the design
// in use, a protected design.
void PageEinstellungen::btDesignLoeschen_Click()
{
    // The design the page shows, whatever line the list has highlighted.
    const QString name = m_chosenDesign;
    if (name.isEmpty()) {
        m_host.StatusMsg(MessageText::NothingSelected);
        return;
    }
    const QString path = designsFolder() + u'/' + name;
    // The design the settings use cannot be deleted, whatever form of path names it.
    if (Paths::sameFile(m_host.session().Options().DesignPath(), path)) {
        m_host.StatusMsg(MessageText::InUse);
        return;
    }
    // The flag comes from the last design loaded by FileDesign_Click, which is the one
    // m_chosenDesign names.
    if (m_host.session().DesignGeschuetzt()) {
        m_host.StatusMsg(MessageText::DesignProtectedFromDelete);
        return;
    }
    const clsTranslation& box = m_host.session().BoxTexts();
    if (Messages::get().messageBox(box.MultiWord(BoxText::AskDelete), MsgButtons::YesNo, box.MultiWord(BoxText::ConfirmTitle)) != MsgAnswer::Yes)
        return;
    // The system's error text goes into the message together with the full path.
    if (QFile file(path); !file.remove()) {
        m_host.StatusMsg(MessageText::DeleteFailed,
                         causeSuffix(QStringLiteral("cannot remove %1: %2").arg(path, file.errorString())));
        return;
    }
    m_host.StatusMsg(MessageText::Removed);
    m_host.ShowPage(Page::SeiteEinstellungen);
}

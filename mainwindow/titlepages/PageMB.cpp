/*
 * Changes one place across every title of the collection at once: the user picks a place (nine
 * list fields or the long-text files), a mode (set, replace, set where found), a find text and a
 * replacement. btMB_Click checks the input, asks a confirmation whose wording question builds with
 * fill, then sends place 1 to massChangeLongTexts and maps every other place to list fields for
 * MassChangeField. Field changes run inside one session changeCollection call, while long texts
 * are rewritten file by file. Both return the number of titles that actually changed, or nothing
 * when a failure has already been shown.
 */
#include "mainwindow/titlepages/PageMB.h"

#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/StyleTexts.h"
#include "data/clsDefaultTextfileHandler.h"
#include "data/clsPathFunctions.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageLayout.h"
#include "host/PageControls.h"
#include "platform/MessageService.h"
#include "platform/RuntimeError.h"

#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QStringList>

#include <vector>

#include <optional>

using PageControls::make;

namespace {

constexpr int kEntryHeight = 25;
// Place 5 of the place option stands for all five actor fields together.
constexpr std::int16_t kPlaceActors = 5;

// An empty find text is in every non-empty value and in no empty one.
bool contains(const QString& value, const QString& find)
{
    return !value.isEmpty() && value.contains(find, Qt::CaseInsensitive);
}

// The pattern with %1, %2, ... replaced by the texts in one pass: a text the
// user typed keeps a "%2" of its own, and a language file that leaves out a
// number gives no other text its place.
QString fill(const QString& pattern, const QStringList& texts)
{
    QString out;
    out.reserve(pattern.size());
    // Only a '%' followed by one digit from 1 to texts.size() is replaced; any other '%' is copied
    // as is, e.g. fill("%1 of %3", {"a", "b"}) gives "a of %3", and "%12" with twelve texts gives
    // the first text followed by "2".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const int k = pattern[i + 1].digitValue();
            if (k >= 1 && k <= texts.size()) {
                out += texts[k - 1];
                // Skips the digit so it is not copied after the inserted text.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace

PageMB::PageMB(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    using namespace PageControls;
    QWidget* area = host.clientArea();
    m_ucEntryMBFind = make<ucEntry>(area, "ucEntryMBFind");
    m_ucEntryMBReplace = make<ucEntry>(area, "ucEntryMBReplace");
    for (ucEntry* e : {m_ucEntryMBFind, m_ucEntryMBReplace})
        e->resize(e->width(), kEntryHeight);
    m_ucOptionMBModus = make<ucOption>(area, "ucOptionMBModus");
    m_ucOptionMBOrt = make<ucOption>(area, "ucOptionMBOrt");
    m_btMB = makeButton(area, "btMB");
    connect(m_btMB, &QPushButton::clicked, this, &PageMB::btMB_Click);
}

void PageMB::ShowMB()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ucEntryMBFind, m_ucEntryMBReplace, m_ucOptionMBModus,
                                                      m_ucOptionMBOrt, m_btMB})
        w->show();
}

void PageMB::HideMB()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ucEntryMBFind, m_ucEntryMBReplace, m_ucOptionMBModus,
                                                      m_ucOptionMBOrt, m_btMB})
        w->hide();
}

void PageMB::SetDesignMB()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    const clsTranslation& style = m_host.session().StyleTexts();
    m_ucEntryMBFind->SetDesign(style.MultiWord(StyleText::Find), 1, 120, 5, design, false);
    m_ucEntryMBReplace->SetDesign(style.MultiWord(StyleText::ReplaceWith), 1, 120, 5, design, false);
    // Mode has three choices and place ten; their captions are set below, option k + 1 from array
    // entry k.
    m_ucOptionMBModus->SetDesign(3, 0, 5, QString(), o.ColorFont(), o.ColorBG());
    m_ucOptionMBOrt->SetDesign(10, 0, 5, QString(), o.ColorFont(), o.ColorBG());
    static const int kPlaces[] = {StyleText::PlaceLongTexts, StyleText::PlaceFilmTitle, StyleText::PlaceGenre,
                                  StyleText::PlaceCountryYear, StyleText::PlaceActors, StyleText::PlaceDirector,
                                  StyleText::PlaceFormat, StyleText::PlaceFreeField, StyleText::CoverPath,
                                  StyleText::TrailerPath};
    // Option numbers start at 1, so place 1 is the long texts and place 5 the actors, matching the
    // switch in btMB_Click.
    for (int k = 0; k < 10; ++k)
        m_ucOptionMBOrt->SetCaption(static_cast<std::int16_t>(k + 1), style.MultiWord(kPlaces[k]));
    static const int kModes[] = {StyleText::Set, StyleText::Replace, StyleText::SetWhereFound};
    for (int k = 0; k < 3; ++k)
        m_ucOptionMBModus->SetCaption(static_cast<std::int16_t>(k + 1), style.MultiWord(kModes[k]));
    m_btMB->setText(style.MultiWord(StyleText::ChangeNow));
    // Once styled, the controls have all their parts; the choices come before the change they make.
    TabOrder::chain({m_ucOptionMBOrt, m_ucOptionMBModus, m_ucEntryMBFind, m_ucEntryMBReplace, m_btMB});
}

void PageMB::SetSizes(int W, int)
{
    PageLayout l(m_host.FormFunctions(), W);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ucEntryMBFind, m_ucEntryMBReplace, m_ucOptionMBModus,
                                                      m_ucOptionMBOrt, m_btMB}) {
        PageLayout::setWidth(w, W - 60);
        l.centre(w);
    }
    for (ucOption* o : {m_ucOptionMBModus, m_ucOptionMBOrt})
        PageLayout::setHeight(o, o->ListSize() * o->OptionFieldHeight());
    // Rows start at y = 100 in the order place, mode, find, replace, button.
    l.start(100);
    l.row(m_ucOptionMBOrt, m_ucOptionMBOrt->height() + 10);
    l.row(m_ucOptionMBModus, m_ucOptionMBModus->height() + 10);
    l.row(m_ucEntryMBFind, m_ucEntryMBFind->height());
    l.row(m_ucEntryMBReplace, m_ucEntryMBReplace->height() + 10);
    l.row(m_btMB, m_btMB->height());
}

void PageMB::btMB_Click()
{
    const std::int16_t mode = m_ucOptionMBModus->Selected();
    const QString find = m_ucEntryMBFind->value();
    const QString replace = m_ucEntryMBReplace->value();
    const std::int16_t place = m_ucOptionMBOrt->Selected();
    // The list file keeps the five actors on one line separated by "#"; the
    // entry page refuses it in an actor as well.
    if (place == kPlaceActors && replace.contains(u'#')) {
        // The message names the replace field by its caption.
        m_host.StatusMsg(MessageText::InvalidValue, causeSuffix(m_ucEntryMBReplace->Caption()));
        return;
    }
    const clsTranslation& box = m_host.session().BoxTexts();
    // Nothing changes unless the user answers yes to the question built from the current choices.
    if (Messages::get().messageBox(question(place, mode, find, replace), MsgButtons::YesNo,
                                   box.MultiWord(BoxText::ConfirmTitle)) != MsgAnswer::Yes)
        return;
    using L = clsDatentraegerList;
    std::vector<int> fields;
    switch (place) {
    case 1: {
        // Place 1 changes files rather than list fields and reports its own count.
        if (const std::optional<int> changed = massChangeLongTexts(replace, find, mode))
            m_host.StatusMsg(MessageText::TitlesChanged, u' ' + QString::number(*changed));
        return;
    }
    case 2: fields = {L::FieldFilmname}; break;
    case 3: fields = {L::FieldGenre}; break;
    case 4: fields = {L::FieldLandJahr}; break;
    case kPlaceActors:
        fields = {L::FieldSchauspieler1, L::FieldSchauspieler2, L::FieldSchauspieler3, L::FieldSchauspieler4,
                  L::FieldSchauspieler5};
        break;
    case 6: fields = {L::FieldRegie}; break;
    case 7: fields = {L::FieldFormat}; break;
    case 8: fields = {L::FieldSonstiges}; break;
    case 9: fields = {L::FieldBildpfad}; break;
    case 10: fields = {L::FieldTrailerpfad}; break;
    // Any other place value changes nothing.
    default: return;
    }
    // An empty optional means a failure was already reported, so no count is shown.
    if (const std::optional<int> changed = MassChangeField(fields, replace, find, mode))
        m_host.StatusMsg(MessageText::TitlesChanged, u' ' + QString::number(*changed));
}

QString PageMB::question(std::int16_t place, std::int16_t mode, const QString& find, const QString& replace) const
{
    const clsTranslation& box = m_host.session().BoxTexts();
    // A place or mode out of range falls back to a generic question.
    if (place < 1 || place > 10 || mode < 1 || mode > 3)
        return box.MultiWord(BoxText::AskChangeAll);
    // The place texts are consecutive box texts starting at ChangedLongText, so place 3 uses
    // ChangedLongText + 2.
    const QString what = box.MultiWord(BoxText::ChangedLongText + place - 1);
    const QString titles = QString::number(m_host.session().DVDListe().getListSize());
    const auto quoted = [&box](const QString& text) { return fill(box.MultiWord(BoxText::Quoted), {text}); };
    // An empty replacement is named in words rather than shown as empty quotes.
    const QString to = replace.isEmpty() ? box.MultiWord(BoxText::AnEmptyText) : quoted(replace);
    switch (mode) {
    case 1: return fill(box.MultiWord(BoxText::AskSetAll), {what, titles, to});
    case 2:
        // A long text has every occurrence replaced, a field its first.
        return fill(box.MultiWord(place == 1 ? BoxText::AskReplaceEveryInAll : BoxText::AskReplaceFirstInAll),
                    {what, titles, quoted(find), to});
    default:
        // With an empty find, contains matches every non-empty value, so the question asks about
        // all non-empty values.
        if (find.isEmpty())
            return fill(box.MultiWord(BoxText::AskSetAllNotEmpty), {what, titles, to});
        return fill(box.MultiWord(BoxText::AskSetAllWhereFound), {what, titles, quoted(find), to});
    }
}

std::optional<int> PageMB::massChangeLongTexts(const QString& replace, const QString& find, std::int16_t mode)
{
    const clsDatentraegerList& list = m_host.session().DVDListe();
    // Titles whose covers share a name share one long text: it changes once,
    // and each of them counts as changed.
    QHash<QString, bool> done;
    int changedTitles = 0;
    // The first failure is told; the other texts are still changed.
    std::optional<QString> failure;
    const auto fail = [&](const RuntimeError& e) {
        if (!failure)
            failure = e.detail();
    };
    // Titles run from 1 to the list size; each title's long-text path comes from its own field.
    for (int i = 1; i <= list.getListSize(); ++i) {
        const QString path = list.getDataString(i, clsDatentraegerList::FieldZusatztextPfad);
        if (const auto it = done.constFind(path); it != done.cend()) {
            changedTitles += it.value() ? 1 : 0;
            continue;
        }
        // The path is marked handled before any check, so a missing or unreadable file counts as
        // unchanged for every later title sharing it.
        bool& changed = done[path];
        changed = false;
        // A title whose long-text file does not exist is skipped; no file is created.
        if (!clsPathFunctions::checkIfFileExists(path, 0))
            continue;
        QString text;
        if (!runAction([&] { text = clsDefaultTextfileHandler::ReadTxtFile(path, false); }, fail))
            continue;
        // Replacing a short text by a long one can need more memory than there is.
        bool found = true;
        const bool written = runAction([&] {
            QString newText = text;
            switch (mode) {
            case 1: newText = replace; break;
            case 2:
                // Mode 2 replaces every occurrence while ignoring case; an empty find leaves the
                // text as it was.
                if (!find.isEmpty())
                    newText.replace(find, replace, Qt::CaseInsensitive);
                break;
            case 3:
                // Mode 3 sets the whole text only when the old text contains find; a text without
                // a match is not written.
                found = contains(text, find);
                newText = replace;
                break;
            default: found = false; break;
            }
            if (found)
                clsDefaultTextfileHandler::writeTextFile(path, newText);
        }, fail);
        if (!written || !found)
            continue;
        // Changed is what the file now reads other than before.
        QString now;
        if (!runAction([&] { now = clsDefaultTextfileHandler::ReadTxtFile(path, false); }, fail))
            continue;
        // A write that leaves the same text, such as setting a text to what it already was, does
        // not count.
        changed = now != text;
        changedTitles += changed ? 1 : 0;
    }
    // Any failure hides the count, even though other files may have been changed.
    if (failure) {
        m_host.StatusMsg(MessageText::Failed, causeSuffix(*failure));
        return std::nullopt;
    }
    return changedTitles;
}

std::optional<int> PageMB::MassChangeField(const std::vector<int>& fields, const QString& replace,
                                           const QString& find, std::int16_t mode)
{
    // A title counts once, however many of its actors changed.
    QSet<int> changed;
    // The whole pass runs inside one changeCollection call; if it fails, ChangeNotSaved is shown
    // and no count is returned.
    const bool saved = runAction(m_host, MessageText::ChangeNotSaved, [&] {
        m_host.session().changeCollection([&](clsDatentraegerList& list) {
            // Fields run in the outer loop and titles in the inner one; for the actors each title
            // is visited five times, but the set counts it once.
            for (int field : fields) {
                for (int i = 1; i <= list.getListSize(); ++i) {
                    const QString value = list.getDataString(i, field);
                    QString newValue = value;
                    switch (mode) {
                    case 1: newValue = replace; break;
                    case 2: {
                        if (find.isEmpty())
                            break;
                        // Only the first occurrence is replaced, found ignoring case; e.g. find
                        // "the" in "The the" replaces "The".
                        const qsizetype pos = value.indexOf(find, 0, Qt::CaseInsensitive);
                        if (pos >= 0)
                            newValue.replace(pos, find.size(), replace);
                        break;
                    }
                    case 3:
                        if (contains(value, find))
                            newValue = replace;
                        break;
                    default: break;
                    }
                    // Unchanged values are not written, so setting a field to its present value
                    // counts no title.
                    if (newValue == value)
                        continue;
                    list.setDVDString(i, newValue, field);
                    changed.insert(i);
                }
            }
        });
    });
    if (!saved)
        return std::nullopt;
    return static_cast<int>(changed.size());
}

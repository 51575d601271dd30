/*
 * Builds and runs the page for entering a new title or editing the current one. The constructor
 * creates the entries and buttons, SetDesignDVDEntry styles them and fills their pick lists, and
 * SetSizes stacks them in a centred column. ShowDVDEntry opens with empty fields, while
 * ShowDVDEdit copies the session's current title into them. Both save buttons go through
 * SaveDVDEntry: checkedTitle validates the fields and builds the title, the collection stores it,
 * and then the director, genre and actor name files are written. A new title is also sent to the
 * title service unless the session's WexulUebernommen flag is set, and each step after the store
 * reports its own failure without undoing the store.
 */
#include "mainwindow/titlepages/PageDVDEntry.h"

#include "controls/FontHelper.h"
#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "data/clsDatentraeger.h"
#include "data/clsPathFunctions.h"
#include "data/clsStringFunctions.h"
#include "data/BoxTexts.h"
#include "host/ServiceWait.h"
#include "exchange/core/clsInternetExport.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageAction.h"
#include "host/PageControls.h"
#include "host/PageLayout.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/RuntimeError.h"

#include <QPushButton>

using PageControls::make;

namespace {

// Height given to every entry and button in the constructor; SetSizes stacks the rows by these
// heights.
constexpr int kRowHeight = 25;
// Prefilled values of the picture and trailer entries. After normalising, checkedTitle reads a
// value still equal to one of them as nothing entered: a missing cover, or no trailer.
const QString kCoverStart = QStringLiteral("cover/");
const QString kTrailerStart = QStringLiteral("trailer/");
// Fixed pick list of the format entry, set anew each time the design is applied.
const QString kFormats[] = {QStringLiteral("DVD"), QStringLiteral("BluRay"), QStringLiteral("HD-DVD"),
                            QStringLiteral("VHS"), QStringLiteral("VCD")};

// A stored value is shown whole: the length limit is for typing only.
void fill(ucEntry* e, const QString& text)
{
    // The limit is lifted, the value is set and the old limit comes back, so typing stays capped.
    // For example, a stored 80-character title still shows whole in the 60-character title entry.
    const std::int16_t max = e->MaxCharacters();
    e->setMaxCharacters(0);
    e->setValue(text);
    e->setMaxCharacters(max);
}

void fillCombo(ucEntry* e, const clsDefaultListFileHandler& names)
{
    // The name list is 1-based: elements 1 through getListSize() become the entries in list order,
    // and an empty list adds nothing.
    QStringList entries;
    entries.reserve(names.getListSize());
    for (int i = 1; i <= names.getListSize(); ++i)
        entries << names.getElement(i);
    e->AddComboEntries(entries);
}

// The name list becomes the entry's list and is written to its file. A list
// longer than a name file may hold is refused by the file's name, and
// neither the list nor the file changes.
void takeCombo(clsDefaultListFileHandler& names, const ucEntry* e, const QString& path)
{
    // Every item, however many: the 16-bit count would lose names past 32,767.
    const QStringList items = e->ComboEntries();
    // The size check comes before Clear, so a refused list throws while the names are still
    // untouched.
    if (items.size() > clsDefaultListFileHandler::kMaxLines)
        throw clsDefaultListFileHandler::tooManyLines(path);
    names.Clear();
    for (const QString& item : items)
        names.Add(item);
    names.Save(path);
}

// Like the entry's own range check, with a decimal comma read as a point
// so that a price of 12,50 is caught as a fraction, not as garbage.
bool priceBetween(const QString& text, int min, int max)
{
    // A copy, because QString::replace changes the string it is called on, and the caller's text
    // must stay as typed.
    QString t = text;
    // Example: "12,50" becomes "12.50", parses to 12.5 and floors to 12, which passes for
    // 0..30000. checkedTitle then refuses it on its own because of the comma.
    const std::optional<double> number = Numbers::tryParse(t.replace(u',', u'.'));
    if (!number)
        return false;
    const double whole = Numbers::intFloor(*number);
    return whole >= min && whole <= max;
}

// checkedTitle calls this only after the same text has passed its range check, and for the price
// also the check for no point and no comma, so the parse here works on text already checked.
double wholePart(const QString& text) { return Numbers::intFloor(Numbers::parse(text)); }

} // namespace

PageDVDEntry::PageDVDEntry(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    QWidget* area = host.clientArea();
    m_titel = make<ucEntry>(area, QStringLiteral("ucEntryTitel"));
    m_format = make<ucEntry>(area, QStringLiteral("ucEntryFormat"));
    m_bewertung = make<ucEntry>(area, QStringLiteral("ucEntryBewertung"));
    for (int i = 0; i < 3; ++i)
        m_genre[i] = make<ucEntry>(area, QStringLiteral("ucEntryGenre%1").arg(i + 1));
    m_landJahr = make<ucEntry>(area, QStringLiteral("ucEntryLandJahr"));
    m_fsk = make<ucEntry>(area, QStringLiteral("ucEntryFSK"));
    m_dauer = make<ucEntry>(area, QStringLiteral("ucEntryDauer"));
    m_preis = make<ucEntry>(area, QStringLiteral("ucEntryPreis"));
    m_sonstiges = make<ucEntry>(area, QStringLiteral("ucEntrySonstiges"));
    m_regie = make<ucEntry>(area, QStringLiteral("ucEntryRegie"));
    for (int i = 0; i < 5; ++i)
        m_schauspieler[i] = make<ucEntry>(area, QStringLiteral("ucEntrySchauspieler%1").arg(i + 1));
    m_bild = make<ucEntry>(area, QStringLiteral("ucEntryBild"));
    m_trailer = make<ucEntry>(area, QStringLiteral("ucEntryTrailer"));
    // The picture entry's preview requests go on to previewWanted; the trailer entry is not
    // connected.
    connect(m_bild, &ucEntry::previewRequested, this, &PageDVDEntry::previewWanted);

    m_btInternetImport = make<QPushButton>(area, QStringLiteral("btInternetImport"));
    m_btInternetImport->setText(QStringLiteral("Internet"));
    m_btReset = make<QPushButton>(area, QStringLiteral("btReset"));
    m_btReset->setText(QStringLiteral("Reset"));
    m_btHinzufuegen = make<QPushButton>(area, QStringLiteral("btdvdjetzthinzufuegen"));
    m_btBearbeiten = make<QPushButton>(area, QStringLiteral("btDVDjetztBearbeiten"));
    for (QPushButton* b : {m_btInternetImport, m_btReset, m_btHinzufuegen, m_btBearbeiten}) {
        b->setFont(FontHelper::buttonFont());
        b->resize(100, kRowHeight);
    }
    // Set after the loop, so the import button ends up 150 wide while the other three stay 100.
    m_btInternetImport->resize(150, kRowHeight);
    // Only the height is set here; the widths come from SetSizes.
    for (ucEntry* e : {m_titel, m_format, m_bewertung, m_landJahr, m_fsk, m_dauer, m_preis, m_sonstiges, m_regie,
                       m_bild, m_trailer})
        e->resize(e->width(), kRowHeight);
    for (ucEntry* e : m_genre)
        e->resize(e->width(), kRowHeight);
    for (ucEntry* e : m_schauspieler)
        e->resize(e->width(), kRowHeight);

    connect(m_btHinzufuegen, &QPushButton::clicked, this, [this] { btdvdjetzthinzufuegen_Click(); });
    connect(m_btBearbeiten, &QPushButton::clicked, this, [this] { btDVDjetztBearbeiten_Click(); });
    connect(m_btReset, &QPushButton::clicked, this, [this] { btReset_Click(); });
    connect(m_btInternetImport, &QPushButton::clicked, this, [this] { btInternetImport_Click(); });
}

void PageDVDEntry::ShowDVDEntry()
{
    m_btReset->show();
    m_btInternetImport->show();
    for (ucEntry* e : {m_titel, m_format, m_bewertung, m_landJahr, m_fsk, m_dauer, m_preis, m_sonstiges, m_regie,
                       m_bild, m_trailer})
        e->show();
    for (ucEntry* e : m_genre)
        e->show();
    for (ucEntry* e : m_schauspieler)
        e->show();
    m_btHinzufuegen->show();
    // Every showing starts from cleared fields, so nothing typed on an earlier visit remains.
    ClearDVDEntry();
}

void PageDVDEntry::HideDVDEntry()
{
    m_btReset->hide();
    m_btInternetImport->hide();
    for (ucEntry* e : {m_titel, m_format, m_bewertung, m_landJahr, m_fsk, m_dauer, m_preis, m_sonstiges, m_regie,
                       m_bild, m_trailer})
        e->hide();
    for (ucEntry* e : m_genre)
        e->hide();
    for (ucEntry* e : m_schauspieler)
        e->hide();
    m_btHinzufuegen->hide();
}

void PageDVDEntry::ShowDVDEdit()
{
    // ShowDVDEntry also shows the add, reset and import buttons; they are hidden right after, so
    // only the save-changes button is left.
    ShowDVDEntry();
    m_btHinzufuegen->hide();
    m_btReset->hide();
    m_btInternetImport->hide();
    m_btBearbeiten->show();
    ClearDVDEntry();

    // The copy of the current title may be stale after a delete or a mass
    // change: the page always shows what stands at the position now.
    if (!m_host.session().hasCurrentTitle()) {
        m_host.StatusMsg(MessageText::NothingSelected);
        return;
    }
    // Held by value, so the fields show the title as it stands at this moment.
    const clsDatentraeger d = m_host.session().AktuelleDVD();
    fill(m_titel, d.GetFilmname());
    fill(m_format, d.GetFormat());
    // Numbers go in as plain digits, for example a price of 15 as "15", which is the form
    // checkedTitle accepts back.
    fill(m_bewertung, QString::number(d.GetBewertung()));
    fill(m_landJahr, d.GetLandJahr());
    fill(m_fsk, QString::number(d.GetFsk()));
    fill(m_dauer, QString::number(d.GetLaenge()));
    fill(m_preis, QString::number(d.GetKaufpreis()));
    fill(m_sonstiges, d.GetSonstiges());
    fill(m_regie, d.GetRegie());
    const QString actors[5] = {d.GetSchauspieler1(), d.GetSchauspieler2(), d.GetSchauspieler3(),
                               d.GetSchauspieler4(), d.GetSchauspieler5()};
    for (int i = 0; i < 5; ++i)
        fill(m_schauspieler[i], actors[i]);
    fill(m_bild, d.GetBildpfad());
    fill(m_trailer, d.GetTrailerpfad());
    // The reverse of the join in checkedTitle: the stored genre is split on "/" and parts 1 to 3
    // go to the three genre entries.
    for (int i = 0; i < 3; ++i)
        fill(m_genre[i], clsStringFunctions::GetStringPartBySeparator(d.GetGenre(), i + 1, QStringLiteral("/")));
}

void PageDVDEntry::HideDVDEdit()
{
    HideDVDEntry();
    m_btBearbeiten->hide();
}

void PageDVDEntry::SetDesignDVDEntry()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    clsTranslation& style = m_host.session().StyleTexts();
    // Every entry gets the same 120 and 5 after its style, picture and trailer included; only the
    // caption, style, typing limit and button flag differ.
    auto designEntry = [&](ucEntry* e, const QString& caption, std::uint8_t entryStyle, std::int16_t max, bool buttons) {
        e->SetDesign(caption, entryStyle, 120, 5, design, buttons, max);
    };
    designEntry(m_titel, style.MultiWord(StyleText::FilmTitle), 1, 60, true);
    designEntry(m_format, style.MultiWord(StyleText::Format), 2, 45, false);
    // A limit of one character fits the single digits 0 to 5 that checkedTitle accepts; the pick
    // list offers 1 to 5.
    designEntry(m_bewertung, style.MultiWord(StyleText::Rating), 2, 1, false);
    designEntry(m_landJahr, style.MultiWord(StyleText::CountryYear), 1, 25, true);
    designEntry(m_fsk, style.MultiWord(StyleText::AgeRating), 1, 2, false);
    designEntry(m_dauer, style.MultiWord(StyleText::RunningTime), 1, 4, true);
    designEntry(m_preis, style.MultiWord(StyleText::Price), 1, 5, true);
    designEntry(m_sonstiges, o.OwnLabelCaption(), 1, 70, true);
    designEntry(m_regie, style.MultiWord(StyleText::Director), 2, 25, true);
    for (int i = 0; i < 5; ++i)
        designEntry(m_schauspieler[i], style.MultiWord(StyleText::Actor) + QStringLiteral("#%1").arg(i + 1), 2, 25, true);
    // Picture and trailer use the SetDesign call without the button flag and limit, and get file
    // dialogs set up just below.
    m_bild->SetDesign(style.MultiWord(StyleText::CoverPicture), 4, 120, 5, design);
    m_trailer->SetDesign(style.MultiWord(StyleText::Trailer), 3, 120, 5, design);
    for (int i = 0; i < 3; ++i)
        designEntry(m_genre[i], style.MultiWord(StyleText::Genre) + QStringLiteral("#%1").arg(i + 1), 2, 20, true);

    m_bild->setDialogFolder(ProgramFiles::covers());
    m_bild->setDialogFilter(ucEntry::kPictureFilter);
    m_trailer->setDialogFolder(ProgramFiles::trailers());
    m_trailer->setDialogFilter(ucEntry::kVideoFilter);
    m_btHinzufuegen->setText(style.MultiWord(StyleText::AddDvdNow));
    m_btBearbeiten->setText(style.MultiWord(StyleText::SaveChanges));

    // Cleared first, so running this again does not add every entry twice.
    for (ucEntry* e : {m_bewertung, m_format, m_regie})
        e->ClearCombo();
    for (ucEntry* e : m_schauspieler)
        e->ClearCombo();
    for (ucEntry* e : m_genre)
        e->ClearCombo();
    for (int r = 1; r <= 5; ++r)
        m_bewertung->AddComboEntry(QString::number(r));
    for (const QString& f : kFormats)
        m_format->AddComboEntry(f);
    // Each actor entry gets the whole actor list. When saving, writeNameFiles reads it back only
    // from the first actor entry, and the genres only from the first genre entry.
    for (ucEntry* e : m_schauspieler)
        fillCombo(e, m_host.session().ActorList());
    fillCombo(m_regie, m_host.session().DirectorList());
    for (ucEntry* e : m_genre)
        fillCombo(e, m_host.session().GenreList());

    // Once styled, the entries have all their parts.
    TabOrder::chain({m_btInternetImport, m_btReset, m_titel, m_format, m_bewertung, m_genre[0], m_genre[1],
                     m_genre[2], m_landJahr, m_fsk, m_dauer, m_preis, m_sonstiges, m_regie,
                     m_schauspieler[0], m_schauspieler[1], m_schauspieler[2], m_schauspieler[3],
                     m_schauspieler[4], m_bild, m_trailer, m_btHinzufuegen, m_btBearbeiten});
}

// The height is not used. Rows stack from top 30 in the order listed, and the import and reset
// buttons share the first row above the title.
void PageDVDEntry::SetSizes(int W, int)
{
    PageLayout l(m_host.FormFunctions(), W);
    ucEntry* const rows[] = {m_titel,           m_format,          m_bewertung,       m_genre[0],
                             m_genre[1],        m_genre[2],        m_landJahr,        m_fsk,
                             m_dauer,           m_preis,           m_sonstiges,       m_regie,
                             m_schauspieler[0], m_schauspieler[1], m_schauspieler[2], m_schauspieler[3],
                             m_schauspieler[4], m_bild,            m_trailer};

    // This page sets its tops first.
    l.start(30);
    l.sameRow(m_btInternetImport);
    l.row(m_btReset, m_btReset->height());
    for (ucEntry* e : rows)
        l.row(e, e->height());
    l.row(m_btHinzufuegen, m_btHinzufuegen->height());

    for (ucEntry* e : rows)
        l.setWidth(e, W - 100);
    l.setWidth(m_btHinzufuegen, W - 100);
    for (ucEntry* e : rows)
        l.centre(e);
    l.centre(m_btHinzufuegen);
    // Runs after centring, so the title's final position and width count. With W = 800 the title
    // is 700 wide, and the 100-wide reset button ends flush with its right edge, at the title's x
    // + 600.
    l.setLeft(m_btReset, m_titel->x() + m_titel->width() - m_btReset->width());
    l.setLeft(m_btInternetImport, m_titel->x());
}

// Needs SetSizes to have run first: the edit button takes the add button's top, so it sits where
// that button was, at the same width.
void PageDVDEntry::SetSizesEditButton(int W, int)
{
    PageLayout l(m_host.FormFunctions(), W);
    l.setWidth(m_btBearbeiten, W - 100);
    l.centre(m_btBearbeiten);
    l.setTop(m_btBearbeiten, m_btHinzufuegen->y());
}

// Text fields go empty, but rating, age rating, length and price get "0" so that they pass
// checkedTitle's range checks unchanged. Picture and trailer get their folder prefixes, which
// checkedTitle reads as not filled. Resetting WexulUebernommen lets the next new title be uploaded
// unless the flag is set again.
void PageDVDEntry::ClearDVDEntry()
{
    for (ucEntry* e : {m_titel, m_format, m_landJahr, m_sonstiges, m_regie})
        e->setValue(QString());
    for (ucEntry* e : m_genre)
        e->setValue(QString());
    for (ucEntry* e : m_schauspieler)
        e->setValue(QString());
    for (ucEntry* e : {m_bewertung, m_fsk, m_dauer, m_preis})
        e->setValue(QStringLiteral("0"));
    m_bild->setValue(kCoverStart);
    m_trailer->setValue(kTrailerStart);
    m_host.session().setWexulUebernommen(false);
}

// Fills only the fields the entries carry; format, rating, price, the free field, picture and
// trailer keep what they had.
void PageDVDEntry::takeOnlineTitle(const OnlineTitleEntries& entries)
{
    fill(m_titel, entries.filmname);
    for (int i = 0; i < 3; ++i)
        fill(m_genre[i], entries.genres[i]);
    fill(m_landJahr, entries.landJahr);
    fill(m_fsk, entries.fsk);
    fill(m_dauer, entries.dauer);
    fill(m_regie, entries.regie);
    for (int i = 0; i < 5; ++i)
        fill(m_schauspieler[i], entries.actors[i]);
}

// True once the title is in the collection, even if writing the name files or the upload fails
// afterwards; false means nothing was stored.
bool PageDVDEntry::SaveDVDEntry(bool replace)
{
    const std::optional<clsDatentraeger> title = checkedTitle(replace);
    if (!title)
        return false;

    Session& session = m_host.session();
    // Read before the change. With replace, the title at this position is removed and the new one
    // is inserted sorted, so it may land elsewhere; JumpToDVD below therefore finds it by name.
    const int current = session.AktuelleDVDNr();
    const bool stored = runAction(m_host, replace ? MessageText::ChangeNotSaved : MessageText::AddFailed, [&] {
        session.changeCollection([&](clsDatentraegerList& dvds) {
            if (replace)
                dvds.RemoveDVD(current);
            dvds.AddSortedDVD(*title);
        });
    });
    if (!stored)
        return false;
    m_host.StatusMsg(replace ? MessageText::ChangesSaved : MessageText::Added);

    // The title is stored now: a later step that fails says so on its own.
    runAction(m_host, MessageText::NameListsNotSaved, [&] { writeNameFiles(); });
    m_host.JumpToDVD(title->GetFilmname(), true);
    // Edits are never uploaded: only a new title goes to the service, and only while
    // WexulUebernommen is false.
    if (!replace && !session.WexulUebernommen())
        runAction(m_host, MessageText::TitleNotSent, [&] { uploadTitle(*title); });
    return true;
}

std::optional<clsDatentraeger> PageDVDEntry::checkedTitle(bool replace)
{
    // Each refusal shows a status message and returns nullopt. The order of the checks decides
    // which message comes first; for example, a missing cover is reported before a bad rating.
    if (replace && !m_host.session().hasCurrentTitle()) {
        m_host.StatusMsg(MessageText::NothingSelected);
        return std::nullopt;
    }

    QString cover = Paths::normalize(m_bild->value());
    if (cover == kCoverStart || cover.isEmpty()) {
        m_host.StatusMsg(MessageText::EntriesMissing);
        return std::nullopt;
    }
    // Made absolute and written back into the entry before the existence check, so the entry shows
    // the path that was checked even when it is refused.
    clsPathFunctions::ChangeIntoFullPathIfRelative(cover);
    m_bild->setValue(cover);
    if (!clsPathFunctions::checkIfFileExists(cover, 1) || m_titel->value().isEmpty()) {
        m_host.StatusMsg(MessageText::EntriesMissing);
        return std::nullopt;
    }

    auto refuse = [&](int msg, const ucEntry* e) -> std::optional<clsDatentraeger> {
        // The message names the refused field by its caption.
        m_host.StatusMsg(msg, causeSuffix(e->Caption()));
        return std::nullopt;
    };

    clsDatentraeger title;
    title.SetFilmname(m_titel->value());
    title.SetFormat(m_format->value());

    if (!m_bewertung->IsValueNumericBetween(0, 5))
        return refuse(MessageText::InvalidValue, m_bewertung);
    title.SetBewertung(Numbers::toByte(wholePart(m_bewertung->value())));

    // Empty second or third genres are skipped: "Drama", "", "Crime" become "Drama/Crime". An
    // empty first genre with a filled second one gives "/Crime".
    QString genre = m_genre[0]->value();
    for (int i = 1; i < 3; ++i)
        if (!m_genre[i]->value().isEmpty())
            genre += u'/' + m_genre[i]->value();
    title.SetGenre(genre);
    title.SetLandJahr(m_landJahr->value());

    if (!m_fsk->IsValueNumericBetween(0, 21))
        return refuse(MessageText::InvalidValue, m_fsk);
    title.SetFsk(Numbers::toByte(wholePart(m_fsk->value())));

    // The upper bounds of 3000 for length and 30000 for price both fit the 16-bit setters, whose
    // limit is 32767.
    if (!m_dauer->IsValueNumericBetween(0, 3000))
        return refuse(MessageText::InvalidValue, m_dauer);
    title.SetLaenge(Numbers::toInt16(wholePart(m_dauer->value())));

    // Two checks. priceBetween refuses non-numbers and values outside 0..30000 with InvalidValue.
    // A number that passes but has a point or comma, such as 12,50, gets InvalidNumberOrNotSaved,
    // since only whole prices are stored.
    const QString price = m_preis->value();
    if (!priceBetween(price, 0, 30000))
        return refuse(MessageText::InvalidValue, m_preis);
    if (price.contains(u'.') || price.contains(u','))
        return refuse(MessageText::InvalidNumberOrNotSaved, m_preis);
    title.SetKaufpreis(Numbers::toInt16(wholePart(price)));

    // The list file keeps the five actors on one line separated by "#".
    for (ucEntry* e : m_schauspieler)
        if (e->value().contains(u'#'))
            return refuse(MessageText::InvalidValue, e);
    title.SetSonstiges(m_sonstiges->value());
    title.SetRegie(m_regie->value());
    title.SetSchauspieler1(m_schauspieler[0]->value());
    title.SetSchauspieler2(m_schauspieler[1]->value());
    title.SetSchauspieler3(m_schauspieler[2]->value());
    title.SetSchauspieler4(m_schauspieler[3]->value());
    title.SetSchauspieler5(m_schauspieler[4]->value());

    // A trailer is optional: the bare prefix or an empty value clears the entry and leaves the
    // title's trailer path unset. Any other value is made absolute, shown in the entry and must
    // name an existing file.
    QString trailer = Paths::normalize(m_trailer->value());
    if (trailer != kTrailerStart && !trailer.isEmpty()) {
        clsPathFunctions::ChangeIntoFullPathIfRelative(trailer);
        m_trailer->setValue(trailer);
        if (!clsPathFunctions::checkIfFileExists(trailer, 0)) {
            m_host.StatusMsg(MessageText::FileUnusable);
            return std::nullopt;
        }
        title.SetTrailerpfad(trailer);
    } else {
        m_trailer->setValue(QString());
    }
    title.SetBildpfad(cover);

    return title;
}

// Each list comes from one entry: directors from the director entry, genres from the first genre
// entry and actors from the first actor entry. The genre file's path depends on the current
// language.
void PageDVDEntry::writeNameFiles()
{
    Session& session = m_host.session();
    struct NameFile {
        clsDefaultListFileHandler& names;
        const ucEntry* entry;
        QString path;
    };
    const NameFile files[] = {
        {session.DirectorList(), m_regie, ProgramFiles::directors()},
        {session.GenreList(), m_genre[0], ProgramFiles::genres(session.Options().Language())},
        {session.ActorList(), m_schauspieler[0], ProgramFiles::actors()},
    };
    // A file that cannot be written keeps none of the others from being
    // written: the first failure is told once all were tried.
    std::optional<RuntimeError> failed;
    // A RuntimeError or bad_alloc from one file is kept, only the first one, and the loop goes on.
    // Any other exception ends the loop at once.
    for (const NameFile& f : files) {
        try {
            takeCombo(f.names, f.entry, f.path);
        } catch (const RuntimeError& e) {
            if (!failed)
                failed = e;
        } catch (const std::bad_alloc&) {
            if (!failed)
                failed = RuntimeError::outOfMemory(f.path);
        }
    }
    // Thrown only after all three were tried; SaveDVDEntry reports it under NameListsNotSaved.
    if (failed)
        throw *failed;
}

void PageDVDEntry::uploadTitle(const clsDatentraeger& title)
{
    // With no server address there is no upload and no message.
    if (m_host.session().ServerUrl().isEmpty())
        return;
    const QString url = clsInternetExport::GetExportMovie(m_host.session().ServerUrl(), title, m_host.session().Options().Language());
    // The answer is of no use; only a request that failed counts.
    const ServiceAnswer answer = askService(m_host, url, BoxText::UploadingTitle, title.GetFilmname());
    // A cancel is reported as a status message and not as an error, so SaveDVDEntry's TitleNotSent
    // is not shown.
    if (answer.cancelled) {
        m_host.StatusMsg(MessageText::TitleUploadCancelled);
        return;
    }
    if (!answer.body) {
        // The address is long and says nothing the user can act on; the reason does.
        throw RuntimeError(ErrorKind::InputOutput, answer.failure.isEmpty()
                                                       ? QStringLiteral("the title service did not take the title")
                                                       : answer.failure);
    }
}

void PageDVDEntry::btdvdjetzthinzufuegen_Click() { SaveDVDEntry(false); }

// Only on success does the page hide and go back to SeiteDVDScreen. On refusal it stays, with the
// entries as typed and any paths filled out to full form.
void PageDVDEntry::btDVDjetztBearbeiten_Click()
{
    if (SaveDVDEntry(true)) {
        HideDVDEdit();
        m_host.ShowPage(Page::SeiteDVDScreen);
        ClearDVDEntry();
    }
}

void PageDVDEntry::btReset_Click() { ClearDVDEntry(); }

void PageDVDEntry::btInternetImport_Click() { m_host.ShowPage(Page::SeiteWexul); }

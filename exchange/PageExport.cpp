/*
 * Builds the export page's controls on the host's client area: a row each for a workbook export, a
 * collection PDF, web pages and an upload of all titles. ShowExport, HideExport, SetDesignExport
 * and SetSizes show the controls, hide them, set their captions from the session's StyleTexts and
 * stack them centred in one column. Each button wraps its work in runAction with a failure
 * message, mostly under a WaitCursor. Success goes to the host's status line, naming the written
 * file where there is one. The PDF reads a fresh translation and takes its columns from the option
 * list through kPdfOptionTable. The upload first needs a server address from OnlineService.
 */
#include "exchange/PageExport.h"

#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "pdf/clsSammlungToPDF.h"

#include "controls/FontHelper.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "data/clsTranslation.h"
#include "host/WaitCursor.h"
#include "exchange/core/clsHtmlPageCreator.h"
#include "exchange/OnlineService.h"
#include "exchange/core/clsInternetExport.h"
#include "host/PageAction.h"
#include "host/PageControls.h"
#include "host/PageHost.h"
#include "host/PageLayout.h"
#include "session/Session.h"
#include "platform/HttpClient.h"
#include "platform/Numbers.h"
#include "platform/ProgressService.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <optional>

using PageControls::make;

namespace {

constexpr int kLabelHeight = 20;
constexpr int kEntryHeight = 25;

// One row of the PDF option table: a StyleTexts entry number for its caption and the optional
// columns it turns on.
struct PdfOption {
    int caption;
    PageExport::PdfColumns columns;
};

// Option k of the PDF's list: its caption and the columns it adds to the film name.
constexpr std::array<PdfOption, PageExport::kPdfOptions> kPdfOptionTable{{
    {StyleText::AllColumns, {true, true, true, true, true}},
    {StyleText::WithoutRating, {false, true, true, true, true}},
    {StyleText::WithoutGenre, {true, false, true, true, true}},
    {StyleText::WithoutCountryYear, {true, true, false, true, true}},
    {StyleText::WithoutAgeRating, {true, true, true, false, true}},
    {StyleText::WithoutRunningTime, {true, true, true, true, false}},
    {StyleText::RatingOnly, {true, false, false, false, false}},
    {StyleText::GenreOnly, {false, true, false, false, false}},
    {StyleText::CountryYearOnly, {false, false, true, false, false}},
    {StyleText::AgeRatingOnly, {false, false, false, true, false}},
    {StyleText::RunningTimeOnly, {false, false, false, false, true}},
    {StyleText::FilmTitlesOnly, {false, false, false, false, false}},
}};

// The status message for every finished export on this page, followed by the file's full path.
constexpr int kExported = MessageText::ExportFinished;

// Behind "Export finished.": the program folder is hidden, so the file is named in full.
QString whereTo(const QString& path) { return causeSuffix(path); }

QLabel* makeRowLabel(QWidget* area, const char* name, const char* caption)
{
    auto* label = make<QLabel>(area, name);
    label->setFont(FontHelper::labelFont());
    label->setText(QString::fromLatin1(caption));
    // Only the height is fixed here; SetSizes gives every control its width.
    label->resize(label->width(), kLabelHeight);
    return label;
}

} // namespace

PageExport::PdfColumns PageExport::pdfColumns(int option)
{
    // Out-of-range options are clamped. 0 or less reads row 0 (all columns) and 13 or more reads
    // the last row (film titles only). Option 7 reads index 6, rating only.
    return kPdfOptionTable[static_cast<size_t>(std::clamp(option, 1, kPdfOptions) - 1)].columns;
}

PageExport::PageExport(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    using namespace PageControls;
    QWidget* area = host.clientArea();
    // The four row labels keep these captions in every language.
    m_lbExcelExport = makeRowLabel(area, "lbExcelExport", "Excel Export");
    m_btExcelExport = makeButton(area, "btExcelExport");
    m_lbPDFExport = makeRowLabel(area, "lbPDFExport", "PDF Export");
    m_ucOptionExport = make<ucOption>(area, "ucOptionExport");
    m_btPDFerstellen = makeButton(area, "btPDFerstellen");
    m_lbHTMLexport = makeRowLabel(area, "LbHTMLexport", "HTML Export");
    m_ucEntryExpHtmlCaption = make<ucEntry>(area, "ucEntryExpHtmlCaption");
    m_ucEntryExpHtmlFont = make<ucEntry>(area, "ucEntryExpHtmlFont");
    m_ucEntryExpHtmlBg = make<ucEntry>(area, "ucEntryExpHtmlBg");
    m_ucEntryExpHtmlSite = make<ucEntry>(area, "ucEntryExpHtmlSite");
    for (ucEntry* e : {m_ucEntryExpHtmlCaption, m_ucEntryExpHtmlFont, m_ucEntryExpHtmlBg, m_ucEntryExpHtmlSite})
        e->resize(e->width(), kEntryHeight);
    m_btHTMLexport = makeButton(area, "btHTMLexport");
    m_lbQuorExport = makeRowLabel(area, "lbQuorExport", "Quor Internet Export");
    m_btQuorExport = makeButton(area, "btQuorExport");

    connect(m_btExcelExport, &QPushButton::clicked, this, &PageExport::btExcelExport_Click);
    connect(m_btPDFerstellen, &QPushButton::clicked, this, &PageExport::btPDFerstellen_Click);
    connect(m_btHTMLexport, &QPushButton::clicked, this, &PageExport::btHTMLexport_Click);
    connect(m_btQuorExport, &QPushButton::clicked, this, &PageExport::btQuorExport_Click);
}

QList<QWidget*> PageExport::controls() const
{
    // Top to bottom, as the page stacks them.
    return {m_lbExcelExport,      m_btExcelExport,    m_lbPDFExport,        m_ucOptionExport, m_btPDFerstellen,
            m_lbHTMLexport,       m_ucEntryExpHtmlCaption, m_ucEntryExpHtmlFont, m_ucEntryExpHtmlBg,
            m_ucEntryExpHtmlSite, m_btHTMLexport,     m_lbQuorExport,       m_btQuorExport};
}

void PageExport::ShowExport()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbExcelExport, m_btExcelExport, m_lbQuorExport, m_btQuorExport,
                                                      m_lbPDFExport, m_ucOptionExport, m_btPDFerstellen})
        w->show();
    // Option 1 is the first table row, all columns.
    m_ucOptionExport->setSelected(1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbHTMLexport, m_ucEntryExpHtmlCaption, m_ucEntryExpHtmlFont,
                                                      m_ucEntryExpHtmlBg, m_ucEntryExpHtmlSite, m_btHTMLexport})
        w->show();
    m_ucEntryExpHtmlCaption->setValue(m_host.session().StyleTexts().MultiWord(StyleText::MyCollection));
    // Default text and background colours for the web pages, as six hex digits, and 10 titles per
    // page.
    m_ucEntryExpHtmlFont->setValue(QStringLiteral("0000CC"));
    m_ucEntryExpHtmlBg->setValue(QStringLiteral("000000"));
    m_ucEntryExpHtmlSite->setValue(QStringLiteral("10"));
}

void PageExport::HideExport()
{
    for (QWidget* w : controls())
        w->hide();
}

void PageExport::SetDesignExport()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    const clsTranslation& style = m_host.session().StyleTexts();
    m_ucOptionExport->SetDesign(kPdfOptions, 1, 20, style.MultiWord(StyleText::PleaseChoose), o.ColorFont(), o.ColorBG());
    // Option k is captioned from table row k - 1, the same row that pdfColumns maps option k back
    // to.
    for (int k = 1; k <= kPdfOptions; ++k)
        m_ucOptionExport->SetCaption(static_cast<std::int16_t>(k),
                                     style.MultiWord(kPdfOptionTable[static_cast<size_t>(k - 1)].caption));
    for (QLabel* label : {m_lbPDFExport, m_lbExcelExport, m_lbHTMLexport, m_lbQuorExport})
        PageControls::setColors(label, o.ColorFont(), o.ColorBG());
    m_ucEntryExpHtmlCaption->SetDesign(style.MultiWord(StyleText::PageCaption), 1, 150, 5, design, false);
    m_ucEntryExpHtmlFont->SetDesign(style.MultiWord(StyleText::HtmlTextColour), 1, 150, 5, design, false);
    m_ucEntryExpHtmlBg->SetDesign(style.MultiWord(StyleText::HtmlBackgroundColour), 1, 150, 5, design, false);
    m_ucEntryExpHtmlSite->SetDesign(style.MultiWord(StyleText::TitlesPerPage), 1, 150, 5, design, false);
    m_btHTMLexport->setText(style.MultiWord(StyleText::CreateHtmlPages));
    m_btPDFerstellen->setText(style.MultiWord(StyleText::CreatePdf));
    m_btExcelExport->setText(style.MultiWord(StyleText::StartExcelExport));
    m_btQuorExport->setText(style.MultiWord(StyleText::UploadAllTitles));
}

void PageExport::SetSizes(int W, int)
{
    PageLayout l(m_host.FormFunctions(), W);
    // The option list's height is set before the rows are stacked: entries times field height, 12
    // fields in all. The row below then starts after the whole list.
    PageLayout::setHeight(m_ucOptionExport, m_ucOptionExport->ListSize() * m_ucOptionExport->OptionFieldHeight());
    l.start(20);
    for (QWidget* w : controls()) {
        // Every control is W - 200 wide and centred, so a 1000-wide page gives 800-wide rows.
        PageLayout::setWidth(w, W - 200);
        l.centre(w);
        // Each row's button keeps a gap to the next row's label.
        const bool button = w == m_btExcelExport || w == m_btPDFerstellen || w == m_btHTMLexport || w == m_btQuorExport;
        // A button's row step is its height plus 10, which keeps the gap before the next label.
        l.row(w, w->height() + (button ? 10 : 0));
    }
}

void PageExport::btExcelExport_Click()
{
    const QString path = ProgramFiles::excelExport();
    bool exported = false;
    {
        // The inner scope ends the wait cursor before the status message is set.
        const WaitCursor busy;
        exported = runAction(m_host, MessageText::ExcelExportFailed, [&] {
            m_excel.exportTo(m_host.session().StyleTexts(), m_host.session().DVDListe(), path);
        });
    }
    if (exported)
        m_host.StatusMsg(kExported, whereTo(path));
}

void PageExport::btPDFerstellen_Click()
{
    // A fresh table on every press, so that an edited language file counts at once.
    clsTranslation pdfTexts;
    // If the language file cannot be read or created, runAction reports it and no PDF is written.
    if (!runAction(m_host, MessageText::Failed, [&] {
            pdfTexts.setLanguage(m_host.session().Options().Language());
            pdfTexts.Load(ProgramFiles::pdfTexts());
        }))
        return;
    const PdfColumns columns = pdfColumns(m_ucOptionExport->Selected());
    const QString path = ProgramFiles::collectionPdf();
    bool shown = false;
    bool written = false;
    {
        const WaitCursor busy;
        // shown is read only when written is true, that is when writing reached the viewer step
        // without an error.
        written = runAction(m_host, MessageText::Failed, [&] { shown = createCollectionPdf(pdfTexts, columns, path); });
    }
    if (written)
        m_host.StatusMsg(shown ? kExported : MessageText::ExportedNotShown, whereTo(path));
}

bool PageExport::createCollectionPdf(const clsTranslation& texts, const PdfColumns& c, const QString& path)
{
    clsSammlungToPDF toPdf;
    toPdf.writeCollection(texts, m_host.session().DVDListe(), path, c.rating, c.genre, c.landJahr, c.fsk, c.laenge);
    // Writing throws on failure, so the viewer is started only for a finished file; its result is
    // what this returns.
    return clsSammlungToPDF::OpenInViewer(path);
}

void PageExport::btHTMLexport_Click()
{
    Session& session = m_host.session();
    const clsDatentraegerList& list = session.DVDListe();
    const std::optional<double> number = Numbers::tryParse(m_ucEntryExpHtmlSite->value());
    // A value that is not a number, or whose floor is below 1, is refused with the entry's caption
    // named. "0.7" floors to 0 and is refused.
    if (!number || Numbers::intFloor(*number) < 1) {
        m_host.StatusMsg(MessageText::InvalidNumberOrNotSaved, causeSuffix(m_ucEntryExpHtmlSite->Caption()));
        return;
    }
    // More titles per page than the collection holds make one page of them all.
    const int perPage =
        static_cast<int>(std::min(Numbers::intFloor(*number), static_cast<double>(std::max(1, list.getListSize()))));
    clsHtmlPageCreator creator;
    creator.SetCaption(m_ucEntryExpHtmlCaption->value());
    creator.setBGcolor(m_ucEntryExpHtmlBg->value());
    creator.setFontcolor(m_ucEntryExpHtmlFont->value());
    clsHtmlPageCreator::Result result;
    {
        const WaitCursor busy;
        if (!runAction(m_host, MessageText::Failed, [&] {
                // The collection is numbered from 1 to getListSize().
                for (int i = 1; i <= list.getListSize(); ++i)
                    creator.AddDVD(list.getDVD(i));
                result = creator.createHTMLFiles(session.StyleTexts(), perPage);
            }))
            return;
    }
    // The entry that failed, or the template or page with the cause, is
    // named behind the message, and a finished export by its first page.
    QString suffix;
    // Each outcome gets one suffix. A colour error names the entry to correct, any other error
    // carries result.error, and success names page 1.
    if (result.ok())
        suffix = whereTo(clsHtmlPageCreator::pagePath(1));
    else if (result.outcome == clsHtmlPageCreator::Outcome::BadBackgroundColour)
        suffix = causeSuffix(m_ucEntryExpHtmlBg->Caption());
    else if (result.outcome == clsHtmlPageCreator::Outcome::BadFontColour)
        suffix = causeSuffix(m_ucEntryExpHtmlFont->Caption());
    else
        suffix = causeSuffix(result.error);
    m_host.StatusMsg(result.statusMessage(), suffix);
}

void PageExport::btQuorExport_Click()
{
    using Result = clsInternetExport::UploadResult;
    // When no address is set, hasAddress has already put the message and the address file's name
    // on the status line.
    if (!OnlineService::hasAddress(m_host))
        return;
    Session& session = m_host.session();
    Result result;
    const bool ran = runAction(m_host, Result::kStatusFailed, [&] {
        // total is both the display's maximum and the divisor in its text. After 3 of 40 titles
        // the step text reads "3 / 40".
        const int total = session.DVDListe().getListSize();
        const clsTranslation& box = session.BoxTexts();
        ProgressService& progress = Progress::get();
        const WaitCursor busy;
        progress.begin(box.MultiWord(BoxText::UploadingTitle), box.MultiWord(BoxText::CancelButton), total);
        const ProgressEnd closes(progress);
        result = clsInternetExport::UploadAllMovies(
            session.ServerUrl(), session.DVDListe(), session.Options().Language(), Http::get(),
            [&](int sent) { return progress.step(sent, QStringLiteral("%1 / %2").arg(sent).arg(total)); });
    });
    if (!ran)
        return;
    // A cancelled upload reports how many titles were sent before the stop; any other failure goes
    // to reportFailure with its cause.
    if (result.ok())
        m_host.StatusMsg(Result::kStatusDone);
    else if (result.cancelled)
        m_host.StatusMsg(Result::kStatusCancelled, u' ' + QString::number(result.sent));
    else
        OnlineService::reportFailure(m_host, result.failure);
}

/*
 * Shows, edits, saves and searches the program's one notes file on a page built in the host's
 * client area. Reads and writes go through m_files. A text left unsaved when the page was hidden
 * (queryLeave returned false) is parked in m_unsaved under the notes path, and the next
 * ShowNotizen shows it instead of reading the file. ShowNotizen, queryLeave, HideNotizen,
 * queryClose and the save button share the editor's changed flag. Each save or answer clears it,
 * while a kept text comes back marked as changed so that it is asked about again.
 */
#include "mainwindow/titlepages/PageNotizen.h"

#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "controls/ucText.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageLayout.h"
#include "host/PageControls.h"

#include <QPushButton>

#include <optional>

using PageControls::make;

namespace {

constexpr int kEntryHeight = 25;

QString notesPath() { return ProgramFiles::notes(); }

} // namespace

PageNotizen::PageNotizen(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    using namespace PageControls;
    QWidget* area = host.clientArea();
    m_ucTextNotizen = make<ucText>(area, "ucTextNotizen");
    m_ucEntryNotizsuche = make<ucEntry>(area, "ucEntryNotizsuche");
    m_ucEntryNotizsuche->resize(m_ucEntryNotizsuche->width(), kEntryHeight);
    m_btNotizenSpeichern = makeButton(area, "btNotizenSpeichern");
    m_btNotizenSuche = makeButton(area, "btNotizenSuche");
    connect(m_btNotizenSpeichern, &QPushButton::clicked, this, &PageNotizen::btNotizenSpeichern_Click);
    connect(m_btNotizenSuche, &QPushButton::clicked, this, &PageNotizen::btNotizenSuche_Click);
}

void PageNotizen::LoadNotizen()
{
    // A failed read is reported as FileUnusable and leaves the editor empty, not holding the text
    // of an earlier showing.
    if (!runAction(m_host, MessageText::FileUnusable,
                   [&] { m_ucTextNotizen->setText(m_files.read(notesPath(), true)); }))
        m_ucTextNotizen->setText(QString());
}

// Handles no errors itself; callers wrap it, such as the runAction in btNotizenSpeichern_Click.
void PageNotizen::SaveNotizen() { m_files.write(notesPath(), m_ucTextNotizen->text()); }

UnsavedTexts::Writer PageNotizen::writer()
{
    // Captures this, so the writer must not be used after the page is gone; m_unsaved calls it
    // with the path it was given, here only the notes path.
    return [this](const QString& path, const QString& text) { m_files.write(path, text); };
}

void PageNotizen::ShowNotizen()
{
    // A kept text wins over the file, which is then not read at all.
    const std::optional<QString> kept = m_unsaved.take(notesPath());
    if (kept)
        m_ucTextNotizen->setText(*kept);
    else
        LoadNotizen();
    m_ucTextNotizen->show();
    m_btNotizenSpeichern->show();
    m_btNotizenSuche->show();
    m_ucEntryNotizsuche->show();
    // Set after setText, which may mark the editor by itself. A kept text stays changed so that
    // leaving or closing asks again, while a freshly read file starts unchanged.
    m_ucTextNotizen->setChanged(kept.has_value());
}

bool PageNotizen::queryLeave()
{
    // A hidden page was already asked when it was left, so only a shown, changed text needs the
    // question.
    if (!m_ucTextNotizen->isVisible() || !m_ucTextNotizen->Changed())
        return true;
    if (!m_unsaved.offerOnLeaving(m_host, notesPath(), m_ucTextNotizen->text(), writer()))
        return false;
    m_ucTextNotizen->setChanged(false);
    return true;
}

void PageNotizen::HideNotizen()
{
    // On false the text goes into m_unsaved, since the page is hidden regardless and would
    // otherwise lose it.
    if (!queryLeave())
        m_unsaved.keep(notesPath(), m_ucTextNotizen->text());
    m_ucTextNotizen->hide();
    m_btNotizenSpeichern->hide();
    m_btNotizenSuche->hide();
    m_ucEntryNotizsuche->hide();
}

bool PageNotizen::queryClose()
{
    // A hidden page was asked when it was left; it holds notes only when their save failed then.
    const auto saveShown = [this] {
        SaveNotizen();
        m_ucTextNotizen->setChanged(false);
    };
    // The shown text is asked about first; a Cancel there returns before the kept texts are asked
    // about.
    if (!m_ucTextNotizen->isHidden() && m_ucTextNotizen->Changed() && !UnsavedTexts::askOnClosing(m_host, saveShown))
        return false;
    return m_unsaved.queryClose(m_host, writer());
}

void PageNotizen::btNotizenSpeichern_Click()
{
    if (!runAction(m_host, MessageText::Failed, [this] { SaveNotizen(); }))
        return; // the text stays marked as changed
    // Cleared only once the write has returned, and the status line confirms it.
    m_ucTextNotizen->setChanged(false);
    m_host.StatusMsg(MessageText::Saved);
}

void PageNotizen::btNotizenSuche_Click()
{
    // A new search text restarts marking at position 1; an unchanged one leaves the start position
    // as the previous MarkSearchText left it.
    if (m_ucEntryNotizsuche->ChangedEntry()) {
        m_ucTextNotizen->setMarkStartpos(1);
        m_ucEntryNotizsuche->setChangedEntry(false);
    }
    m_ucTextNotizen->MarkSearchText(m_ucEntryNotizsuche->value());
}

void PageNotizen::SetDesignNotizen()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    const clsTranslation& style = m_host.session().StyleTexts();
    m_ucTextNotizen->SetDesign(style.MultiWord(StyleText::Notes), 2, 10, design, m_ucTextNotizen->Labelwidth(), m_ucTextNotizen->Locked(),
                               m_ucTextNotizen->BorderStyle());
    m_ucEntryNotizsuche->SetDesign(style.MultiWord(StyleText::SearchText), 1, 120, 10, design, false);
    m_btNotizenSpeichern->setText(style.MultiWord(StyleText::Save));
    m_btNotizenSuche->setText(style.MultiWord(StyleText::Search));
    // Once styled, the controls have all their parts.
    TabOrder::chain({m_ucTextNotizen, m_btNotizenSpeichern, m_ucEntryNotizsuche, m_btNotizenSuche});
}

void PageNotizen::SetSizes(int W, int H)
{
    PageLayout l(m_host.FormFunctions(), W);
    // Example with W = 800, H = 600: the text is 740 wide, 450 high and centred. The save button
    // lines up with its left edge and the search button with its right edge, and the 250-wide
    // search field sits directly left of the search button.
    PageLayout::setWidth(m_ucTextNotizen, W - 60);
    l.centre(m_ucTextNotizen);
    PageLayout::setHeight(m_ucTextNotizen, H - 150);
    PageLayout::setWidth(m_ucEntryNotizsuche, 250);
    PageLayout::setLeft(m_btNotizenSpeichern, m_ucTextNotizen->x());
    PageLayout::setLeft(m_btNotizenSuche, m_ucTextNotizen->x() + m_ucTextNotizen->width() - m_btNotizenSuche->width());
    PageLayout::setLeft(m_ucEntryNotizsuche, m_btNotizenSuche->x() - m_ucEntryNotizsuche->width());
    // Rows start 30 down; the three controls share the row 5 below the text's bottom.
    l.start(30);
    l.row(m_ucTextNotizen, m_ucTextNotizen->height() + 5);
    l.sameRow(m_btNotizenSpeichern);
    l.sameRow(m_btNotizenSuche);
    l.sameRow(m_ucEntryNotizsuche);
}

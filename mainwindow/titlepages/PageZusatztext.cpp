/*
 * Edits one long text: either the template new long texts start from, or the current title's long
 * text file. The page has a save button and, for a title, a delete button. m_target names the file
 * a save writes to. For a title that file may not exist yet, and the template is then shown as its
 * start. Reads and writes go through m_files. A text left unsaved when the editor was hidden is
 * parked in m_unsaved under m_target and shown again instead of the file. The editor's changed
 * flag links showing, leaving, closing and both buttons.
 */
#include "mainwindow/titlepages/PageZusatztext.h"

#include "controls/ucText.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "data/clsPathFunctions.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageLayout.h"
#include "host/PageControls.h"
#include "platform/MessageService.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QPushButton>

#include <optional>

PageZusatztext::PageZusatztext(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    using namespace PageControls;
    QWidget* area = host.clientArea();
    m_ucTextZusatztextBearbeitung = make<ucText>(area, "ucTextZusatztextBearbeitung");
    m_btZusatztextSpeichern = makeButton(area, "btZusatztextSpeichern");
    m_btZusatztextLoeschen = makeButton(area, "btZusatztextLoeschen");
    connect(m_btZusatztextSpeichern, &QPushButton::clicked, this, &PageZusatztext::btZusatztextSpeichern_Click);
    connect(m_btZusatztextLoeschen, &QPushButton::clicked, this, &PageZusatztext::btZusatztextLoeschen_Click);
}

QString PageZusatztext::templatePath() { return ProgramFiles::longTextTemplate(); }

void PageZusatztext::ShowZusatztext(bool standard)
{
    m_ucTextZusatztextBearbeitung->show();
    m_btZusatztextSpeichern->show();
    QString path = templatePath();
    // With standard set, the template is both the file read and the file written.
    m_target = path;
    if (!standard) {
        m_btZusatztextLoeschen->show();
        // A title's text is saved to its own path, even when the template is shown as its start.
        m_target = m_host.session().AktuelleDVD().GetZusatztextPfad();
        // A pipe or a folder in the file's place is named, not taken for a missing long text.
        if (clsPathFunctions::checkIfFileExists(m_target, 0) || !RegularFile::refusal(m_target).isEmpty())
            path = m_target;
    }
    // Only a text kept for this target is taken; texts kept for other titles stay in m_unsaved.
    const std::optional<QString> kept = m_unsaved.take(m_target);
    QString text;
    if (kept)
        text = *kept;
    else
        runAction(m_host, MessageText::FileUnusable, [&] { text = m_files.read(path, false); });
    m_ucTextZusatztextBearbeitung->setText(text);
    // After setText, which may mark the editor by itself: only a kept text starts as changed.
    m_ucTextZusatztextBearbeitung->setChanged(kept.has_value());
}

bool PageZusatztext::queryLeave()
{
    ucText* t = m_ucTextZusatztextBearbeitung;
    if (!t->Changed() || !t->isVisible())
        return true;
    if (!m_unsaved.offerOnLeaving(m_host, m_target, t->text(), writer()))
        return false;
    t->setChanged(false);
    return true;
}

void PageZusatztext::HideZusatztext()
{
    // On false the text is kept under this target, since the editor is hidden regardless.
    if (!queryLeave())
        m_unsaved.keep(m_target, m_ucTextZusatztextBearbeitung->text());
    m_ucTextZusatztextBearbeitung->hide();
    m_btZusatztextSpeichern->hide();
    m_btZusatztextLoeschen->hide();
}

bool PageZusatztext::queryClose()
{
    // A hidden editor was asked when it was left; it holds texts only when their save failed then.
    if (!m_ucTextZusatztextBearbeitung->isHidden() && m_ucTextZusatztextBearbeitung->Changed() &&
        !UnsavedTexts::askOnClosing(m_host, [this] { saveShown(); }))
        return false;
    return m_unsaved.queryClose(m_host, writer());
}

UnsavedTexts::Writer PageZusatztext::writer()
{
    // Each write also shows Saved, whether it comes from the button, from leaving or from closing.
    return [this](const QString& path, const QString& text) {
        m_files.write(path, text);
        m_host.StatusMsg(MessageText::Saved);
    };
}

void PageZusatztext::saveShown()
{
    // If the write throws, the changed flag below is not cleared.
    writer()(m_target, m_ucTextZusatztextBearbeitung->text());
    m_ucTextZusatztextBearbeitung->setChanged(false);
}

void PageZusatztext::btZusatztextSpeichern_Click()
{
    // A failed save leaves the text marked as changed.
    runAction(m_host, MessageText::Failed, [this] { saveShown(); });
}

void PageZusatztext::btZusatztextLoeschen_Click()
{
    const clsTranslation& box = m_host.session().BoxTexts();
    // Only Yes goes on; any other answer leaves the file as it is.
    if (Messages::get().messageBox(box.MultiWord(BoxText::AskDelete), MsgButtons::YesNo, box.MultiWord(BoxText::ConfirmTitle)) != MsgAnswer::Yes)
        return;
    // A title without a long text has nothing to remove; the template still comes in.
    if (QFile file(m_target); file.exists() && !file.remove()) {
        // The editor keeps its text, so nothing shown suggests a removal.
        m_host.StatusMsg(MessageText::DeleteFailed,
                         causeSuffix(QStringLiteral("cannot remove %1: %2").arg(m_target, file.errorString())));
        return;
    }
    QString text;
    std::optional<QString> unread;
    // This runAction form takes a handler: the read error is only stored, and the text stays
    // empty.
    runAction([&] { text = m_files.read(templatePath(), true); },
              [&](const RuntimeError& e) { unread = causeSuffix(e); });
    // A text that differs from the one shown marks the editor as changed.
    m_ucTextZusatztextBearbeitung->setText(text);
    m_host.StatusMsg(MessageText::Removed);
    // Last, so that it stays on show: why the editor is empty.
    if (unread)
        m_host.StatusMsg(MessageText::FileUnusable, *unread);
}

void PageZusatztext::SetDesignZusatztext()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    const clsTranslation& style = m_host.session().StyleTexts();
    ucText* t = m_ucTextZusatztextBearbeitung;
    t->SetDesign(style.MultiWord(StyleText::LongTextBox), 2, 10, design,
                 t->Labelwidth(), t->Locked(), t->BorderStyle());
    m_btZusatztextLoeschen->setText(style.MultiWord(StyleText::DeleteLongText));
    m_btZusatztextSpeichern->setText(style.MultiWord(StyleText::SaveLongText));
}

void PageZusatztext::SetSizes(int W, int H)
{
    PageLayout l(m_host.FormFunctions(), W);
    ucText* t = m_ucTextZusatztextBearbeitung;
    PageLayout::setWidth(t, W - 60);
    l.centre(t);
    PageLayout::setHeight(t, H - 150);
    // Together the buttons span the text's width: with W = 800 each is 370 wide, 740 in all, save
    // on the left and delete directly after it.
    PageLayout::setWidth(m_btZusatztextSpeichern, W / 2 - 30);
    PageLayout::setWidth(m_btZusatztextLoeschen, W / 2 - 30);
    PageLayout::setLeft(m_btZusatztextSpeichern, l.left(m_btZusatztextSpeichern->width(), 1, 2, 30));
    PageLayout::setLeft(m_btZusatztextLoeschen, m_btZusatztextSpeichern->x() + m_btZusatztextSpeichern->width());
    l.start(30);
    l.row(t, t->height() + 5);
    // The save button sits below the text; delete takes the same top, and the row ends with its
    // height.
    l.sameRow(m_btZusatztextSpeichern);
    l.row(m_btZusatztextLoeschen, m_btZusatztextLoeschen->height());
}

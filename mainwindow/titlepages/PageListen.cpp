/*
 * Shows the .adl files of the lists folder in a single-selection list and lets the user take one
 * as the collection, create an empty one, copy the selected one, or delete one. Every button
 * handler reads the current pick through selectedEntry, and every change to the folder ends in
 * refreshFileList, which rebuilds the list from disk and reselects a kept entry. Creating and
 * copying share newFilePath, which refuses a name whose file already exists, and makeNewList,
 * which writes the list file first and only then a shelf file (.arf) of the same name in the
 * shelves folder. The page object has the host's client area as its QObject parent.
 */
#include "mainwindow/titlepages/PageListen.h"

#include "controls/ucText.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/ProgramFiles.h"
#include "data/StyleTexts.h"
#include "data/clsDefaultTextfileHandler.h"
#include "data/clsPathFunctions.h"
#include "host/PageAction.h"
#include "shelf/core/clsRegalCtrl.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageLayout.h"
#include "host/PageControls.h"
#include "mainwindow/titlepages/PageSuche.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>


using PageControls::make;

namespace {

// Text written to a freshly created list file: a version line and a count of zero, separated by
// CRLF.
const QString kNewList = QStringLiteral("LIST VERSION#0\r\nCOUNT#0");

// Fixed height of the current-list caption; its width is set later by SetSizes.
constexpr int kTextHeight = 20;

} // namespace

// Only builds and wires the controls; texts and colours come from SetDesignListen, positions from
// SetSizes, and the list is first filled by ShowListen.
PageListen::PageListen(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    using namespace PageControls;
    QWidget* area = host.clientArea();
    m_ucTextDVDListe = make<ucText>(area, "ucTextDVDListe");
    m_ucTextDVDListe->resize(m_ucTextDVDListe->width(), kTextHeight);
    m_fileDVDlist = make<QListWidget>(area, "FileDVDlist");
    m_fileDVDlist->setFont(FontHelper::labelFont());
    // Single selection, because every handler acts on exactly one entry taken from the current
    // item.
    m_fileDVDlist->setSelectionMode(QAbstractItemView::SingleSelection);
    m_btDVDtake = makeButton(area, "btDVDtake");
    m_btDVDcreate = makeButton(area, "btDVDcreate");
    m_btDVDcopy = makeButton(area, "btDVDcopy");
    m_btDVDdelete = makeButton(area, "btDVDdelete");
    connect(m_btDVDtake, &QPushButton::clicked, this, &PageListen::btDVDtake_Click);
    connect(m_btDVDcreate, &QPushButton::clicked, this, &PageListen::btDVDcreate_Click);
    connect(m_btDVDcopy, &QPushButton::clicked, this, &PageListen::btDVDcopy_Click);
    connect(m_btDVDdelete, &QPushButton::clicked, this, &PageListen::btDVDdelete_Click);
}

// Both folders end in a slash so that a file name can be appended directly to form a full path.
QString PageListen::listsFolder() { return ProgramFiles::lists() + u'/'; }

QString PageListen::shelvesFolder() { return ProgramFiles::shelves() + u'/'; }

int PageListen::listNameRefusal(const QString& name)
{
    // An empty name is reported as missing before the file-name check runs; a nonzero result is
    // the message to show, so callers can test it directly in an if.
    if (name.isEmpty())
        return MessageText::EntriesMissing;
    return clsPathFunctions::isPlainFileName(name) ? 0 : MessageText::InvalidEntry;
}

void PageListen::refreshFileList(const QString& keepSelected)
{
    m_fileDVDlist->clear();
    const QDir dir(listsFolder());
    // Only regular files matching *.adl, sorted by name while ignoring case, so "b.adl" comes
    // after "A.adl".
    const QStringList names =
        dir.entryList({QStringLiteral("*.adl")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_fileDVDlist->addItems(names);
    // An empty keepSelected, or a name no longer in the folder such as a just-deleted file, leaves
    // no row current.
    const qsizetype keep = keepSelected.isEmpty() ? -1 : names.indexOf(keepSelected);
    if (keep >= 0)
        m_fileDVDlist->setCurrentRow(static_cast<int>(keep));
}

QString PageListen::selectedEntry() const
{
    const QListWidgetItem* item = m_fileDVDlist->currentItem();
    // The current item can exist without being selected, so both are required; an empty string
    // stands for nothing chosen.
    return item && item->isSelected() ? item->text() : QString();
}

QString PageListen::askListName()
{
    const clsTranslation& box = m_host.session().BoxTexts();
    // The input box starts empty, and whatever it returns is checked by the caller through
    // listNameRefusal.
    return Messages::get().inputBox(box.MultiWord(BoxText::NewListPrompt), box.MultiWord(BoxText::NewFileTitle), QString());
}

void PageListen::ShowListen()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ucTextDVDListe, m_fileDVDlist, m_btDVDtake, m_btDVDcreate,
                                                      m_btDVDcopy, m_btDVDdelete})
        w->show();
    // The folder is reloaded each time the page appears, and the first row is then selected so a
    // button has a target without a click.
    refreshFileList(QString());
    // The caption shows the list named in the settings, which need not be the selected entry.
    m_ucTextDVDListe->setText(clsPathFunctions::getFilename(m_host.session().Options().DvdListpath(), false));
    if (m_fileDVDlist->count() > 0)
        m_fileDVDlist->setCurrentRow(0);
}

void PageListen::HideListen()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ucTextDVDListe, m_fileDVDlist, m_btDVDtake, m_btDVDcreate,
                                                      m_btDVDcopy, m_btDVDdelete})
        w->hide();
}

void PageListen::SetDesignListen()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    const clsTranslation& style = m_host.session().StyleTexts();
    PageControls::setColors(m_fileDVDlist, o.ColorFont(), o.ColorBG());
    m_ucTextDVDListe->SetDesign(style.MultiWord(StyleText::CurrentList), 1, 5, design, 140, true, false);
    // Re-reading the folder here keeps the current pick selected across a design change.
    refreshFileList(selectedEntry());
    m_btDVDtake->setText(style.MultiWord(StyleText::UseList));
    m_btDVDcreate->setText(style.MultiWord(StyleText::NewList));
    m_btDVDcopy->setText(style.MultiWord(StyleText::CopyList));
    m_btDVDdelete->setText(style.MultiWord(StyleText::DeleteList));
}

void PageListen::SetSizes(int W, int H)
{
    PageLayout l(m_host.FormFunctions(), W);
    QWidget* all[] = {m_ucTextDVDListe, m_fileDVDlist, m_btDVDtake, m_btDVDcreate, m_btDVDcopy, m_btDVDdelete};
    for (QWidget* w : all) {
        // All six controls share width W - 350, e.g. 650 for W = 1000, and are centred; only the
        // list's height follows the window, as H - 300.
        PageLayout::setWidth(w, W - 350);
        l.centre(w);
    }
    PageLayout::setHeight(m_fileDVDlist, H - 300);
    // Rows stack from y = 30; the value passed with each control is its height plus the gap that
    // follows it, so the list is followed by 10 pixels and the first button by 30.
    l.start(30);
    l.row(m_ucTextDVDListe, m_ucTextDVDListe->height());
    l.row(m_fileDVDlist, m_fileDVDlist->height() + 10);
    l.row(m_btDVDtake, m_btDVDtake->height() + 30);
    l.row(m_btDVDcreate, m_btDVDcreate->height());
    l.row(m_btDVDcopy, m_btDVDcopy->height());
    l.row(m_btDVDdelete, m_btDVDdelete->height());
}

void PageListen::btDVDtake_Click()
{
    const QString entry = selectedEntry();
    // Covers both an empty folder and a current item that has been deselected.
    if (m_fileDVDlist->count() == 0 || entry.isEmpty()) {
        m_host.StatusMsg(MessageText::NothingSelected);
        return;
    }
    const QString path = listsFolder() + entry;

    // A list that cannot be read, or whose name the settings cannot keep,
    // leaves the collection and the settings as they were.
    Session::ReadList read;
    if (!runAction(m_host, MessageText::FileUnusable, [&] { read = m_host.session().readList(path); }))
        return;
    // The list is taken only after a successful read; the returned reports are the statuses shown
    // after the page switch.
    Session::StatusReports reports;
    if (!runAction(m_host, MessageText::Failed, [&] { reports = m_host.session().takeList(std::move(read)); }))
        return;

    m_host.HideAllPages();
    m_host.ShowPage(Page::SeiteDVDScreen);
    // Page 1 has messages of its own (a missing cover) that would hide these.
    for (const auto& report : reports)
        m_host.StatusMsg(report.first, report.second);
}

QString PageListen::newFilePath(const QString& folder, const QString& name, const QString& ending, int takenMessage)
{
    const QString path = folder + name + ending;
    // An existing file of that name is never overwritten: the message is shown and the empty path
    // tells the caller to stop.
    if (clsPathFunctions::checkIfFileExists(path, 0)) {
        m_host.StatusMsg(takenMessage);
        return QString();
    }
    return path;
}

void PageListen::btDVDcreate_Click()
{
    const QString name = askListName();
    if (const int refused = listNameRefusal(name)) {
        m_host.StatusMsg(refused);
        return;
    }
    const QString listPath = newFilePath(listsFolder(), name, QStringLiteral(".adl"), MessageText::ListExists);
    if (listPath.isEmpty())
        return;
    // The new list gets the empty-list text and its shelf a fresh shelf file; the previous
    // selection is kept across the refresh.
    makeNewList([&] { clsDefaultTextfileHandler::writeTextFile(listPath, kNewList); }, selectedEntry(), name,
                [](const QString& shelfPath) { clsRegalCtrl::WriteNewShelfFile(shelfPath); }, MessageText::ShelfNotMade);
}

void PageListen::btDVDcopy_Click()
{
    const QString name = askListName();
    const QString entry = selectedEntry();
    // Copying needs a selected source and a valid new name; a missing source is reported as
    // missing entries before the name is checked.
    if (const int refused = entry.isEmpty() ? MessageText::EntriesMissing : listNameRefusal(name)) {
        m_host.StatusMsg(refused);
        return;
    }
    const QString listPath = newFilePath(listsFolder(), name, QStringLiteral(".adl"), MessageText::ListExists);
    if (listPath.isEmpty())
        return;
    QString text;
    // The source is read before anything is written, so an unreadable source creates neither the
    // list file nor the shelf file.
    if (!runAction(m_host, MessageText::FileUnusable,
                   [&] { text = clsDefaultTextfileHandler::ReadTxtFile(listsFolder() + entry, false); }))
        return;
    makeNewList([&] { clsDefaultTextfileHandler::writeTextFile(listPath, text); }, entry, name,
                [&](const QString& shelfPath) {
                    // The source shelf is located from the source list's path, so the copy gets
                    // the shelf belonging to the list it copies.
                    clsRegalCtrl::CopyShelfFile(clsRegalCtrl::ShelfPathOfList(listsFolder() + entry), shelfPath);
                }, MessageText::ShelfNotCopied);
}

void PageListen::makeNewList(const std::function<void()>& writeList, const QString& keepSelected,
                             const QString& name, const std::function<void(const QString&)>& writeShelf,
                             int shelfFailed)
{
    QString notWritten;
    // The write error is caught and held rather than shown at once, because the folder is
    // refreshed first either way, so the list matches the folder whether or not the write
    // succeeded.
    const bool written = runAction(writeList, [&](const RuntimeError& e) { notWritten = causeSuffix(e); });
    refreshFileList(keepSelected);
    if (!written) {
        m_host.StatusMsg(MessageText::Failed, notWritten);
        return;
    }
    // If a shelf file of that name already exists it is left alone, and the new list file stays
    // without a new shelf.
    const QString shelfPath = newFilePath(shelvesFolder(), name, QStringLiteral(".arf"), MessageText::ShelfFileExists);
    if (shelfPath.isEmpty())
        return;
    runAction(m_host, shelfFailed, [&] { writeShelf(shelfPath); });
}

void PageListen::btDVDdelete_Click()
{
    const QString entry = selectedEntry();
    if (entry.isEmpty()) {
        m_host.StatusMsg(MessageText::NothingSelected);
        return;
    }
    const QString path = listsFolder() + entry;
    // The list the settings currently use is refused before the user is even asked.
    if (Paths::sameFile(path, m_host.session().Options().DvdListpath())) {
        m_host.StatusMsg(MessageText::InUse);
        return;
    }
    const clsTranslation& box = m_host.session().BoxTexts();
    if (Messages::get().messageBox(box.MultiWord(BoxText::AskDelete), MsgButtons::YesNo, box.MultiWord(BoxText::ConfirmTitle)) != MsgAnswer::Yes)
        return;
    // QFile::remove returns false on failure; the list is refreshed either way and loses its
    // selection.
    const bool removed = QFile::remove(path);
    refreshFileList(QString());
    m_host.StatusMsg(removed ? MessageText::Removed : MessageText::DeleteFailed);
}

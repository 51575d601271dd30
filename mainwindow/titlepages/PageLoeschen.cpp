/*
 * Lets the user delete one title from the collection: a single-selection list view shows film
 * names through NameListModel, and a button removes the selected one after a yes/no question. Row
 * p of the view is title p + 1 of the collection. The model receives only the count and a function
 * that fetches a name per row, so names are looked up from the session's current collection as
 * rows are drawn. After a successful removal the model drops that same row itself instead of being
 * reloaded.
 */
#include "mainwindow/titlepages/PageLoeschen.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/StyleTexts.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageAction.h"
#include "host/PageLayout.h"
#include "mainwindow/titlepages/NameListModel.h"
#include "platform/MessageService.h"

#include <QListView>
#include <QPushButton>

namespace {

constexpr int kButtonHeight = 25;

} // namespace

PageLoeschen::PageLoeschen(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    m_list = new QListView(host.clientArea());
    m_list->setObjectName(QStringLiteral("ListLoeschen"));
    // The model is owned by this page object as its parent; the view and button belong to the
    // client area.
    m_names = new NameListModel(this);
    m_list->setModel(m_names);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFont(FontHelper::labelFont());
    // One line of one font each: the view need not lay out 9999 names to learn their heights.
    m_list->setUniformItemSizes(true);
    m_list->hide();
    m_btLoeschen = new QPushButton(host.clientArea());
    m_btLoeschen->setObjectName(QStringLiteral("btdvdjetztloeschen"));
    m_btLoeschen->setFont(FontHelper::buttonFont());
    m_btLoeschen->resize(m_btLoeschen->width(), kButtonHeight);
    m_btLoeschen->hide();
    connect(m_btLoeschen, &QPushButton::clicked, this, [this] { btdvdjetztloeschen_Click(); });
}

void PageLoeschen::ShowLoeschen()
{
    m_list->show();
    m_btLoeschen->show();
    // The names are read as their lines are shown: nothing changes the
    // collection while the page shows but its own deletion, which takes its
    // line away.
    m_names->setNames(m_host.session().DVDListe().getListSize(), [this](int row) {
        const clsDatentraegerList& dvds = m_host.session().DVDListe();
        // A row at or past the current size answers an empty name, since the count handed to
        // setNames is taken only once; row + 1 is the 1-based title number.
        return row < dvds.getListSize() ? dvds.titleAt(row + 1).GetFilmname() : QString();
    });
}

void PageLoeschen::HideLoeschen()
{
    m_list->hide();
    m_btLoeschen->hide();
}

void PageLoeschen::SetDesignLoeschen()
{
    const clsOptions& o = m_host.session().Options();
    ColorHelper::setBoxColors(m_list, o.ColorEntryFont(), o.ColorEntryBG());
    m_btLoeschen->setText(m_host.session().StyleTexts().MultiWord(StyleText::DeleteDvdNow));
}

void PageLoeschen::SetSizes(int W, int H)
{
    PageLayout l(m_host.FormFunctions(), W);
    // Both controls get width W - 400, e.g. 600 for W = 1000, and the list's height is H - 150.
    l.setWidth(m_list, W - 400);
    l.setWidth(m_btLoeschen, W - 400);
    l.centre(m_list);
    l.centre(m_btLoeschen);
    l.setHeight(m_list, H - 150);
    l.start(30);
    l.row(m_list, m_list->height() + 5);
    l.row(m_btLoeschen, m_btLoeschen->height() + 5);
}

void PageLoeschen::btdvdjetztloeschen_Click()
{
    Session& session = m_host.session();
    const QModelIndex item = m_list->currentIndex();
    // Deletion needs a valid current row that is also selected, and an empty collection is refused
    // even if the view still shows a row.
    if (session.DVDListe().getListSize() == 0 || !item.isValid() || !m_list->selectionModel()->isSelected(item)) {
        m_host.StatusMsg(MessageText::NothingSelected);
        return;
    }
    if (Messages::get().messageBox(session.BoxTexts().MultiWord(BoxText::AskDelete), MsgButtons::YesNo,
                                   session.BoxTexts().MultiWord(BoxText::ConfirmTitle)) != MsgAnswer::Yes)
        return;
    const int p = item.row();
    if (!runAction(m_host, MessageText::DeleteFailed, [&] {
            // RemoveDVD takes the 1-based title number; the change goes through the session, which
            // afterwards moves to the first title.
            session.changeCollection([&](clsDatentraegerList& dvds) { dvds.RemoveDVD(p + 1); },
                                     Session::AfterChange::FirstTitle);
        }))
        return;
    // The model loses row p only after the removal succeeded, keeping view rows and titles
    // aligned; on failure the view is unchanged.
    m_names->removeName(p);
    m_host.StatusMsg(MessageText::Removed);
}

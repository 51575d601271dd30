// The editing commands of the shelf window's menu bar and entry panel.
#include "data/MessageTexts.h"
#include "shelf/Regal.h"

#include "controls/ucEntry.h"
#include "data/clsPathFunctions.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "platform/Paths.h"
#include "platform/RuntimeError.h"
#include "platform/gui/PictureFile.h"
#include "shelf/ShelfCanvas.h"

#include <QListWidget>

namespace {

using R = clsRegalCtrl;

} // namespace

// ---------------------------------------------------------------- marked objects

void Regal::removeMarked(bool movies, bool bretter)
{
    // Every command here that adds or removes titles or boards follows the same order: unload the
    // labels, change the shelf, then DrawShelf. Commands that only resize, turn or move objects
    // just repaint the canvas.
    UnloadShelfLabels();
    m_editor.removeMarked(movies, bretter);
    DrawShelf();
    m_host.StatusMsg(MessageText::MarkedRemoved);
}

void Regal::Menue_entfernenMarkiert_Click() { removeMarked(true, false); }

void Regal::Menue_brettentfernen_Click() { removeMarked(false, true); }

void Regal::menue_alleentfernen_Click() { removeMarked(true, true); }

void Regal::Menue_brettlaenger_Click()
{
    // LengthenMarkedBretts adds one unit to each marked board whose right end is still within
    // InnerWidth, and returns how many boards it refused. One status message goes out per refused
    // board, so three marked boards at the edge give three messages.
    const int refused = m_editor.shelf().LengthenMarkedBretts(InnerWidth());
    m_canvas->update();
    for (int k = 0; k < refused; ++k)
        m_host.StatusMsg(MessageText::BoardCannotGrow);
}

void Regal::Menue_brettverkuerzen_Click()
{
    // ShortenMarkedBretts takes one unit off each marked board that is at least 10 wide and counts
    // the others as refused. For example, a marked board of width 9 stays 9 and yields one
    // BoardCannotShrink message.
    const int refused = m_editor.shelf().ShortenMarkedBretts();
    m_canvas->update();
    for (int k = 0; k < refused; ++k)
        m_host.StatusMsg(MessageText::BoardCannotShrink);
}

void Regal::menue_filmeverbreitern_Click()
{
    m_editor.shelf().WidenMarkedMovies();
    m_canvas->update();
}

void Regal::menue_filmeverschmaelern_Click()
{
    m_editor.shelf().NarrowMarkedMovies();
    m_canvas->update();
}

void Regal::menue_alleverbreitern_Click()
{
    // Runs both commands in turn, so each shows its own refusals and repaints. Widening lengthens
    // the boards first, while narrowing below narrows the spines before shortening the boards.
    Menue_brettlaenger_Click();
    menue_filmeverbreitern_Click();
}

void Regal::menue_alleverschmaelern_Click()
{
    menue_filmeverschmaelern_Click();
    Menue_brettverkuerzen_Click();
}

void Regal::menue_filmelegen_Click()
{
    m_editor.shelf().LayDownMarkedMovies();
    m_canvas->update();
}

// ---------------------------------------------------------------- titles

void Regal::Menue_einzeltitelhinzufuegen_Click() { ShowEntryPanel(PanelAdd); }

void Regal::menue_einzeltitelentfernen_Click() { ShowEntryPanel(PanelRemove); }

void Regal::Menue_allehinzu_Click()
{
    UnloadShelfLabels();
    // Either every missing title finds room or none is added.
    if (!runAction([&] { m_editor.shelf().AddMissingMovies(m_titles, InnerWidth()); },
                   [&](const RuntimeError&) {
            // The labels were already unloaded, so the failure path also redraws the shelf before
            // it reports the shelf as full. The false result skips the success message.
            DrawShelf();
            statusWithText(MessageText::Failed, TextShelfFull);
        }))
        return;
    DrawShelf();
    m_host.StatusMsg(MessageText::Added);
}

void Regal::Menue_alleweg_Click()
{
    // Only the names are passed on. The shelf then keeps just the titles whose names, compared in
    // lower case, appear in the window's title list.
    QStringList names;
    names.reserve(m_titles.size());
    for (const R::ListTitle& t : m_titles)
        names << t.name;
    UnloadShelfLabels();
    m_editor.shelf().RemoveSurplusMovies(names);
    DrawShelf();
    m_host.StatusMsg(MessageText::Removed);
}

void Regal::bthinzufuegen_Click()
{
    const int row = m_listMovies->currentRow();
    // Each refusal shows the same InvalidEntry message: no current row, a row that is not
    // selected, a row past m_titles, or a title already on the shelf (compared in lower case).
    if (row < 0 || !m_listMovies->item(row)->isSelected()) {
        m_host.StatusMsg(MessageText::InvalidEntry);
        return;
    }
    if (row >= m_titles.size()) {
        m_host.StatusMsg(MessageText::InvalidEntry);
        return;
    }
    const R::ListTitle& title = m_titles.at(row);
    const QString& name = title.name;
    if (m_editor.shelf().IsFilmInRegal(name)) {
        m_host.StatusMsg(MessageText::InvalidEntry);
        return;
    }
    // AddSortedMovie puts the title at its collation place at position 0,0. A width and height of
    // 0 take the format's default size. It throws only when the shelf already holds kMaxMovies
    // titles.
    UnloadShelfLabels();
    if (!runAction([&] { m_editor.shelf().AddSortedMovie(name, title.format, 0, 0, 0, 0); },
                   [&](const RuntimeError&) {
            DrawShelf();
            statusWithText(MessageText::Failed, TextShelfFull);
        }))
        return;
    DrawShelf();
    m_host.StatusMsg(MessageText::Added);
    // The entry panel closes only after a successful add; on any refusal or failure it stays open
    // for another try.
    HideEntryPanel();
}

void Regal::btentfernen_Click()
{
    const QString name = m_ucEntry1->value();
    // The typed name is compared in lower case, so typing "alien" removes a title stored as
    // "Alien". An empty entry is refused before any lookup.
    if (name.isEmpty() || !m_editor.shelf().IsFilmInRegal(name)) {
        m_host.StatusMsg(MessageText::InvalidEntry);
        return;
    }
    UnloadShelfLabels();
    m_editor.shelf().RemoveMovieByTitle(name);
    DrawShelf();
    m_host.StatusMsg(MessageText::Removed);
    HideEntryPanel();
}

// ---------------------------------------------------------------- display size and boards

void Regal::Menue_vergroessern_Click()
{
    // Each step adds 5 percent. A size of 200 still grows to 205, but 205 is refused, and nothing
    // is repainted then.
    if (m_editor.shelf().EnlargeMovies())
        m_canvas->update();
}

void Regal::Menue_verkleinern_Click()
{
    // Each step takes 5 percent off. A size of 60 still shrinks to 55, but 55 is refused.
    if (m_editor.shelf().ReduceMovies())
        m_canvas->update();
}

void Regal::Menue_bretteinfuegen_Click()
{
    // The count is checked here because AddBrett throws a Capacity error once the shelf holds
    // kMaxBretter boards. The new board is 200 wide, at the top-left corner.
    if (m_editor.shelf().Brettcount() >= R::kMaxBretter) {
        m_host.StatusMsg(MessageText::BoardsFull);
        return;
    }
    UnloadShelfLabels();
    m_editor.shelf().AddBrett(0, 0, 200);
    DrawShelf();
    m_host.StatusMsg(MessageText::Added);
}

void Regal::Menue_dvdsaufbretter_Click()
{
    m_editor.shelf().PutMoviesOnBretter();
    m_canvas->update();
}

// ---------------------------------------------------------------- background

void Regal::Menue_bg_hinzufuegen_Click() { ShowEntryPanel(PanelBackground); }

void Regal::btHintergundhinzufuegen_Click()
{
    const QString typed = m_ucEntry1->value();
    if (typed.isEmpty()) {
        m_host.StatusMsg(MessageText::EntriesMissing);
        return;
    }
    // A path typed relative to the program folder is kept as a full path.
    const QString path = Paths::resolve(typed);
    // The picture is read and checked before anything changes, so an unusable file leaves both the
    // shelf's background path and the canvas as they were.
    const PictureFile::Read background = PictureFile::read(path, PictureFile::Names::BmpJpegGif, QString());
    if (!background.ok()) {
        m_host.StatusMsg(MessageText::FileUnusable, causeSuffix(background.refusal));
        return;
    }
    m_editor.shelf().setBGpath(path);
    m_canvas->setBackground(background.picture);
    m_host.StatusMsg(MessageText::Added);
    HideEntryPanel();
}

void Regal::Menue_bg_entfernen_Click()
{
    // Removing the background goes back to the program's default picture rather than to none, and
    // the shelf stores that default path.
    const QString path = clsRegalCtrl::DefaultBGpath();
    m_canvas->setBackground(PictureFile::read(path, PictureFile::Names::Any, QString()).picture);
    m_editor.shelf().setBGpath(path);
}

void Regal::btClose_Click() { HideEntryPanel(); }

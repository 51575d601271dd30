/*
 * Narrows the collection step by step over mSearch's program-wide search table, whose entries from
 * 1 to HitCount carry a title position (DVDNr) and a hit flag (Treffer). A reset rebuilds the
 * table from the session's title list. Each search step clears the flag of hits that fail the
 * chosen criterion. ShowSuchergebnisse then rebuilds the list model from the entries still
 * flagged, reading names only as rows are shown. The filter line keeps a trail of the steps taken.
 * Session hooks have the table keep its titles before the collection changes and reset the search
 * after it.
 */
#include "mainwindow/titlepages/PageSuche.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/ListEnterKey.h"
#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "controls/ucText.h"
#include "data/MessageTexts.h"
#include "data/StyleTexts.h"
#include "data/clsStringFunctions.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageControls.h"
#include "host/PageLayout.h"
#include "mainwindow/titlepages/NameListModel.h"
#include "mainwindow/titlepages/mSearch.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

using PageControls::make;

namespace {

// Height given to the one-line controls and to both buttons.
constexpr int kRowHeight = 25;
// Length limit handed to TrimFirstChars for the trail of search steps in the filter line.
constexpr int kTrailLength = 69;

} // namespace

PageSuche::PageSuche(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    QWidget* area = host.clientArea();
    m_ergebnisse = make<ucText>(area, "ucTextSuchergebnisse");
    m_filter = make<ucText>(area, "ucFilter");
    m_option = make<ucOption>(area, "ucOptionSuche");
    m_entry = make<ucEntry>(area, "ucEntrySuche");
    m_list = make<QListView>(area, "ListSuchen");
    // Parented to this page; the view shows its rows.
    m_hits = new NameListModel(this);
    m_list->setModel(m_hits);
    m_btSuchen = make<QPushButton>(area, "btDVDjetztsuchen");
    m_btNewSearch = make<QPushButton>(area, "btNewSearch");
    for (QWidget* w : std::initializer_list<QWidget*>{m_ergebnisse, m_filter, m_entry, m_btSuchen, m_btNewSearch})
        w->resize(w->width(), kRowHeight);
    for (QPushButton* b : {m_btSuchen, m_btNewSearch})
        b->setFont(FontHelper::buttonFont());
    m_list->setFont(FontHelper::labelFont());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line of one font each: the view need not lay out up to 9999 names
    // to learn their heights.
    m_list->setUniformItemSizes(true);

    connect(m_btSuchen, &QPushButton::clicked, this, [this] { btDVDjetztsuchen_Click(); });
    connect(m_btNewSearch, &QPushButton::clicked, this, [this] { btNewSearch_Click(); });
    // Enter in the search field searches, as the button does.
    connect(m_entry, &ucEntry::returnPressed, this, [this] { btDVDjetztsuchen_Click(); });
    // Takes the name of the row clicked, so the jump goes by name rather than by a table position.
    const auto showHit = [this](const QModelIndex& index) { ListSuchen_Click(m_hits->name(index.row())); };
    connect(m_list, &QListView::clicked, this, showHit);
    ListEnterKey::actsAsClick(m_list, showHit);
    // The search table reads its names late: it keeps them before the
    // collection changes.
    host.session().addBeforeCollectionChange([] { mSearch::KeepTitles(); });
    // The table holds positions: after any change of the collection (a title
    // added, changed or deleted, a mass change, another list taken) they may
    // name other titles, so the search starts afresh and a hit always names
    // and opens the title it shows.
    host.session().addAfterCollectionChange([page = QPointer<PageSuche>(this)] {
        // The session may outlive the page; the QPointer turns a call after the page is gone into
        // nothing.
        if (page)
            page->btNewSearch_Click();
    });
}

void PageSuche::ShowSuche()
{
    m_ergebnisse->setText(QString::number(m_hits->rowCount()));
    for (QWidget* w : std::initializer_list<QWidget*>{m_ergebnisse, m_filter, m_option, m_entry, m_list, m_btSuchen,
                                                      m_btNewSearch})
        w->show();
    // An empty list, before any search or after a step that left no hit, is replaced by a fresh
    // reset when the page is shown.
    if (m_hits->rowCount() == 0)
        btNewSearch_Click();
}

void PageSuche::HideSuche()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ergebnisse, m_filter, m_option, m_entry, m_list, m_btSuchen,
                                                      m_btNewSearch})
        w->hide();
}

void PageSuche::SetDesignSuche()
{
    const clsOptions& o = m_host.session().Options();
    const Design design = o.GetDesign();
    clsTranslation& style = m_host.session().StyleTexts();

    m_ergebnisse->SetDesign(style.MultiWord(StyleText::NumberOfHits), 1, 10, design, 180, false);
    m_filter->SetDesign(style.MultiWord(StyleText::Filter), 1, 0, design,
                        70, true, false);
    m_option->SetDesign(mSearch::kCriteria, 1, 10, style.MultiWord(StyleText::PleaseChoose), o.ColorFont(), o.ColorBG());
    m_entry->SetDesign(style.MultiWord(StyleText::SearchText), 1, 100, 10, design);

    ColorHelper::setBoxColors(m_list, o.ColorEntryFont(), o.ColorEntryBG());

    m_btSuchen->setText(style.MultiWord(StyleText::Search));
    m_btNewSearch->setText(style.MultiWord(StyleText::NewSearch));

    // Suffixes for the three comparisons of each numeric criterion: equal, at most, at least.
    const QString eq = QStringLiteral("(=)");
    const QString atMost = QStringLiteral("(=-)");
    const QString atLeast = QStringLiteral("(=+)");
    // The order must follow mSearch's criterion numbers, since the chosen entry k is handed to
    // Criterion: captions[k - 1] labels criterion k, so captions[1] labels criterion 2, rating
    // equal.
    const QString captions[mSearch::kCriteria] = {
        style.MultiWord(StyleText::FilmTitle),
        style.MultiWord(StyleText::Rating) + eq,
        style.MultiWord(StyleText::Rating) + atMost,
        style.MultiWord(StyleText::Rating) + atLeast,
        style.MultiWord(StyleText::Genre),
        style.MultiWord(StyleText::Country),
        style.MultiWord(StyleText::Year) + eq,
        style.MultiWord(StyleText::Year) + atMost,
        style.MultiWord(StyleText::Year) + atLeast,
        style.MultiWord(StyleText::AgeRating) + eq,
        style.MultiWord(StyleText::AgeRating) + atMost,
        style.MultiWord(StyleText::AgeRating) + atLeast,
        style.MultiWord(StyleText::RunningTime) + eq,
        style.MultiWord(StyleText::RunningTime) + atMost,
        style.MultiWord(StyleText::RunningTime) + atLeast,
        style.MultiWord(StyleText::Price) + eq,
        style.MultiWord(StyleText::Price) + atMost,
        style.MultiWord(StyleText::Price) + atLeast,
        style.MultiWord(StyleText::Director),
        o.OwnLabelCaption(),
        style.MultiWord(StyleText::Actor),
        style.MultiWord(StyleText::Format),
        style.MultiWord(StyleText::WithTrailer),
        style.MultiWord(StyleText::WithoutTrailer),
        style.MultiWord(StyleText::WithLongText),
        style.MultiWord(StyleText::WithoutLongText),
        style.MultiWord(StyleText::RandomPick),
    };
    // The option control numbers its entries from 1, hence k - 1 into the array.
    for (int k = 1; k <= mSearch::kCriteria; ++k)
        m_option->SetCaption(static_cast<std::int16_t>(k), captions[k - 1]);
    // Once styled, the controls have all their parts. The left column first,
    // top to bottom, then the hit list beside it.
    TabOrder::chain({m_entry, m_option, m_btSuchen, m_btNewSearch, m_list});
}

void PageSuche::SetSizes(int W, int H)
{
    PageLayout l(m_host.FormFunctions(), W);
    // Half the page less 60; with W = 1000 it is 440.
    const int column = W / 2 - 60;

    l.setWidth(m_filter, W - 60);
    l.setWidth(m_list, column);
    for (QWidget* w : std::initializer_list<QWidget*>{m_entry, m_option, m_ergebnisse})
        l.setWidth(w, column);
    // The two buttons fill the column exactly: for W = 1000, 335 + a 5 gap + 100 = 440.
    l.setWidth(m_btSuchen, column - 105);
    l.setWidth(m_btNewSearch, 100);

    l.setLeft(m_filter, m_host.FormFunctions().CenterScreenWidth(PageLayout::clamp16(W),
                                                                 PageLayout::clamp16(m_filter->width())));
    // The list takes the second of two columns; the entry, criteria and hit count take the first.
    l.setLeft(m_list, l.left(m_list->width(), 2, 2));
    for (QWidget* w : std::initializer_list<QWidget*>{m_entry, m_option, m_ergebnisse})
        l.setLeft(w, l.left(w->width(), 1, 2));
    l.setLeft(m_btSuchen, m_ergebnisse->x());
    l.setLeft(m_btNewSearch, m_btSuchen->x() + m_btSuchen->width() + 5);

    // The left column ends level with the list, and both above the status
    // line, which would cover the buttons while a message shows.
    l.setHeight(m_list, H - 125);
    // The criteria list gets what the column has left; the 20 covers the 5-pixel gaps between its
    // rows. With H = 700 and 25-high rows: list 575, option 575 - 75 - 20 = 480.
    l.setHeight(m_option,
                m_list->height() - m_ergebnisse->height() - m_btSuchen->height() - m_entry->height() - 20);

    l.start(10);
    l.row(m_filter, m_filter->height() + 5);
    // The list starts on the row below the filter, level with the search field.
    l.sameRow(m_list);
    for (QWidget* w : std::initializer_list<QWidget*>{m_entry, m_option, m_ergebnisse})
        l.row(w, w->height() + 5);
    l.row(m_btSuchen, m_btSuchen->height());
    // The second button takes the search button's top, beside it.
    l.setTop(m_btNewSearch, m_btSuchen->y());
}

void PageSuche::btNewSearch_Click()
{
    // Rebuilt from the current title list, so every position names a title of it again.
    mSearch::Reset(m_host.session().DVDListe());
    ShowSuchergebnisse();
    // A new search has taken no steps yet, so the trail is emptied.
    m_filter->setText(QString());
}

void PageSuche::ShowSuchergebnisse()
{
    const auto& hits = mSearch::Hits();
    std::vector<std::int16_t> entries;
    // This page reads table indices 1 to HitCount inclusive.
    entries.reserve(static_cast<size_t>(mSearch::HitCount()));
    for (int i = 1; i <= mSearch::HitCount(); ++i)
        if (hits[i].Treffer)
            entries.push_back(static_cast<std::int16_t>(i));
    const int count = static_cast<int>(entries.size());
    // A name is read when its line is shown.
    m_hits->setNames(count, [entries = std::move(entries)](int row) {
        return mSearch::Titel(entries[static_cast<size_t>(row)]);
    });
    m_ergebnisse->setText(QString::number(m_hits->rowCount()));
}

void PageSuche::btDVDjetztsuchen_Click()
{
    const QString s = m_entry->value();
    const int k = m_option->Selected();
    const clsDatentraegerList& list = m_host.session().DVDListe();
    auto& hits = mSearch::Hits();
    const int count = mSearch::HitCount();
    // Any RuntimeError in the step, randomPick's included, is shown as SearchStepFailed and leaves
    // the list and the trail as they were. Flags already cleared before the error stay cleared.
    if (!runAction(m_host, MessageText::SearchStepFailed, [&] {
            // Titles deleted since the reset fail every step.
            bool dropped = false;
            for (int i = 1; i <= count; ++i) {
                // A position outside 1 to the current list size means the title is gone, so it can
                // no longer be a hit under any criterion.
                if (hits[i].Treffer && (hits[i].DVDNr < 1 || hits[i].DVDNr > list.getListSize())) {
                    hits[i].Treffer = false;
                    dropped = true;
                }
            }
            // With k outside 1..kCriteria only the stale hits are dropped.
            if (k >= 1 && k <= mSearch::kCriteria) {
                const mSearch::Criterion criterion(k, s);
                for (int i = 1; i <= count; ++i) {
                    if (!hits[i].Treffer)
                        continue;
                    // A random pick narrows nothing: at the first remaining hit it picks one row
                    // of the list and stops.
                    if (k == mSearch::kRandomPick) {
                        // The model must match the table before a row is picked, or a dropped
                        // title could still be chosen.
                        if (dropped)
                            ShowSuchergebnisse();
                        randomPick();
                        break;
                    }
                    if (!criterion.keeps(list, hits[i].DVDNr))
                        hits[i].Treffer = false;
                }
            }
        }))
        return;
    // Reached only when the step succeeded.
    ShowSuchergebnisse();
    // Appends one step, such as " » Genre[Drama]" for that caption and search text, then passes
    // the whole trail through TrimFirstChars with kTrailLength.
    m_filter->setText(clsStringFunctions::TrimFirstChars(m_filter->text() + QStringLiteral(" \u00BB ") +
                                                             m_option->GetCaption(static_cast<std::int16_t>(k)) +
                                                             u'[' + s + u']',
                                                         kTrailLength));
}

void PageSuche::randomPick()
{
    // Picks among the model's rows, the hits as last shown.
    const int n = m_hits->rowCount();
    // Raised inside btDVDjetztsuchen_Click's runAction, so it is reported as SearchStepFailed.
    if (n == 0)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("no result to pick from"));
    // Scales the random value by the row count and floors it; the clamp keeps the result within
    // 0..n-1. With n = 5 and 0.73 it picks row 3.
    const int pos = std::clamp(static_cast<int>(std::floor(Random::get().next() * n)), 0, n - 1);
    // Selects the row so the list shows which hit was picked, then opens it as a click would.
    m_list->setCurrentIndex(m_hits->index(pos));
    ListSuchen_Click(m_hits->name(pos));
}

void PageSuche::ListSuchen_Click(const QString& name) { m_host.JumpToDVD(name, true); }

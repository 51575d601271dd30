#pragma once

#include <QObject>
#include <cstdint>

class NameListModel;
class PageHost;
class QListView;
class QPushButton;

// The delete page (page 13): list position p is title p + 1.
class PageLoeschen : public QObject {
public:
    explicit PageLoeschen(PageHost& host);

    void ShowLoeschen();
    void HideLoeschen();
    void SetDesignLoeschen();
    void SetSizes(int W, int H);
    void btdvdjetztloeschen_Click();

private:
    PageHost& m_host;
    QListView* m_list;
    NameListModel* m_names;
    QPushButton* m_btLoeschen;
};

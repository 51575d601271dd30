#pragma once

#include "mainwindow/titlepages/UnreadTextFiles.h"
#include "mainwindow/titlepages/UnsavedTexts.h"

#include <QObject>
#include <cstdint>

class PageHost;
class QPushButton;
class ucEntry;
class ucText;

// The notes page (page 6): one free text of the program in "notes.txt".
class PageNotizen : public QObject {
public:
    explicit PageNotizen(PageHost& host);

    void ShowNotizen();
    // Before the page is left: changed notes are offered to be saved (Yes,
    // No, Cancel). False on Cancel: the page stays as it is. Otherwise the
    // notes were saved, dropped, or kept from a failed save, and hiding the
    // page asks nothing more.
    bool queryLeave();
    // Notes still changed, left without queryLeave, are asked about here;
    // the page goes anyway, so Cancel keeps them as a failed save does.
    void HideNotizen();
    // Closing the program: unsaved notes, shown or kept from a failed save,
    // are offered to be saved, with Cancel.
    // False keeps the program open (Cancel, or a save that failed).
    bool queryClose();
    void SetDesignNotizen();
    void SetSizes(int W, int H);

    void LoadNotizen();
    // A RuntimeError naming the cause when the file could not be written,
    // or could not be read when the page opened and is still there.
    void SaveNotizen();
    void btNotizenSpeichern_Click();
    void btNotizenSuche_Click();

private:
    UnsavedTexts::Writer writer();

    PageHost& m_host;
    ucText* m_ucTextNotizen;
    ucEntry* m_ucEntryNotizsuche;
    QPushButton* m_btNotizenSpeichern;
    QPushButton* m_btNotizenSuche;
    // Notes whose save failed as the page was left: shown again instead of
    // the file, and asked about on closing.
    UnsavedTexts m_unsaved;
    // The notes file when it could not be read: not replaced by a save.
    UnreadTextFiles m_files;
};

#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class PageHost;
class QPushButton;
class ucEntry;
class ucOption;

// The mass-change page (page 8): one text field of every title, or every
// long text, set, replaced or set where the find text occurs.
class PageMB : public QObject {
public:
    explicit PageMB(PageHost& host);

    void ShowMB();
    void HideMB();
    void SetDesignMB();
    void SetSizes(int W, int H);

    void btMB_Click();
    // Changes the fields of every title in one step: the list file is written
    // once, with all of them or none. Answers the number of titles whose
    // value changed; nullopt when the save failed, which has shown its
    // message (the collection is then what its file holds).
    std::optional<int> MassChangeField(const std::vector<int>& fields, const QString& replace, const QString& find,
                                       std::int16_t mode);

private:
    // The question before a change: what changes, to what, in how many titles.
    QString question(std::int16_t place, std::int16_t mode, const QString& find, const QString& replace) const;
    // Returns the number of titles whose long text changed; nullopt when a
    // file could not be read or written.
    std::optional<int> massChangeLongTexts(const QString& replace, const QString& find, std::int16_t mode);

    PageHost& m_host;
    ucEntry* m_ucEntryMBFind;
    ucEntry* m_ucEntryMBReplace;
    ucOption* m_ucOptionMBModus;
    ucOption* m_ucOptionMBOrt;
    QPushButton* m_btMB;
};

#pragma once

#include "data/clsDatentraegerList.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// One title of the search table: its position when the table was last
// reset (its name then is mSearch::Titel), and whether it still matches.
struct SearchHit {
    std::int16_t DVDNr = 0;
    bool Treffer = false;
};

// The program-wide search table: entries 1 to HitCount, rebuilt by the
// reset, which the search page runs after every change of the collection.
// The criteria read the title at an entry's position.
class mSearch {
public:
    static constexpr int kCapacity = 10000;
    // The last criterion, the random pick, is done by the search page.
    static constexpr int kCriteria = 27;
    static constexpr int kRandomPick = 27;

    static std::array<SearchHit, kCapacity + 1>& Hits();
    static std::int16_t& HitCount();

    // Every title of the collection is a hit again. The names are read from
    // list when first asked for: KeepTitles must run before list changes or
    // goes away.
    static void Reset(const clsDatentraegerList& list);
    // The film name of entry i (1 to HitCount) at the last reset.
    static const QString& Titel(int i);
    // Reads the names not yet read from the collection of the last reset,
    // which may then change.
    static void KeepTitles();

    // Criterion k (1 to 26; any other keeps every title) with the search
    // value s. A numeric criterion whose value is no number throws a
    // conversion error. A position outside the collection never passes.
    class Criterion {
    public:
        Criterion(int k, const QString& s);
        bool keeps(const clsDatentraegerList& list, int pos) const;

    private:
        double number() const;
        int m_k;
        QString m_s;
        // The search value as a whole number; none when it is no number.
        std::optional<double> m_number;
    };
};

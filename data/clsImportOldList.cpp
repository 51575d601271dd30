#include "data/clsImportOldList.h"

#include "data/MessageTexts.h"
#include "data/clsDatentraegerList.h"
#include "platform/Numbers.h"
#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"

#include <new>
#include <vector>

namespace {
constexpr int kLinesPerTitle = 16;
}

void clsImportOldList::ChangeToNewList(const QString& path)
{
    // Only the lines the count names are read: what follows the last title
    // (blank lines, often) is ignored, as the current layout's reader does.
    SequentialFile file(path, SequentialFile::Mode::Input);
    std::vector<clsDatentraeger> titles;
    int n = 0;
    try {
        const QString head = file.readLine();
        const double count = Numbers::parse(head);
        if (count < 0 || count > clsDatentraegerList::kMaxTitles || count != Numbers::intFloor(count))
            throw RuntimeError(ErrorKind::Capacity, QStringLiteral("%1 titles, a list holds 0 to %2")
                                                        .arg(RuntimeError::quoted(head))
                                                        .arg(clsDatentraegerList::kMaxTitles));
        n = static_cast<int>(count);
        titles.reserve(static_cast<size_t>(n));
        for (int k = 1; k <= n; ++k) {
            clsDatentraeger d;
            d.SetFilmname(file.readLine());
            d.SetBewertung(Numbers::toByte(file.readLine()));
            d.SetGenre(file.readLine());
            d.SetLandJahr(file.readLine());
            d.SetFsk(Numbers::toByte(file.readLine()));
            d.SetLaenge(Numbers::toInt16(file.readLine()));
            d.SetKaufpreis(Numbers::toInt16(file.readLine()));
            d.SetSonstiges(file.readLine());
            d.SetSchauspieler1(file.readLine());
            d.SetSchauspieler2(file.readLine());
            d.SetSchauspieler3(file.readLine());
            d.SetSchauspieler4(file.readLine());
            d.SetSchauspieler5(file.readLine());
            d.SetRegie(file.readLine());
            d.SetBildpfad(file.readLine());
            d.SetTrailerpfad(file.readLine());
            titles.push_back(std::move(d));
        }
    } catch (const RuntimeError& e) {
        // An error in the file names the file and the line; a short file
        // says how many lines its count needs.
        RuntimeError located = file.atLine(e);
        if (e.kind() == ErrorKind::EndOfFile)
            throw RuntimeError(ErrorKind::EndOfFile, QStringLiteral("%1; %2 titles need %3 lines")
                                                         .arg(located.detail())
                                                         .arg(n)
                                                         .arg(1 + kLinesPerTitle * n));
        throw located;
    } catch (const std::bad_alloc&) {
        throw RuntimeError::outOfMemory(path);
    }
    file.close();

    // Sorted by film name, as one sorted insert after another would place them.
    clsDatentraegerList list;
    list.AddSortedDVDs(std::move(titles));
    // The list writes a complete new file before it replaces the old one.
    list.Save(path);
    if (m_status)
        m_status(MessageText::OldListConverted, QString());
}

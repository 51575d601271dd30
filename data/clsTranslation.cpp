#include "data/clsTranslation.h"

#include "data/clsDefaultListFileHandler.h"
#include "data/clsPathFunctions.h"
#include "data/clsStringFunctions.h"
#include "platform/FileLimits.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

void clsTranslation::Load(const QString& path)
{
    clsDefaultListFileHandler lines;
    RegularFile::refuseOther(path);
    const bool exists = clsPathFunctions::checkIfFileExists(path, 0);
    if (exists)
        lines.Load(path, false, true, QString(), false, FileLimits::kLanguage);
    take(lines);
    fillFromShipped(ProgramFolder::shippedDefault(path));
    if (exists)
        return;
    // An empty file is left for the translator. A folder that cannot take it
    // still leaves a usable (empty) table, but the user is told why every
    // text is missing.
    try {
        lines.Save(path);
    } catch (const RuntimeError& e) {
        // The cause names the file already.
        throw RuntimeError(ErrorKind::FileNotFound, QStringLiteral("missing language file; ") + e.detail());
    }
}

clsTranslation::Entry clsTranslation::parse(const QString& line)
{
    const QString separator = QStringLiteral("#");
    return Entry{clsStringFunctions::GetStringPartBySeparator(line, 1, separator),
                 clsStringFunctions::GetStringPartBySeparator(line, 2, separator),
                 clsStringFunctions::GetStringPartBySeparator(line, 3, separator)};
}

void clsTranslation::take(const clsDefaultListFileHandler& lines)
{
    m_count = std::min(lines.getListSize(), kMaxEntries);
    for (int k = 1; k <= kMaxEntries; ++k)
        m_entries[static_cast<size_t>(k)] = k <= m_count ? parse(lines.getElement(k)) : Entry();
}

void clsTranslation::fillFromShipped(const QString& shipped)
{
    // Our own file, in UTF-8; a resource path, which the file stores cannot open.
    QFile file(shipped);
    if (shipped.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = QString::fromUtf8(file.readAll()).split(lineEnd);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // after the last line end
    const int shippedCount = std::min(static_cast<int>(lines.size()), kMaxEntries);
    for (int k = 1; k <= shippedCount; ++k) {
        Entry& e = m_entries[static_cast<size_t>(k)];
        if (k <= m_count && !(e.first.isEmpty() && e.second.isEmpty()))
            continue;
        e = parse(lines[k - 1]);
    }
    m_count = std::max(m_count, shippedCount);
}

QString clsTranslation::MultiWord(int k) const
{
    if (k < 0 || k > kMaxEntries)
        return QString();
    return pick(m_entries[static_cast<size_t>(k)]);
}

QString clsTranslation::MultiWordSearch(const QString& s) const
{
    for (int k = 1; k <= m_count; ++k) {
        const Entry& e = m_entries[static_cast<size_t>(k)];
        if (e.first == s)
            return pick(e);
    }
    return s;
}

/*
 * Keeps the favourite links, one "title#url" line each, in a list file loaded at construction, and
 * opens web addresses on the desktop. If the file cannot be read, the list starts empty and is
 * marked unreadable, and every later change then throws rather than overwrite the file. Adds and
 * removes work on a copy. The copy is saved first and only then replaces the list in memory, so a
 * save that throws leaves the list as it was.
 */
#include "exchange/core/clsWeb.h"

#include "data/clsStringFunctions.h"
#include "platform/RuntimeError.h"
#include "platform/UrlOpener.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kSeparator = QStringLiteral("#");

bool holdsLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

} // namespace

clsWeb::clsWeb(const QString& path) : m_path(path)
{
    try {
        m_favourites.Load(m_path, true, true);
    } catch (const RuntimeError& e) {
        // The detail of the failed load is kept in m_readFailure for the caller.
        m_favourites.Clear();
        m_readable = false;
        m_readFailure = e.detail();
    }
}

std::optional<QString> clsWeb::webAddress(const QString& url)
{
    QString address = url.trimmed();
    // "name:" starts a scheme; "host:8080" does not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    if (!scheme.match(address).hasMatch())
        address.prepend(QStringLiteral("http://"));
    const QUrl parsed(address);
    const QString s = parsed.scheme();
    // Only a valid parse with a host and an http, https or ftp scheme passes; "mailto:x" fails on
    // its scheme.
    if (!parsed.isValid() || parsed.host().isEmpty() || (s != u"http" && s != u"https" && s != u"ftp"))
        return std::nullopt;
    // The trimmed, possibly prefixed text is returned, not QUrl's rewritten form.
    return address;
}

bool clsWeb::Navigate(const QString& url) const
{
    // Anything else (file:, javascript:, a program's own scheme) would be run by the desktop.
    const std::optional<QString> address = webAddress(url);
    if (!address)
        return false;
    Opener::get().openUrl(*address);
    return true;
}

bool clsWeb::AddFavoriteLink(const QString& title, const QString& url)
{
    // The title may not hold "#", since the title ends at the first "#" and the URL is the rest,
    // but the URL may. A line break in either would split the entry over two lines of the file.
    if (GetFavoriteCount() >= kMaxFavourites || title.contains(kSeparator) || holdsLineBreak(title) ||
        holdsLineBreak(url))
        return false;
    clsDefaultListFileHandler lines = m_favourites;
    lines.Add(title + kSeparator + url);
    save(lines);
    return true;
}

void clsWeb::RemoveFavoriteLink(int nr)
{
    // A number outside 1 to the count is ignored without a change.
    if (nr < 1 || nr > GetFavoriteCount())
        return;
    clsDefaultListFileHandler lines = m_favourites;
    lines.Remove(nr);
    save(lines);
}

void clsWeb::save(const clsDefaultListFileHandler& lines)
{
    // A list whose file failed to load is never saved, so the file keeps its unread contents.
    if (!m_readable)
        throw RuntimeError::notOverwritten(m_path);
    lines.Save(m_path);
    m_favourites = lines;
}

QString clsWeb::GetFavoriteUrlByNr(int nr) const
{
    if (nr < 1 || nr > GetFavoriteCount())
        return QString();
    const QString line = m_favourites.getElement(nr);
    const qsizetype at = line.indexOf(kSeparator);
    // Everything after the first "#" is the URL, so a "#" inside the URL survives; a line without
    // "#" gives "".
    return at < 0 ? QString() : line.mid(at + 1);
}

QString clsWeb::GetFavoriteTitleByNr(int nr) const
{
    if (nr < 1 || nr > GetFavoriteCount())
        return QString();
    return clsStringFunctions::GetStringPartBySeparator(m_favourites.getElement(nr), 1, kSeparator);
}

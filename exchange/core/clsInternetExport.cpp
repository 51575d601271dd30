/*
 * Builds the request URLs for the online movie service and uploads a whole list through them.
 * There are three requests: an add request carrying one title's fields, a search request, and an
 * update check carrying the program's version. Every text value is percent-encoded before it goes
 * into a query. UploadAllMovies sends one add request per title in list order. Before each title,
 * and while a request is pending, it asks the caller's callback whether to go on. It stops at the
 * first request that fails or is cancelled.
 */
#include "exchange/core/clsInternetExport.h"

#include "data/clsDatentraegerList.h"
#include "data/clsStringFunctions.h"
#include "platform/HttpClient.h"
#include "platform/Version.h"

#include <QUrl>
#include <utility>

namespace {

// toPercentEncoding gives the UTF-8 bytes with every reserved or non-ASCII byte escaped, so the
// result is pure ASCII and reading it as Latin-1 returns it unchanged.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

QString clsInternetExport::GetExportMovie(const QString& base, const clsDatentraeger& title, std::uint8_t language)
{
    const QString& genre = title.GetGenre();
    // The pairs keep the order of the query string. The genre text is cut at "/" and its first
    // three parts become one parameter each.
    const std::pair<const char*, QString> pairs[] = {
        {"l", QString::number(language)},
        {"titel", title.GetFilmname()},
        {"genre1", clsStringFunctions::GetStringPartBySeparator(genre, 1, QStringLiteral("/"))},
        {"genre2", clsStringFunctions::GetStringPartBySeparator(genre, 2, QStringLiteral("/"))},
        {"genre3", clsStringFunctions::GetStringPartBySeparator(genre, 3, QStringLiteral("/"))},
        {"landjahr", title.GetLandJahr()},
        {"fsk", QString::number(title.GetFsk())},
        {"dauer", QString::number(title.GetLaenge())},
        {"regie", title.GetRegie()},
        {"s1", title.GetSchauspieler1()},
        {"s2", title.GetSchauspieler2()},
        {"s3", title.GetSchauspieler3()},
        {"s4", title.GetSchauspieler4()},
        {"s5", title.GetSchauspieler5()},
    };
    QString url = base + QStringLiteral("/addMovie.php?");
    bool first = true;
    // "first" puts "&" between pairs but not before the first, giving
    // "addMovie.php?l=1&titel=...".
    for (const auto& [key, value] : pairs) {
        if (!first)
            url += u'&';
        first = false;
        url += QLatin1String(key) + u'=' + encoded(value);
    }
    return url;
}

QString clsInternetExport::GetSearchMovie(const QString& base, std::uint8_t language, const QString& text)
{
    // Only the search text needs encoding; the language is a plain number.
    return base + QStringLiteral("/getMovie.php?l=") + QString::number(language) + QStringLiteral("&searchstring=") +
           encoded(text);
}

QString clsInternetExport::GetUpdateUrl(const QString& base, std::uint8_t language)
{
    // Each arg() call fills the lowest remaining placeholder, so language and the three version
    // parts land in %1 to %4 in that order.
    return base + QStringLiteral("/update.php?lang=%1&versmajor=%2&versminor=%3&versrevision=%4")
                      .arg(language)
                      .arg(Version::kMajor)
                      .arg(Version::kMinor)
                      .arg(Version::kRevision);
}

clsInternetExport::UploadResult clsInternetExport::UploadAllMovies(const QString& base, const clsDatentraegerList& list,
                                                                   std::uint8_t language, HttpClient& http,
                                                                   const std::function<bool(int)>& goOn)
{
    UploadResult result;
    // The list is indexed from 1, so titles 1 to total are sent.
    result.total = list.getListSize();
    for (int i = 1; i <= result.total; ++i) {
        if (goOn && !goOn(result.sent)) {
            result.cancelled = true;
            break;
        }
        // Cancel is heard during a request too, not only between two.
        bool stopped = false;
        // The lambda becomes HttpClient's keep-going test during the request. It stores in
        // "stopped" whether the callback said no, so that an answer without a body can later be
        // told apart as a cancel or a failure.
        const HttpClient::GoOn waiting = [&] { return !(stopped = goOn && !goOn(result.sent)); };
        const HttpClient::Answer answer = http.get(GetExportMovie(base, list.getDVD(i), language), waiting);
        // An answer without a body ends the upload. It counts as cancelled only when the callback
        // stopped it, and otherwise keeps the client's failure.
        if (!answer.body) {
            if (stopped)
                result.cancelled = true;
            else
                result.failure = answer.failure;
            break;
        }
        // sent counts only answered requests. If the third of five requests fails, the result is
        // total 5 and sent 2.
        ++result.sent;
    }
    return result;
}

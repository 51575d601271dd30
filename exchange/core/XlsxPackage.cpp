/*
 * Locates the parts of an .xlsx ZIP package that the other code needs. The root relationships name
 * the workbook part, falling back to xl/workbook.xml. The workbook gives the sheets, the active
 * tab and the date1904 flag, and the workbook's relationships map the active sheet to its part and
 * name the shared strings, calculation chain and styles parts. Targets are resolved against the
 * folder of the part that owns them and refused when they climb out of the package. pruneCalcChain
 * later drops chain entries for given cells of the active sheet, and removes the chain with what
 * names it once it is empty.
 */
#include "exchange/core/XlsxPackage.h"

#include "exchange/core/XlsxCellAddress.h"
#include "exchange/core/XlsxXml.h"
#include "exchange/core/XlsxXmlCopier.h"
#include "exchange/core/ZipArchive.h"
#include "platform/FileLimits.h"
#include "platform/RuntimeError.h"

#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

using Reader = QXmlStreamReader;

// One relationship of a part.
struct Relationship {
    QString id;
    QString type;
    QString target; // the part's name in the package
};

QString folderOf(const QString& part)
{
    // "xl/workbook.xml" gives "xl"; a name without a slash gives an empty folder.
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString relationshipsOf(const QString& part)
{
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; "workbook.xml" gives
    // "_rels/workbook.xml.rels".
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

// A relationship target as a part name; a target that climbs out of the package is damage.
QString resolveTarget(const QString& folder, const QString& target, const QString& where)
{
    // Percent-decoded, and backslashes turned into slashes, before splitting, so encoded or
    // backslash separators also split segments and ".." in them is caught.
    QString t = QUrl::fromPercentEncoding(target.toUtf8());
    t.replace(u'\\', u'/');
    QStringList segments;
    // Relative targets start from folder, absolute ones from the root: folder "xl" with
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml" gives
    // "xl/styles.xml", and ".." at the root is damage.
    if (!t.startsWith(u'/'))
        segments = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& s : t.split(u'/', Qt::SkipEmptyParts)) {
        if (s == QLatin1String("."))
            continue;
        if (s == QLatin1String("..")) {
            if (segments.isEmpty())
                XlsxXml::damaged(where,
                                 QStringLiteral("target %1 leaves the package").arg(RuntimeError::quoted(target)));
            segments.removeLast();
        } else {
            segments << s;
        }
    }
    return segments.join(u'/');
}

std::vector<Relationship> readRelationships(const ZipArchive& zip, const QString& relsPart, const QString& folder)
{
    std::vector<Relationship> rels;
    // A missing relationships part means no relationships, not damage.
    if (!zip.contains(relsPart))
        return rels;
    const QByteArray data = zip.read(relsPart, FileLimits::kWorkbookSmallPart);
    auto r = XlsxXml::reader(data, relsPart);
    while (XlsxXml::advance(r, relsPart)) {
        if (!r.isStartElement() || r.name() != QLatin1String("Relationship"))
            continue;
        // External targets are not parts of the package, so they are left out.
        if (XlsxXml::attribute(r, u"TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
            continue;
        rels.push_back({XlsxXml::attribute(r, u"Id"), XlsxXml::attribute(r, u"Type"),
                        resolveTarget(folder, XlsxXml::attribute(r, u"Target"), relsPart)});
    }
    return rels;
}

bool hasType(const Relationship& rel, QLatin1String kind)
{
    // Matched on the type's last segment, case-insensitively: a type ending in "/worksheet"
    // matches "worksheet".
    return rel.type.endsWith(u'/' + QString(kind), Qt::CaseInsensitive);
}

// The relationship id of a <sheet>: the one attribute "id" in a namespace,
// known by its prefix.
QString sheetRelationshipId(const Reader& r)
{
    const QXmlStreamAttributes attrs = r.attributes();
    for (const QXmlStreamAttribute& a : attrs) {
        // Whatever the prefix, except xmlns declarations; the first match wins, and a sheet
        // without one gets an empty id.
        if (a.name() == QLatin1String("id") && !a.prefix().isEmpty() && a.prefix() != QLatin1String("xmlns"))
            return a.value().toString();
    }
    return QString();
}


} // namespace

XlsxPackage::XlsxPackage(const ZipArchive& zip, const QString& path)
{
    m_workbookPart = QStringLiteral("xl/workbook.xml");
    // The first officeDocument relationship wins.
    for (const Relationship& rel : readRelationships(zip, QStringLiteral("_rels/.rels"), QString())) {
        if (hasType(rel, QLatin1String("officeDocument"))) {
            m_workbookPart = rel.target;
            break;
        }
    }
    if (!zip.contains(m_workbookPart))
        XlsxXml::damaged(path, QStringLiteral("no workbook part"));

    // The active sheet: the workbook view's active tab, counted over the sheets in order.
    const QByteArray workbook = zip.read(m_workbookPart, FileLimits::kWorkbookSmallPart);
    auto r = XlsxXml::reader(workbook, m_workbookPart);
    int activeTab = -1;
    QStringList sheetIds;
    QStringList sheetNumbers;
    bool workbookPrSeen = false;
    while (XlsxXml::advance(r, m_workbookPart)) {
        if (!r.isStartElement())
            continue;
        // Only the first workbookView counts; a negative value becomes 0, as does text that is no
        // number.
        if (r.name() == QLatin1String("workbookView") && activeTab < 0)
            activeTab = std::max(0, XlsxXml::attribute(r, u"activeTab").toInt());
        else if (r.name() == QLatin1String("sheet")) {
            sheetIds << sheetRelationshipId(r);
            sheetNumbers << XlsxXml::attribute(r, u"sheetId");
        } else if (r.name() == QLatin1String("workbookPr") && !workbookPrSeen) {
            // The workbook's own; extensions further down carry others.
            workbookPrSeen = true;
            const QString v = XlsxXml::attribute(r, u"date1904").trimmed();
            m_date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
    }
    if (sheetIds.isEmpty())
        XlsxXml::damaged(m_workbookPart, QStringLiteral("no sheet"));
    // An active tab beyond the sheets, or no workbookView at all, falls back to the first sheet.
    if (activeTab < 0 || activeTab >= sheetIds.size())
        activeTab = 0;
    // The sheetId attribute, not the position: pruneCalcChain compares it with the chain's i
    // attributes.
    m_sheetId = sheetNumbers[activeTab];

    m_workbookRelsPart = relationshipsOf(m_workbookPart);
    for (const Relationship& rel : readRelationships(zip, m_workbookRelsPart, folderOf(m_workbookPart))) {
        if (rel.id == sheetIds[activeTab]) {
            // The active sheet's relationship of another type is a sheet without cells, reported
            // as such rather than as damage.
            if (!hasType(rel, QLatin1String("worksheet")))
                throw RuntimeError(ErrorKind::InputOutput,
                                   QStringLiteral("%1: the active sheet holds no cells").arg(path));
            m_sheetPart = rel.target;
        } else if (hasType(rel, QLatin1String("sharedStrings"))) {
            m_sharedStringsPart = rel.target;
        } else if (hasType(rel, QLatin1String("calcChain"))) {
            m_calcChainPart = rel.target;
        } else if (hasType(rel, QLatin1String("styles"))) {
            m_stylesPart = rel.target;
        }
    }
    if (m_sheetPart.isEmpty() || !zip.contains(m_sheetPart))
        XlsxXml::damaged(m_workbookPart, QStringLiteral("the active sheet's part is missing"));
    // Optional parts that are named but absent are treated as not named; only the sheet part is
    // required.
    if (!m_sharedStringsPart.isEmpty() && !zip.contains(m_sharedStringsPart))
        m_sharedStringsPart.clear();
    if (!m_stylesPart.isEmpty() && !zip.contains(m_stylesPart))
        m_stylesPart.clear();
}

void XlsxPackage::pruneCalcChain(ZipArchive& zip, const std::vector<quint64>& cells) const
{
    // The calculation chain lists the formula cells; one that lost its
    // formula would make the file need repair. Only those leave it, so the
    // chain stays as it was for every other cell.
    if (m_calcChainPart.isEmpty() || !zip.contains(m_calcChainPart))
        return;
    // cells must be sorted for the binary_search below.
    XlsxXmlCopier x(zip.read(m_calcChainPart, FileLimits::kWorkbookPart), m_calcChainPart);
    // A cell without a sheet number is on the sheet of the cell before it.
    QString sheet = QStringLiteral("0");
    // sheet is the number in effect as the original chain reads, written the one in effect in the
    // copy. If A1 with i="2" is dropped and B1 without i is kept, sheet is "2" but written still
    // "0", so i="2" is added to B1.
    QString written = sheet; // as the copy stands
    bool anyKept = false;
    while (x.next()) {
        // Everything but c start elements is copied as it stands.
        if (!x.r.isStartElement() || XlsxXml::tag(x.r) != u"c") {
            x.copyToken();
            continue;
        }
        const QXmlStreamAttributes attributes = x.r.attributes();
        const QStringView number = XlsxXml::plainAttribute(attributes, QLatin1StringView("i"));
        if (!number.isEmpty())
            sheet = number.toString();
        const auto cell = XlsxCellAddress::reference(XlsxXml::plainAttribute(attributes, QLatin1StringView("r")));
        if (sheet == m_sheetId && cell &&
            std::binary_search(cells.begin(), cells.end(), XlsxCellAddress::key(cell->first, cell->second))) {
            // The dropped entry's i has already updated sheet, so the entries after it keep their
            // sheet.
            x.skipRest();
            continue;
        }
        anyKept = true;
        x.copyToken();
        if (number.isEmpty() && sheet != written)
            x.attribute(u"i", sheet);
        written = sheet;
    }
    x.copyToken();
    if (anyKept) {
        zip.replace(m_calcChainPart, x.result());
        return;
    }
    // A chain without cells is no chain: it goes, with what names it.
    zip.remove(m_calcChainPart);
    const auto isChain = [](const QXmlStreamReader& r) {
        return XlsxXml::localName(r.qualifiedName()) == u"Relationship" &&
               XlsxXml::attribute(r, u"Type").endsWith(QLatin1String("/calcChain"), Qt::CaseInsensitive);
    };
    // The workbook's relationships lose the entry for the removed chain.
    const QByteArray rels = zip.read(m_workbookRelsPart, FileLimits::kWorkbookSmallPart);
    zip.replace(m_workbookRelsPart, XlsxXmlCopier::withoutElements(rels, m_workbookRelsPart, isChain));
    const QString types = QStringLiteral("[Content_Types].xml");
    if (zip.contains(types)) {
        // Content-type overrides name parts with a leading slash; they are compared
        // case-insensitively.
        const QString partName = u'/' + m_calcChainPart;
        const auto isChainType = [&](const QXmlStreamReader& r) {
            return XlsxXml::localName(r.qualifiedName()) == u"Override" &&
                   XlsxXml::attribute(r, u"PartName").compare(partName, Qt::CaseInsensitive) == 0;
        };
        zip.replace(types, XlsxXmlCopier::withoutElements(zip.read(types, FileLimits::kWorkbookSmallPart), types, isChainType));
    }
}

// Workbooks that other programs made, read as an independent reader reads
// them: every cell of the active sheet must give the same text.
#include "exchange/core/Workbook.h"
#include "platform/RuntimeError.h"
#include "tests/exchange/core/ExchangeFixture.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>

using namespace exchange_test;

namespace {

QString corpusFolder() { return fixture(QStringLiteral("corpus")); }

struct Judged {
    QString error;
    QString source; // who read it: the judge, or LibreOffice's reading kept beside the file
    std::map<std::pair<int, int>, QString> cells;
};

// The judge's readings of the workbooks at paths, by path (judge.py: xlrd
// for .xls, openpyxl for .xlsx, or the kept reading of LibreOffice where
// those fail); one run for all, as the judge's start is most of its time.
std::map<QString, Judged> judge(const QStringList& paths)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{corpusFolder() + QStringLiteral("/judge.py")} + paths);
    std::map<QString, Judged> out;
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "the judge did not run: " << python.readAllStandardError().toStdString();
        return out;
    }
    const QJsonObject all = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (const QString& path : paths) {
        const QJsonObject json = all.value(path).toObject();
        Judged& judged = out[path];
        judged.error = json.isEmpty() ? QStringLiteral("no reading") : json.value(QStringLiteral("error")).toString();
        judged.source = json.value(QStringLiteral("source")).toString();
        const QJsonObject cells = json.value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QStringList place = it.key().split(u',');
            judged.cells[{place[0].toInt(), place[1].toInt()}] = it.value().toString();
        }
    }
    return out;
}

QStringList corpusFiles()
{
    return QDir(corpusFolder())
        .entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
}

} // namespace

// Every cell of every workbook, and no cell the judge does not see, a few
// rows and columns around what it sees.
TEST(Corpus, EveryCellReadsAsTheIndependentReaderReadsIt)
{
    QStringList paths;
    for (const QString& name : corpusFiles())
        paths << corpusFolder() + u'/' + name;
    ASSERT_GE(paths.size(), 20);
    const std::map<QString, Judged> readings = judge(paths);
    ASSERT_EQ(readings.size(), size_t(paths.size()));
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const Judged& judged = readings.at(path);
        if (!judged.error.isEmpty()) {
            ADD_FAILURE() << "the judge failed: " << judged.error.toStdString();
            continue;
        }
        int rows = 0, columns = 0;
        for (const auto& [place, text] : judged.cells) {
            rows = std::max(rows, place.first);
            columns = std::max(columns, place.second);
        }
        std::unique_ptr<Workbook> book;
        try {
            book = Workbook::open(path);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << "refused: " << e.what();
            continue;
        }
        int wrong = 0;
        for (int r = 1; r <= rows + 3; ++r) {
            for (int c = 1; c <= std::min(columns + 3, 256); ++c) {
                const auto it = judged.cells.find({r, c});
                const QString expected = it == judged.cells.end() ? QString() : it->second;
                const QString ours = book->cell(r, c).asText();
                // Long texts are told by their length and ends.
                const auto shown = [](const QString& t) {
                    return (t.size() <= 80 ? t
                                           : t.left(30) + QStringLiteral("…(%1 characters)…").arg(t.size()) + t.right(30))
                        .toStdString();
                };
                if (ours != expected && ++wrong <= 5)
                    ADD_FAILURE() << "cell " << r << "/" << c << ": ours " << shown(ours) << ", "
                                  << (judged.source.isEmpty() ? "the judge's" : judged.source.toStdString()) << " "
                                  << shown(expected);
            }
        }
        EXPECT_EQ(wrong, 0) << "cells that differ";
    }
}

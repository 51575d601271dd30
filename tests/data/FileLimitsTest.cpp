#include "data/DesignFile.h"
#include "data/clsDatentraegerList.h"
#include "data/clsDefaultListFileHandler.h"
#include "data/clsDefaultTextfileHandler.h"
#include "data/clsPasswordFunctions.h"
#include "data/clsTranslation.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

constexpr qint64 kHuge = qint64(2) << 30;

// A file of `size` bytes that takes no disk.
QString sparseFile(const TempProgramFolder& folder, const QString& relative, qint64 size)
{
    const QString path = folder.write(relative, QByteArray());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(size));
    return path;
}

// Every kind of file is refused by its size before a byte of it is read: a
// file of 2 GB would take several times that in memory, or end the program.
// The file stays as it was.
TEST(FileLimits, EachKindOfFileFarTooLargeIsRefusedByItsSizeAndKept)
{
    const struct {
        const char* file;
        const char* limit;
        std::function<void(const QString&)> read;
    } cases[] = {
        {"password.apw", "1 MB", [](const QString& p) { clsPasswordFunctions().LoadFromFile(p); }},
        {"designs/big.asd", "1 MB", [](const QString& p) { DesignFile::read(p); }},
        {"languages/english-style.ass", "4 MB", [](const QString& p) { clsTranslation().Load(p); }},
        {"lists/big.adl", "128 MB", [](const QString& p) { clsDatentraegerList().Load(p); }},
        {"actor.txt", "128 MB", [](const QString& p) { clsDefaultListFileHandler().Load(p, true, true); }},
        {"notes.txt", "128 MB", [](const QString& p) { clsDefaultTextfileHandler::ReadTxtFile(p, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempProgramFolder folder;
        const QString path = sparseFile(folder, QString::fromLatin1(c.file), kHuge);
        try {
            c.read(path);
            ADD_FAILURE() << "read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Capacity);
            EXPECT_EQ(e.detail(), path + QStringLiteral(" is too large to be read: 2.0 GB, more than the %1 such a file "
                                                        "may hold")
                                             .arg(QLatin1String(c.limit)));
        }
        EXPECT_EQ(QFileInfo(path).size(), kHuge);
    }
}

// A name list that could not be read is not replaced by the few names the
// program holds instead: it may hold many more.
TEST(FileLimits, ALineFileThatCouldNotBeReadIsNotOverwritten)
{
    TempProgramFolder folder;
    const QString path = sparseFile(folder, QStringLiteral("actor.txt"), kHuge);
    clsDefaultListFileHandler names;
    EXPECT_EQ(errorKindOf([&] { names.Load(path, true, true); }), ErrorKind::Capacity);
    names.Add(QStringLiteral("Bruce Willis"));
    EXPECT_EQ(errorDetailOf([&] { names.Save(QStringLiteral("actor.txt")); }),
              path + QStringLiteral(" could not be read, so it is not overwritten"));
    clsDefaultListFileHandler copy = names;
    EXPECT_EQ(errorKindOf([&] { copy.Save(path); }), ErrorKind::InputOutput);
    EXPECT_EQ(QFileInfo(path).size(), kHuge);

    // Other files are written; and once the file reads, so is it.
    names.Save(folder.file(QStringLiteral("director.txt")));
    EXPECT_EQ(folder.read(QStringLiteral("director.txt")), QByteArray("Bruce Willis\r\n"));
    folder.write(QStringLiteral("actor.txt"), "Demi Moore\r\n");
    names.Load(path, true, false);
    names.Save(path);
    EXPECT_EQ(folder.read(QStringLiteral("actor.txt")), QByteArray("Bruce Willis\r\nDemi Moore\r\n"));
}

} // namespace

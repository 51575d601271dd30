#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A file of `size` bytes that takes no disk beyond `start`, its first bytes:
// a reader that takes it whole would need all of it in memory.
inline void makeSparseFile(const QString& path, qint64 size, const QByteArray& start = QByteArray())
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(start), start.size());
    ASSERT_TRUE(f.resize(size));
}

// A size that every reader's limit refuses.
constexpr qint64 kTwoGigabytes = qint64(2) << 30;
// The cause a reader gives for a file of kTwoGigabytes over its limit ("128 MB").
inline QString tooLargeCause(const QString& path, const char* limit)
{
    return path + QStringLiteral(" is too large to be read: 2.0 GB, more than the %1 such a file may hold")
                      .arg(QLatin1String(limit));
}

#pragma once

#include <QString>
#include <QStringView>
#include <stdexcept>

// The kinds of run-time failure that data classes report to the page actions.
enum class ErrorKind {
    FileNotFound,
    EndOfFile,
    Conversion,
    Overflow,
    Index,
    Capacity,
    InputOutput,
    Argument,
    OutOfMemory,
};

// The one exception family of the program: data classes throw it, the page
// action that started the work catches it and shows its own message.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(ErrorKind kind, const QString& message);

    ErrorKind kind() const { return m_kind; }
    // The kind's name, ": " and the detail.
    QString message() const { return QString::fromUtf8(what()); }
    // The text the error was made with, without the kind's name.
    const QString& detail() const { return m_detail; }

    static QString kindName(ErrorKind kind);

    // A piece of text that a cause quotes, between two marks: on one line,
    // and cut short, so that a damaged line of megabytes makes a message
    // that can still be shown and read.
    static QString quoted(QStringView text, QChar mark = u'\'');
    // The error for a memory request that failed while `what` was read.
    static RuntimeError outOfMemory(const QString& what);
    // The error for a save over a file that could not be read: it may hold
    // what the program never took, so it stays whole.
    static RuntimeError notOverwritten(const QString& path);

private:
    ErrorKind m_kind;
    QString m_detail;
};

/*
 * Builds the program's errors. The what() text is the kind's name, ": " and the message, while
 * detail() keeps the message alone. This lets SequentialFile::atLine() wrap an error in a new
 * message without repeating the kind's name. Also builds the shortened quotes that causes show,
 * and two fixed error texts.
 */
#include "platform/RuntimeError.h"

RuntimeError::RuntimeError(ErrorKind kind, const QString& message)
    : std::runtime_error((kindName(kind) + QStringLiteral(": ") + message).toStdString()), m_kind(kind),
      m_detail(message)
{
}

QString RuntimeError::kindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::FileNotFound: return QStringLiteral("file not found");
    case ErrorKind::EndOfFile: return QStringLiteral("end of file");
    case ErrorKind::Conversion: return QStringLiteral("conversion error");
    case ErrorKind::Overflow: return QStringLiteral("overflow");
    case ErrorKind::Index: return QStringLiteral("index out of range");
    case ErrorKind::Capacity: return QStringLiteral("capacity exceeded");
    case ErrorKind::InputOutput: return QStringLiteral("input/output error");
    case ErrorKind::Argument: return QStringLiteral("invalid argument");
    case ErrorKind::OutOfMemory: return QStringLiteral("out of memory");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("error");
}

QString RuntimeError::quoted(QStringView text, QChar mark)
{
    constexpr qsizetype kShown = 40;
    // Only the part that is shown is simplified: the rest may be megabytes.
    const QStringView trimmed = text.trimmed();
    // At most 80 characters are simplified, which also folds line breaks into single blanks. A
    // 200-character text is longer than 80, so it is cut to 40 characters and an ellipsis. A
    // 45-character text whose blanks simplify it to 38 stays whole.
    QString shown = trimmed.left(kShown * 2).toString().simplified();
    if (shown.size() > kShown || trimmed.size() > kShown * 2)
        shown = shown.left(kShown) + QChar(0x2026);
    return mark + shown + mark;
}

RuntimeError RuntimeError::notOverwritten(const QString& path)
{
    return RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1 could not be read, so it is not overwritten").arg(path));
}

RuntimeError RuntimeError::outOfMemory(const QString& what)
{
    return RuntimeError(ErrorKind::OutOfMemory, QStringLiteral("not enough memory to read %1").arg(what));
}

/*
 * Keeps two process-wide paths in function-local statics: the program folder and the root of the
 * shipped defaults. The folder is resolved on the first call to path() unless setPath() has named
 * it before. seedDefaults() walks the shipped root and copies into the folder only the files that
 * are missing there. shippedDefault() maps a path inside the folder onto the same relative path
 * under the root. Both stored paths lose their trailing slashes, so that joining them with "/"
 * never doubles one.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& storedPath()
{
    // An empty value means "not resolved yet", so path() resolves it on its first call.
    static QString path;
    return path;
}

QString& storedShippedRoot()
{
    static QString root;
    return root;
}

QString withoutFinalSlash(QString dir)
{
    // Stops at one character so that "/" stays "/"; "a/b//" becomes "a/b".
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

QString resolveDefault()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo(exeDir + QStringLiteral("/settings.aef")).isFile())
        return exeDir;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share/quordvd");
    // The fallback folder is created here, before any file is read or written in it.
    QDir().mkpath(data);
    return data;
}

} // namespace

QString ProgramFolder::path()
{
    QString& p = storedPath();
    if (p.isEmpty())
        p = withoutFinalSlash(resolveDefault());
    return p;
}

void ProgramFolder::setPath(const QString& dir) { storedPath() = withoutFinalSlash(QDir::fromNativeSeparators(dir)); }

int ProgramFolder::seedDefaults(const QString& resourceRoot)
{
    const QString target = path();
    const QString root = withoutFinalSlash(resourceRoot);
    int copied = 0;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The part of source after the root is put under the target: root ":/defaults" and source
        // ":/defaults/lists/a.adl" give target + "/lists/a.adl".
        const QString dest = target + source.mid(root.size());
        if (QFileInfo::exists(dest))
            continue;
        QDir().mkpath(QFileInfo(dest).absolutePath());
        if (QFile::copy(source, dest)) {
            // Files from the resources arrive read-only; the user must be able to change them.
            QFile::setPermissions(dest, QFile::permissions(dest) | QFile::WriteOwner | QFile::ReadOwner);
            ++copied;
        }
    }
    return copied;
}

void ProgramFolder::setShippedRoot(const QString& root) { storedShippedRoot() = withoutFinalSlash(root); }

QString ProgramFolder::shippedDefault(const QString& path)
{
    const QString root = storedShippedRoot();
    // The added "/" makes the prefix test match whole folder names only: with folder "/p/q",
    // "/p/qx/f" is outside. cleanPath folds "..", so "/p/q/../r" is outside too.
    const QString folder = ProgramFolder::path() + u'/';
    const QString clean = QDir::cleanPath(path);
    if (root.isEmpty() || !clean.startsWith(folder))
        return QString();
    return root + u'/' + clean.mid(folder.size());
}

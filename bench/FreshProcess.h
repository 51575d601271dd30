#pragma once

#include <QProcess>

#include <cstdio>
#include <cstring>

// What a fresh process that failed wrote and nobody read yet: its own account
// of the failure, when it gave one.
inline void printUnreadOutput(QProcess& child)
{
    const QByteArray output = child.readAllStandardOutput().trimmed();
    if (!output.isEmpty())
        std::printf("  its output:\n%s\n", output.constData());
}

// Waits for a fresh process of a benchmark: true when it ended by itself with
// 0, else it says how it ended, and one still running after timeoutMs is
// killed. A benchmark judges only when all of its fresh processes ended so:
// the ones that lived are no sample of the program, which must not die.
inline bool freshProcessEnded(QProcess& child, const char* what, int timeoutMs)
{
    if (!child.waitForFinished(timeoutMs)) {
        if (child.state() == QProcess::NotRunning) {
            std::printf("%s did not start: %s\n", what, qPrintable(child.errorString()));
            return false;
        }
        child.kill();
        child.waitForFinished(5000);
        std::printf("%s did not end within %d s and was killed\n", what, timeoutMs / 1000);
        printUnreadOutput(child);
        return false;
    }
    if (child.exitStatus() == QProcess::CrashExit) {
        // QProcess gives the signal as the exit code of a process it ended.
        std::printf("%s died of signal %d (%s)\n", what, child.exitCode(), strsignal(child.exitCode()));
        printUnreadOutput(child);
        return false;
    }
    if (child.exitCode() != 0) {
        std::printf("%s failed with exit code %d\n", what, child.exitCode());
        printUnreadOutput(child);
        return false;
    }
    return true;
}

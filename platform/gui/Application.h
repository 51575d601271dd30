#pragma once

#include <QApplication>

#include <exception>

// The program's application object. An exception that slips out of an event
// handler anyway is caught here, the last place before Qt's event loop, and
// shown in a message box; the program goes on instead of ending with
// unsaved work. A logic error is a programming error and ends the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // "quordvd" names the program folder; "QuorDVD" is what titles show.
    static void setNames();

    bool notify(QObject* receiver, QEvent* event) override;

    // The message box that names an escaped error.
    static void reportEscaped(const std::exception& error);
};

// Ends the process with code once the program has closed everything of its
// own: its windows, services and files, and the application object last.
// The standard streams are flushed; the exit-time destructors of the
// libraries are skipped. Qt Multimedia's tears down its PulseAudio connection
// without the lock that libpulse's own thread dispatches under, and now and
// then that thread touches the freed connection and aborts the process.
// Nothing of the program is left for them: every file was written through its
// own object, and those objects are gone by now.
[[noreturn]] void endProcess(int code);

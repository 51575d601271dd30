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

// Ends the process with code, called once the program has closed everything
// of its own: windows, services and files, the application object last (it
// aborts otherwise). The standard streams are flushed and the libraries'
// exit-time destructors skipped: Qt Multimedia's tears down its PulseAudio
// connection without the lock that libpulse's own thread dispatches under,
// and now and then that thread touches the freed connection and aborts the
// process. No data waits for them: every file of the program is written
// through an object (a committed save file, a closed file) that handed its
// bytes to the system before it was destroyed, and the system keeps them
// however the process ends.
[[noreturn]] void endProcess(int code);

#pragma once

#include <QString>

// The folder that holds every file of the program: beside the executable for a
// portable install (a "settings.aef" lies there), else the user's data folder.
class ProgramFolder {
public:
    // The folder without a final "/"; resolved (and created) on first use.
    static QString path();
    // Start-up and tests choose the folder themselves.
    static void setPath(const QString& dir);

    // Copies every file under resourceRoot (":/defaults") into the folder,
    // each only when it is missing there: user data is never overwritten.
    // Returns the number of files copied.
    static int seedDefaults(const QString& resourceRoot);

    // Where the shipped defaults lie (":/defaults" in the program); none
    // until start-up (or a test) names it.
    static void setShippedRoot(const QString& root);
    // The shipped default of a file of the program folder: the same path
    // under the shipped root, or "" when the file lies outside the folder or
    // nothing is shipped. Whether that default exists is the caller's test.
    static QString shippedDefault(const QString& path);
};

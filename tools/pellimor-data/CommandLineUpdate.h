#pragma once

#include <QString>

// The update the main menu offers, run from the command line on an installation folder:
// version request, list, files, version file. Progress goes to the standard error; a request
// not done within deadlineMs is given up.
int RunCommandLineUpdate(const QString& installation, int deadlineMs);
// Puts back the files the last update replaced, and its version.
int UndoCommandLineUpdate(const QString& installation);

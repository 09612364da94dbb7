// The program's folders. Paths use '/' and folder names end in one '/'.
#pragma once

#include <QString>

namespace records {

// The folder of the running program file, ending in '/'.
QString ProgramFolder();

// ProgramFolder + "options/".
QString OptionsFolder();

// For tests and fixtures: makes ProgramFolder answer folder (an empty text restores the real one).
void setProgramFolderForTesting(const QString& folder);

// Joins a folder and a name with exactly one '/'.
QString joinPath(const QString& folder, const QString& name);

} // namespace records

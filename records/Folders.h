// The program's folders, the temp folder, file names and attached files. Paths use '/' and
// folder names end in one '/'.
#pragma once

#include <QString>
#include <QStringView>

namespace records {

// The folder of the running program file, ending in '/'.
QString ProgramFolder();

// ProgramFolder + "options/".
QString OptionsFolder();

// For tests and fixtures: makes ProgramFolder answer folder (an empty text restores the real one).
void setProgramFolderForTesting(const QString& folder);

// Joins a folder and a name with exactly one '/'.
QString joinPath(const QString& folder, const QString& name);

// The user's private temp folder, ending in '/': "velmora-<uid>" inside the first of the
// environment's "tmp", "temp", TMPDIR that is set to an absolute path, else inside /tmp. It is
// created with mode 0700 when missing. When the name is taken by anything but a folder of ours
// that no one else may enter (a link, a file, another user's folder, loose permissions), a fresh
// private folder "velmora-<uid>-XXXXXX" beside it serves the process instead. The empty text
// when neither can be made: callers then write nothing. Safe to call from any thread.
QString TempFolder();

// The characters a group or file name must not hold; colon and vertical bar are allowed.
inline constexpr QStringView InvalidNameChars = u"/\\*?\"<>";

// Whether a file of this name (no folder) can exist here: its name on disk is at most 255 bytes.
bool FileNameFits(const QString& fileName);

// The text after the last '/' or '\' (records written on Windows carry '\' paths); the whole
// text when it holds neither.
QString FileNameOnly(const QString& path);

// s without any of InvalidNameChars.
QString StripFileNameChars(const QString& s);

// The path held by a comment that begins with the marker "FILE:" (case matters), untrimmed;
// the empty text for any other comment.
QString AttachedFilePath(const QString& comment);

// Where the file a "FILE:" path names lies: an absolute path as it stands; a relative one inside
// ProgramFolder(), which the Windows program had as its current folder. Every reader of an
// attached file goes through here. The empty text for an empty path.
QString AttachedFileLocation(const QString& path);

// Creates the missing folders of an absolute path level by level. A level that cannot be
// created or entered is passed over and the following levels go into the last folder that
// could be entered. Returns the folder where the walk ended, ending in '/'; the empty text for
// an empty or relative path, which is left alone.
QString MakePath(const QString& path);

} // namespace records

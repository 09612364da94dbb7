// Files are never half-written: every file the system writes goes through here.
#pragma once

#include <QByteArray>
#include <QString>

namespace records {

// Writes bytes to a temporary file in the same folder and renames it over path. On failure the
// old file stays as it was, false is returned and, when given, error receives the reason.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Appends to a log-style file (opened for appending, created when missing). Logs only grow,
// so a partial append cannot damage what was there.
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace records

// The enabled plug-ins: options.ini [Plugins] CanLoad, their bare file names each followed by
// CR LF, as Windows-1251 bytes written in hexadecimal.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace organiser {

// The lines of the value's bytes (CR LF, a lone CR or a lone LF ends a line), untrimmed.
QStringList CanLoadLines(const QByteArray& bytes);
QByteArray CanLoadBytes(const QStringList& names);

// Reads CanLoad from the options file at iniPath.
QStringList ReadCanLoad(const QString& iniPath);
// False, with the reason in *error, when the file could not be written.
bool WriteCanLoad(const QString& iniPath, const QStringList& names, QString* error = nullptr);

} // namespace organiser

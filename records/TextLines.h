// The one line splitter of printing and exports: CR LF, a lone CR and a lone LF each end a line,
// the text ends at its first NUL, and a break at the very end adds no empty line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace records {

QStringList splitLines(const QString& text);
// The same on bytes, for files whose lines are passed on without being decoded.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Every line followed by CR LF, the form in which the system writes text files.
QString joinLinesCrLf(const QStringList& lines);
QByteArray joinLinesCrLf(const QList<QByteArray>& lines);

} // namespace records

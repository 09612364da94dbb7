// "defaultaddress.opt": the default postal address, nine lines of Windows-1251 text.
#pragma once

#include <QString>
#include <QStringList>

namespace organiser {

class DefaultAddress {
public:
    static constexpr int kLineCount = 9;

    // OptionsFolder() + "defaultaddress.opt".
    static QString path();

    // The nine lines in file order; a missing line reads as the empty text, lines after the
    // ninth are ignored. A missing or unreadable file gives nine empty texts.
    static QStringList read(const QString& path);

    // Writes the first nine texts (missing ones as empty lines), each ended by CR LF, atomically.
    // On failure the old file stays and error receives the reason.
    static bool write(const QString& path, const QStringList& lines, QString* error = nullptr);
};

} // namespace organiser

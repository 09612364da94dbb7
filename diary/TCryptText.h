// The diary file "lumettra.dat": one line, the ten-digit check number and the enciphered text,
// ended by CR LF. TCryptText reads it and logs in; TEnCryptText writes it.
#pragma once

#include <QByteArray>
#include <QString>

class QFileInfo;
class QWidget;

namespace lumettra {

// The host program's folder + "lumettra.dat".
QString DiaryPath();

// Whether the diary's file is there: anything under its name. What is there but no regular file
// (a folder, a FIFO) is refused by the read as unreadable, so no first password makes a diary
// that could never be saved over it.
bool DiaryFileExists(const QFileInfo& file);

class TCryptText {
public:
    // Reads Encoded and CheckSum; says so when the file is missing or its number is not one.
    void LoadFromFile(const QString& path, QWidget* parent = nullptr);
    // Asks for the password ("Вход"); true when it opens the file, with Password and PlainText
    // set. Cancel answers false without a message, a wrong password with one.
    bool Login(QWidget* parent = nullptr);
    // The check of Login without the asking.
    bool TryPassword(const QByteArray& key);

    QByteArray Encoded;
    qint64 CheckSum = 0;
    QByteArray PlainText;
    QByteArray Password;
};

class TEnCryptText {
public:
    // The file's bytes for PlainText under key.
    QByteArray FileBytes(const QByteArray& key) const;
    // Replaces the file at path atomically, readable by its owner only. False, with the reason in
    // *error, when it could not be written; the old file then stays as it was.
    bool SaveToFile(const QString& path, const QByteArray& key, QString* error = nullptr) const;

    QByteArray PlainText;
};

// Deletes the diary file; a file already missing counts as deleted.
bool DeleteDiaryFile(const QString& path, QString* error = nullptr);

} // namespace lumettra

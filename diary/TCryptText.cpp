#include "diary/TCryptText.h"

#include "diary/DiaryCipher.h"
#include "diary/InputQueryPassword.h"
#include "platform/Dialogs.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace lumettra {

// Texts are made with fromUtf8 throughout the plug-in, never as literals the compiler lays into
// the library: a copy the host keeps (a recorded prompt, a cache) must outlive the library.
QString DiaryPath() {
    return records::ProgramFolder() + QString::fromUtf8("lumettra.dat");
}

bool DiaryFileExists(const QFileInfo& file) {
    return file.exists();
}

void TCryptText::LoadFromFile(const QString& path, QWidget* parent) {
    if (!DiaryFileExists(QFileInfo(path))) {
        platform::Dialogs::current().showMessage(parent, QString::fromUtf8("Ошибка: Файл не найден!"));
        return;
    }
    // A folder, a FIFO or a device is refused by the read without waiting, and like a file that
    // cannot be read gives nothing.
    records::FileRead file = records::readWholeFile(path);
    const QByteArray bytes =
        file.outcome == records::ReadOutcome::Read ? std::move(file.bytes) : QByteArray();
    // The file read as lines, each followed by CR LF. A file as the diary writes it is one line
    // with its CR LF, and comes through as it stands.
    QByteArray joined;
    joined.reserve(bytes.size() + 2);
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    const auto next = [&](char c, qsizetype from) {
        const void* found = from < size ? std::memchr(data + from, c, std::size_t(size - from)) : nullptr;
        return found ? qsizetype(static_cast<const char*>(found) - data) : size;
    };
    qsizetype nextCr = next('\r', 0), nextLf = next('\n', 0);
    qsizetype start = 0;
    while (start < size) {
        if (nextCr < start)
            nextCr = next('\r', start);
        if (nextLf < start)
            nextLf = next('\n', start);
        qsizetype end = std::min(nextCr, nextLf);
        joined.append(data + start, end - start);
        joined.append("\r\n", 2);
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    const QByteArray number = joined.left(10);
    joined.remove(0, std::min<qsizetype>(10, joined.size()));
    Encoded = std::move(joined);
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    bool digits = !number.isEmpty();
    for (char c : number)
        digits = digits && c >= '0' && c <= '9';
    if (!ok || !digits) {
        CheckSum = 0;
        platform::Dialogs::current().showMessage(
            parent, QString::fromUtf8("Ошибка:Не корректная контрольная сумма!"));
        return;
    }
    CheckSum = value;
}

bool TCryptText::Login(QWidget* parent) {
    QString typed;
    if (!InputQueryPassword(QString::fromUtf8("Вход"), QString::fromUtf8("Введите пароль"), typed,
                            QLatin1Char('*'), parent))
        return false;
    const bool fits = PasswordFits(typed) && TryPassword(records::toCp1251(typed));
    if (!fits)
        platform::Dialogs::current().showMessage(parent, QString::fromUtf8("Введён не верный пароль!"));
    return fits;
}

bool TCryptText::TryPassword(const QByteArray& key) {
    QByteArray plain;
    if (!TextUnderKey(key, CheckSum, Encoded, &plain))
        return false;
    Password = key;
    PlainText = std::move(plain);
    return true;
}

QByteArray TEnCryptText::FileBytes(const QByteArray& key) const {
    const QByteArray body = EncryptText(PlainText, key);
    const qint64 number = key.size() + PlainText.size() + SumChars(key) + body.size();
    QByteArray line = QByteArray::number(number).rightJustified(10, '0');
    line.reserve(line.size() + body.size() + 2);
    line += body;
    line += "\r\n";
    return line;
}

bool TEnCryptText::SaveToFile(const QString& path, const QByteArray& key, QString* error) const {
    // A diary readable by others narrows to its owner before the new text goes in.
    const QFileInfo existing(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (existing.isFile() &&
        (existing.permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        QFile::setPermissions(path, ownerOnly);
    // A first save creates its temporary copy owner-only and renames it into place, so a save cut
    // short leaves no empty file under the diary's name to refuse every password.
    return records::writeFileAtomically(path, FileBytes(key), error, 0600);
}

bool DeleteDiaryFile(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace lumettra

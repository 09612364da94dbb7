// The main window with one open group, for the tests of the exports and the record exchange:
// answers for the message window, the expected bytes of written files.
#pragma once

#include "tests/common/QtPrinters.h"
#include "tests/organiser/MainFormFixture.h"

#include "organiser/windows/TForm9.h"

#include <QDir>
#include <QLabel>

namespace testing_support {

// Lines as the system writes text files: each followed by CR LF, in Windows-1251.
inline QByteArray crlfFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += records::toCp1251(line) + "\r\n";
    return bytes;
}

class ExportTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        writeBinShow(false);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
        out_ = tempBase_.filePath(QStringLiteral("out"));
        QDir().mkpath(out_);
    }
    // Starts the window with the group's records and opens it; row: the row to select.
    void openGroup(const QList<records::TPeopleRecord>& recs, int row = 0) {
        writeGroup(QStringLiteral("Друзья"), recs);
        start();
        clickNode(QStringLiteral("Друзья"));
        form().SelectRow(row);
    }
    // Answers the next message window with OK and keeps its text.
    void expectOkMessage() {
        dialogs_.nextModal([this](QDialog& dialog) {
            okMessages_ << dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            return int(QDialog::Accepted);
        });
    }
    QString outFile(const QString& name) const { return out_ + QLatin1Char('/') + name; }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString log() const { return QString::fromUtf8(folder_.read(QStringLiteral("Error.log"))); }

    QString out_;
    QStringList okMessages_;
};

} // namespace testing_support

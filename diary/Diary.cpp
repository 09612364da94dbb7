#include "diary/Diary.h"

#include "diary/InputQueryPassword.h"
#include "diary/TCryptText.h"
#include "diary/TForm1.h"
#include "platform/Dialogs.h"
#include "records/Codec1251.h"
#include "records/Dates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

namespace lumettra {

QByteArray ReplaceAll(QByteArray text, const QByteArray& oldText, const QByteArray& newText) {
    return text.replace(oldText, newText);
}

QByteArray EscapeHtml(const QByteArray& text) {
    return ReplaceAll(ReplaceAll(text, QByteArray("<"), QByteArray("&lt;")), QByteArray(">"),
                      QByteArray("&gt;"));
}

QByteArray MakeEntry(const QDateTime& moment, const QString& typed) {
    QString text = typed;
    text.replace(QString::fromLatin1("\r\n"), QString::fromLatin1("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QString::fromLatin1("\r\n"));
    return QByteArray("<br><br><b>") + records::toCp1251(records::DateTimeText(moment)) +
           QByteArray("</b><br><br>") + EscapeHtml(records::toCp1251(text));
}

QString DiaryPage(const QByteArray& diaryText) {
    return QString::fromUtf8("<html><style>b{font-size:12;; Line-height: 26px;};</style><head><title>Мой "
                             "дневник</title></head><body bgcolor=\"#2652a4\">\r\n"
                             "<pre style=\"color:white;font-size:11px;\">") +
           records::fromCp1251(diaryText) + QString::fromUtf8("</pre>\r\n</body></html>\r\n");
}

bool SaveDiary(const DiaryState& state, QString* error) {
    if (!state.Changed)
        return true;
    if (state.DiaryText.isEmpty())
        return DeleteDiaryFile(state.DiaryPath, error);
    TEnCryptText writer;
    writer.PlainText = state.DiaryText;
    return writer.SaveToFile(state.DiaryPath, state.DiaryPassword, error);
}

int RunDiary(QWidget* parent) {
    DiaryState state;
    state.DiaryPath = DiaryPath();
    if (QFileInfo(state.DiaryPath).isFile()) {
        TCryptText reader;
        reader.LoadFromFile(state.DiaryPath, parent);
        if (!reader.Login(parent))
            return 1;
        state.DiaryText = reader.PlainText;
        state.DiaryPassword = reader.Password;
    } else {
        QString password;
        if (!AskNewPassword(QString::fromUtf8("Первое открытие"),
                            QString::fromUtf8("Введите будующий пароль"), password, parent))
            return 1;
        state.DiaryPassword = records::toCp1251(password);
    }
    {
        TForm1 window(state);
        platform::Dialogs::current().execModal(window);
    }
    // Nothing of this library may be left waiting in the host's event queue once it is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 1;
}

} // namespace lumettra

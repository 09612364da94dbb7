// TovrenExpWord.so: records as an RTF document for a word processor.
#include "outside/OutsideLibraries.h"
#include "outside/WordExport.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/Folders.h"

#include <QDir>

// Texts are made with QString::fromUtf8, never QStringLiteral: a literal QString keeps pointing
// into this library, and whoever holds a copy of it would read freed memory once it is unloaded.
namespace {

// Asks where the document goes, writes it and opens it. Cancel writes nothing.
void saveAndOpen(const QByteArray& document, const QString& proposedName) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    platform::FileRequest request;
    request.caption = QString::fromUtf8("Экспорт в Word");
    request.filter = QString::fromUtf8("Документ RTF|*.rtf");
    request.defaultSuffix = QString::fromUtf8("rtf");
    request.fileName = proposedName;
    // The organiser's own overwrite question.
    request.overwriteQuestion = QString::fromUtf8("Файл существует! Заменить новым?");
    const QString path = dialogs.saveFileName(nullptr, request);
    if (path.isEmpty())
        return;
    QString reason;
    if (!records::writeFileAtomically(path, document, &reason)) {
        dialogs.error(nullptr,
                      QString::fromUtf8("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (platform::Desktop::current().openDocument(path) != platform::DesktopResult::Done)
        dialogs.error(
            nullptr, QString::fromUtf8("Не удалось открыть документ %1").arg(QDir::toNativeSeparators(path)));
}

QString proposedName(const records::TPeopleRecord& rec) {
    const QString name = records::StripFileNameChars(records::shortText(rec.nameid));
    return name.isEmpty() ? QString::fromUtf8("Velmora.rtf") : name + QString::fromUtf8(".rtf");
}

} // namespace

extern "C" {

void ExportPeoplesToWord(const records::TPeoples* peoples) {
    if (peoples)
        saveAndOpen(outside::GroupRtf(*peoples, outside::WordExportKind::Persons),
                    QString::fromUtf8("Люди.rtf"));
}

void ExportEventsToWord(const records::TPeoples* peoples) {
    if (peoples)
        saveAndOpen(outside::GroupRtf(*peoples, outside::WordExportKind::Events),
                    QString::fromUtf8("События.rtf"));
}

void ExportPeopleToWord(records::TPeopleRecord* rec) {
    if (rec)
        saveAndOpen(outside::RecordRtf(*rec, outside::WordExportKind::Persons), proposedName(*rec));
}

void ExportEventToWord(records::TPeopleRecord* rec) {
    if (rec)
        saveAndOpen(outside::RecordRtf(*rec, outside::WordExportKind::Events), proposedName(*rec));
}

} // extern "C"

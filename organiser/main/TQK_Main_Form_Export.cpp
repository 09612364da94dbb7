// The main window's share of: text and HTML export, single-record files, mail, gallery.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/export/ExportFiles.h"
#include "organiser/export/RecordExport.h"
#include "organiser/windows/TForm9.h"
#include "outside/DateTexts.h"
#include "platform/Desktop.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/TextLines.h"
#include "views/CommentPane.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTextEdit>

namespace organiser {

namespace {

// The three filters are each written as a label, a bar and a pattern. The HTML one joins its two
// patterns with a semicolon, so .htm and .html files show together.
const QString TextFilter = QStringLiteral("Text files|*.txt|All files|*.*");
const QString HtmlFilter = QStringLiteral("Html files|*.htm;*.html");
const QString PeopleFilter = QStringLiteral("People file|*.peo");
// The caption of the folder dialog in AskSaveFolder, which both group exports (N56Click and
// N53Click) use.
const QString SaveWhere = QStringLiteral("Куда сохранять");

// A '/' in a proposed name would change the folder the dialog saves into.
QString ProposedName(const QString& name) {
    // The name arrives as a const reference, so the slashes are removed from a copy. Only '/' goes
    // and every other character stays: "A/B" is proposed as "AB".
    QString proposed = name;
    return proposed.remove(QLatin1Char('/'));
}

} // namespace

// Each menu or toolbar command name is bound to its handler through TakeCommand. Both "N8" and
// "ListSaveToFile" reach N8Click, so the record can be saved from either place.
void TQK_Main_Form::BuildExportCommands() {
    TakeCommand("N44", &TQK_Main_Form::N44Click);
    TakeCommand("XT1", &TQK_Main_Form::XT1Click);
    TakeCommand("N56", &TQK_Main_Form::N56Click);
    TakeCommand("N68", &TQK_Main_Form::N68Click);
    TakeCommand("HTML3", &TQK_Main_Form::HTML3Click);
    TakeCommand("HTML2", &TQK_Main_Form::HTML2Click);
    TakeCommand("HTML4", &TQK_Main_Form::HTML4Click);
    TakeCommand("N8", &TQK_Main_Form::N8Click);
    TakeCommand("ListSaveToFile", &TQK_Main_Form::N8Click);
    TakeCommand("N9", &TQK_Main_Form::N9Click);
    TakeCommand("N53", &TQK_Main_Form::N53Click);
    TakeCommand("N43", &TQK_Main_Form::N43Click);
    TakeCommand("N90", &TQK_Main_Form::N90Click);
    // The comment pane's two buttons are not named commands, so their signals are connected
    // directly and call back into this window.
    views::CommentPane* pane = detail_->commentPane();
    connect(pane, &views::CommentPane::ToolButton10Click, this, [this] { ToolButton10Click(); });
    connect(pane, &views::CommentPane::ToolButton13Click, this, [this] { ToolButton13Click(); });
}

// False when no row is selected (SelectedRow gives a negative row) or when the group cannot give
// the record at that row. Callers then end quietly, without a message.
bool TQK_Main_Form::SelectedRecord(records::TPeopleRecord& rec) const {
    const int row = SelectedRow();
    return row >= 0 && Peoples_.Get(row, rec);
}

QString TQK_Main_Form::CommentPaneText() const {
    return detail_->commentPane()->comment()->toPlainText();
}

// Callers show their own success message only when this returns true. On failure the user sees the
// path and the writer's reason together, under the caller's procedure name.
bool TQK_Main_Form::WriteExport(const QString& path, const QByteArray& bytes, const QString& procName) {
    QString reason;
    if (SaveExportFile(path, bytes, &reason))
        return true;
    ShowError(path + QStringLiteral(": ") + reason, procName);
    return false;
}

// --- text and HTML export

void TQK_Main_Form::N44Click() {
    records::TPeopleRecord rec;
    if (!SelectedRecord(rec))
        return;
    // Only a person record has the fields ExportPersonText writes. Any other kind gets a message
    // before any dialog opens.
    if (rec.RecordKind != records::rkPerson) {
        platform::Dialogs::current().showMessage(this, QStringLiteral("Требуется тип записи: человек"));
        return;
    }
    platform::FileRequest request;
    request.filter = QStringLiteral("Текстовые файлы|*.txt");
    request.fileName = records::StripFileNameChars(records::shortText(rec.nameid)) + QStringLiteral(".txt");
    const QString path = platform::Dialogs::current().saveFileName(this, request);
    if (path.isEmpty())
        return;
    // The text is encoded as Windows-1251 before it is written.
    WriteExport(path, records::toCp1251(ExportPersonText(rec)), QStringLiteral("N44Click"));
}

void TQK_Main_Form::XT1Click() {
    const QString procName = QStringLiteral("XT1Click");
    records::TPeopleRecord rec;
    if (!SelectedRecord(rec))
        return;
    if (rec.RecordKind != records::rkText) {
        ShowError(QStringLiteral("Выделенная запись не типа \"Текст\""), procName);
        return;
    }
    platform::FileRequest request;
    request.filter = TextFilter;
    // The proposed name comes from the list's caption for the row, not from the record's nameid.
    // value() gives an empty text for a row outside the list.
    request.fileName =
        records::StripFileNameChars(Peoples_.List().value(SelectedRow())) + QStringLiteral(".txt");
    const QString path = platform::Dialogs::current().saveFileName(this, request);
    if (path.isEmpty())
        return;
    const QString attached = records::AttachedFilePath(records::commentText(rec));
    // The attachment is checked only after the user has picked the target. Its suffix is compared
    // in upper case, so "notes.Txt" passes and "notes.doc" is refused.
    if (!attached.isEmpty() && QFileInfo(records::FileNameOnly(attached)).suffix().toUpper() != u"TXT") {
        ShowError(QStringLiteral("Присоединённый файл не того типа!"), procName);
        return;
    }
    bool saved = false;
    if (attached.isEmpty()) {
        // Without an attachment the text written is what the comment pane shows, not the comment
        // stored in the record.
        saved = WriteExport(path, TextFileBytes(CommentPaneText()), procName);
    } else {
        QString reason;
        const CopyOutcome copied =
            CopyExportFile(records::AttachedFileLocation(attached), path, &reason, this);
        // A copy the user stopped ends the command with neither an error nor the success message.
        // Any other outcome but Done shows the copier's reason.
        if (copied == CopyOutcome::Stopped)
            return;
        saved = copied == CopyOutcome::Done;
        if (!saved)
            ShowError(reason, procName);
    }
    if (saved)
        ShowOkMessage(QStringLiteral("Файл сохранён под именем: ") + path);
}

void TQK_Main_Form::N56Click() {
    const QString procName = QStringLiteral("N56Click");
    // Every text record of the open group is written into one chosen folder. Records of other
    // kinds are skipped.
    const QString folder = AskSaveFolder();
    if (folder.isEmpty())
        return;
    // The batch gathers all the files first. The first Add that returns false ends the loop and
    // leaves later records out. Flush then decides whether an error naming the failing path or the
    // success message is shown.
    ExportBatch files;
    for (int i = 0; i < Peoples_.Count(); ++i) {
        records::TPeopleRecord rec;
        if (!Peoples_.Get(i, rec) || rec.RecordKind != records::rkText)
            continue;
        const QString comment = records::commentText(rec);
        const QString attached = records::AttachedFilePath(comment);
        const QString name =
            records::StripFileNameChars(records::shortText(rec.nameid)) + QStringLiteral(".txt");
        // Unlike XT1Click, each record's own stored comment is used here, since the pane shows
        // only the selected record.
        const QString path = records::joinPath(folder, name);
        // The attached file's bytes go out as they are, a block at a time; only the line ends
        // become CR LF.
        if (!(attached.isEmpty()
                  ? files.Add(path, TextFileBytes(comment))
                  : files.Add(path, AttachedTextLines(records::AttachedFileLocation(attached)))))
            break;
    }
    if (!files.Flush()) {
        ShowError(files.FailedPath() + QStringLiteral(": ") + files.Error(), procName);
        return;
    }
    ShowOkMessage(QStringLiteral("Все текстовые записи\n\rсохранены в директорию: ") + folder);
}

// The comment pane's text is saved as a .txt file named after the selected record, with the
// overwrite question set.
void TQK_Main_Form::ToolButton10Click() {
    records::TPeopleRecord rec;
    if (!SelectedRecord(rec))
        return;
    const QString path = AskRecordFile(TextFilter, QStringLiteral("txt"), records::shortText(rec.nameid));
    if (path.isEmpty())
        return;
    WriteExport(path, TextFileBytes(CommentPaneText()), QStringLiteral("ToolButton10Click"));
}

// The save dialog of a single record's file, proposing the record's name; the empty text on Cancel.
QString TQK_Main_Form::AskRecordFile(const QString& filter, const QString& suffix, const QString& name) {
    // For example, name "A/B" with suffix "txt" proposes "AB.txt". ConfirmOverwrite puts the
    // question to ask when that file already exists into the request.
    platform::FileRequest request;
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.fileName = ProposedName(name) + QLatin1Char('.') + suffix;
    ConfirmOverwrite(request);
    return platform::Dialogs::current().saveFileName(this, request);
}

// The folder every record of the group is saved into; the empty text on Cancel.
QString TQK_Main_Form::AskSaveFolder() {
    platform::FileRequest request;
    request.caption = SaveWhere;
    return platform::Dialogs::current().folderName(this, request);
}

// The save dialog of the HTML exports; the empty text on Cancel.
QString TQK_Main_Form::AskHtmlFile() {
    platform::FileRequest request;
    request.filter = HtmlFilter;
    request.defaultSuffix = QStringLiteral("html");
    return platform::Dialogs::current().saveFileName(this, request);
}

// The page is already built when this runs, because callers pass the finished text. A Cancel in
// the dialog throws it away, and the success message is the given text followed by the chosen
// path.
void TQK_Main_Form::WriteHtmlExport(const QString& page, const QString& success, const QString& procName) {
    const QString path = AskHtmlFile();
    if (path.isEmpty())
        return;
    if (WriteExport(path, records::toCp1251(page), procName))
        ShowOkMessage(success + path);
}

// The scan stops at the first record of the kind, and an empty group gives false.
bool TQK_Main_Form::GroupHolds(quint8 kind) const {
    records::TPeopleRecord rec;
    for (int i = 0; i < Peoples_.Count(); ++i)
        if (Peoples_.Get(i, rec) && rec.RecordKind == kind)
            return true;
    return false;
}

// The page is made only once the group is known to hold a record of the kind.
void TQK_Main_Form::ExportGroupHtml(quint8 kind, const QString& missing,
                                    QString (*page)(const records::TPeoples&), const QString& procName) {
    // Without a record of the kind the user gets the given message and no save dialog.
    if (!GroupHolds(kind)) {
        ShowError(missing, procName);
        return;
    }
    WriteHtmlExport(page(Peoples_), QStringLiteral("Группа экпортирована в файл "), procName);
}

// The body is a std::function so that callers can pass a lambda with extra arguments, as
// HTML3Click does. Its text is wrapped by HtmlPage into a whole page.
void TQK_Main_Form::ExportRecordHtml(quint8 kind, const QString& wrongKind,
                                     const std::function<QString(const records::TPeopleRecord&)>& body,
                                     const QString& success, const QString& procName) {
    records::TPeopleRecord rec;
    if (!SelectedRecord(rec))
        return;
    if (rec.RecordKind != kind) {
        ShowError(wrongKind, procName);
        return;
    }
    WriteHtmlExport(HtmlPage(body(rec)), success, procName);
}

// The four HTML commands differ only in the record kind, the messages and the page builder they
// pass.
void TQK_Main_Form::N68Click() {
    ExportGroupHtml(records::rkPerson, QStringLiteral("Ненайдено записей типа Человек"), GroupPersonsHtml,
                    QStringLiteral("N68Click"));
}

void TQK_Main_Form::HTML3Click() {
    ExportRecordHtml(
        records::rkPerson, QStringLiteral("Запись не типа \"Человек\""),
        [](const records::TPeopleRecord& rec) { return PersonHtml(rec, false); },
        QStringLiteral("Запись экспортирована в файл "), QStringLiteral("HTML3Click"));
}

void TQK_Main_Form::HTML2Click() {
    ExportGroupHtml(records::rkEvent, QStringLiteral("Ненайдено записей типа \"Событие\""), GroupEventsHtml,
                    QStringLiteral("HTML2Click"));
}

void TQK_Main_Form::HTML4Click() {
    ExportRecordHtml(records::rkEvent, QStringLiteral("Запись не типа \"Событие\""), EventHtml,
                     QStringLiteral("Запись экпортирована в файл "), QStringLiteral("HTML4Click"));
}

// --- single-record files

void TQK_Main_Form::N8Click() {
    const QString procName = QStringLiteral("N8Click");
    // The row is kept because PeopleFileBytes reads the record by its row, not from the copy in
    // rec.
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec))
        return;
    const QString path = AskRecordFile(PeopleFilter, QStringLiteral("peo"), records::shortText(rec.nameid));
    if (path.isEmpty())
        return;
    // An attachment that cannot be copied costs the copy only: the record is still saved.
    if (!CopyRecordAttachment(rec, QFileInfo(path).absolutePath(), this,
                              [&](const QString& reason) { ShowError(reason, procName); }))
        return;
    // The record goes out as the group holds it: its comment still names the attachment's old place.
    WriteExport(path, Peoples_.PeopleFileBytes(row), procName);
}

// Records are added only to the group the user sees open; a section or no group is refused.
bool TQK_Main_Form::OpenGroupShown() {
    // Three things are needed: a non-empty current group, a selected node, and a node that is not
    // a section.
    const QTreeWidgetItem* node = SelectedNode();
    if (!CurrentGroup_.isEmpty() && node && !IsSection(node))
        return true;
    platform::Dialogs::current().messageDlg(
        this, QStringLiteral("Сначала откройте группу, в которую нужно добавить запись!"),
        platform::MessageIcon::Information, {platform::DialogButton::Ok});
    return false;
}

// Several .peo files can be picked at once. Each one is loaded into the open group in turn.
void TQK_Main_Form::N9Click() {
    if (!OpenGroupShown())
        return;
    platform::FileRequest request;
    request.filter = PeopleFilter;
    request.defaultSuffix = QStringLiteral("peo");
    request.multiple = true;
    const QStringList paths = platform::Dialogs::current().openFileNames(this, request);
    if (paths.isEmpty())
        return;
    for (const QString& path : paths) {
        const records::FileResult added = Peoples_.LoadPeopleToFile(path);
        // A file that fails is reported on its own and the rest are still loaded. The procedure
        // name falls back to this command's when the result names none.
        if (!added)
            ShowError(added.message, added.procName.isEmpty() ? QStringLiteral("N9Click") : added.procName);
    }
    // The selection is cleared and the group is redrawn even when every file failed.
    SelectRow(-1);
    RefreshGroup();
}

void TQK_Main_Form::N53Click() {
    const QString procName = QStringLiteral("N53Click");
    const QString folder = AskSaveFolder();
    if (folder.isEmpty())
        return;
    ExportBatch files;
    // All .peo files are written before any attachment is copied. If writing them fails, no
    // attachment is tried.
    if (!SaveGroupPeopleFiles(Peoples_, folder, files)) {
        ShowError(files.FailedPath() + QStringLiteral(": ") + files.Error(), procName);
        return;
    }
    // Every attachment is tried; those that could not be copied are named together.
    QStringList failed;
    for (int i = 0; i < Peoples_.Count(); ++i) {
        records::TPeopleRecord rec;
        if (Peoples_.Get(i, rec) &&
            !CopyRecordAttachment(rec, folder, this, [&](const QString& reason) { failed << reason; }))
            return;
    }
    if (!failed.isEmpty()) {
        ShowError(failed.join(QLatin1Char('\n')), procName);
        return;
    }
    ShowOkMessage(QStringLiteral("Вся группа сохранена в директорию:  ") + folder);
}

// --- mail

void TQK_Main_Form::MailWithAttachment(const QString& caption, const QString& attachment,
                                       const QString& procName) {
    // The mail body is the comment pane's text with its lines joined again by CR LF. Any result
    // but Done shows the error.
    const platform::DesktopResult result = platform::Desktop::current().composeMail(
        caption, records::joinLinesCrLf(records::splitLines(CommentPaneText())), attachment);
    if (result != platform::DesktopResult::Done)
        ShowError(QStringLiteral("Не удалось открыть окно нового письма (xdg-email)."), procName);
}

void TQK_Main_Form::N43Click() {
    const QString procName = QStringLiteral("N43Click");
    const int row = SelectedRow();
    // Both ends of the row are checked, because List().value and SavePeopleToFile are given this
    // row directly.
    if (row < 0 || row >= Peoples_.Count())
        return;
    const QString caption = Peoples_.List().value(row);
    const QString temp = records::TempFolder();
    if (temp.isEmpty()) {
        ShowError(QStringLiteral("Нет папки для временных файлов."), procName);
        return;
    }
    // The record goes to a .peo file in the temporary folder, named after its list caption. That
    // file is then sent as the mail's attachment.
    const QString path = temp + records::StripFileNameChars(caption) + QStringLiteral(".peo");
    const records::FileResult saved = Peoples_.SavePeopleToFile(row, path);
    if (!saved) {
        ShowError(saved.message, procName);
        return;
    }
    MailWithAttachment(caption, path, procName);
}

void TQK_Main_Form::ToolButton13Click() {
    const QString procName = QStringLiteral("ToolButton13Click");
    const int row = SelectedRow();
    if (row < 0 || row >= Peoples_.Count())
        return;
    // The result of mkpath is not checked. A folder that cannot be made shows up as a failed write
    // in WriteExport.
    QDir().mkpath(StoreFolder_);
    // The comment is written to one fixed file, so each send replaces the file of the one before.
    if (!WriteExport(CommentMailFile_, TextFileBytes(CommentPaneText()), procName))
        return;
    MailWithAttachment(Peoples_.List().value(row), CommentMailFile_, procName);
}

// --- gallery

void TQK_Main_Form::N90Click() {
    if (!OpenGroupShown())
        return;
    platform::FileRequest request;
    request.caption = QStringLiteral("Выберите директорию");
    const QString folder = platform::Dialogs::current().folderName(this, request);
    QStringList skipped;
    // With no folder chosen no record is made, but the group is still refreshed.
    if (!folder.isEmpty()) {
        QList<records::TPeopleRecord> pictures;
        for (const QString& name : GalleryFileNames(folder)) {
            const QString comment = QStringLiteral("FILE:") + records::joinPath(folder, name);
            // The record would name no file: a path Windows-1251 cannot hold or the comment cannot take.
            if (records::fromCp1251(records::toCp1251(comment)) != comment ||
                comment.size() > records::kCommentCapacity) {
                skipped << name;
                continue;
            }
            // Each picture record carries the file name as name, surname and nameid. Its Birthday
            // holds the moment it was added, and its comment names the file.
            records::TPeopleRecord rec = records::emptyRecord();
            rec.RecordKind = records::rkPicture;
            records::setShortText(rec.name, name);
            records::setShortText(rec.Surname, name);
            records::setShortText(rec.nameid, name);
            rec.Birthday = records::toTDateTime(records::clock().now());
            outside::writeCommentToPeople(comment, rec);
            pictures << rec;
        }
        // The first number is read before the counter moves. For example, a counter of 10 and
        // three pictures raise it to 13 and give the records 11, 12 and 13.
        const int first = RecordCounter_ + 1;
        // When no picture was found the counter is left alone, and the settings file is not
        // written.
        if (!pictures.isEmpty())
            HandOutRecordNumbers(int(pictures.size()));
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            records::setShortText(pictures[i].RecordIndex, QString::number(first + int(i)));
            Peoples_.Add(pictures[i]);
        }
    }
    RefreshGroup();
    // The skipped file names follow the message, one per line.
    if (!skipped.isEmpty())
        platform::Dialogs::current().showMessage(
            this, QStringLiteral("Эти файлы не добавлены в галерею: их путь не может храниться в записи.\n") +
                      skipped.join(QLatin1Char('\n')));
}

} // namespace organiser

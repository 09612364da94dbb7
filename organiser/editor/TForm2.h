// The record editor "Добавление\Изменение записи" (TForm2): the pages and controls of records of
// kinds 0 to 4, the mapping between them and the record, the kind layouts, the display name, the
// required fields, and the input aids (page keys, key filters, focus ring, default address,
// comment tools, attachments, colour swatch).
#pragma once

#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QTabWidget;

namespace organiser {

// The record number of the record that RecordToForm loaded last; FormToRecord writes it back.
// It belongs to the editor's unit, not to one editor: it keeps its value from one editor to the
// next, and only RecordToForm sets it.
extern int CurrentRecordNumber;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // peoples: the open group, which "Добавить " adds to (in memory only: the caller saves and
    // reloads the group after the editor closes, whatever its result). nextRecordIndex: the main
    // window's record-number counter. storeFolder: the attachments store.
    TForm2(records::TPeoples& peoples, std::function<QString()> nextRecordIndex, QString storeFolder,
           QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the pages, fields and captions of kinds 0 to 4; any other kind changes nothing.
    void SetLayout(int kind);

    // Loads an existing record into the controls. This puts the editor into editing an existing
    // record (see SetEditingExistingRecord), and sets CurrentRecordNumber: a record without a
    // number draws a fresh one from the counter here, even if the editor is then cancelled.
    void RecordToForm(const records::TPeopleRecord& rec);

    // Writes the controls into rec, every field but OriginGroup. A record loaded with a kind that
    // the kind combo cannot show keeps its kind byte, and a scheme byte the scheme combo cannot
    // show is kept likewise.
    void FormToRecord(records::TPeopleRecord& rec) const;

    // Empties the entry fields for the next entry; kind, scheme, colour, wedding date, page and
    // CurrentRecordNumber stay.
    void ClearFields();

    // The editor edits a record of the list: its kind cannot change, and "Добавить " is off for
    // the editor's life (an add would re-sort the group under the record being edited, and the
    // following OK would write over another record). RecordToForm calls this itself.
    void SetEditingExistingRecord();
    bool EditingExistingRecord() const;
    // For an editor opened on a record of another list than the one it adds to (the search's
    // "Изменить"): "Добавить " stays on and adds to that list; the kind stays locked.
    void AllowAddWhileEditing();

    // What callers set before showing the editor: the kind of a new record (then SetLayout with
    // it), and the page to show.
    QComboBox* KindCombo() const;
    QTabWidget* PageControl() const;

    // The field that takes the focus when the editor opens: the first one of the page it opens
    // with that the kind's layout shows.
    QWidget* FirstField() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // OK and Ctrl+Enter close only when the required fields are filled; Cancel always closes.
    void done(int result) override;

private:
    struct Ui;

    void FormCreate();
    void buildBanner();
    void buildNamePage();
    void buildAddressPage();
    void buildServicePage();
    void buildContactPage();
    void buildPersonalPage();
    void buildCommentPage();
    void buildButtons();
    void connectHandlers();
    void watchKeys();

    int kind() const;
    QWidget* control(const QString& objectName) const;

    // Display name and sex.
    void UpdateNameId();
    void nameidChange();
    void ApplySexLabels(const QString& sex);
    void ShowSpouseFields(bool shown);

    // Validation.
    bool RequiredFilled(bool forAdd) const;
    bool FormCloseQuery();

    // Buttons and tools.
    // "Загрузить по умолчанию": the address fields from the default address file.
    void Button1Click();
    // "Сохранить по умолчанию": the address fields into the default address file.
    void Button2Click();
    // "Добавить" under "Дети": a child's name asked and added to the list.
    void Button3Click();
    // "Изменить" under "Дети": the selected child's name asked again.
    void Button4Click();
    // "Удалить" under "Дети": the selected child removed after a confirmation.
    void Button5Click();
    // "Добавить ": the record as it stands added to the group, and the fields emptied for the next.
    void Button6Click();
    // "Открыть файл": a text file read into the comment.
    void ToolButton8Click();
    // "Изменить подключённый файл": the attached file opened through the desktop.
    void ToolButton10Click();
    // A click on a picture record's frame: a picture chosen and attached.
    void ToolButton12Click();
    // "Присоединить существующий файл" (and the attach button itself): an existing file attached.
    void N1Click();
    // "Создать присоеденённый файл": an empty file made, in the store or anywhere, and attached.
    void N2Click();
    // The colour swatch in the banner: the record's colour chosen.
    void Shape1MouseDown();
    // Every change of the comment: its length and the attached file's caption under it.
    void commentChange();
    // The comment tools copy, cut, paste, delete and undo act on the focused field.
    void editFocusedField(int operation);

    // Key aids. FormKeyDown returns true when the key is used up.
    bool FormKeyDown(QKeyEvent& event);
    void FieldKeyDown(QWidget* field, QKeyEvent& event);
    void FieldExit(QWidget* field);

    // Attachments.
    void createAttachmentInStore();
    void createAttachmentAnywhere();
    bool createEmptyFile(const QString& path, const char* procName);
    void attachFile(const QString& path);
    QString offerMoveIntoStore(const QString& path, const char* procName);
    void showPicturePreview(const QString& path);

    void reportFailure(const QString& text, const char* procName);

    std::unique_ptr<Ui> ui_;
    records::TPeoples& peoples_;
    std::function<QString()> nextRecordIndex_;
    QString storeFolder_;
    bool editingExisting_ = false;
    // The kind and scheme bytes of the loaded record, for values the combos cannot show.
    int loadedKind_ = records::rkPerson;
    int loadedShowAs_ = 0;
};

} // namespace organiser

// The search dialog "Поиск записей": about forty criteria on five pages laid out like the
// record editor's, and the persons of every group whose fields equal them on a sixth page,
// where a hit is shown, edited, deleted or saved as a single-record file.
#pragma once

#include "organiser/search/GroupScan.h"
#include "organiser/search/RecordMatcher.h"

#include <QDialog>
#include <QElapsedTimer>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace records {
class TPeoples;
}

namespace organiser {

class DateTimePicker;
class LabeledEdit;
class TQK_Main_Form;

namespace search {

class TForm7 : public QDialog {
    Q_OBJECT
public:
    // Made once and kept, so criteria and results survive between openings.
    explicit TForm7(TQK_Main_Form& main);

    QTabWidget* PageControl1() const { return PageControl1_; }
    QTreeWidget* ListView1() const { return ListView1_; }
    QMenu* PopupMenu1() const { return PopupMenu1_; }

    void FormActivate();
    // Esc closes the dialog; true when the key was taken.
    bool FormKeyDown(int key);
    void Button1Click(); // "Загрузить по умолчанию": the default address into the fields
    void Button2Click(); // "Поиск"
    void Button3Click(); // "Закрыть"
    void Button4Click(); // "Перейти": the found record in the main window
    void Button5Click(); // "Очистить"
    void sexChange();    // the sex chosen: the spouse label and the maiden name follow
    void DateCClick();   // "Поиск по полному совпадению даты"
    void ListView1SelectItem(); // a found row selected
    void PopupMenu1Popup();     // the found rows' pop-up menu opens
    void N3Click();             // "Изменить" the found record
    void N4Click();             // "Удалить" the found record
    void N6Click();             // "Сохранить в файл": the found record and its attachment

    void ClearFields();
    void ApplySexLabels(const QString& sex);
    void ClearResults();
    void RunSearch();
    // The group names of the tree file, every line trimmed (sections and the bin too).
    GroupNames LoadGroupList() const;
    // What the controls hold, for the matcher.
    SearchCriteria Criteria() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBanner();
    void buildNamePage();
    void buildAddressPage();
    void buildServicePage();
    void buildContactPage();
    void buildPersonalPage();
    void buildResultPage();
    LabeledEdit* edit(QWidget* page, const char* name, const char* caption, int top, int left = 150,
                      int width = 250);
    QComboBox* countryCombo(QWidget* page, const char* name, const char* caption, int top,
                            const QStringList& items);

    void ShowProgress(qint64 maximum);
    void StepProgress(qint64 position);
    void RefreshMainIfSameGroup(const QString& group);
    QTreeWidgetItem* selectedRow() const;
    // The row's record position in its group as the file is now, -1 when it is gone; none when
    // the group file could not be read (reported under procName).
    std::optional<int> LoadRowRecord(const QTreeWidgetItem* row, records::TPeoples& peoples,
                                     const QString& procName) const;

    TQK_Main_Form& main_;
    QTabWidget* PageControl1_ = nullptr;
    QWidget* Panel1_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QTreeWidget* ListView1_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QPushButton* Button1_ = nullptr;
    QPushButton* Button4_ = nullptr;
    QComboBox* sex_ = nullptr;
    QComboBox* country_ = nullptr;
    LabeledEdit* Maiden_name_ = nullptr;
    LabeledEdit* Suprug_ = nullptr;
    DateTimePicker* Birthday_ = nullptr;
    DateTimePicker* SuprugDate_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QCheckBox* CheckBox2_ = nullptr;
    QCheckBox* CheckBox3_ = nullptr;
    QCheckBox* DateC_ = nullptr;
    QAction* N1_ = nullptr;
    QAction* N3_ = nullptr;
    QAction* N4_ = nullptr;
    QAction* N6_ = nullptr;
    qint64 progressMaximum_ = 0;
    QElapsedTimer sincePaint_;
};

} // namespace search
} // namespace organiser

// "Имеющиеся плугины ": every plug-in file of the plug-in folder, ticked when it may load.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace organiser {

class TForm5 : public QDialog {
    Q_OBJECT
public:
    // iniPath: the options file whose CanLoad the ticks come from and go to.
    explicit TForm5(const QString& iniPath, QWidget* parent = nullptr);

    void FillPluginList();
    void CheckEnabled();
    void ListView1SelectItem();
    // "Опций": the selected plug-in's Config.
    void Button3Click();
    // "Закрыть".
    void Button1Click();
    // Writes the ticked rows' file names, in row order, as CanLoad. False, with the reason in
    // *error, when the options file could not be written.
    bool SaveEnabled(QString* error = nullptr) const;

    QTreeWidget* ListView1() const { return list_; }
    QString AboutText() const;
    QPushButton* Button3() const { return optionsButton_; }

    // Row data beside the columns.
    static constexpr int FileNameRole = Qt::UserRole;
    static constexpr int AboutRole = Qt::UserRole + 1;
    static constexpr int ConfigMarkRole = Qt::UserRole + 2;

private:
    QString folder_;
    QString iniPath_;
    QTreeWidget* list_ = nullptr;
    QLabel* about_ = nullptr;
    QPushButton* optionsButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace organiser

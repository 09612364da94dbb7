// The found-records window "Найденные записи": the hits of a cleaning scan, each shown in the
// main window or deleted for good. Not modal, on top of the other windows, freed when closed;
// each scan makes its own.
#pragma once

#include "organiser/search/GroupScan.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace organiser {

class TQK_Main_Form;

namespace search {

class TError_records_form : public QWidget {
    Q_OBJECT
public:
    TError_records_form(TQK_Main_Form& main, const std::vector<FoundRecord>& rows);

    QTreeWidget* ListView1() const { return ListView1_; }

    void Button4Click();
    void Button1Click();
    void Button3Click();
    void ListView1SelectItem();
    void ListView1DblClick();

private:
    QTreeWidgetItem* selectedRow() const;

    TQK_Main_Form& main_;
    QTreeWidget* ListView1_;
    QPushButton* Button4_;
    QPushButton* Button1_;
    QPushButton* Button3_;
};

} // namespace search
} // namespace organiser

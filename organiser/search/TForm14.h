// The phone lookup "Найти телефон": which person or phone records hold a number. Made once and
// kept with its query, keys and results.
#pragma once

#include "organiser/search/GroupScan.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace organiser::search {

class TForm14 : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);

    QLineEdit* Edit1() const { return Edit1_; }
    QTreeWidget* ListView1() const { return ListView1_; }
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }

    void FormCreate();
    void Edit1Change();
    void Button1Click();
    void Button2Click();

    void AddHit(const QString& name, const QString& kind, const QString& number);

    const QString& PhoneKeyIntl() const { return keys_.intl; }
    const QString& PhoneKeyLocal() const { return keys_.local; }
    bool QueryEdited() const { return QueryEdited_; }

private:
    QLineEdit* Edit1_;
    QTreeWidget* ListView1_;
    QProgressBar* ProgressBar1_;
    PhoneKeys keys_;
    bool QueryEdited_ = false;
};

} // namespace organiser::search

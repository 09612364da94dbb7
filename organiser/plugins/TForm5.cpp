/*
 * A dialog that lists the plug-in files of the plug-in folder and lets the user tick the ones that
 * may load. FillPluginList loads each `*.epl` file once to read its description and builds one
 * unticked row per file. The bare file name goes into FileNameRole, and the about text and config
 * mark go into the other roles. CheckEnabled then ticks the rows named in CanLoad. Selecting a row
 * shows its about text and enables "Опций" when the plug-in has a Config. SaveEnabled writes the
 * ticked names back.
 */
#include "organiser/plugins/TForm5.h"

#include "organiser/plugins/CanLoad.h"
#include "organiser/plugins/TPlugins.h"
#include "organiser/search/ListGrid.h"
#include "records/Folders.h"
#include "records/MiscFunctions.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace organiser {

TForm5::TForm5(const QString& iniPath, QWidget* parent)
    : QDialog(parent), folder_(PluginFolder()), iniPath_(iniPath) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Имеющиеся плугины "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed because every child below is placed at absolute coordinates within these
    // 435 by 304 pixels.
    setFixedSize(435, 304);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setGeometry(8, 8, 419, 161);
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Название"), QStringLiteral("Файл"), QStringLiteral("Версия")});
    list_->setColumnWidth(0, 250);
    list_->setColumnWidth(1, 150);
    list_->setColumnWidth(2, 100);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    search::ShowGridLines(list_);

    about_ = new QLabel(this);
    about_->setObjectName(QStringLiteral("Memo1"));
    about_->setGeometry(9, 176, 417, 81);
    about_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    about_->setWordWrap(true);
    about_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about_->setTextFormat(Qt::PlainText);

    optionsButton_ = new QPushButton(QStringLiteral("Опций"), this);
    optionsButton_->setObjectName(QStringLiteral("Button3"));
    optionsButton_->setGeometry(8, 268, 75, 25);
    // The button stays disabled until ListView1SelectItem finds a selected row whose plug-in
    // reports a Config.
    optionsButton_->setEnabled(false);
    optionsButton_->setAutoDefault(false);
    closeButton_ = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton_->setObjectName(QStringLiteral("Button1"));
    closeButton_->setGeometry(352, 268, 75, 25);
    closeButton_->setDefault(true);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ListView1SelectItem(); });
    connect(optionsButton_, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The order matters: FillPluginList clears the list and leaves every row unticked, and
    // CheckEnabled can only tick rows that already exist.
    FillPluginList();
    CheckEnabled();
}

void TForm5::FillPluginList() {
    // Clearing first lets FillPluginList run again without duplicating rows; any ticks are lost,
    // so CheckEnabled has to follow.
    list_->clear();
    QDir dir(folder_);
    dir.setNameFilters({QStringLiteral("*.epl")});
    // Hidden and System files are listed too, so such a plug-in file still gets a row.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // QDir's name filters ignore case by default: "X.EPL" is listed too.
    for (const QString& name : dir.entryList()) {
        const QString path = folder_ + name;
        TPluginStr info;
        // The result is ignored, so a file that does not load still gets a row with an empty title
        // and about text, no config mark, and a tick box.
        ReadPluginInfo(path, info);
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, info.PluginTitle);
        row->setText(1, records::FileNameOnly(path));
        row->setText(2, records::FileVersionOf(path));
        // The listing's own name is kept here; CheckEnabled, SaveEnabled and Button3Click use it
        // rather than the text shown in column 1.
        row->setData(0, FileNameRole, name);
        row->setData(0, AboutRole, info.PluginAbout);
        // This is a text mark rather than a bool, and ListView1SelectItem compares it with
        // "Config".
        row->setData(0, ConfigMarkRole, info.HasConfig ? QStringLiteral("Config") : QString());
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
}

void TForm5::CheckEnabled() {
    // CanLoad names that have no row here are never shown; because SaveEnabled writes only ticked
    // rows, saving drops them.
    const QStringList enabled = ReadCanLoad(iniPath_);
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        // Exact comparison: the file system tells letter cases apart.
        if (enabled.contains(row->data(0, FileNameRole).toString(), Qt::CaseSensitive))
            row->setCheckState(0, Qt::Checked);
    }
}

void TForm5::ListView1SelectItem() {
    // Resetting first means an empty selection leaves the about text blank and the button
    // disabled.
    optionsButton_->setEnabled(false);
    about_->clear();
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    about_->setText(selected.first()->data(0, AboutRole).toString());
    optionsButton_->setEnabled(selected.first()->data(0, ConfigMarkRole).toString() ==
                               QLatin1String("Config"));
}

void TForm5::Button3Click() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty())
        RunConfig(folder_ + selected.first()->data(0, FileNameRole).toString());
}

void TForm5::Button1Click() {
    // Closing writes nothing; the ticks reach CanLoad only when the owner calls SaveEnabled.
    done(QDialog::Rejected);
}

bool TForm5::SaveEnabled(QString* error) const {
    QStringList names;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            names << row->data(0, FileNameRole).toString();
    }
    // The names come in row order, which is the case-insensitive name order of the folder listing,
    // not the order CanLoad had before.
    return WriteCanLoad(iniPath_, names, error);
}

QString TForm5::AboutText() const {
    return about_->text();
}

} // namespace organiser

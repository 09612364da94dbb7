// The main window's controls: menus, tool bar, caption bar, tree, search box, record list, the
// detail area and the status bar, each with its system name.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/GroupTreeFiles.h"
#include "organiser/main/RecordListModel.h"
#include "organiser/main/TreeImages.h"
#include "organiser/stickers/TStickers.h"
#include "organiser/tray/TrayState.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace organiser {

namespace {

// The tree's images follow a node's place and text whenever it is drawn, so loaded, added and
// renamed nodes take theirs without further work.
class TreeImageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The checks run in this order. The bin is matched by text at any depth first, then any other
    // top-level node is a section. Below the top level, a selected node gets the selected-group
    // picture and the rest get the plain one. So a top-level node named BinName shows the bin, not
    // a section.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        int image = treeimages::Group;
        if (index.data().toString() == BinName)
            image = treeimages::Bin;
        else if (!index.parent().isValid())
            image = treeimages::Section;
        else if (option->state & QStyle::State_Selected)
            image = treeimages::GroupSelected;
        // The tree's items carry no icons of their own. Setting HasDecoration makes the style draw
        // this icon anyway, at 16 by 16.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = TreeImageList(image);
        option->decorationSize = QSize(16, 16);
    }
};

// The record list draws grid lines between its cells.
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The default cell is drawn first, then its bottom and right edges are drawn over it in
    // Midlight. Each cell draws only those two edges, so neighbouring cells together form a full
    // grid.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // Saving and restoring the painter keeps the pen change from reaching the next cell drawn
        // with the same painter.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// The tool bar's pictures: one size for all, so that every caption stands on one line, and a
// greyed copy that disabled buttons draw.
constexpr int ToolIconSize = 24;

// A style picture is brought to 24 by 24, scaled with its aspect ratio kept, then centred on a
// transparent square. A 24 by 16 source is drawn at x 0, y 4.
QIcon toolIcon(QStyle::StandardPixmap which) {
    QStyle* style = QApplication::style();
    const QSize size(ToolIconSize, ToolIconSize);
    QPixmap source = style->standardIcon(which).pixmap(size);
    // The style may hand back a pixmap of another size than asked, so it is scaled only when it
    // differs.
    if (source.size() != size)
        source = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.drawPixmap((ToolIconSize - source.width()) / 2, (ToolIconSize - source.height()) / 2, source);
    }
    // ARGB32 makes each scan line an array of QRgb, which the loop below casts it to.
    QImage grey = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Lighter grey of the same shape, as the system greys a disabled button's picture.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]) / 2);
        }
    }
    QIcon icon;
    // Normal and Active use the same picture. Only the Disabled state gets the grey copy.
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Active);
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}

} // namespace

// instance() returns the window constructed most recently, and nullptr before any has been built.
TQK_Main_Form* TQK_Main_Form::instance_ = nullptr;

TQK_Main_Form::TQK_Main_Form(QWidget* parent) : QMainWindow(parent) {
    // The pointer is set before building, so code that runs while the controls are made can
    // already reach this window through instance(). FormCreate follows BuildWindow, once every
    // control exists.
    instance_ = this;
    setObjectName(MainFormClass.toString());
    setWindowTitle(MainFormCaption.toString());
    BuildWindow();
    FormCreate();
}

TQK_Main_Form* TQK_Main_Form::instance() {
    return instance_;
}

// The menus and tool bar come first. The command builders at the end run only after the menus,
// tool bar, tree, list and detail view all exist.
void TQK_Main_Form::BuildWindow() {
    BuildMenus();
    BuildToolBar();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralPanel"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* caption = new QFrame(central);
    Panel3_ = caption;
    caption->setObjectName(QStringLiteral("Panel3"));
    // Without autofill, the Window colour set below would not paint the caption's background.
    caption->setAutoFillBackground(true);
    QPalette captionPalette = caption->palette();
    captionPalette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(captionPalette);
    auto* captionLayout = new QVBoxLayout(caption);
    captionLayout->setContentsMargins(4, 3, 4, 3);
    CurrentStateLabel_ = new QLabel(caption);
    CurrentStateLabel_->setObjectName(QStringLiteral("CurrentStateLabel"));
    CurrentStateLabel_->setAlignment(Qt::AlignCenter);
    QFont captionFont = CurrentStateLabel_->font();
    captionFont.setBold(true);
    CurrentStateLabel_->setFont(captionFont);
    captionLayout->addWidget(CurrentStateLabel_);
    layout->addWidget(caption);

    mainSplitter_ = new QSplitter(Qt::Horizontal, central);
    mainSplitter_->setObjectName(QStringLiteral("Splitter1"));
    // Children that cannot collapse keep either pane from being dragged to nothing.
    mainSplitter_->setChildrenCollapsible(false);
    layout->addWidget(mainSplitter_, 1);

    Panel1_ = new QWidget(mainSplitter_);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* leftLayout = new QVBoxLayout(Panel1_);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    leftLayout->setSpacing(2);
    leftSplitter_ = new QSplitter(Qt::Vertical, Panel1_);
    leftSplitter_->setObjectName(QStringLiteral("Splitter2"));
    leftSplitter_->setChildrenCollapsible(false);
    leftLayout->addWidget(leftSplitter_);

    tree_ = new QTreeWidget(leftSplitter_);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setItemDelegate(new TreeImageDelegate(tree_));
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse tracking delivers moves with no button held. The tree and its viewport are both
    // filtered by this window, so key events on the tree and mouse events on its surface both pass
    // through the window.
    tree_->viewport()->setMouseTracking(true);
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);

    auto* listPanel = new QWidget(leftSplitter_);
    listPanel->setObjectName(QStringLiteral("ListPanel"));
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    Edit1_ = new QLineEdit(listPanel);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->installEventFilter(this);
    listLayout->addWidget(Edit1_);
    list_ = new QTreeView(listPanel);
    list_->setObjectName(QStringLiteral("ListView1"));
    // The model reads the window's Peoples_ through a reference, so its rows follow whatever that
    // container holds.
    listModel_ = new RecordListModel(Peoples_, list_);
    // The list's palette is copied once, here. A later palette change on the list does not reach
    // the model.
    listModel_->setPalette(list_->palette());
    list_->setModel(listModel_);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    // Uniform heights let the view lay out rows without asking each row for its size, which keeps
    // a row's content from being worked out before it is drawn.
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting off and a header that cannot be clicked, view row n stays entry n of the group.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    list_->setItemDelegate(new GridLineDelegate(list_));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->viewport()->setMouseTracking(true);
    list_->viewport()->installEventFilter(this);
    listLayout->addWidget(list_, 1);
    // Extra height goes to the record list, while the tree keeps its size.
    leftSplitter_->setStretchFactor(0, 0);
    leftSplitter_->setStretchFactor(1, 1);

    rightStack_ = new QStackedWidget(mainSplitter_);
    rightStack_->setObjectName(QStringLiteral("RightPanel"));
    // The pages keep their laid-out size; a window smaller than that scrolls them.
    detailScroll_ = new QScrollArea(rightStack_);
    detailScroll_->setObjectName(QStringLiteral("DetailScrollArea"));
    // A resizable widget follows the scroll area's size until it reaches its own minimum; below
    // that, the area scrolls.
    detailScroll_->setWidgetResizable(true);
    detailScroll_->setFrameShape(QFrame::NoFrame);
    detail_ = new RecordDetailView(detailScroll_);
    detail_->setObjectName(QStringLiteral("RecordDetailView"));
    detailScroll_->setWidget(detail_);
    // The order of addWidget sets the page indexes: 0 is the detail view and 1 the folder panel.
    rightStack_->addWidget(detailScroll_);
    FolderPanel_ = new QWidget(rightStack_);
    FolderPanel_->setObjectName(QStringLiteral("FolderPanel"));
    auto* folderLayout = new QVBoxLayout(FolderPanel_);
    folderLayout->setContentsMargins(24, 24, 24, 24);
    FolderNameLabel_ = new QLabel(FolderPanel_);
    FolderNameLabel_->setObjectName(QStringLiteral("FolderNameLabel"));
    QFont large = FolderNameLabel_->font();
    large.setPointSizeF(large.pointSizeF() * 2.4);
    large.setBold(true);
    FolderNameLabel_->setFont(large);
    FolderNameLabel_->setWordWrap(true);
    auto* folderText = new QLabel(
        QStringLiteral("Это ваша папка, в папке не могут содержаться записи! Но в ней содержаться группы."),
        FolderPanel_);
    folderText->setObjectName(QStringLiteral("FolderTextLabel"));
    folderText->setWordWrap(true);
    folderLayout->addWidget(FolderNameLabel_);
    folderLayout->addWidget(folderText);
    folderLayout->addStretch(1);
    rightStack_->addWidget(FolderPanel_);
    // Extra width goes to the right-hand pages, while the left panel keeps its width.
    mainSplitter_->setStretchFactor(0, 0);
    mainSplitter_->setStretchFactor(1, 1);

    setCentralWidget(central);
    BuildStatusBar();

    // Both signals are connected because a click on the node that is already current changes
    // nothing, yet still reaches TreeView1Click.
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(this); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    // A right click first makes the node under the cursor current, which fires currentItemChanged,
    // before PopupMenu1Popup prepares the menu. On empty space the current node stays as it was.
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QTreeWidgetItem* node = tree_->itemAt(pos))
            tree_->setCurrentItem(node);
        PopupMenu1Popup();
        treePopup_->popup(tree_->viewport()->mapToGlobal(pos));
    });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListView1SelectItem(); });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // No record menu is shown while DragPressed_ is set.
        if (!DragPressed_)
            listPopup_->popup(list_->viewport()->mapToGlobal(pos));
    });
    connect(Edit1_, &QLineEdit::textChanged, this, [this](const QString& text) { Edit1Change(text); });
    connect(detail_, &RecordDetailView::TabSheet1MouseUp, this, [this] { TabSheet1MouseUp(); });
    // Any state other than active counts, so going inactive, hidden or suspended all run the
    // deactivate handler.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            ApplicationEvents1Deactivate();
    });
    BuildRecordCommands();
    BuildSettingsCommands();
    BuildHelpCommands();
    BuildPluginCommands();
    BuildStickerCommands();
    BuildTrayCommands();
    BuildSearchCommands();
    BuildPrintCommands();
    BuildExportCommands();
    BuildOutsideCommands();
}

// The caption and object name are taken as UTF-8. An empty key sequence leaves the command without
// a shortcut.
QAction* TQK_Main_Form::AddCommand(QMenu* menu, const char* name, const char* caption,
                                   const QKeySequence& shortcut) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(shortcut);
    return action;
}

// An action still in notBuilt_ stays disabled whatever the caller asks.
void TQK_Main_Form::EnableCommand(QAction* action, bool enabled) {
    action->setEnabled(enabled && !notBuilt_.contains(action));
}

// The first action in notBuilt_ with this name is moved out, enabled, and the menu states
// refreshed. Any other name falls back to findChild, so a second take of the same name finds the
// action through the child search.
QAction* TQK_Main_Form::TakeCommand(const QString& objectName) {
    for (QAction* action : std::as_const(notBuilt_)) {
        if (action->objectName() == objectName) {
            notBuilt_.remove(action);
            action->setEnabled(true);
            UpdateMenuStates();
            return action;
        }
    }
    return findChild<QAction*>(objectName);
}

// The handler is called on this window each time the taken action is triggered.
void TQK_Main_Form::TakeCommand(const char* objectName, void (TQK_Main_Form::*handler)()) {
    connect(TakeCommand(QString::fromLatin1(objectName)), &QAction::triggered, this,
            [this, handler] { (this->*handler)(); });
}

void TQK_Main_Form::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // A null parent puts the menu on the menu bar; otherwise it becomes a submenu.
    const auto menu = [&](QMenu* parent, const char* name, const char* caption) {
        QMenu* m =
            parent ? parent->addMenu(QString::fromUtf8(caption)) : bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name));
        return m;
    };
    // Commands that other parts of the organiser bring; until then their items stay disabled.
    const auto later = [&](QMenu* m, const char* name, const char* caption,
                           const QKeySequence& shortcut = {}) {
        // Membership in notBuilt_ is what keeps EnableCommand from enabling the action before it
        // is taken.
        QAction* action = AddCommand(m, name, caption, shortcut);
        notBuilt_.insert(action);
        action->setEnabled(false);
        return action;
    };
    QMenu* file = menu(nullptr, "N281", "Файл");
    later(file, "OptionsMenu", "Настройки", QKeySequence(Qt::CTRL | Qt::Key_F12));
    later(file, "BN1", "Плугины", QKeySequence(Qt::CTRL | Qt::Key_F11));
    file->addSeparator();
    connect(AddCommand(file, "FileExit", "Выход"), &QAction::triggered, this, &QWidget::close);

    QMenu* groups = menu(nullptr, "N26", "Группы");
    N4_ = AddCommand(groups, "N4", "Добавить группу", QKeySequence(Qt::CTRL | Qt::Key_A));
    N2_ = AddCommand(groups, "N2", "Добавить подгруппу");
    N28_ = AddCommand(groups, "N28", "Изменить");
    N30_ = AddCommand(groups, "N30", "Удалить");
    N26Separator_ = groups->addSeparator();
    N38_ = AddCommand(groups, "N38", "Цвет");
    // The menu commands pass false and the tree's popup commands pass true to the same handlers.
    connect(N4_, &QAction::triggered, this, [this] { N4Click(false); });
    connect(N2_, &QAction::triggered, this, [this] { N2Click(false); });
    connect(N28_, &QAction::triggered, this, [this] { N28Click(false); });
    connect(N30_, &QAction::triggered, this, [this] { N30Click(false); });
    // N26Click runs each time the Groups menu is about to open, before it is shown.
    connect(groups, &QMenu::aboutToShow, this, [this] { N26Click(); });

    QMenu* records = menu(nullptr, "N3", "Записи");
    AddCommand(records, "RecordsAdd", "Добавить", QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddCommand(records, "N78", "Добавить  подсчитываемую запись");
    AddCommand(records, "RecordsEdit", "Изменить", QKeySequence(Qt::Key_F2));
    AddCommand(records, "RecordsDelete", "Удалить", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AddCommand(records, "N25", "Переместить");
    records->addSeparator();
    QMenu* person = menu(records, "RecordsPerson", "Человек");
    later(person, "N44", "Сохранить в текстовый файл");
    later(person, "Word4", "Экспорт записи в Word");
    later(person, "Word1", "Экспорт в Word всей группы");
    later(person, "HTML3", "Экспорт записи в HTML");
    later(person, "N68", "Экспорт в HTML всей группы");
    QMenu* texts = menu(records, "RecordsTexts", "Текстовые");
    later(texts, "XT1", "Сохранить текст в файл (TXT)");
    later(texts, "N56", "Сохранить все текстовые в файлы (TXT)");
    QMenu* events = menu(records, "RecordsEvent", "Событие");
    later(events, "Word5", "Экспорт записи в Word");
    later(events, "Word2", "Экспорт в Word всей группы");
    later(events, "HTML4", "Экспорт записи в HTML");
    later(events, "HTML2", "Экспорт в HTML всей группы");
    records->addSeparator();
    later(records, "N8", "Сохранить в файл (peo)", QKeySequence(Qt::CTRL | Qt::Key_S));
    later(records, "N9", "Добавить из файла(ов)", QKeySequence(Qt::CTRL | Qt::Key_L));
    later(records, "N53", "Сохранить всю группу (peo)");
    later(records, "N43", "Отправить по почте");
    records->addSeparator();
    QMenu* cleaning = menu(records, "RecordsCleaning", "Чистка записей");
    later(cleaning, "N64", "Несуществующие присоединения");
    later(cleaning, "N95", "Прошедшие записи");

    QMenu* functions = menu(nullptr, "N13", "Функции");
    later(functions, "FunctionsSearch", "Поиск человека", QKeySequence(Qt::Key_F3));
    AddCommand(functions, "FunctionsMail", "Послать электронное письмо", QKeySequence(Qt::CTRL | Qt::Key_E));
    AddCommand(functions, "FunctionsWww", "Зайти на страничку", QKeySequence(Qt::CTRL | Qt::Key_W));
    functions->addSeparator();
    QMenu* printAddress = menu(functions, "FunctionsPrintAddress", "Печать адреса");
    later(printAddress, "N50", "Стандарт");
    later(printAddress, "N18", "Стиль полей");
    later(functions, "N19", "Печать списка телефонов", QKeySequence(Qt::CTRL | Qt::Key_T));
    later(functions, "N20", "Печать комментария", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    later(functions, "N46", "Печать всех праздничных дней группы");
    functions->addSeparator();
    later(functions, "N110", "Показать информацию о знаке зодиака");
    later(functions, "N45", "Проверить все праздничные даты");
    later(functions, "N90", "Создать галерею");

    QMenu* stickers = menu(nullptr, "N96", "Наклейки");
    later(stickers, "N98", "Создать наклейку");
    later(stickers, "N97", "Создать наклейку из записи (текстовые)");

    QMenu* view = menu(nullptr, "N12", "Вид");
    later(view, "ray1", "Свернуться в Tray", QKeySequence(Qt::Key_F5));
    view->addSeparator();
    later(view, "N24", "Убрать\\вернуть каталог", QKeySequence(Qt::Key_F6));
    // The tool bar and caption start out shown, so both toggles start checked. They stay disabled
    // until taken like any other later command.
    N17_ = later(view, "N17", "Панель инструментов");
    N17_->setCheckable(true);
    N17_->setChecked(true);
    N35_ = later(view, "N35", "Заголовок");
    N35_->setCheckable(true);
    N35_->setChecked(true);
    view->addSeparator();
    later(view, "N55", "Во весь экран", QKeySequence(Qt::Key_F11));

    QMenu* help = menu(nullptr, "N22", "Справка");
    later(help, "N23", "О программе", QKeySequence(Qt::Key_F1));
    later(help, "N37", "Информация о записях");
    later(help, "N70", "Руководство");
    later(help, "N1B", "Горячие клавиши");
    later(help, "N71", "Что нового");
    later(help, "N111", "Проверить обновление");
    // The separators get object names so they can be found by name like the commands.
    help->addSeparator()->setObjectName(QStringLiteral("N89"));
    later(help, "OptionsShow", "Файлы настройки");
    help->addSeparator()->setObjectName(QStringLiteral("N72"));
    later(help, "N69", "WEB Сайт");
    later(help, "AN1", "Написать письмо");

    treePopup_ = new QMenu(this);
    treePopup_->setObjectName(QStringLiteral("PopupMenu1"));
    PopupAddGroup_ = AddCommand(treePopup_, "PopupAddGroup", "Добавить группу");
    PopupAddSubgroup_ = AddCommand(treePopup_, "PopupAddSubgroup", "Добавить подгруппу");
    PopupRename_ = AddCommand(treePopup_, "PopupRename", "Изменить");
    PopupDelete_ = AddCommand(treePopup_, "PopupDelete", "Удалить");
    PopupColorSeparator_ = treePopup_->addSeparator();
    PopupColor_ = AddCommand(treePopup_, "PopupColor", "Цвет");
    PopupEmptyBinSeparator_ = treePopup_->addSeparator();
    PopupEmptyBin_ = AddCommand(treePopup_, "PopupEmptyBin", "Очистить козину");
    connect(PopupAddGroup_, &QAction::triggered, this, [this] { N4Click(true); });
    connect(PopupAddSubgroup_, &QAction::triggered, this, [this] { N2Click(true); });
    connect(PopupRename_, &QAction::triggered, this, [this] { N28Click(true); });
    connect(PopupDelete_, &QAction::triggered, this, [this] { N30Click(true); });

    listPopup_ = new QMenu(this);
    listPopup_->setObjectName(QStringLiteral("PopupMenu2"));
    AddCommand(listPopup_, "ListEdit", "Изменить");
    AddCommand(listPopup_, "ListDelete", "Удалить");
    AddCommand(listPopup_, "N27", "Цвет");
    listPopup_->addSeparator()->setObjectName(QStringLiteral("ListSeparator1"));
    later(listPopup_, "ListSaveToFile", "Сохранить в файл");
    listPopup_->addSeparator()->setObjectName(QStringLiteral("ListSeparator2"));
    AddCommand(listPopup_, "ListRestore", "Восстановить");
}

// The action is owned by the window and handed back through action. Its tooltip falls back to the
// caption when the hint is empty, while the status tip takes the hint even when it is empty. The
// object name goes on the button, not the action.
QToolButton* TQK_Main_Form::AddToolButton(const char* name, const char* caption, const QString& hint,
                                          QAction** action) {
    *action = new QAction(QString::fromUtf8(caption), this);
    (*action)->setToolTip(hint.isEmpty() ? QString::fromUtf8(caption) : hint);
    (*action)->setStatusTip(hint);
    ToolBar1_->addAction(*action);
    auto* button = qobject_cast<QToolButton*>(ToolBar1_->widgetForAction(*action));
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

void TQK_Main_Form::BuildToolBar() {
    ToolBar1_ = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1_->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1_->setMovable(false);
    ToolBar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1_->setIconSize(QSize(ToolIconSize, ToolIconSize));
    // The tool bar's own toggle is hidden and the window's context menu turned off, so the tool
    // bar cannot be hidden from the default menu of tool bars.
    ToolBar1_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    QToolButton* add =
        AddToolButton("AddButton", "Добавить", QStringLiteral("Добавление записи (Ctrl + Z)"), &AddButton_);
    AddButton_->setIcon(toolIcon(QStyle::SP_FileIcon));
    auto* kinds = new QMenu(add);
    kinds->setObjectName(QStringLiteral("AddButtonMenu"));
    // The five kinds go into the Add button's drop-down, each with a Ctrl+Alt shortcut.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    } actions[] = {
        {"Action1", "Человек", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)},
        {"Action2", "Текст", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)},
        {"Action3", "Телефон", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F)},
        {"Action4", "Картинка", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)},
        {"Action5", "Событиие", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E)},
    };
    for (const auto& entry : actions)
        AddCommand(kinds, entry.name, entry.caption, entry.shortcut);
    add->setMenu(kinds);
    // In MenuButtonPopup mode a click on the button runs N1Click, and only the arrow opens the
    // kinds.
    add->setPopupMode(QToolButton::MenuButtonPopup);

    AddToolButton("EditButton", "Изменить", QStringLiteral("Изменение записи (F2)"), &EditButton_);
    EditButton_->setIcon(toolIcon(QStyle::SP_FileDialogDetailedView));
    AddToolButton("DeleteButton", "Удалить", QStringLiteral("Удаление записи (Ctrl + Del)"), &DeleteButton_);
    DeleteButton_->setIcon(toolIcon(QStyle::SP_TrashIcon));
    AddToolButton("ToolButton4", "Восстановить", QString(), &ToolButton4_);
    ToolButton4_->setIcon(toolIcon(QStyle::SP_BrowserReload));
    ToolBar1_->addSeparator();

    QToolButton* search = AddToolButton("ToolButton1", "Поиск", QString(), &ToolButton1_);
    ToolButton1_->setIcon(toolIcon(QStyle::SP_FileDialogContentsView));
    auto* searchMenu = new QMenu(search);
    searchMenu->setObjectName(QStringLiteral("SearchMenu"));
    // These are marked not-built by hand, as later does in BuildMenus, since that helper is local
    // to BuildMenus.
    for (const auto& [name, caption] :
         {std::pair{"N108", "Найти телефон"}, std::pair{"SearchPerson", "Найти человека"}}) {
        QAction* action = AddCommand(searchMenu, name, caption);
        notBuilt_.insert(action);
        action->setEnabled(false);
    }
    search->setMenu(searchMenu);
    search->setPopupMode(QToolButton::MenuButtonPopup);
    // The button itself is added to notBuilt_ too, so EnableCommand keeps it off until it is
    // taken.
    notBuilt_.insert(ToolButton1_);

    QToolButton* mail = AddToolButton("EMailButton", "E-Mail",
                                      QStringLiteral("Написать письмо по электронной почте"), &EMailButton_);
    EMailButton_->setIcon(toolIcon(QStyle::SP_DialogApplyButton));
    auto* mailMenu = new QMenu(mail);
    mailMenu->setObjectName(QStringLiteral("E_mail_popup"));
    QAction* writeMail = AddCommand(mailMenu, "N66", "Написать письмо");
    connect(writeMail, &QAction::triggered, this, [this] { EMailButtonClick(); });
    connect(AddCommand(mailMenu, "N67", "Скопировать в буфер"), &QAction::triggered, this,
            [this] { detail_->N67Click(); });
    mail->setMenu(mailMenu);
    mail->setPopupMode(QToolButton::MenuButtonPopup);

    QToolButton* www = AddToolButton("WWWButton", "WWW", QStringLiteral("Зайти на строничку"), &WWWButton_);
    WWWButton_->setIcon(toolIcon(QStyle::SP_DriveNetIcon));
    auto* wwwMenu = new QMenu(www);
    wwwMenu->setObjectName(QStringLiteral("www_popup"));
    QAction* visit = AddCommand(wwwMenu, "N79", "Посетить сайт");
    connect(visit, &QAction::triggered, this, [this] { WWWButtonClick(); });
    connect(AddCommand(wwwMenu, "N80", "Скопировать в буфер"), &QAction::triggered, this,
            [this] { detail_->N80Click(); });
    www->setMenu(wwwMenu);
    www->setPopupMode(QToolButton::MenuButtonPopup);

    AddToolButton("HolidaysButton", "Праздники", QString(), &HolidaysButton_);
    HolidaysButton_->setIcon(toolIcon(QStyle::SP_DialogYesButton));
    notBuilt_.insert(HolidaysButton_);
    ToolBar1_->addSeparator();

    AddToolButton("ToolButton16", "Следующий", QString(), &ToolButton16_);
    ToolButton16_->setIcon(toolIcon(QStyle::SP_ArrowDown));
    AddToolButton("ToolButton17", "Предыдущий", QString(), &ToolButton17_);
    ToolButton17_->setIcon(toolIcon(QStyle::SP_ArrowUp));
    // The separator's action is hidden together with the two arrows so that no lone separator
    // shows.
    ToolButton18_ = ToolBar1_->addSeparator();
    ToolButton18_->setObjectName(QStringLiteral("ToolButton18"));
    // They stand in for the record list while the catalogue panel is hidden.
    for (QAction* action : {ToolButton16_, ToolButton17_, ToolButton18_})
        action->setVisible(false);

    AddToolButton("TrayButton", "В Tray", QStringLiteral("Свернуться и не мешаться на панеле задачь  (F5)"),
                  &TrayButton_);
    TrayButton_->setIcon(toolIcon(QStyle::SP_TitleBarMinButton));
    notBuilt_.insert(TrayButton_);
    AddToolButton("ExitButton", "Выход", QString(), &ExitButton_);
    ExitButton_->setIcon(toolIcon(QStyle::SP_DialogCloseButton));

    // Adding an action to notBuilt_ does not disable it by itself, so these three are switched off
    // here.
    for (QAction* action : {ToolButton1_, HolidaysButton_, TrayButton_})
        action->setEnabled(false);

    connect(AddButton_, &QAction::triggered, this, [this] { N1Click(); });
    connect(EditButton_, &QAction::triggered, this, [this] { EditButtonClick(); });
    connect(DeleteButton_, &QAction::triggered, this, [this] { DeleteButtonClick(); });
    connect(ToolButton4_, &QAction::triggered, this, [this] { N31Click(); });
    connect(EMailButton_, &QAction::triggered, this, [this] { EMailButtonClick(); });
    connect(WWWButton_, &QAction::triggered, this, [this] { WWWButtonClick(); });
    connect(ToolButton16_, &QAction::triggered, this, [this] { ToolButton16Click(); });
    connect(ToolButton17_, &QAction::triggered, this, [this] { ToolButton17Click(); });
    connect(ExitButton_, &QAction::triggered, this, &QWidget::close);
}

// Panel 0 is fixed at 150 pixels. Panels 1 and 2 share extra width two to three, with panel 2
// capped at 500. 500 spare pixels become 200 and 300.
void TQK_Main_Form::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int panel = 0; panel < 3; ++panel) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(panel));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(40);
        statusPanels_.append(label);
    }
    statusPanels_[0]->setFixedWidth(150);
    statusPanels_[2]->setMaximumWidth(500);
    bar->addWidget(statusPanels_[0]);
    bar->addWidget(statusPanels_[1], 2);
    bar->addWidget(statusPanels_[2], 3);
}

// A panel number outside 0 to 2 gives an empty text instead of an index error.
QString TQK_Main_Form::StatusPanelText(int panel) const {
    return panel >= 0 && panel < statusPanels_.size() ? statusPanels_[panel]->text() : QString();
}

} // namespace organiser

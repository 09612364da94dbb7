// The comment pane: which view shows a comment or its attached file, and the organiser's tool
// bar and context menu over the text view.
#include "views/CommentPane.h"

#include "platform/Desktop.h"
#include "platform/PageView.h"
#include "platform/Picture.h"
#include "records/Folders.h"
#include "views/CommentTextView.h"
#include "views/FindDialog.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QPixmap>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace views {

namespace {

// The four ways a file can be shown: read into the text view, loaded in the page view, handed to
// the desktop to play, or decoded into the picture label.
enum class Showing { AsText, InBrowser, Play, AsPicture };

struct ExtensionRule {
    // Compared whole with what upperExtension returns, so ".HTM" and ".HTML" need rows of their
    // own.
    QLatin1String extension; // upper case, with its dot
    Showing how;
};

// Tested in this order; an extension outside the table shows nothing.
constexpr std::array kExtensionRules = {
    ExtensionRule{QLatin1String(".TXT"), Showing::AsText},
    ExtensionRule{QLatin1String(".DOC"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".XLS"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".PDF"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".HTM"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".HTML"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".PNG"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".GIF"), Showing::InBrowser},
    ExtensionRule{QLatin1String(".MP3"), Showing::Play},
    ExtensionRule{QLatin1String(".JPG"), Showing::AsPicture},
    ExtensionRule{QLatin1String(".JPEG"), Showing::AsPicture},
    ExtensionRule{QLatin1String(".BMP"), Showing::AsPicture},
    ExtensionRule{QLatin1String(".ICO"), Showing::AsPicture},
    ExtensionRule{QLatin1String(".EMF"), Showing::AsPicture},
    ExtensionRule{QLatin1String(".WMF"), Showing::AsPicture},
};

// The file name's extension from its last dot, with the dot, upper-cased; empty without a dot.
QString upperExtension(const QString& path) {
    // Only the last dot counts: "archive.tar.gz" gives ".GZ", which no rule matches, and a name
    // without a dot gives an empty string, which matches none either.
    const QString name = records::FileNameOnly(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

// Names the file as the record wrote it, quoted: "x.txt" gives File "x.txt" not found.
QString notFoundLine(const QString& written) {
    return QStringLiteral("File \"") + written + QStringLiteral("\" not found");
}

// A selection that stays visible while the focus is elsewhere.
void keepSelectionVisible(QWidget* widget) {
    // Copies the active highlight colours into the inactive group, so the selection looks the same
    // while the focus is elsewhere, for example in the find dialog.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    widget->setPalette(palette);
}

struct ToolButtonRow {
    const char* name;
    const char* themeIcon;
    const char* text; // shown when the desktop's icon theme has no picture for the button
    const char* hint;
};

constexpr ToolButtonRow kCopyButton{"ToolButton9", "edit-copy", "Копировать",
                                    "Скопировать выделенный текст в буфер"};
constexpr ToolButtonRow kPrintButton{"ToolButton12", "document-print", "Печать", "Печать комментария"};
constexpr ToolButtonRow kSaveButton{"ToolButton10", "document-save-as", "Save &As...",
                                    "Сохранить комментарий в файл"};
constexpr ToolButtonRow kFindButton{"ToolButton8", "edit-find", "Найти", "Найти"};
constexpr ToolButtonRow kMailButton{"ToolButton13", "mail-send", "Почта",
                                    "Отправить комментарий  по электронной почте"};

// Falls back to the row's text, shown alone, when the icon theme has no icon of that name. The
// button goes onto the bar, and is returned so that the caller can connect it and set whether it
// is enabled.
QToolButton* addToolButton(QToolBar* bar, const ToolButtonRow& row) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(row.name));
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(row.themeIcon));
    if (icon.isNull()) {
        button->setText(QString::fromUtf8(row.text));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setIcon(icon);
    }
    button->setToolTip(QString::fromUtf8(row.hint));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

} // namespace

// Owned through a raw pointer and deleted in the destructor. In the style other than Organiser,
// the tool bar, its buttons, the popup, its actions and linkView stay null; find stays null until
// the first click on the find button.
struct CommentPane::Ui {
    Style style;
    QTextEdit* comment = nullptr;
    CommentTextView* linkView = nullptr; // the organiser's comment
    QWidget* panel4 = nullptr;
    platform::PageView* browser = nullptr;
    QLabel* image1 = nullptr;
    QToolBar* toolBar = nullptr;
    QMenu* popup = nullptr;
    FindDialog* find = nullptr;
    QToolButton* copyButton = nullptr;
    QToolButton* printButton = nullptr;
    QToolButton* saveButton = nullptr;
    QToolButton* findButton = nullptr;
    QToolButton* mailButton = nullptr;
    QAction* undo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* remove = nullptr;
    QAction* selectAll = nullptr;
};

// The three views share one grid cell, so they overlap and bringToFront decides which one is seen.
// Only the text view starts visible; the organiser style adds the tool bar above them and the
// context menu.
CommentPane::CommentPane(Style style, QWidget* parent) : QWidget(parent), ui_(new Ui) {
    ui_->style = style;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (style == Style::Organiser) {
        ui_->toolBar = new QToolBar(this);
        ui_->toolBar->setObjectName(QStringLiteral("ToolBar2"));
        ui_->toolBar->setIconSize(QSize(16, 16));
        ui_->copyButton = addToolButton(ui_->toolBar, kCopyButton);
        ui_->printButton = addToolButton(ui_->toolBar, kPrintButton);
        ui_->saveButton = addToolButton(ui_->toolBar, kSaveButton);
        ui_->toolBar->addSeparator();
        ui_->findButton = addToolButton(ui_->toolBar, kFindButton);
        ui_->toolBar->addSeparator();
        ui_->mailButton = addToolButton(ui_->toolBar, kMailButton);
        // Copy waits for a selection (commentSelectionChange). Print, save and mail wait for
        // connectNotify, which enables each one only once something connects to its command. Find
        // stays enabled.
        for (QToolButton* later : {ui_->copyButton, ui_->printButton, ui_->saveButton, ui_->mailButton})
            later->setEnabled(false);
        connect(ui_->copyButton, &QToolButton::clicked, this, &CommentPane::ToolButton9Click);
        connect(ui_->findButton, &QToolButton::clicked, this, &CommentPane::ToolButton8Click);
        connect(ui_->printButton, &QToolButton::clicked, this, &CommentPane::ToolButton12Click);
        connect(ui_->saveButton, &QToolButton::clicked, this, &CommentPane::ToolButton10Click);
        connect(ui_->mailButton, &QToolButton::clicked, this, &CommentPane::ToolButton13Click);
        column->addWidget(ui_->toolBar);
    }

    auto* stack = new QWidget(this);
    auto* layers = new QGridLayout(stack);
    layers->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack, 1);

    ui_->image1 = new QLabel(stack);
    ui_->image1->setObjectName(QStringLiteral("Image1"));
    ui_->image1->setAlignment(Qt::AlignCenter);
    // A minimum of one pixel lets the layout shrink the label below the size of a large picture's
    // pixmap.
    ui_->image1->setMinimumSize(1, 1);
    ui_->image1->hide();
    layers->addWidget(ui_->image1, 0, 0);

    if (style == Style::Organiser) {
        ui_->linkView = new CommentTextView(stack);
        // Both styles are reached through comment afterwards; linkView is kept only for its
        // linkClicked signal.
        ui_->comment = ui_->linkView;
        ui_->comment->setReadOnly(true);
        // Starts unwrapped; setWordWrap changes it.
        ui_->comment->setLineWrapMode(QTextEdit::NoWrap);
        connect(ui_->linkView, &CommentTextView::linkClicked, this, &CommentPane::commentURLClick);
        connect(ui_->comment, &QTextEdit::selectionChanged, this, &CommentPane::commentSelectionChange);
    } else {
        ui_->comment = new QTextEdit(stack);
        // This style is left editable and plain; setReadOnly can change that later.
        ui_->comment->setAcceptRichText(false);
        ui_->comment->setFrameShape(QFrame::NoFrame);
        ui_->comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    ui_->comment->setObjectName(QStringLiteral("comment"));
    keepSelectionVisible(ui_->comment);
    layers->addWidget(ui_->comment, 0, 0);

    ui_->panel4 = new QWidget(stack);
    ui_->panel4->setObjectName(QStringLiteral("Panel4"));
    auto* panelLayout = new QVBoxLayout(ui_->panel4);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    ui_->browser = new platform::PageView(ui_->panel4);
    ui_->browser->setObjectName(QStringLiteral("WebBrowser1"));
    panelLayout->addWidget(ui_->browser);
    ui_->panel4->hide();
    layers->addWidget(ui_->panel4, 0, 0);

    if (style == Style::Organiser) {
        ui_->popup = new QMenu(this);
        ui_->popup->setObjectName(QStringLiteral("Comment_popup"));
        const auto item = [this](const char* name, const char* text, void (CommentPane::*handler)()) {
            QAction* action = ui_->popup->addAction(QString::fromUtf8(text));
            action->setObjectName(QString::fromLatin1(name));
            connect(action, &QAction::triggered, this, handler);
            return action;
        };
        ui_->undo = item("N81", "Отменить", &CommentPane::N81Click);
        ui_->popup->addSeparator()->setObjectName(QStringLiteral("N82"));
        ui_->cut = item("N83", "Вырезать", &CommentPane::N83Click);
        ui_->copy = item("N84", "Копировать", &CommentPane::N84Click);
        ui_->paste = item("N85", "Вставить", &CommentPane::N85Click);
        ui_->remove = item("N86", "Удалить", &CommentPane::N86Click);
        ui_->popup->addSeparator()->setObjectName(QStringLiteral("N87"));
        ui_->selectAll = item("N88", "Выделить всё", &CommentPane::N88Click);
        connect(ui_->popup, &QMenu::aboutToShow, this, &CommentPane::Comment_popupPopup);
        // Replaces the text view's own context menu. The request's position comes in viewport
        // coordinates, which is why it is mapped through the viewport.
        ui_->comment->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ui_->comment, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { ui_->popup->popup(ui_->comment->viewport()->mapToGlobal(pos)); });
    }
}

// Only the Ui holder is deleted here; the widgets and actions are children of the pane and go with
// it.
CommentPane::~CommentPane() {
    delete ui_;
}

QTextEdit* CommentPane::comment() const {
    return ui_->comment;
}
QWidget* CommentPane::browserPanel() const {
    return ui_->panel4;
}
platform::PageView* CommentPane::browser() const {
    return ui_->browser;
}
QLabel* CommentPane::picture() const {
    return ui_->image1;
}
QToolBar* CommentPane::toolBar() const {
    return ui_->toolBar;
}
// Null in the style other than Organiser, as is toolBar.
QMenu* CommentPane::popup() const {
    return ui_->popup;
}
// Null until the find button is first clicked.
FindDialog* CommentPane::findDialog() const {
    return ui_->find;
}

void CommentPane::setToolBarVisible(bool visible) {
    // Only the organiser style has a tool bar; in the other style this does nothing.
    if (ui_->toolBar)
        ui_->toolBar->setVisible(visible);
}

bool CommentPane::wordWrap() const {
    // Any mode other than NoWrap counts as wrapping.
    return ui_->comment->lineWrapMode() != QTextEdit::NoWrap;
}

void CommentPane::setWordWrap(bool wrap) {
    ui_->comment->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void CommentPane::setReadOnly(bool readOnly) {
    ui_->comment->setReadOnly(readOnly);
}

// Shows and raises the chosen view and hides and lowers the other two, so a hidden layer never
// stays stacked above the visible one.
void CommentPane::bringToFront(View view) {
    const std::array<std::pair<View, QWidget*>, 3> layers{
        {{View::Text, ui_->comment}, {View::Browser, ui_->panel4}, {View::Picture, ui_->image1}}};
    for (const auto& [which, widget] : layers) {
        if (which == view) {
            widget->show();
            widget->raise();
        } else {
            widget->hide();
            widget->lower();
        }
    }
}

// The pane's own lines are no edit of the user's: "Отменить" cannot take them back. They are
// plain text whatever the file names they hold look like.
void CommentPane::addLine(const QString& line) {
    QTextDocument* document = ui_->comment->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    // A new paragraph only after existing text, so the first line is not preceded by an empty one.
    if (!document->isEmpty())
        end.insertBlock();
    end.insertText(line);
    // Clearing the stacks also drops the undo history of any edits made before the line was added.
    document->clearUndoRedoStacks();
}

// Always starts from an empty text view in front. A text that names no attached file is shown as
// it is. Otherwise the file is checked and then shown according to the first rule whose extension
// matches: "notes.txt" goes to ShowAsText, "song.mp3" to the desktop. An extension that no rule
// matches leaves the text view empty.
void CommentPane::ShowComment(const QString& text) {
    ui_->comment->clear();
    bringToFront(View::Text);
    const QString written = records::AttachedFilePath(text);
    if (written.isEmpty()) {
        ui_->comment->setPlainText(text);
        return;
    }
    // The written form is kept for the not-found line, so the user sees what the record holds; the
    // resolved location is what gets read.
    const QString path = records::AttachedFileLocation(written);
    // An attached file is named by its full path; a folder is no file.
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.exists() || info.isDir()) {
        addLine(notFoundLine(written));
        return;
    }
    // A FIFO, socket or device exists but is neither read nor handed on: its reads may never end.
    if (!info.isFile()) {
        addLine(platform::PageView::unreadableNotice(path, records::notARegularFile()));
        return;
    }
    const QString extension = upperExtension(path);
    // The first matching rule wins, and the loop returns right after it; if nothing matches,
    // nothing is added.
    for (const ExtensionRule& rule : kExtensionRules) {
        if (extension != rule.extension)
            continue;
        switch (rule.how) {
        case Showing::AsText:
            ShowAsText(path);
            break;
        case Showing::InBrowser:
            ShowInBrowser(path);
            break;
        case Showing::Play:
            // The path travels to the desktop as one argument; what it answers is not ours to show.
            platform::Desktop::current().openDocument(path);
            // Added whatever the desktop does with the file, as a trace that it was handed on.
            addLine(QStringLiteral("Play: ") + path);
            break;
        case Showing::AsPicture:
            ShowAsPicture(path);
            break;
        }
        return;
    }
}

// The text goes in first, then at most one notice line under it. Missing is tested before
// unreadable and cut, and names the full path rather than the written form.
void CommentPane::ShowAsText(const QString& path) {
    bringToFront(View::Text);
    // A file that cannot be read is named with the reason; the rest of the record still shows.
    const platform::ShownText shown = platform::PageView::readText(path);
    ui_->comment->setPlainText(shown.text);
    if (shown.outcome == records::ReadOutcome::Missing)
        addLine(notFoundLine(path));
    else if (shown.unreadable())
        addLine(platform::PageView::unreadableNotice(path, shown.reason));
    else if (shown.cut)
        addLine(platform::PageView::cutNotice(path));
}

void CommentPane::ShowInBrowser(const QString& path) {
    // Navigates before raising, so the panel comes forward with its new page requested.
    ui_->browser->navigate(path);
    bringToFront(View::Browser);
}

void CommentPane::ShowAsPicture(const QString& path) {
    // The view comes forward even when the load fails; a null image clears any earlier pixmap.
    bringToFront(View::Picture);
    // An undecodable picture leaves the picture view empty.
    const QImage image = platform::Picture::load(path);
    ui_->image1->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

// Empties all three views without changing which one is in front; "about:" blanks the page view.
void CommentPane::Clear() {
    ui_->comment->clear();
    ui_->image1->setPixmap(QPixmap());
    ui_->browser->navigate(QStringLiteral("about:"));
}

void CommentPane::commentURLClick(const QString& link) {
    platform::Desktop::current().openLink(link);
}

void CommentPane::commentSelectionChange() {
    // Only the organiser style has a copy button.
    if (ui_->copyButton)
        ui_->copyButton->setEnabled(ui_->comment->textCursor().hasSelection());
}

void CommentPane::ToolButton9Click() {
    ui_->comment->copy();
}

void CommentPane::ToolButton8Click() {
    // Created once and reused, working on the comment view.
    if (!ui_->find)
        ui_->find = new FindDialog(ui_->comment, this);
    ui_->find->showWith(QString());
}

// The enabled states are worked out each time the menu is about to open. Undo follows the
// document, so lines from addLine never make it available. Cut, copy and delete need a selection;
// paste and select all are always offered.
void CommentPane::Comment_popupPopup() {
    if (!ui_->popup)
        return;
    const bool selected = ui_->comment->textCursor().hasSelection();
    ui_->undo->setEnabled(ui_->comment->document()->isUndoAvailable());
    ui_->cut->setEnabled(selected);
    ui_->copy->setEnabled(selected);
    ui_->remove->setEnabled(selected);
    ui_->paste->setEnabled(true);
    ui_->selectAll->setEnabled(true);
}

void CommentPane::N81Click() {
    ui_->comment->undo();
}
void CommentPane::N83Click() {
    ui_->comment->cut();
}
void CommentPane::N84Click() {
    ui_->comment->copy();
}
void CommentPane::N85Click() {
    ui_->comment->paste();
}

void CommentPane::N86Click() {
    // As with cut and paste, a read-only text is not changed from its menu.
    if (!ui_->comment->isReadOnly())
        ui_->comment->textCursor().removeSelectedText();
}

void CommentPane::N88Click() {
    ui_->comment->selectAll();
}

// Qt calls this whenever something connects to one of the pane's signals. When that signal is the
// print, save or mail command, its button is enabled, so a command that nobody handles keeps a
// disabled button. In the style other than Organiser the buttons are null and are skipped.
void CommentPane::connectNotify(const QMetaMethod& signal) {
    const std::array<std::pair<QMetaMethod, QToolButton*>, 3> commands{{
        {QMetaMethod::fromSignal(&CommentPane::ToolButton12Click), ui_->printButton},
        {QMetaMethod::fromSignal(&CommentPane::ToolButton10Click), ui_->saveButton},
        {QMetaMethod::fromSignal(&CommentPane::ToolButton13Click), ui_->mailButton},
    }};
    for (const auto& [command, button] : commands) {
        if (signal == command && button)
            button->setEnabled(true);
    }
}

} // namespace views

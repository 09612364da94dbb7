/*
 * Builds the diary window and runs its commands over a shared DiaryState. The tool bar, the input
 * panel and the status line sit around a page view that shows DiaryText as one generated page.
 * Entries, erasing and password changes only edit the state and set Changed. The file is written
 * only on the way out: through done for every kind of close, or through SaveAtSessionEnd when the
 * application quits. The saved_ flag makes sure one save happens, whichever way comes first.
 */
#include "diary/TForm1.h"

#include "diary/InputQueryPassword.h"
#include "platform/Dialogs.h"
#include "platform/PageView.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/ErrorLog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumettra {

namespace {

// Each call builds a fresh QString from UTF-8 bytes, so the Cyrillic literals below decode
// correctly whatever the source's default codec.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The same blue as the memo's style sheet (#2652a4) and the menu picture's blue entry.
const QColor DiaryBlue(0x26, 0x52, 0xA4);

// The page keeps no menu of its own: right-button presses, releases and double clicks over it go
// nowhere, and so does the context-menu request the mouse would still raise.
class MouseHookProc : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event. Left and middle buttons and every other event type fall
    // through to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        // Only a mouse-raised menu request is dropped; one raised by the keyboard still reaches
        // the page.
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

enum class Picture { Erase, Key, Printer, Door, Book };

// The tool bar's 32×32 pictures, drawn here rather than carried as files.
QIcon pictureOf(Picture kind, int size = 32) {
    // Filled transparent so only the drawn shapes show on the tool bar.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing below uses a 32-unit grid: for size 16 the scale is 0.5, so the rectangle at (7,
    // 4, 18, 24) lands at (3.5, 2, 9, 12).
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(Qt::black, 1.5));
    switch (kind) {
    case Picture::Erase:
        p.setBrush(Qt::white);
        p.drawRect(7, 4, 18, 24);
        p.setPen(QPen(QColor(200, 30, 30), 3.5));
        p.drawLine(9, 9, 23, 23);
        p.drawLine(23, 9, 9, 23);
        break;
    case Picture::Key:
        p.setBrush(QColor(230, 190, 40));
        p.drawEllipse(QRectF(3, 9, 13, 13));
        p.drawRect(QRectF(15, 13.5, 14, 4));
        p.drawRect(QRectF(23, 17.5, 3, 5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 13, 5, 5));
        break;
    case Picture::Printer:
        p.setBrush(Qt::white);
        p.drawRect(9, 3, 14, 10);
        p.setBrush(QColor(160, 160, 160));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(9, 19, 14, 10);
        break;
    case Picture::Door:
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(8, 3, 16, 26);
        p.setBrush(QColor(230, 190, 40));
        p.drawEllipse(QRectF(19, 15, 3, 3));
        break;
    case Picture::Book:
        p.setBrush(DiaryBlue);
        p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 7, 14, 3));
        p.setBrush(QColor(230, 190, 40));
        p.drawRect(QRectF(22, 14, 6, 6));
        break;
    }
    // The painter must be finished before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

TForm1::TForm1(DiaryState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(text("Form1"));
    setWindowTitle(text("Дневник"));
    setWindowIcon(pictureOf(Picture::Book));
    // Replaces the dialog's default frame with a normal window that has minimise and maximise
    // buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(738, 587);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QToolBar(this);
    tools->setObjectName(text("ToolBar1"));
    tools->setIconSize(QSize(32, 32));
    // Each button calls its handler through a member-function pointer captured by value in the
    // lambda. A separator follows every button, the last one included.
    const auto addTool = [&](const char* name, const char* caption, Picture picture,
                             void (TForm1::*handler)()) {
        auto* button = new QToolButton(tools);
        button->setObjectName(text(name));
        button->setText(text(caption));
        button->setIcon(pictureOf(picture));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // 90 pixels wide unless the caption needs more in this font.
        button->setFixedHeight(52);
        // The fixed height leaves room for a 32-pixel icon with the caption under it.
        button->setMinimumWidth(90);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        tools->addWidget(button);
        tools->addSeparator();
    };
    addTool("ToolButton1", "Стереть всё", Picture::Erase, &TForm1::ToolButton1Click);
    addTool("ToolButton6", "Сменить пароль", Picture::Key, &TForm1::ToolButton6Click);
    addTool("ToolButton4", "Печать", Picture::Printer, &TForm1::ToolButton4Click);
    addTool("ToolButton2", "Выход", Picture::Door, &TForm1::ToolButton2Click);
    layout->addWidget(tools);

    page_ = new platform::PageView(this);
    page_->setObjectName(text("WebBrowser1"));
    // Parented to the form, so it lives as long as the window and is detached explicitly in the
    // destructor.
    mouseHook_ = new MouseHookProc(this);
    page_->viewport()->installEventFilter(mouseHook_);
    layout->addWidget(page_, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(text("Panel1"));
    panel->setFixedHeight(148);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 2, 0, 0);
    panelLayout->setSpacing(2);
    auto* editRow = new QHBoxLayout;
    auto* editing = new QToolBar(panel);
    editing->setObjectName(text("ToolBar2"));
    const auto addEdit = [&](const char* name, const char* caption, const char* hint,
                             void (TForm1::*handler)()) {
        auto* button = new QToolButton(editing);
        button->setObjectName(text(name));
        button->setText(text(caption));
        // The hint's short part is the tip; the long part the status line's.
        const QStringList parts = text(hint).split(QLatin1Char('|'));
        button->setToolTip(parts.value(0));
        button->setStatusTip(parts.value(1));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        editing->addWidget(button);
    };
    addEdit("ToolButton8", "&Copy", "Copy|Copies the selection and puts it on the Clipboard",
            &TForm1::ToolButton8Click);
    addEdit("ToolButton11", "&Paste", "Paste|Inserts Clipboard contents", &TForm1::ToolButton11Click);
    addEdit("ToolButton9", "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard",
            &TForm1::ToolButton9Click);
    addEdit("ToolButton13", "&Undo", "Undo|Reverts the last action", &TForm1::ToolButton13Click);
    addEdit("ToolButton10", "&Delete", "Delete|Erases the selection", &TForm1::ToolButton10Click);
    editRow->addWidget(editing);
    editRow->addStretch(1);
    auto* write = new QPushButton(text("Записать"), panel);
    write->setObjectName(text("SpeedButton1"));
    // Keeps Записать from becoming the dialog's default button, so Enter does not trigger it as
    // one.
    write->setAutoDefault(false);
    connect(write, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    editRow->addWidget(write);
    panelLayout->addLayout(editRow);
    memo_ = new QPlainTextEdit(panel);
    memo_->setObjectName(text("Memo1"));
    memo_->setFixedHeight(118);
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setStyleSheet(text("QPlainTextEdit { color: white; background-color: #2652a4; }"));
    panelLayout->addWidget(memo_);
    layout->addWidget(panel);

    auto* status = new QStatusBar(this);
    status->setObjectName(text("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(text("Введите заметку и нажмите на \"Записать\""), status));
    layout->addWidget(status);
    memo_->setFocus();

    // A quit announced while the window is open saves the diary there. The hook goes with the
    // window, so none is left once the library is freed.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { SaveAtSessionEnd(); });
}

// Detaches the filter before the child widgets, the page and the hook among them, are torn down.
TForm1::~TForm1() {
    page_->viewport()->removeEventFilter(mouseHook_);
}

// A full render: DiaryPage builds the whole page from DiaryText, so the time it takes grows with
// the diary.
void TForm1::RenderDiary() {
    page_->showHtml(DiaryPage(state_.DiaryText));
}

// Rebuilt from the state with the same builder, not read back from the view.
QString TForm1::ShownPage() const {
    return DiaryPage(state_.DiaryText);
}

// The append is tried against DiaryText before the entry is added to it. Before the first show
// nothing is on screen, so the entry only joins the text and showEvent's render picks it up. A
// failed append falls back to a full render of the updated text.
void TForm1::ShowNewEntry(const QByteArray& entry) {
    const bool appended = shown_ && AppendEntryToPage(*page_->document(), state_.DiaryText, entry);
    state_.DiaryText += entry;
    if (!appended) {
        RenderDiary();
        return;
    }
    // Where a full render leaves the view: at the top, nothing selected.
    page_->setTextCursor(QTextCursor(page_->document()));
    page_->horizontalScrollBar()->setValue(0);
    page_->verticalScrollBar()->setValue(0);
}

// Only an explicit OK clears. Nothing is written here; the cleared text reaches the file when the
// window closes.
void TForm1::ToolButton1Click() {
    if (platform::Dialogs::current().confirm(
            this, text("Вы уверены, что желаете очистить\n\rвсе Ваши записи?")) != platform::DialogButton::Ok)
        return;
    state_.DiaryText.clear();
    state_.Changed = true;
    RenderDiary();
}

void TForm1::ToolButton6Click() {
    QString password;
    if (!AskNewPassword(text("Смена пароля"), text("Введите новый пароль"), password, this))
        return;
    // AskNewPassword only returns passwords that survive the Windows-1251 round trip, so this
    // conversion loses nothing. Cancel returns above and leaves the old password and Changed
    // alone.
    state_.DiaryPassword = records::toCp1251(password);
    state_.Changed = true;
}

void TForm1::ToolButton4Click() {
    QPrinter printer;
    // Nothing is printed when the printer choice is cancelled.
    if (platform::Dialogs::current().choosePrinter(this, printer))
        page_->print(&printer);
}

void TForm1::ToolButton2Click() {
    // For a dialog, close goes through reject to done, so this button takes the same save step as
    // the window's own close box.
    close();
}

void TForm1::ToolButton8Click() {
    memo_->copy();
}

void TForm1::ToolButton11Click() {
    memo_->paste();
}

void TForm1::ToolButton9Click() {
    memo_->cut();
}

void TForm1::ToolButton13Click() {
    memo_->undo();
}

void TForm1::ToolButton10Click() {
    // With a selection, only the selection goes; without one, the whole memo is emptied.
    QTextCursor cursor = memo_->textCursor();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        memo_->clear();
}

void TForm1::SpeedButton1Click() {
    const QString typed = memo_->toPlainText();
    bool blank = true;
    // Every character at or below the space code (spaces, tabs, line breaks) counts as blank: "
    // \n" adds nothing, while " a" becomes an entry with its leading space kept.
    for (QChar c : typed)
        blank = blank && c.unicode() <= ' ';
    if (blank)
        return;
    // The entry is stamped with the clock's current time and shown without a full render where
    // possible.
    state_.Changed = true;
    memo_->clear();
    ShowNewEntry(MakeEntry(records::clock().now(), typed));
}

// nullopt means the save succeeded; otherwise the same reason is both logged and returned for the
// caller's message.
std::optional<QString> TForm1::SaveLogged(const QString& procName) {
    QString error;
    if (SaveDiary(state_, &error))
        return std::nullopt;
    records::WriteErrorLog(text("Не удалось сохранить дневник: ") + error, procName);
    return error;
}

void TForm1::done(int result) {
    // When the save fails and the user declines to close, the method returns before QDialog::done,
    // so the window stays and saved_ stays false: the next close tries the save again. Once the
    // user accepts closing without saving, saved_ becomes true and later passes skip the save.
    if (!saved_) {
        const std::optional<QString> error = SaveLogged(text("TForm1.FormClose"));
        if (error && platform::Dialogs::current().confirm(
                         this, text("Не удалось сохранить дневник:\n") + *error +
                                   text("\nЗакрыть без сохранения?")) != platform::DialogButton::Ok)
            return;
        saved_ = true;
    }
    QDialog::done(result);
}

void TForm1::SaveAtSessionEnd() {
    if (saved_)
        return;
    // Set before saving, so neither a failure here nor a later done runs a second save. No
    // question is asked; the reason goes only to the log.
    saved_ = true;
    SaveLogged(text("TForm1.SessionEnd"));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Esc does not close the diary.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once: the page is kept up to date from then on, and a window restored from the task bar
    // is shown again.
    if (!shown_) {
        shown_ = true;
        RenderDiary();
    }
}

} // namespace lumettra

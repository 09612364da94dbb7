// The about box and the credits window.
#include "organiser/help/TForm3.h"

#include "organiser/help/MakerAddress.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "records/MiscFunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace organiser {

// main sets this once the main window exists. Until then FormCloseQuery refuses every close and
// the credits hot spot does nothing.
bool TForm3::AppStarted = false;

namespace {

// Colours as the box gives them (TColor $FF4848 is a light blue, $0000FF red, $FF0000 blue).
const QColor kLinkHover(0x48, 0x48, 0xFF);
const QColor kLinkPressed(0xFF, 0x00, 0x00);
const QColor kLinkNormal(0x00, 0x00, 0xFF);

// Draws the banner in code rather than loading it. A vertical gradient ending in black fills the
// whole 400×256 pixmap. The title and subtitle are then centred in fixed horizontal bands.
QPixmap Banner() {
    QPixmap banner(400, 256);
    QPainter painter(&banner);
    QLinearGradient gradient(0, 0, 0, 256);
    gradient.setColorAt(0, QColor(0x10, 0x20, 0x50));
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(banner.rect(), gradient);
    painter.setPen(QColor(0xE0, 0xE8, 0xFF));
    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 70, 400, 50), Qt::AlignCenter, QStringLiteral("Tovren Velmora 1.0"));
    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(13);
    painter.setFont(line);
    painter.drawText(QRect(0, 122, 400, 24), Qt::AlignCenter, QStringLiteral("Персональный органайзер"));
    return banner;
}

// setAutoFillBackground makes the widget paint its palette's Window colour itself, so the black
// set here actually shows behind the children.
void PaintBlack(QWidget* window) {
    QPalette black = window->palette();
    black.setColor(QPalette::Window, Qt::black);
    window->setPalette(black);
    window->setAutoFillBackground(true);
}

// Both windows stand at the centre of the screen. Placed before they show: left to itself, a
// dialog centres over its parent, and lands in a corner with it when the parent stands there.
void CentreOnScreen(QWidget* window, const QWidget* parent) {
    // Uses the parent's screen, so the window opens on the monitor the main window is on, or the
    // primary screen without a parent. A null screen leaves the position alone. For a 398×234 box
    // on a 1920×1080 screen at the origin: the screen centre is (959, 539), the box's rect centre
    // is (198, 116), so the top-left lands at (761, 423).
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
}

} // namespace

// The dialog is frameless, so it has no title bar or close button of its own. It closes through
// "Закрыть", Enter or Esc, and each of these passes FormCloseQuery.
TForm3::TForm3(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(398, 234);
    PaintBlack(this);

    // The banner is created first, so the later children are stacked above it.
    Image2_ = new QLabel(this);
    Image2_->setObjectName(QStringLiteral("Image2"));
    Image2_->setPixmap(Banner());
    Image2_->setGeometry(0, 0, 400, 256);

    Label5_ = new QLabel(this);
    Label5_->setObjectName(QStringLiteral("Label5"));
    QFont version(QStringLiteral("Courier New"));
    version.setStyleHint(QFont::Monospace);
    version.setPixelSize(9);
    version.setBold(true);
    Label5_->setFont(version);
    Label5_->setStyleSheet(QStringLiteral("color: white;"));
    // Its text is left empty here; FormCreate fills it once the label exists.
    Label5_->move(7, 7);

    Label3_ = new QLabel(MakerMail.toString(), this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    QFont link = Label3_->font();
    link.setUnderline(true);
    Label3_->setFont(link);
    Label3_->setCursor(Qt::PointingHandCursor);
    Label3_->move(6, 215);
    Label3_->adjustSize();
    Label3_->installEventFilter(this);
    // The link's colour lives in the palette's WindowText. From here on, eventFilter switches it
    // between normal, hover and pressed.
    setLinkColour(kLinkNormal);
    // Without an address there is nothing to write to.
    Label3_->setVisible(!MakerMail.isEmpty());

    // A text-less, invisible hot spot in the top-right corner. Only its press matters, and that is
    // handled in eventFilter.
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setGeometry(368, 0, 33, 25);
    Label2_->installEventFilter(this);

    // The "Закрыть" button is this frame with Label6_ filling it. A pressed look is a sunken panel
    // frame; the raised look is no frame at all.
    Panel1_ = new QFrame(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setGeometry(323, 207, 73, 24);
    Panel1_->setFrameShape(QFrame::NoFrame);
    QPalette panel = Panel1_->palette();
    panel.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    Panel1_->setPalette(panel);
    Panel1_->setAutoFillBackground(true);
    Label6_ = new QLabel(QStringLiteral("Закрыть"), Panel1_);
    Label6_->setObjectName(QStringLiteral("Label6"));
    Label6_->setAlignment(Qt::AlignCenter);
    Label6_->setGeometry(0, 0, 73, 24);
    Label6_->setStyleSheet(QStringLiteral("color: white;"));
    Label6_->setAttribute(Qt::WA_Hover);
    Label6_->installEventFilter(this);

    // Comes after setFixedSize, because centring subtracts rect(), which must already have the
    // final size.
    CentreOnScreen(this, parent);
    // Runs after every widget exists, since it writes into Label5_ and resizes it.
    FormCreate();
}

void TForm3::FormCreate() {
    // Shows the version read from the running executable's file. adjustSize then fits the label to
    // that text.
    Label5_->setText(records::FileVersionOf(QCoreApplication::applicationFilePath()));
    Label5_->adjustSize();
}

// Every close from code passes here: Enter, Esc and "Закрыть" all call done. While AppStarted is
// false the call returns early and the box stays open.
void TForm3::done(int result) {
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

// Closes that come through the window system follow the same rule. Ignoring the event keeps the
// window open.
void TForm3::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Every key goes to FormKeyDown and QDialog's own key handling is not called. So Esc accepts
// rather than rejects, and no other key closes the box.
void TForm3::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
}

// A release goes to the control the button was pressed on, and from there, unless that control
// takes it, to the box: a press that began elsewhere and ends over "Закрыть" closes the box too.
void TForm3::mouseReleaseEvent(QMouseEvent* event) {
    // Maps the release point from the box's coordinates into Label6_'s. Example: a release at box
    // point (330, 215), with Panel1_ at (323, 207) and Label6_ at its origin, becomes (7, 8). That
    // lies inside Label6_'s 73×24 rect, so the box closes.
    if (Label6_->rect().contains(Label6_->mapFrom(this, event->position().toPoint())))
        Label6MouseUp();
}

void TForm3::FormKeyDown(int key) {
    // Key_Return is the main Enter key and Key_Enter the one on the keypad.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        done(QDialog::Accepted);
}

void TForm3::setLinkColour(const QColor& colour) {
    QPalette palette = Label3_->palette();
    palette.setColor(QPalette::WindowText, colour);
    Label3_->setPalette(palette);
}

void TForm3::Label3Click() {
    // The wait cursor is set and processEvents run so the cursor change can be painted before
    // openLink starts.
    Label3_->setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    platform::Desktop::current().openLink(QStringLiteral("mailto:") + MakerMail.toString());
    Label3_->setCursor(Qt::PointingHandCursor);
}

void TForm3::Label2MouseDown() {
    // Before the program has started, the hot spot gives no credits.
    if (!AppStarted)
        return;
    // The credits window lives on the stack and runs modally through execModal. It is destroyed
    // when this method returns.
    TCredits credits(this);
    platform::Dialogs::current().execModal(credits);
}

void TForm3::Label6MouseDown() {
    // Label6MouseUp and Label6MouseLeave flatten the frame again.
    Panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TForm3::Label6MouseUp() {
    Panel1_->setFrameStyle(QFrame::NoFrame);
    // done goes through FormCloseQuery. Before start, the button flattens but the box stays open.
    done(QDialog::Accepted);
}

void TForm3::Label6MouseLeave() {
    Panel1_->setFrameStyle(QFrame::NoFrame);
}

// Routes the mouse events of the three labels to their handlers. For Label2_ presses and for
// Label6_ presses and releases, it returns true, so those events stop here and go no further.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3_) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
            // While the button is held on the link, moving or re-entering keeps the pressed
            // colour.
            if (!linkHeld_)
                setLinkColour(kLinkHover);
            break;
        case QEvent::MouseButtonPress:
            linkHeld_ = true;
            setLinkColour(kLinkPressed);
            break;
        case QEvent::MouseButtonRelease:
            linkHeld_ = false;
            setLinkColour(kLinkHover);
            // The position is in Label3_'s own coordinates. A press dragged off the link and
            // released elsewhere restores the colour but opens nothing.
            if (Label3_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Label3Click();
            break;
        case QEvent::Leave:
            // Leaving clears linkHeld_. Coming back with the button still down then shows the
            // hover colour, not the pressed one.
            linkHeld_ = false;
            setLinkColour(kLinkNormal);
            break;
        default:
            break;
        }
    } else if (watched == Label2_ && event->type() == QEvent::MouseButtonPress) {
        Label2MouseDown();
        return true;
    } else if (watched == Label6_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Label6MouseDown();
            return true;
        case QEvent::MouseButtonRelease:
            // A release off the button only flattens it; the box stays open.
            if (Label6_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Label6MouseUp();
            else
                Label6MouseLeave();
            return true;
        case QEvent::Leave:
            // This falls through to the default, so the label still receives its Leave.
            Label6MouseLeave();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Set up the same way as the about box: frameless, black and centred. Clicks on the text reach the
// filter installed below; clicks elsewhere reach mousePressEvent. Both close the window.
TCredits::TCredits(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Credits"));
    setFixedSize(250, 200);
    PaintBlack(this);
    auto* label = new QLabel(Text(), this);
    label->setObjectName(QStringLiteral("CreditsLabel"));
    label->setStyleSheet(QStringLiteral("color: red;"));
    label->move(20, 20);
    label->adjustSize();
    label->installEventFilter(this);
    CentreOnScreen(this, parent);
}

QString TCredits::Text() {
    return QStringLiteral("Создатель\n\tVelmora team\n\nBeta testers\n");
}

// No close query is made here, so accept closes the window at once with the Accepted result.
void TCredits::CloseCredits() {
    accept();
}

void TCredits::mousePressEvent(QMouseEvent*) {
    CloseCredits();
}

bool TCredits::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the credits label. Any press on it is consumed and closes
    // the window; other events pass on.
    if (event->type() == QEvent::MouseButtonPress) {
        CloseCredits();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace organiser

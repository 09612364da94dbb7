// The sticker window.
#include "organiser/stickers/TForm12.h"

#include "organiser/stickers/TStickers.h"
#include "platform/ColorConvert.h"
#include "platform/Desktop.h"
#include "records/Codec1251.h"
#include "records/Folders.h"
#include "views/AttachedText.h"
#include "views/CommentTextView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace organiser {

namespace {
// The window has a fixed size of 170 by 124, with the close button and the drawn lines in a strip
// 15 high at the top.
constexpr int ClientWidth = 170;
constexpr int ClientHeight = 124;
constexpr int StripHeight = 15;
// The two decoration lines run from x 2 to x 151.
constexpr int DecorationLength = 150;
} // namespace

// No taskbar entry (a tool window), no frame, above other windows, and never taking the focus
// from the program the user is in.
TForm12::TForm12(TStickers& list, int stickerIndex)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      List_(list), StickerIndex_(stickerIndex) {
    setObjectName(QStringLiteral("Form12"));
    // The window is shown without being activated, which fits Qt::WindowDoesNotAcceptFocus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing a sticker never counts toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);

    Panel1_ = new QWidget(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setAutoFillBackground(true);
    Panel1_->setFocusPolicy(Qt::StrongFocus);
    // The panel sits at the right end of the top strip. Its strong focus policy lets eventFilter
    // hand it the focus that the text box would take.
    Panel1_->setGeometry(154, 0, 17, StripHeight);
    SpeedButton1_ = new QToolButton(Panel1_);
    SpeedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1_->setAutoRaise(true);
    SpeedButton1_->setFocusPolicy(Qt::NoFocus);
    SpeedButton1_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SpeedButton1_->setIconSize(QSize(11, 11));
    SpeedButton1_->setGeometry(0, 0, 17, StripHeight);
    connect(SpeedButton1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    RxRichEdit1_ = new views::CommentTextView(this);
    RxRichEdit1_->setObjectName(QStringLiteral("RxRichEdit1"));
    RxRichEdit1_->setReadOnly(true);
    RxRichEdit1_->setFrameShape(QFrame::NoFrame);
    RxRichEdit1_->setGeometry(3, StripHeight, 165, 106);
    // The filter watches the text box for focus, which is moved away to Panel1_.
    RxRichEdit1_->installEventFilter(this);
    connect(RxRichEdit1_, &views::CommentTextView::linkClicked, this,
            [this](const QString& link) { RxRichEdit1URLClick(link); });

    FadeTimer_ = new QTimer(this);
    // Fifteen steps of 20 ms give the fade about 300 ms.
    FadeTimer_->setInterval(FadeStepMs);
    connect(FadeTimer_, &QTimer::timeout, this, [this] { FadeStep(); });
}

void TForm12::FormCreate(records::TColor color, int alpha) {
    ApplyLook(color, alpha);
}

void TForm12::ApplyLook(records::TColor color, int alpha) {
    QPalette look = palette();
    look.setColor(QPalette::Window, platform::toQColor(color, palette()));
    setPalette(look);
    // The text box keeps its own colours.
    RxRichEdit1_->setPalette(QApplication::palette(RxRichEdit1_));
    // Only the low byte of alpha counts: 255 gives 1.0, 128 gives about 0.5, and 0 or 256 give
    // 0.0.
    setWindowOpacity((alpha & 0xFF) / 255.0);
}

void TForm12::SetContent(const records::TStickerRec& rec) {
    const QString text = records::shortText(rec.StickerText);
    if (!rec.IsFile) {
        RxRichEdit1_->setPlainText(text);
        return;
    }
    // An empty location leaves the box empty instead of reading a file.
    const QString path = records::AttachedFileLocation(text);
    RxRichEdit1_->setPlainText(path.isEmpty() ? QString() : views::ReadAttachedText(path));
}

void TForm12::WMStickerRefresh(records::TColor color, int alpha) {
    // A refresh follows the same path as creation, so a later colour or opacity change looks the
    // same as the first.
    ApplyLook(color, alpha);
}

void TForm12::SpeedButton1Click() {
    close();
}

void TForm12::RxRichEdit1URLClick(const QString& link) {
    platform::Desktop::current().openLink(link);
}

// The sticker counts as closed at once; its window goes when it has faded out.
void TForm12::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open while it fades. A second close during the fade does
    // nothing, so MarkClosed runs only once.
    event->ignore();
    if (Fading_)
        return;
    Fading_ = true;
    List_.MarkClosed(StickerIndex_);
    SpeedButton1_->setEnabled(false);
    // The fade starts from the current opacity, so a half-transparent sticker fades from that
    // level and not from 1.0.
    FadeStart_ = windowOpacity();
    FadeStepsLeft_ = FadeSteps;
    FadeTimer_->start();
}

void TForm12::FadeStep() {
    --FadeStepsLeft_;
    if (FadeStepsLeft_ > 0) {
        // From a start of 1.0, the first step gives 14/15, about 0.93, and the fourteenth gives
        // 1/15.
        setWindowOpacity(FadeStart_ * FadeStepsLeft_ / FadeSteps);
        return;
    }
    FadeTimer_->stop();
    setWindowOpacity(0);
    // The fifteenth step stops the timer, sets the opacity to 0 and hands the window back to the
    // list.
    List_.CloseSticker(StickerIndex_);
}

// The text never holds the focus or shows a caret.
bool TForm12::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RxRichEdit1_ && event->type() == QEvent::FocusIn)
        Panel1_->setFocus(Qt::OtherFocusReason);
    // The event is passed on and not consumed, so the text box still handles its own focus event.
    return QWidget::eventFilter(watched, event);
}

// Any free point of the window drags it, as its caption would.
void TForm12::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // When the window system moves the window itself, no offset is kept; otherwise the cursor's
    // offset from the window corner is stored for mouseMoveEvent.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    DragOffset_ = event->globalPosition().toPoint() - pos();
}

void TForm12::mouseMoveEvent(QMouseEvent* event) {
    if (DragOffset_)
        move(event->globalPosition().toPoint() - *DragOffset_);
    QWidget::mouseMoveEvent(event);
}

void TForm12::mouseReleaseEvent(QMouseEvent* event) {
    DragOffset_.reset();
    QWidget::mouseReleaseEvent(event);
}

// Two thin lines across the top strip, where a caption would be.
void TForm12::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // The lines use the palette's Dark colour at y 4 and y 8, inside the 15-pixel strip.
    painter.drawLine(2, 4, 2 + DecorationLength - 1, 4);
    painter.drawLine(2, 8, 2 + DecorationLength - 1, 8);
}

} // namespace organiser

// The quick view: its frame, the two layouts, closing and moving.
#include "viewer/TForm1.h"

#include "records/Peoples.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace viewer {

namespace {

constexpr int kTitleHeight = 25;

} // namespace

TForm1* TForm1::Open(const QString& group, const QString& number) {
    if (number.isEmpty())
        return nullptr;
    records::TPeoples peoples;
    peoples.LoadFromFile(group);
    records::TPeopleRecord rec;
    for (int p = 0; p < peoples.Count(); ++p) {
        if (!peoples.Get(p, rec) || records::shortText(rec.RecordIndex) != number)
            continue;
        auto* view = new TForm1();
        view->PrepareQuickView(rec);
        view->FillQuickView(rec);
        view->watchKeys();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            view->move(screen->availableGeometry().center() - view->rect().center());
        view->show();
        view->activateWindow();
        return view;
    }
    return nullptr;
}

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quick viewing record"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(608, 489);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Label8 = new QLabel(QStringLiteral("  Быстрый просмотр записи"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setFixedHeight(kTitleHeight);
    Label8->setStyleSheet(QStringLiteral("color: white; font-weight: bold"));
    Label8->installEventFilter(this);
    layout->addWidget(Label8);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1, 1);
}

void TForm1::PrepareQuickView(const records::TPeopleRecord& rec) {
    if (rec.RecordKind == records::rkPerson)
        LayoutPerson();
    else if (rec.RecordKind == records::rkEvent)
        LayoutEvent();
}

void TForm1::LayoutPerson() {
    resize(616, 523);
}

void TForm1::LayoutEvent() {
    resize(350, 200);
}

void TForm1::FillQuickView(const records::TPeopleRecord&) {}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

void TForm1::FormDeactivate() {
    close();
}

void TForm1::FormKeyDown(int key) {
    if (key == Qt::Key_Escape)
        close();
}

void TForm1::watchKeys() {
    // The window sees every key before the control that has the focus.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FormKeyDown(Qt::Key_Escape);
        return true;
    }
    // The title strip moves the borderless window as a caption bar would.
    if (watched == Label8 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewer

// A sticker window: a small borderless note that stays on top of other windows, is dragged by any
// free point, opens the links of its text and fades out when closed.
#pragma once

#include "records/StickerFile.h"
#include "records/TColor.h"

#include <QWidget>

#include <optional>

class QTimer;
class QToolButton;

namespace views {
class CommentTextView;
}

namespace organiser {

class TStickers;

class TForm12 : public QWidget {
    Q_OBJECT
public:
    // Fade steps: the window is gone about 0.3 s after it was closed.
    static constexpr int FadeSteps = 15;
    static constexpr int FadeStepMs = 20;

    TForm12(TStickers& list, int stickerIndex);

    int StickerIndex() const { return StickerIndex_; }
    // Gives the window and the close button's panel the colour, and the window the opacity.
    void FormCreate(records::TColor color, int alpha);
    // The note's text, or with IsFile set the text of the file it names.
    void SetContent(const records::TStickerRec& rec);
    void WMStickerRefresh(records::TColor color, int alpha);
    void SpeedButton1Click();
    void RxRichEdit1URLClick(const QString& link);
    // Whether the window was closed and is fading out.
    bool Fading() const { return Fading_; }

    views::CommentTextView* RxRichEdit1() const { return RxRichEdit1_; }
    QToolButton* SpeedButton1() const { return SpeedButton1_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyLook(records::TColor color, int alpha);
    void FadeStep();

    TStickers& List_;
    int StickerIndex_;
    QWidget* Panel1_;
    QToolButton* SpeedButton1_;
    views::CommentTextView* RxRichEdit1_;
    QTimer* FadeTimer_;
    bool Fading_ = false;
    int FadeStepsLeft_ = 0;
    qreal FadeStart_ = 1.0;
    // Where the mouse took hold while the window system cannot move the window itself.
    std::optional<QPoint> DragOffset_;
};

} // namespace organiser

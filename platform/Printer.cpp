// The print interface on QPrinter and QPainter, in the application's font.
#include "platform/Printer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace platform {

namespace {

// Holds one painter on the caller's printer for the whole document; each call reports failure
// through the printer's error state.
class QtPrintJob final : public PrintJob {
public:
    explicit QtPrintJob(QPrinter& printer) : printer_(printer) {}

    // Must succeed before any other call; the font set here is the one that lineHeight and
    // drawLine measure with.
    bool start() {
        if (!painter_.begin(&printer_))
            return false;
        painter_.setFont(QApplication::font());
        return ok();
    }

    int pageHeight() const override { return printer_.height(); }

    // The font's full height, whatever the text: a line of printed text always takes one.
    int lineHeight(const QString&) const override { return painter_.fontMetrics().height(); }

    bool drawLine(int left, int top, const QString& text) override {
        // drawText takes the baseline, so adding the ascent turns the line's top into it.
        painter_.drawText(left, top + painter_.fontMetrics().ascent(), text);
        return ok();
    }

    bool newPage() override { return printer_.newPage() && ok(); }

    bool end() override { return painter_.end() && ok(); }

    void abort() override {
        printer_.abort();
        // The painter is not active when start failed, so abort ends it only if it began.
        if (painter_.isActive())
            painter_.end();
    }

private:
    bool ok() const { return printer_.printerState() != QPrinter::Error; }

    QPrinter& printer_;
    QPainter painter_;
};

class SystemPrinter final : public Printer {
public:
    std::unique_ptr<PrintJob> begin(QPrinter& printer, const QString& documentName) override {
        printer.setDocName(documentName);
        auto job = std::make_unique<QtPrintJob>(printer);
        // A job that fails to start is aborted before nullptr is returned, so no half-begun
        // document is left on the printer.
        if (!job->start()) {
            job->abort();
            return nullptr;
        }
        return job;
    }
};

Printer*& replacement() {
    static Printer* printer = nullptr;
    return printer;
}

} // namespace

Printer& Printer::current() {
    static SystemPrinter system;
    return replacement() ? *replacement() : system;
}

void Printer::setCurrent(Printer* printer) {
    replacement() = printer;
}

} // namespace platform

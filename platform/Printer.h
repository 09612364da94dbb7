// The print interface: a document of text lines on the printer that the print dialog chose (a
// printer of the system or a PDF file). Positions and heights are in the printer's pixels.
#pragma once

#include <QString>

#include <memory>

class QPrinter;

namespace platform {

// One document being printed. A call that returns false leaves the job in an error state: the
// caller aborts it.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // The height of the printable page.
    virtual int pageHeight() const = 0;
    // The height of a line of text in the printer's font; an empty text has the height of one line.
    virtual int lineHeight(const QString& text) const = 0;
    // One run of text, its top-left corner at (left, top), neither wrapped nor clipped.
    virtual bool drawLine(int left, int top, const QString& text) = 0;
    virtual bool newPage() = 0;
    // Hands the finished document on (to the spooler, or into the file).
    virtual bool end() = 0;
    // Drops the document; nothing of it is printed.
    virtual void abort() = 0;
};

class Printer {
public:
    virtual ~Printer() = default;

    // Begins a document of that name (the name the spooler shows) on the printer; nullptr when
    // the printer cannot start one.
    virtual std::unique_ptr<PrintJob> begin(QPrinter& printer, const QString& documentName) = 0;

    // The real printer unless a test has set another; nullptr restores the real one.
    static Printer& current();
    static void setCurrent(Printer* printer);
};

} // namespace platform

// A printer that records the lines drawn instead of printing them.
#pragma once

#include "platform/Printer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

// Installs itself as the current printer while it lives.
class FakePrinter : public platform::Printer {
public:
    struct Line {
        int left = 0;
        int top = 0;
        QString text;
    };

    FakePrinter() { platform::Printer::setCurrent(this); }
    ~FakePrinter() override { platform::Printer::setCurrent(nullptr); }
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    // The page the job reports.
    int pageHeight = 1000;
    int lineHeight = 20;
    // Failures to act out: begin refuses, or the n-th drawn line (from 0) or a new page fails.
    bool refuseBegin = false;
    int failAtLine = -1;
    bool failNewPage = false;
    // Called before each line is drawn.
    std::function<void(const Line&)> onDraw;

    // What happened: the document names begun, the pages with their lines, how the job ended.
    QStringList documents;
    std::vector<std::vector<Line>> pages;
    bool ended = false;
    bool aborted = false;

    // Every line drawn, page after page.
    QStringList texts() const {
        QStringList all;
        for (const auto& page : pages)
            for (const Line& line : page)
                all << line.text;
        return all;
    }

    std::unique_ptr<platform::PrintJob> begin(QPrinter&, const QString& documentName) override {
        documents << documentName;
        if (refuseBegin)
            return nullptr;
        pages.emplace_back();
        return std::make_unique<Job>(*this);
    }

private:
    class Job : public platform::PrintJob {
    public:
        explicit Job(FakePrinter& owner) : owner_(owner) {}
        int pageHeight() const override { return owner_.pageHeight; }
        int lineHeight(const QString&) const override { return owner_.lineHeight; }
        bool drawLine(int left, int top, const QString& text) override {
            const Line line{left, top, text};
            if (owner_.onDraw)
                owner_.onDraw(line);
            if (drawn_++ == owner_.failAtLine)
                return false;
            owner_.pages.back().push_back(line);
            return true;
        }
        bool newPage() override {
            if (owner_.failNewPage)
                return false;
            owner_.pages.emplace_back();
            return true;
        }
        bool end() override {
            owner_.ended = true;
            return true;
        }
        void abort() override { owner_.aborted = true; }

    private:
        FakePrinter& owner_;
        int drawn_ = 0;
    };
};

} // namespace testing_support

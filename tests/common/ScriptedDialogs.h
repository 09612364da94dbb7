// The dialog layer in test mode: answers come from queues, every prompt is recorded, and a
// prompt nobody answered returns its cancel answer at once instead of waiting for a user.
#pragma once

#include "platform/Dialogs.h"

#include <QDialog>
#include <QPrinter>

#include <deque>
#include <functional>
#include <optional>

namespace testing_support {

struct RecordedPrompt {
    platform::PromptKind kind = platform::PromptKind::Message;
    QString caption;
    QString text;  // message text, input prompt; the dialog's objectName for modal windows
    QString value; // input box start text; proposed file name of file dialogs
    platform::MessageIcon icon = platform::MessageIcon::None;
    QList<platform::DialogButton> buttons;
    QString filter;    // file dialogs
    QString directory; // file and folder dialogs: the folder they start in
    bool answered = false;
};

// Installs itself as the dialog layer while it lives.
class ScriptedDialogs : public platform::Dialogs {
public:
    using ModalAnswer = std::function<int(QDialog&)>;

    ScriptedDialogs() { platform::Dialogs::setCurrent(this); }
    ~ScriptedDialogs() override { platform::Dialogs::setCurrent(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Each queue answers the next prompt of its kind.
    void nextAnswer(platform::DialogButton button) { answers_.push_back(button); }
    // std::nullopt answers Cancel.
    void nextText(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    // Open, save and folder dialogs; an empty name answers Cancel.
    void nextFileName(const QString& name) { files_.push_back(QStringList{name}); }
    void nextFileNames(const QStringList& names) { files_.push_back(names); }
    // std::nullopt answers Cancel; without custom colours the dialog gives back those it got.
    void nextColour(std::optional<QColor> colour,
                    std::optional<platform::CustomColours> customColours = std::nullopt) {
        colours_.push_back({colour, customColours});
    }
    void nextFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
    // Gets the shown (not modal) dialog, may fill and press it, and returns its result.
    void nextModal(ModalAnswer answer) { modals_.push_back(std::move(answer)); }

    // The print dialog prints into this PDF file; an empty name answers Cancel.
    void nextPrintFile(const QString& pdfPath) { printFiles_.push_back(pdfPath); }

    const QList<RecordedPrompt>& prompts() const { return prompts_; }
    const RecordedPrompt& lastPrompt() const { return prompts_.back(); }
    void clearPrompts() { prompts_.clear(); }
    bool allAnswersUsed() const {
        return answers_.empty() && texts_.empty() && files_.empty() && colours_.empty() && fonts_.empty() &&
               modals_.empty() && printFiles_.empty();
    }

protected:
    platform::DialogButton showMessageBox(QWidget*, const platform::MessageRequest& request) override {
        RecordedPrompt& prompt = record(platform::PromptKind::Message, request.caption, request.text);
        prompt.icon = request.icon;
        prompt.buttons = request.buttons;
        if (answers_.empty())
            return closeAnswer(request.buttons);
        prompt.answered = true;
        return take(answers_);
    }

    std::optional<QString> showInputBox(QWidget*, const platform::InputRequest& request) override {
        RecordedPrompt& prompt = record(platform::PromptKind::Input, request.caption, request.prompt);
        prompt.value = request.value;
        prompt.buttons = {platform::DialogButton::Ok, platform::DialogButton::Cancel};
        if (texts_.empty())
            return std::nullopt;
        prompt.answered = true;
        return take(texts_);
    }

    QStringList showFileDialog(QWidget*, platform::PromptKind kind,
                               const platform::FileRequest& request) override {
        RecordedPrompt& prompt = record(kind, request.caption, QString());
        prompt.value = request.fileName;
        prompt.filter = request.filter;
        prompt.directory = request.directory;
        if (files_.empty())
            return {};
        prompt.answered = true;
        return take(files_);
    }

    std::optional<platform::ColourChoice> showColourDialog(QWidget*,
                                                           const platform::ColourRequest& request) override {
        RecordedPrompt& prompt = record(platform::PromptKind::Colour, QString(), QString());
        prompt.value = request.colour.name();
        if (colours_.empty())
            return std::nullopt;
        prompt.answered = true;
        const ColourAnswer answer = take(colours_);
        if (!answer.colour)
            return std::nullopt;
        return platform::ColourChoice{*answer.colour, answer.customColours.value_or(request.customColours)};
    }

    std::optional<QFont> showFontDialog(QWidget*, const platform::FontRequest& request) override {
        RecordedPrompt& prompt = record(platform::PromptKind::Font, QString(), QString());
        prompt.value = request.font.toString();
        if (fonts_.empty())
            return std::nullopt;
        prompt.answered = true;
        return take(fonts_);
    }

    int runModal(QDialog& dialog) override {
        RecordedPrompt& prompt =
            record(platform::PromptKind::Modal, dialog.windowTitle(), dialog.objectName());
        if (modals_.empty())
            return QDialog::Rejected;
        prompt.answered = true;
        const ModalAnswer answer = take(modals_);
        dialog.show();
        const int result = answer(dialog);
        dialog.setResult(result);
        dialog.hide();
        return result;
    }

    bool showPrintDialog(QWidget*, QPrinter& printer) override {
        RecordedPrompt& prompt = record(platform::PromptKind::Print, QString(), printer.docName());
        if (printFiles_.empty())
            return false;
        prompt.answered = true;
        const QString file = take(printFiles_);
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

private:
    struct ColourAnswer {
        std::optional<QColor> colour;
        std::optional<platform::CustomColours> customColours;
    };

    RecordedPrompt& record(platform::PromptKind kind, const QString& caption, const QString& text) {
        RecordedPrompt prompt;
        prompt.kind = kind;
        prompt.caption = caption;
        prompt.text = text;
        prompts_.append(prompt);
        return prompts_.back();
    }

    template <typename T> static T take(std::deque<T>& queue) {
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }

    std::deque<platform::DialogButton> answers_;
    std::deque<std::optional<QString>> texts_;
    std::deque<QStringList> files_;
    std::deque<ColourAnswer> colours_;
    std::deque<std::optional<QFont>> fonts_;
    std::deque<ModalAnswer> modals_;
    std::deque<QString> printFiles_;
    QList<RecordedPrompt> prompts_;
};

} // namespace testing_support

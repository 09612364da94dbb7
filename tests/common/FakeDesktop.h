// A desktop that records what the program hands to it instead of starting anything.
#pragma once

#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace testing_support {

// Installs itself as the current desktop while it lives. Calls that the desktop's rules refuse
// (a link of another kind, a missing file) never reach it, so they are not recorded.
class FakeDesktop : public platform::Desktop {
public:
    enum class Action { OpenDocument, OpenLink, ComposeMail, StartProgram };

    struct Call {
        Action action;
        QString target;        // the path, the link, the attachment or the program
        QStringList arguments; // the program's arguments, or the subject and body of a mail
        platform::WindowMode mode = platform::WindowMode::Shown;
    };

    FakeDesktop() { platform::Desktop::setCurrent(this); }
    ~FakeDesktop() override { platform::Desktop::setCurrent(nullptr); }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    std::vector<Call> calls;
    // What every recorded call answers.
    platform::DesktopResult answer = platform::DesktopResult::Done;

    // The targets of the recorded calls of one kind, in order.
    QStringList targets(Action action) const {
        QStringList list;
        for (const Call& call : calls) {
            if (call.action == action)
                list << call.target;
        }
        return list;
    }

protected:
    platform::DesktopResult launchDocument(const QString& path) override {
        return record({Action::OpenDocument, path, {}});
    }
    platform::DesktopResult launchLink(const QString& link) override {
        return record({Action::OpenLink, link, {}});
    }
    platform::DesktopResult launchMail(const QString& subject, const QString& body,
                                       const QString& attachmentPath) override {
        return record({Action::ComposeMail, attachmentPath, {subject, body}});
    }
    platform::DesktopResult launchProgram(const QString& path, const QStringList& arguments,
                                          platform::WindowMode mode) override {
        return record({Action::StartProgram, path, arguments, mode});
    }

private:
    platform::DesktopResult record(Call call) {
        calls.push_back(std::move(call));
        return answer;
    }
};

} // namespace testing_support

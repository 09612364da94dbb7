// Opening documents and links, composing mail and starting programs through the user's desktop.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

enum class DesktopResult {
    Done,     // handed to the desktop or started; what the other program does is not known here
    NotFound, // the file to open, attach or start does not exist
    Refused,  // not something this program hands on (a link of another kind, a relative path)
    Failed,   // the desktop's tool or the program could not be started
};

enum class WindowMode { Shown, Hidden };

// The rules (which links, which files) live in the non-virtual calls, so the real desktop and a
// test's fake obey the same ones; the effect itself is the virtual part. No call ever builds a
// shell command: every argument travels as one item of a list.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The desktop's handler for the file (a document, a sound, a text to edit).
    DesktopResult openDocument(const QString& path);

    // Only http, https, ftp and mailto links, the scheme in any letter case; anything else is
    // refused. The scheme is handed on in lower case, the rest of the link as it stands.
    DesktopResult openLink(const QString& link);

    // The mail program's compose window with one attached file and no recipient. The body is cut
    // to MailBodyLimit characters: the system refuses a single argument above 128 KiB, and the
    // mail would be lost without a word.
    static constexpr int MailBodyLimit = 16000;
    DesktopResult composeMail(const QString& subject, const QString& body, const QString& attachmentPath);

    // The mail program's compose window addressed to address. The address is percent-encoded, so
    // whatever it holds stays the recipient and cannot add headers or attachments.
    DesktopResult composeMailTo(const QString& address);

    // Starts the program file at the absolute path with the arguments, without waiting for it.
    DesktopResult startProgram(const QString& path, const QStringList& arguments,
                               WindowMode mode = WindowMode::Shown);

    // The link in the form that openLink hands on, or an empty text when it would be refused.
    static QString acceptedLink(const QString& link);

    // The real desktop unless a test has set another; nullptr restores the real one.
    static Desktop& current();
    static void setCurrent(Desktop* desktop);

protected:
    // Called with an absolute path of an existing file.
    virtual DesktopResult launchDocument(const QString& path) = 0;
    // Called with an accepted link.
    virtual DesktopResult launchLink(const QString& link) = 0;
    // Called with an absolute path of an existing file.
    virtual DesktopResult launchMail(const QString& subject, const QString& body,
                                     const QString& attachmentPath) = 0;
    // Called with an absolute path of an existing file.
    virtual DesktopResult launchProgram(const QString& path, const QStringList& arguments,
                                        WindowMode mode) = 0;
};

} // namespace platform

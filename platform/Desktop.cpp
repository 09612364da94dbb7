// The desktop layer: the rules every call obeys, and the real desktop reached through xdg-utils
// and detached processes.
#include "platform/Desktop.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <array>

namespace platform {

namespace {

constexpr std::array kOpenableSchemes = {
    QLatin1String("http"),
    QLatin1String("https"),
    QLatin1String("ftp"),
    QLatin1String("mailto"),
};

// The desktop's own tools are looked up in PATH at every call, as a shell would.
DesktopResult startTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return DesktopResult::Failed;
    return QProcess::startDetached(program, arguments) ? DesktopResult::Done : DesktopResult::Failed;
}

class SystemDesktop final : public Desktop {
protected:
    // An absolute path never begins with '-', so xdg-open cannot take it for an option.
    DesktopResult launchDocument(const QString& path) override {
        return startTool(QStringLiteral("xdg-open"), {path});
    }

    DesktopResult launchLink(const QString& link) override {
        return startTool(QStringLiteral("xdg-open"), {link});
    }

    DesktopResult launchMail(const QString& subject, const QString& body,
                             const QString& attachmentPath) override {
        QStringList arguments{QStringLiteral("--utf8")};
        if (!subject.isEmpty())
            arguments << QStringLiteral("--subject") << subject;
        if (!body.isEmpty())
            arguments << QStringLiteral("--body") << body;
        arguments << QStringLiteral("--attach") << attachmentPath;
        return startTool(QStringLiteral("xdg-email"), arguments);
    }

    // A program on this desktop cannot be asked from outside to keep its window hidden; the
    // programs of this system that are started hidden are told so by their arguments.
    DesktopResult launchProgram(const QString& path, const QStringList& arguments, WindowMode) override {
        QProcess process;
        process.setProgram(path);
        process.setArguments(arguments);
        // The started program finds its files beside itself, as it would when started by hand.
        process.setWorkingDirectory(QFileInfo(path).absolutePath());
        return process.startDetached() ? DesktopResult::Done : DesktopResult::Failed;
    }
};

Desktop*& replacement() {
    static Desktop* desktop = nullptr;
    return desktop;
}

// Files are named by absolute paths only: nothing here depends on the current folder.
DesktopResult checkFile(const QString& path) {
    if (path.isEmpty())
        return DesktopResult::NotFound;
    const QFileInfo info(path);
    if (info.isRelative())
        return DesktopResult::Refused;
    return info.exists() ? DesktopResult::Done : DesktopResult::NotFound;
}

} // namespace

DesktopResult Desktop::openDocument(const QString& path) {
    const DesktopResult check = checkFile(path);
    return check == DesktopResult::Done ? launchDocument(path) : check;
}

DesktopResult Desktop::openLink(const QString& link) {
    const QString accepted = acceptedLink(link);
    return accepted.isEmpty() ? DesktopResult::Refused : launchLink(accepted);
}

DesktopResult Desktop::composeMail(const QString& subject, const QString& body,
                                   const QString& attachmentPath) {
    const DesktopResult check = checkFile(attachmentPath);
    if (check != DesktopResult::Done)
        return check;
    QString shortBody = body.left(MailBodyLimit);
    // A character outside the basic plane is never cut in half.
    if (shortBody.size() < body.size() && !shortBody.isEmpty() && shortBody.back().isHighSurrogate())
        shortBody.chop(1);
    return launchMail(subject, shortBody, attachmentPath);
}

DesktopResult Desktop::composeMailTo(const QString& address) {
    return launchLink(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@")));
}

DesktopResult Desktop::startProgram(const QString& path, const QStringList& arguments, WindowMode mode) {
    DesktopResult check = checkFile(path);
    if (check == DesktopResult::Done && !QFileInfo(path).isFile())
        check = DesktopResult::NotFound;
    return check == DesktopResult::Done ? launchProgram(path, arguments, mode) : check;
}

QString Desktop::acceptedLink(const QString& link) {
    const qsizetype colon = link.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QString();
    const QString scheme = link.left(colon).toLower();
    for (const QLatin1String openable : kOpenableSchemes) {
        if (scheme == openable)
            return scheme + link.mid(colon);
    }
    return QString();
}

Desktop& Desktop::current() {
    static SystemDesktop system;
    return replacement() ? *replacement() : system;
}

void Desktop::setCurrent(Desktop* desktop) {
    replacement() = desktop;
}

} // namespace platform

// Where the program lives and where its settings are.
#include "records/Folders.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace records {

namespace {

QString& programFolderOverride() {
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString ProgramFolder() {
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return QStringLiteral("./");
    return withTrailingSlash(QFileInfo(QString::fromStdString(exe.string())).absolutePath());
}

QString OptionsFolder() { return ProgramFolder() + QStringLiteral("options/"); }

void setProgramFolderForTesting(const QString& folder) {
    programFolderOverride() = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    QString left = folder;
    while (left.size() > 1 && left.endsWith(QLatin1Char('/')))
        left.chop(1);
    qsizetype start = 0;
    while (start < name.size() && name[start] == QLatin1Char('/'))
        ++start;
    if (left == QLatin1String("/"))
        return left + name.mid(start);
    return left + QLatin1Char('/') + name.mid(start);
}

} // namespace records

// The embedded sound and its file in the temp folder.
#include "organiser/main/OpenWinSound.h"

#include "records/AtomicFile.h"
#include "records/Folders.h"

#include <QFile>

// Resources of a static library are registered by hand, outside any namespace.
static void registerSoundResource() {
    Q_INIT_RESOURCE(OpenWin);
}

namespace organiser {

QString OpenWinSoundPath() {
    const QString folder = records::TempFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("openwin.wav");
}

bool WriteOpenWinSound() {
    registerSoundResource();
    const QString path = OpenWinSoundPath();
    QFile resource(QStringLiteral(":/sounds/OpenWin.wav"));
    if (path.isEmpty() || !resource.open(QIODevice::ReadOnly))
        return false;
    return records::writeFileAtomically(path, resource.readAll());
}

void DeleteOpenWinSound() {
    const QString path = OpenWinSoundPath();
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace organiser

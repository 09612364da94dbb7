// Sticker positions through the ini layer.
#include "organiser/stickers/StickerPositions.h"

#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/IniFile.h"
#include "records/IniText.h"

#include <limits>

namespace organiser {

namespace {
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
constexpr int Missing = std::numeric_limits<int>::min();
// A caption is looked up under the name its section line reads back as, and written under that
// name too, so that a caption the ini layer reads otherwise still finds its own section.
QString SectionOf(const QString& caption) {
    return records::IniText::sectionNameAsRead(caption);
}

} // namespace

QString StickerPositionsPath() {
    return records::OptionsFolder() + QStringLiteral("StickersPos.opt");
}

std::optional<QPoint> ReadStickerPosition(const QString& caption) {
    const records::IniFile ini(StickerPositionsPath());
    const QString section = SectionOf(caption);
    const int left = ini.readInteger(section, LeftKey, Missing);
    const int top = ini.readInteger(section, TopKey, Missing);
    if (left == Missing || top == Missing)
        return std::nullopt;
    return QPoint(left, top);
}

bool WriteStickerPositions(const QList<std::pair<QString, QPoint>>& positions, QString* error) {
    if (positions.isEmpty())
        return true;
    const QString path = StickerPositionsPath();
    std::optional<records::IniText> text = records::IniText::loadForChange(path, error);
    if (!text)
        return false;
    for (const auto& [caption, corner] : positions) {
        const QString section = SectionOf(caption);
        text->setKey(section, LeftKey, QByteArray::number(corner.x()));
        text->setKey(section, TopKey, QByteArray::number(corner.y()));
    }
    return records::writeFileAtomically(path, text->bytes(), error);
}

} // namespace organiser

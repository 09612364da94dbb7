// Loading and storing the colour dialogs' custom colours, line by line.
#include "records/CustomColors.h"

#include "records/AtomicFile.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/IniText.h"

namespace records {

namespace {

// At least six upper-case hexadecimal digits. An unset colour keeps its line, empty, so that it
// reads back unset.
QByteArray colorText(std::optional<TColor> color) {
    if (!color)
        return {};
    // An unset colour gives an empty value; a set one is padded to six digits, so 0xFF becomes
    // "0000FF", while 0x1000000 keeps all seven digits.
    return QByteArray::number(static_cast<quint32>(*color), 16).toUpper().rightJustified(6, '0');
}

} // namespace

QString CustomColors::keyName(int index) {
    // The index is added to the letter code, so index 0 gives "ColorA" and index 15 gives
    // "ColorP".
    return QStringLiteral("Color") + QChar(static_cast<char16_t>(u'A' + index));
}

QString CustomColors::fontDialogFile() {
    return OptionsFolder() + QStringLiteral("customColors.opt");
}

CustomColors CustomColors::load(const QString& path) {
    CustomColors result;
    FileRead file = readWholeFile(path);
    // Without a readable file, every colour stays unset.
    if (file.outcome != ReadOutcome::Read)
        return result;
    const IniText text(std::move(file.bytes));
    for (int i = 0; i < kCount; ++i) {
        const auto line = text.findKeyAnywhere(keyName(i));
        if (!line)
            continue;
        bool ok = false;
        // An empty or non-hexadecimal value fails the conversion, so ok stays false and that
        // colour stays unset.
        const uint value = text.value(*line).toUInt(&ok, 16);
        if (ok)
            result.colors_[i] = static_cast<TColor>(value);
    }
    return result;
}

bool CustomColors::save(const QString& path, QString* error) const {
    QString reason;
    // When the file cannot be loaded for change, the save skips to the error message with the
    // reason given here.
    if (auto text = IniText::loadForChange(path, &reason)) {
        for (int i = 0; i < kCount; ++i) {
            const QByteArray value = colorText(colors_[i]);
            if (const auto line = text->findKeyAnywhere(keyName(i)))
                text->setValue(*line, value);
            else
                text->appendLine(keyName(i).toLatin1() + '=' + value);
        }
        // A write failure fills reason, and the old file stays as it was.
        if (writeFileAtomically(path, text->bytes(), &reason))
            return true;
    }
    if (error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
    return false;
}

} // namespace records

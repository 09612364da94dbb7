// The sixteen custom colours of the colour dialogs, kept as lines "ColorA".."ColorP" in a file.
#pragma once

#include "records/TColor.h"

#include <QString>

#include <array>
#include <optional>

namespace records {

// The colour dialogs keep their custom colours in options.ini, wherever the lines stand; the
// font-colour dialog keeps them in a file of its own (fontDialogFile()). Each value is the colour
// in at least six upper-case hexadecimal digits.
class CustomColors {
public:
    static constexpr int kCount = 16;

    // "ColorA" .. "ColorP".
    static QString keyName(int index);

    // OptionsFolder() + "customColors.opt".
    static QString fontDialogFile();

    // Each name is looked up in the whole file, whatever the section or letter case; the first line
    // of that name counts. A missing, empty or unreadable value leaves that colour unset; without
    // the file none is set.
    static CustomColors load(const QString& path);

    // Changes each line where it stands, appends missing ones at the end of the file (creating it
    // when missing) and keeps every other line. Replaces the file atomically; on failure the file
    // stays as it was and error receives "Cannot create file "<path>". <reason>".
    bool save(const QString& path, QString* error = nullptr) const;

    std::optional<TColor> color(int index) const { return colors_.at(index); }
    void setColor(int index, std::optional<TColor> color) { colors_.at(index) = color; }

    bool operator==(const CustomColors&) const = default;

private:
    std::array<std::optional<TColor>, kCount> colors_{};
};

} // namespace records

// What each record kind shows in the record editor: tabs, captions, fields and the date's place.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace organiser {

// A caption and the image-list position of a tab's icon.
struct TabLook {
    QString caption;
    int icon;
};

// Where the date picker and its label stand, and how the label reads.
struct DatePlacement {
    int pickerTop;
    int labelLeft;
    int labelTop;
    QString caption;
    bool red;
};

// One kind's layout. Anything left empty keeps what the form or an earlier layout set, so the
// user may switch kinds back and forth while adding without losing what was typed.
struct EditorLayout {
    std::array<bool, 6> tabsShown;
    std::optional<TabLook> nameTab;    // page 0
    std::optional<TabLook> commentTab; // page 5
    std::optional<QString> heading;    // Label1
    std::optional<QString> surnameLabel;
    std::optional<QString> nameLabel;
    QStringList shown;  // controls by objectName
    QStringList hidden; // controls by objectName
    std::optional<DatePlacement> birthday;
    bool personDefaults; // the male captions, and page 0 becomes current
};

// The layouts of kinds 0 to 4; nullptr for any other kind, which changes nothing.
const EditorLayout* EditorLayoutOf(int kind);

} // namespace organiser

// The Up and Down arrow moves between the editor's fields.
#pragma once

#include <QString>

namespace organiser {

// What decides a move besides the field and the key.
struct FocusRingState {
    int kind;  // the item index of the kind combo
    bool male; // the sex combo shows "Мужской"
};

// The objectName of the field that the arrow key (Qt::Key_Up or Qt::Key_Down) moves to from field,
// or the empty text when that field has no move for the key in this state. Whether the target can
// take the focus (shown, on the current page) is the caller's test.
QString FocusRingTarget(const QString& field, int key, FocusRingState state);

} // namespace organiser

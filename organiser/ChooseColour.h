// The colour dialog of the organiser's colour commands, with the sixteen custom colours that a
// settings file keeps.
#pragma once

#include "records/TColor.h"

#include <QString>

#include <optional>

class QWidget;

namespace organiser {

// Runs the colour dialog starting at start, its custom colours read from the file at iniPath
// (none when the file does not exist). After OK the dialog's custom colours are written back into
// that file and the chosen colour is returned; after Cancel the file is left alone. A failed write
// leaves its reason in storeError (empty otherwise); the chosen colour is returned all the same.
std::optional<records::TColor> ChooseColour(QWidget* parent, records::TColor start, const QString& iniPath,
                                            QString* storeError);

} // namespace organiser

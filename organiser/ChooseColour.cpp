// The colour dialog with custom colours kept in a settings file.
#include "organiser/ChooseColour.h"

#include "platform/ColorConvert.h"
#include "platform/Dialogs.h"
#include "records/CustomColors.h"

namespace organiser {

std::optional<records::TColor> ChooseColour(QWidget* parent, records::TColor start, const QString& iniPath,
                                            QString* storeError) {
    // storeError is written without a null check, so callers must pass a real string. It is
    // cleared first so that an empty value afterwards means the write succeeded.
    storeError->clear();
    records::CustomColors custom = records::CustomColors::load(iniPath);
    platform::ColourRequest request;
    request.colour = platform::toQColor(start);
    for (int i = 0; i < records::CustomColors::kCount; ++i) {
        // Slots with no stored colour keep the request's default colour.
        if (const std::optional<records::TColor> colour = custom.color(i))
            request.customColours[static_cast<std::size_t>(i)] = platform::toQColor(*colour);
    }
    const std::optional<platform::ColourChoice> choice =
        platform::Dialogs::current().chooseColour(parent, request);
    if (!choice)
        return std::nullopt;
    // Every slot is written back, including ones the file never held, so after OK the file has all
    // kCount colours.
    for (int i = 0; i < records::CustomColors::kCount; ++i)
        custom.setColor(i, platform::toTColor(choice->customColours[static_cast<std::size_t>(i)]));
    // A failed write only fills storeError; the chosen colour is still returned.
    custom.save(iniPath, storeError);
    return platform::toTColor(choice->colour);
}

} // namespace organiser

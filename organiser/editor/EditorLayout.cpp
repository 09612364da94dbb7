// The five kind layouts of the record editor, as one table.
#include "organiser/editor/EditorLayout.h"

#include "organiser/ImageList.h"

#include <vector>

namespace organiser {

namespace {

// The comment page's tools: the tool bar, the heading with its rule and the two texts under the memo.
const QStringList kTools = {QStringLiteral("ToolBar1"), QStringLiteral("Label7"), QStringLiteral("Bevel7"),
                            QStringLiteral("Label10"), QStringLiteral("Label14")};

// The Latin-1 names become QStrings. withTools appends the comment page's tools, so they are shown
// or hidden together with the listed controls.
QStringList names(std::initializer_list<const char*> list, bool withTools = false) {
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    if (withTools)
        result << kTools;
    return result;
}

// The table is built once, on the first call, and its index is the record kind. Person shows all
// six tabs, puts the date at 306 with a black "Дата рождения" label, and sets personDefaults. Text
// note shows only page 5, whose tab reads "Текст", and shows recordname and the memo with the
// tools. Picture hides the memo and the tools but shows recordname and Panel3. Phone shows only
// page 0. Event shows only page 0 and moves the date up to 80 under a red "Дата" label. Its
// nameLabel is empty, so it keeps the previous label.
const std::vector<EditorLayout>& layouts() {
    static const std::vector<EditorLayout> table = {
        // 0: person
        {{true, true, true, true, true, true},
         TabLook{QStringLiteral("Имя"), images::Person},
         TabLook{QStringLiteral("Комментарий"), images::Comment},
         QStringLiteral("Имя"),
         QStringLiteral("Фамилия"),
         QStringLiteral("Имя"),
         names({"name", "Patronymic", "Nick", "Coherent_phrase", "Label2", "Bevel2", "Birthday",
                "BirthdayLabel", "sex", "SexLabel", "GroupBox1", "comment"},
               true),
         names({"recordname", "Panel3"}),
         DatePlacement{306, 24, 310, QStringLiteral("Дата рождения"), false},
         true},
        // 1: text note
        {{false, false, false, false, false, true},
         std::nullopt,
         TabLook{QStringLiteral("Текст"), images::Text},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         names({"recordname", "comment"}, true),
         names({"Panel3"}),
         std::nullopt,
         false},
        // 2: phone number
        {{true, false, false, false, false, false},
         TabLook{QStringLiteral("Телефон"), images::Phone},
         std::nullopt,
         QStringLiteral("Телефон"),
         QStringLiteral("Название"),
         QStringLiteral("Телефон"),
         names({"name"}),
         names({"Patronymic", "Nick", "Maiden_name", "Coherent_phrase", "Label2", "Bevel2", "Birthday",
                "BirthdayLabel", "sex", "SexLabel", "recordname", "GroupBox1"}),
         std::nullopt,
         false},
        // 3: picture
        {{false, false, false, false, false, true},
         std::nullopt,
         TabLook{QStringLiteral("Изображение"), images::Picture},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         names({"recordname", "Panel3"}),
         names({"comment"}, true),
         std::nullopt,
         false},
        // 4: event
        {{true, false, false, false, false, false},
         TabLook{QStringLiteral("Событие"), images::Event},
         std::nullopt,
         QStringLiteral("Событие"),
         QStringLiteral("Название"),
         std::nullopt,
         names({"Birthday", "BirthdayLabel"}),
         names({"name", "Patronymic", "Nick", "Maiden_name", "Coherent_phrase", "Label2", "Bevel2", "sex",
                "SexLabel", "recordname", "GroupBox1"}),
         DatePlacement{80, 78, 84, QStringLiteral("Дата"), true},
         false},
    };
    return table;
}

} // namespace

// Kinds outside 0 to 4 give nullptr; for example, kind 5 or -1. The returned pointer refers to the
// function-local static table, so it stays valid for the rest of the program.
const EditorLayout* EditorLayoutOf(int kind) {
    const auto& table = layouts();
    if (kind < 0 || kind >= static_cast<int>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(kind)];
}

} // namespace organiser

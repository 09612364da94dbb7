// The focus ring as a table: one row per field, its Up and Down targets.
#include "organiser/editor/FocusRing.h"

#include "records/PeopleRecord.h"

#include <Qt>

#include <array>

namespace organiser {

namespace {

// One row of kRing: a field's objectName, its Up and Down targets, and the targets that replace
// them while the sex is not male.
struct Move {
    const char* field;
    const char* up;
    const char* upFemale; // when the sex is not "Мужской"; nullptr: as up
    const char* down;
    const char* downFemale;
    bool personOnly; // acts only while the kind combo shows a person
};

// Suprug and recordname share the handlers of Surname and Patronymic, whose targets lie on the
// first page: from their own pages the arrows find nothing that can take the focus.
constexpr std::array<Move, 38> kRing = {{
    {"Surname", "sex", nullptr, "name", nullptr, true},
    {"name", "Surname", nullptr, "Patronymic", nullptr, false},
    {"Patronymic", "name", nullptr, "Nick", nullptr, false},
    {"Nick", "Patronymic", nullptr, "Coherent_phrase", "Maiden_name", false},
    {"Maiden_name", "Nick", nullptr, "Coherent_phrase", nullptr, false},
    {"Coherent_phrase", "Nick", "Maiden_name", "Birthday", nullptr, true},
    {"Birthday", "Coherent_phrase", nullptr, "sex", nullptr, true},
    {"sex", "Birthday", nullptr, "Surname", nullptr, false},
    {"nameid", "sex", nullptr, "Birthday", nullptr, false},
    {"area", "country", nullptr, "index", nullptr, false},
    {"index", "area", nullptr, "city", nullptr, false},
    {"city", "index", nullptr, "street", nullptr, false},
    {"street", "city", nullptr, "Number_house", nullptr, false},
    {"Number_house", "street", nullptr, "Acase", nullptr, false},
    {"Acase", "Number_house", nullptr, "Apartment_room", nullptr, false},
    {"Apartment_room", "Acase", nullptr, "User_box", nullptr, false},
    {"User_box", "Apartment_room", nullptr, "country", nullptr, false},
    {"organization", "work_street", nullptr, "post", nullptr, false},
    {"post", "organization", nullptr, "Otdel", nullptr, false},
    {"Otdel", "post", nullptr, "work_apartment_room", nullptr, false},
    {"work_apartment_room", "Otdel", nullptr, "org_telephon", nullptr, false},
    {"org_telephon", "work_apartment_room", nullptr, "fax", nullptr, false},
    {"fax", "org_telephon", nullptr, "work_country", nullptr, false},
    {"work_area", "work_country", nullptr, "work_index", nullptr, false},
    {"work_index", "work_area", nullptr, "work_city", nullptr, false},
    {"work_city", "work_index", nullptr, "work_street", nullptr, false},
    {"work_street", "work_city", nullptr, "organization", nullptr, false},
    {"E_mail", "pager_telephon", nullptr, "www", nullptr, false},
    {"www", "E_mail", nullptr, "Icq", nullptr, false},
    {"Icq", "www", nullptr, "House_Telephon", nullptr, false},
    {"House_Telephon", "Icq", nullptr, "misc_Telephon", nullptr, false},
    {"misc_Telephon", "House_Telephon", nullptr, "city_code", nullptr, false},
    {"city_code", "misc_Telephon", nullptr, "mibile", nullptr, false},
    {"mibile", "city_code", nullptr, "pager", nullptr, false},
    {"pager", "mibile", nullptr, "pager_telephon", nullptr, false},
    {"pager_telephon", "pager", nullptr, "E_mail", nullptr, false},
    {"Suprug", "sex", nullptr, "name", nullptr, true},
    {"recordname", "name", nullptr, "Nick", nullptr, false},
}};

} // namespace

// Only Up and Down are answered. The scan returns at the first row whose field matches, and each
// field appears in exactly one row. A personOnly row under any other kind gives the empty text.
// For a non-male sex, a non-null female target replaces the plain one. From "Nick", Down gives
// "Coherent_phrase" for a man and "Maiden_name" otherwise. From "Coherent_phrase", Up gives "Nick"
// or "Maiden_name" in the same way, so the maiden name joins the ring only for a non-male sex.
// From "Surname" under a phone record, the result is empty.
QString FocusRingTarget(const QString& field, int key, FocusRingState state) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return QString();
    for (const Move& move : kRing) {
        if (field != QLatin1String(move.field))
            continue;
        // The function returns here rather than scanning on, since no later row can match the same
        // field.
        if (move.personOnly && state.kind != records::rkPerson)
            return QString();
        const char* target = key == Qt::Key_Up ? move.up : move.down;
        const char* femaleTarget = key == Qt::Key_Up ? move.upFemale : move.downFemale;
        if (!state.male && femaleTarget)
            target = femaleTarget;
        return QString::fromLatin1(target);
    }
    // A field with no row gives the empty text. This includes "country" and "work_country", which
    // appear only as targets, so the arrows from them move nothing.
    return QString();
}

} // namespace organiser

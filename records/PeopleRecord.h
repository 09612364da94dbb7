// TPeopleRecord: the one packed 4118-byte record that group files, single-record files,
// memory, the date-helper library and plug-ins all share byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QString>

namespace records {

// The record kind, the record's first byte.
enum TRecordKind : std::uint8_t {
    rkPerson = 0,
    rkText = 1,
    rkPhone = 2,
    rkPicture = 3,
    rkEvent = 4,
    rkCounter = 5,
};

#pragma pack(push, 1)

// Short string of capacity N: a length byte and N Windows-1251 bytes. Bytes after the
// text carry no meaning.
template <int N>
struct ShortString {
    std::uint8_t length;
    char text[N];
    static constexpr int capacity = N;
};

// Field order and sizes are the file format; offsets are checked below.
struct TPeopleRecord {
    std::uint8_t RecordKind;
    ShortString<35> name;
    ShortString<35> Surname;
    ShortString<35> Patronymic;
    ShortString<35> Nick;
    ShortString<35> Maiden_name;
    ShortString<100> Coherent_phrase;
    double Birthday;
    ShortString<10> sex;
    ShortString<100> nameid;
    ShortString<50> country;
    ShortString<50> area;
    std::int32_t index;
    ShortString<40> city;
    ShortString<40> street;
    std::uint16_t Number_house;
    ShortString<3> Acase;
    std::uint16_t Apartment_room;
    ShortString<10> User_box;
    ShortString<150> E_mail;
    ShortString<150> www;
    std::int32_t Icq;
    ShortString<65> House_Telephon;
    ShortString<65> RecordIndex;
    ShortString<65> misc_Telephon;
    ShortString<10> city_code;
    ShortString<80> mibile;
    ShortString<25> pager;
    ShortString<65> pager_telephon;
    char comment[2049];
    std::uint8_t ShowAs;
    ShortString<255> childrens;
    std::uint8_t SuprugOk;
    ShortString<35> Suprug;
    double SuprugDate;
    ShortString<35> organization;
    ShortString<50> work_country;
    ShortString<50> work_area;
    std::int32_t work_index;
    ShortString<40> work_city;
    ShortString<40> work_street;
    ShortString<40> post;
    ShortString<15> Otdel;
    std::uint16_t work_apartment_room;
    ShortString<65> org_telephon;
    ShortString<65> fax;
    std::int32_t RecordColor;
    ShortString<50> OriginGroup;
};

#pragma pack(pop)

constexpr std::size_t kRecordSize = 4118;
constexpr int kCommentCapacity = 2048;

static_assert(sizeof(TPeopleRecord) == kRecordSize);
static_assert(offsetof(TPeopleRecord, RecordKind) == 0);
static_assert(offsetof(TPeopleRecord, name) == 1);
static_assert(offsetof(TPeopleRecord, Surname) == 37);
static_assert(offsetof(TPeopleRecord, Patronymic) == 73);
static_assert(offsetof(TPeopleRecord, Nick) == 109);
static_assert(offsetof(TPeopleRecord, Maiden_name) == 145);
static_assert(offsetof(TPeopleRecord, Coherent_phrase) == 181);
static_assert(offsetof(TPeopleRecord, Birthday) == 282);
static_assert(offsetof(TPeopleRecord, sex) == 290);
static_assert(offsetof(TPeopleRecord, nameid) == 301);
static_assert(offsetof(TPeopleRecord, country) == 402);
static_assert(offsetof(TPeopleRecord, area) == 453);
static_assert(offsetof(TPeopleRecord, index) == 504);
static_assert(offsetof(TPeopleRecord, city) == 508);
static_assert(offsetof(TPeopleRecord, street) == 549);
static_assert(offsetof(TPeopleRecord, Number_house) == 590);
static_assert(offsetof(TPeopleRecord, Acase) == 592);
static_assert(offsetof(TPeopleRecord, Apartment_room) == 596);
static_assert(offsetof(TPeopleRecord, User_box) == 598);
static_assert(offsetof(TPeopleRecord, E_mail) == 609);
static_assert(offsetof(TPeopleRecord, www) == 760);
static_assert(offsetof(TPeopleRecord, Icq) == 911);
static_assert(offsetof(TPeopleRecord, House_Telephon) == 915);
static_assert(offsetof(TPeopleRecord, RecordIndex) == 981);
static_assert(offsetof(TPeopleRecord, misc_Telephon) == 1047);
static_assert(offsetof(TPeopleRecord, city_code) == 1113);
static_assert(offsetof(TPeopleRecord, mibile) == 1124);
static_assert(offsetof(TPeopleRecord, pager) == 1205);
static_assert(offsetof(TPeopleRecord, pager_telephon) == 1231);
static_assert(offsetof(TPeopleRecord, comment) == 1297);
static_assert(offsetof(TPeopleRecord, ShowAs) == 3346);
static_assert(offsetof(TPeopleRecord, childrens) == 3347);
static_assert(offsetof(TPeopleRecord, SuprugOk) == 3603);
static_assert(offsetof(TPeopleRecord, Suprug) == 3604);
static_assert(offsetof(TPeopleRecord, SuprugDate) == 3640);
static_assert(offsetof(TPeopleRecord, organization) == 3648);
static_assert(offsetof(TPeopleRecord, work_country) == 3684);
static_assert(offsetof(TPeopleRecord, work_area) == 3735);
static_assert(offsetof(TPeopleRecord, work_index) == 3786);
static_assert(offsetof(TPeopleRecord, work_city) == 3790);
static_assert(offsetof(TPeopleRecord, work_street) == 3831);
static_assert(offsetof(TPeopleRecord, post) == 3872);
static_assert(offsetof(TPeopleRecord, Otdel) == 3913);
static_assert(offsetof(TPeopleRecord, work_apartment_room) == 3929);
static_assert(offsetof(TPeopleRecord, org_telephon) == 3931);
static_assert(offsetof(TPeopleRecord, fax) == 3997);
static_assert(offsetof(TPeopleRecord, RecordColor) == 4063);
static_assert(offsetof(TPeopleRecord, OriginGroup) == 4067);

// A record that the organiser creates starts as 4118 zero bytes.
inline TPeopleRecord emptyRecord() {
    TPeopleRecord rec;
    std::memset(&rec, 0, sizeof rec);
    return rec;
}

// The text of a short string. A damaged length byte above the capacity reads as cut to it.
template <int N>
QString shortText(const ShortString<N>& s);

// Stores text, cut to the capacity (counted in Windows-1251 characters); the bytes after
// the text are zeroed.
template <int N>
void setShortText(ShortString<N>& s, const QString& text);

// The comment: zero-terminated, at most 2048 characters.
QString commentText(const TPeopleRecord& rec);
void setCommentText(TPeopleRecord& rec, const QString& text);

// Raw-byte forms for code that must not pass through QString (the date library, exports).
QString shortTextFromBytes(const std::uint8_t* field, int capacity);
void setShortTextBytes(std::uint8_t* field, int capacity, const QString& text);

template <int N>
QString shortText(const ShortString<N>& s) {
    return shortTextFromBytes(reinterpret_cast<const std::uint8_t*>(&s), N);
}

template <int N>
void setShortText(ShortString<N>& s, const QString& text) {
    setShortTextBytes(reinterpret_cast<std::uint8_t*>(&s), N, text);
}

} // namespace records

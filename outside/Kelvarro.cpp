// Kelvarro.so: a page about a zodiac sign.
#include "outside/OutsideLibraries.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/Folders.h"

#include <QStringList>

// Texts are made with QString::fromUtf8, never QStringLiteral: a literal QString keeps pointing
// into this library, and whoever holds a copy of it would read freed memory once it is unloaded.
namespace {

// One zodiac sign as the page shows it: the name matched against the requested sign, its date
// range, its element and one line of text.
struct Sign {
    const char* name;
    const char* dates;
    const char* element;
    const char* text;
};

// A requested sign must equal one of these names exactly, case included, after it is decoded from
// Windows-1251. Any other text gets the unknown-sign page.
const Sign kSigns[] = {
    {"Овен", "21 марта — 20 апреля", "Огонь", "Первый знак круга: начало, напор и прямота."},
    {"Телец", "21 апреля — 21 мая", "Земля", "Знак основательности, терпения и любви к удобству."},
    {"Близнецы", "22 мая — 21 июня", "Воздух", "Знак лёгкости, любопытства и разговоров."},
    {"Рак", "22 июня — 22 июля", "Вода", "Знак дома, памяти и заботы о близких."},
    {"Лев", "23 июля — 23 августа", "Огонь", "Знак щедрости, гордости и яркого света."},
    {"Дева", "24 августа — 23 сентября", "Земля", "Знак точности, порядка и прилежания."},
    {"Весы", "24 сентября — 23 октября", "Воздух", "Знак равновесия, вкуса и согласия."},
    {"Скорпион", "24 октября — 22 ноября", "Вода", "Знак глубины, упорства и страсти."},
    {"Стрелец", "23 ноября — 21 декабря", "Огонь", "Знак странствий, веры и широты взглядов."},
    {"Козерог", "22 декабря — 20 января", "Земля", "Знак долга, выдержки и дальних целей."},
    {"Водолей", "21 января — 19 февраля", "Воздух", "Знак свободы, дружбы и новых мыслей."},
    {"Рыбы", "20 февраля — 20 марта", "Вода", "Знак мечты, чуткости и сострадания."},
};

QString page(const QString& sign) {
    // The page declares windows-1251 because ShowZnak writes it in that encoding. The requested
    // sign is HTML-escaped in the title, so any markup in it shows as text.
    QStringList html{
        QString::fromUtf8(
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"),
        QString::fromUtf8("<title>%1</title></head><body>").arg(sign.toHtmlEscaped()),
    };
    const Sign* found = nullptr;
    // Every sign is checked without stopping early. Since the names are distinct, at most one
    // matches.
    for (const Sign& s : kSigns)
        if (QString::fromUtf8(s.name) == sign)
            found = &s;
    // An unknown sign repeats the requested text, escaped, so the user sees what was asked for.
    if (!found) {
        html << QString::fromUtf8("<h2>Знак зодиака неизвестен</h2>")
             << QString::fromUtf8("<p>О знаке «%1» сведений нет.</p>").arg(sign.toHtmlEscaped());
    } else {
        html << QString::fromUtf8("<h2>%1</h2>").arg(QString::fromUtf8(found->name))
             << QString::fromUtf8("<p><b>Даты:</b> %1</p>").arg(QString::fromUtf8(found->dates))
             << QString::fromUtf8("<p><b>Стихия:</b> %1</p>").arg(QString::fromUtf8(found->element))
             << QString::fromUtf8("<p>%1</p>").arg(QString::fromUtf8(found->text));
    }
    html << QString::fromUtf8("</body></html>");
    // Lines are joined with CR LF, and the page also ends with one.
    return html.join(QString::fromUtf8("\r\n")) + QString::fromUtf8("\r\n");
}

} // namespace

extern "C" void ShowZnak(const char* sign) {
    const QString temp = records::TempFolder();
    // Without a temp folder there is nowhere to write the page, so nothing happens.
    if (temp.isEmpty())
        return;
    // A null sign becomes an empty name, which matches no sign and so yields the unknown-sign
    // page.
    const QString text = sign ? records::fromCp1251(QByteArray(sign)) : QString();
    // The page is re-encoded to Windows-1251 and written to the temp folder under
    // KelvarroPageName, the name callers read it back from.
    records::writeFileAtomically(temp + QString::fromLatin1(KelvarroPageName), records::toCp1251(page(text)));
}

// The hot-key page. The texts are the page as it has always been, misspellings and the mix of
// Latin and Cyrillic "С" in "Сtrl" included.
#include "organiser/help/HotKeysPage.h"

#include "organiser/HotKeys.h"
#include "records/Codec1251.h"

#include <QStringList>

namespace organiser {

// Builds the page from a fixed list of lines. Only the tray and catalogue keys vary: HotKeyName
// turns their virtual-key codes into text. Every other key on the page is fixed text.
QByteArray HotKeysPage(int trayHotKey, int dirHotKey) {
    // "\u0421" is the Cyrillic letter С, "C" the Latin one.
    const QStringList lines{
        QStringLiteral("<html><head><Title>Горячие клавиши</Title></head><body><pre><center><h2>Горячие "
                       "клавиши в Tovren Velmora 1.0</h2></center>\n\r"),
        QStringLiteral("<b>Перемещение между закладками</b>: 4 и 6 в цифровом блоке клавиатуры."),
        QStringLiteral("<b>Отправить\\вернуть в(из) трэй(я)</b> : ") + HotKeyName(trayHotKey),
        QStringLiteral("<b>Спрятать\\вернуть панель навигаций </b>: ") + HotKeyName(dirHotKey),
        QStringLiteral("<b>Добавить группу </b>: \u0421trl + A."),
        QStringLiteral("<b>Добавить запись </b>: \u0421trl + Z."),
        QStringLiteral("<b>Изменить запись </b>: F2."),
        QStringLiteral("<b>Удалить запись </b>:Ctrl + Del."),
        QStringLiteral("<b>Сохранить запись в файл </b>: \u0421trl + S."),
        QStringLiteral("<b>Добавить запись из файла </b>: \u0421trl + L"),
        QStringLiteral("<b>Послать E-mail по заданному в записи адресу </b>: \u0421trl + E"),
        QStringLiteral("<b>Зайти на строничку по адресу заданному в записи </b>: \u0421trl + W."),
        QStringLiteral("<b>Печать адреса заданного в записи </b>: \u0421trl + D"),
        QStringLiteral("<b>Печать списка телефонов заданных в записи </b>: \u0421trl + T"),
        QStringLiteral("<b>Печать комментария к записи</b>: \u0421trl + Alt + C"),
        QStringLiteral("<b>Быстрый переход в строку поиска </b>: F3."),
        QStringLiteral("<b>Плугины </b>: Ctrl + F11."),
        QStringLiteral("<b>Настройки </b>: Ctrl + F12."),
        QStringLiteral("<body></html>"),
    };
    // Each line is converted to Windows-1251 on its own and then followed by CR LF, the last line
    // included, so the page ends with CR LF. The first line carries its own "\n\r" before that CR
    // LF, and the page's bytes keep that exact order.
    QByteArray page;
    for (const QString& line : lines)
        page += records::toCp1251(line) + "\r\n";
    return page;
}

} // namespace organiser

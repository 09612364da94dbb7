// Brevant.so: the update check. Velmora is updated with its package, so this tells the user the
// installed version and where updates come from; it reads, fetches and runs nothing.
#include "outside/OutsideLibraries.h"
#include "platform/Dialogs.h"
#include "records/Folders.h"
#include "records/MiscFunctions.h"

// Texts are made with QString::fromUtf8, never QStringLiteral: a literal QString keeps pointing
// into this library, and whoever holds a copy of it would read freed memory once it is unloaded.
extern "C" void Execute() {
    const QString version = records::FileVersionOf(records::ProgramFolder() + QString::fromUtf8("Velmora"));
    platform::MessageRequest request;
    request.caption = QString::fromUtf8("Проверить обновление");
    request.icon = platform::MessageIcon::Information;
    request.text = QString::fromUtf8("Установлена версия Tovren Velmora %1.\n"
                                     "Обновления приходят вместе с пакетом программы: "
                                     "установите их средствами обновления вашей системы.")
                       .arg(version);
    platform::Dialogs::current().message(nullptr, request);
}

// Lumettra's exports: its description and its one command.
#include "diary/Diary.h"
#include "platform/PluginInterface.h"

namespace {

// "Личный дневник! Для анонимных записей!" in Windows-1251: the host reads plug-in texts so.
const char Title[] =
    "\xCB\xE8\xF7\xED\xFB\xE9 \xE4\xED\xE5\xE2\xED\xE8\xEA! \xC4\xEB\xFF \xE0\xED\xEE\xED\xE8"
    "\xEC\xED\xFB\xF5 \xE7\xE0\xEF\xE8\xF1\xE5\xE9!";

} // namespace

extern "C" __attribute__((visibility("default"))) void Plugin_info(TPluginInfo* info) {
    info->PluginFile = "Lumettra.epl";
    info->PluginTitle = Title;
    info->CallType = pctNoArgument;
    info->ListKind = 1;
    info->Placement = 3;
    info->HasConfig = 0;
}

extern "C" __attribute__((visibility("default"))) int Execute(void*) {
    return lumettra::RunDiary();
}

/* What a Velmora plug-in and its host agree on: the description record, the exports' names and
   signatures, and the menu picture. Plain C, so a plug-in needs nothing else of ours to be one.
   Texts are zero-terminated Windows-1251 strings in the plug-in's own memory, valid until the
   library is freed. */
#ifndef VELMORA_PLUGIN_INTERFACE_H
#define VELMORA_PLUGIN_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The fields keep the order they always had; addresses are 8 bytes wide. */
typedef struct TPluginInfo {
    const char* PluginFile;  /* the plug-in's own file name; the host keeps its own path instead */
    const char* PluginTitle; /* row caption, menu caption, key in the host's lists */
    uint8_t CallType;        /* what Execute receives: see TPluginCallType */
    uint8_t ListKind;        /* 0 start-up, 1 menu, 2 third list; other values are not kept */
    uint8_t Placement; /* menu plug-ins: 0 "Функции", 1 "Справка", 3 "Файл"; else no item */
    const char* PluginAbout; /* shown below the list of the plug-in dialog */
    uint8_t HasConfig;       /* non-zero: the library exports Config */
} TPluginInfo;

enum TPluginCallType {
    pctGroupList = 1,  /* the address of a variable holding the open group's TPeoples* */
    pctRecordCopy = 2, /* the address of a copy of the selected record (4118 bytes) */
    pctForm = 3,       /* a null form reference */
    pctNoArgument = 4  /* null */
};

/* The host zeroes the record before the call, so a field left unset reads as 0 or empty. */
typedef void (*TPluginInfoProc)(TPluginInfo* info);
/* The result is not looked at. */
typedef int (*TPluginExecuteProc)(void* argument);
typedef void (*TPluginConfigProc)(void);

#define VELMORA_PLUGIN_INFO_EXPORT "Plugin_info"
#define VELMORA_PLUGIN_EXECUTE_EXPORT "Execute"
#define VELMORA_PLUGIN_CONFIG_EXPORT "Config"
/* Data exports: the bytes of a BMP file (const unsigned char[]) and their count (uint32_t). */
#define VELMORA_PLUGIN_IMAGE_EXPORT "ICON_MENU_IMAGE"
#define VELMORA_PLUGIN_IMAGE_SIZE_EXPORT "ICON_MENU_IMAGE_SIZE"

#ifdef __cplusplus
}
#define VELMORA_PLUGIN_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define VELMORA_PLUGIN_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, PluginFile) == 0, "PluginFile at 0");
VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, PluginTitle) == 8, "PluginTitle at 8");
VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, CallType) == 16, "CallType at 16");
VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, ListKind) == 17, "ListKind at 17");
VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, Placement) == 18, "Placement at 18");
VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, PluginAbout) == 24, "PluginAbout at 24");
VELMORA_PLUGIN_STATIC_ASSERT(offsetof(TPluginInfo, HasConfig) == 32, "HasConfig at 32");
VELMORA_PLUGIN_STATIC_ASSERT(sizeof(TPluginInfo) == 40, "TPluginInfo is 40 bytes");

#endif

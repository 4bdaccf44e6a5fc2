// The image-reader plugin's interface (the packer-plugin interface): the two records exchanged with
// it, its result codes and the types of its four entry points. The builder loads the plugin at run
// time and finds the entry points by name: "OpenArchive", "ReadHeader", "ProcessFile", "CloseArchive".
#pragma once

#include <cstddef>

#if defined(_WIN32)
#define ISO_PLUGIN_CALL __stdcall
#else
#define ISO_PLUGIN_CALL
#endif

extern "C" {

// Open request. The caller fills ArcName and OpenMode; OpenResult says why no handle was returned.
struct OpenArchiveData {
    char* ArcName;
    int OpenMode;
    int OpenResult;
    char* CmtBuf;
    int CmtBufSize;
    int CmtSize;
    int CmtState;
};

// One entry, filled by ReadHeader. Texts are NUL-terminated 8-bit texts.
struct HeaderData {
    char ArcName[260];
    char FileName[260];  // path inside the image, parts separated by "\"
    int Flags;
    int PackSize;
    int UnpSize;  // size in bytes
    int HostOS;
    int FileCRC;
    int FileTime;  // DOS date (high 16 bits) and time (low 16 bits)
    int UnpVer;
    int Method;
    int FileAttr;  // IsoPlugin::attr_* bits
    char* CmtBuf;
    int CmtBufSize;
    int CmtSize;
    int CmtState;
};

// Opens the image named by ArcName; returns null and sets OpenResult when it cannot.
using OpenArchiveProc = void*(ISO_PLUGIN_CALL*)(OpenArchiveData* request);
// Fills `header` with the next entry: 0, or 10 after the last one. Every folder comes before its
// contents.
using ReadHeaderProc = int(ISO_PLUGIN_CALL*)(void* handle, HeaderData* header);
// Acts on the entry ReadHeader returned last: skips it, tests it (reads its data through) or extracts
// it to dest_name inside the host folder dest_path ("\" separates parts there too; with a null or
// empty dest_path, dest_name is the whole path). The folder is named as the host names it; the
// name below it is Windows-1252, as the image's names are, and is written under its UTF-8 form
// (with no folder, only the last part is such a name). A folder entry is created; a missing parent
// folder is not. A symbolic link on the way to the entry or in its place is followed while it leads to a
// place inside dest_path. A name that would leave dest_path is not written and gives 16, as does a
// link that leads out of dest_path, or a place that holds no folder or regular file (a FIFO, a
// device).
using ProcessFileProc = int(ISO_PLUGIN_CALL*)(void* handle, int operation, char* dest_path, char* dest_name);
// Closes the image and frees the handle.
using CloseArchiveProc = int(ISO_PLUGIN_CALL*)(void* handle);

}  // extern "C"

namespace IsoPlugin {

// Result codes of ReadHeader, ProcessFile, CloseArchive and OpenArchiveData::OpenResult.
enum Code : int {
    ok = 0,
    end_archive = 10,     // no more entries
    no_memory = 11,
    bad_data = 12,        // the entry's data is damaged
    bad_archive = 13,     // the image's structure is damaged
    unknown_format = 14,  // not an image this plugin reads
    open_failed = 15,     // the image cannot be opened
    create_failed = 16,   // a folder or file cannot be created (or must not be)
    close_failed = 17,
    read_failed = 18,
    write_failed = 19,
    small_buffer = 20,    // a text does not fit its field
    not_supported = 24,
};

// ProcessFile operations.
enum Operation : int { skip = 0, test = 1, extract = 2 };

// OpenArchiveData::OpenMode.
enum OpenMode : int { open_list = 0, open_extract = 1 };

inline constexpr int attr_hidden = 0x02;
inline constexpr int attr_directory = 0x10;
inline constexpr int attr_archive = 0x20;

}  // namespace IsoPlugin

// The layout is the interface's: 32-bit ints, pointers of the platform's size.
static_assert(sizeof(int) == 4);
static_assert(offsetof(HeaderData, FileName) == 260);
static_assert(offsetof(HeaderData, UnpSize) == 528);
static_assert(offsetof(HeaderData, FileAttr) == 552);
static_assert(offsetof(HeaderData, CmtBuf) == (sizeof(void*) == 4 ? 556 : 560));
static_assert(sizeof(HeaderData) == (sizeof(void*) == 4 ? 572 : 584));
static_assert(offsetof(OpenArchiveData, OpenMode) == sizeof(void*));
static_assert(offsetof(OpenArchiveData, CmtBuf) == (sizeof(void*) == 4 ? 12 : 16));
static_assert(sizeof(OpenArchiveData) == (sizeof(void*) == 4 ? 28 : 40));

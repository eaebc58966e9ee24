// The small JSON reader the layout loader uses (namespace qz).
//
// A document becomes a tree of nodes held in one arena: Json_dispose(root) frees all of it at once.
// Object members keep their names; lookups by name ignore ASCII letter case and the first member with a
// matching name wins. Numbers are kept both as float and as int (saturated to the int range). The reader
// never reads past the text it is given, refuses nesting deeper than 64 levels, and reports where it gave
// up through Json_getError(), which reports the last failure of the calling thread. Documents may be
// parsed on several threads at once; the allocator hooks are process-wide and set before any parse.
#pragma once

#include <cstddef>

namespace qz {

enum JsonType {
    Json_False = 0,
    Json_True = 1,
    Json_NULL = 2,
    Json_Number = 3,
    Json_String = 4,
    Json_Array = 5,
    Json_Object = 6
};

struct Json {
    Json* next = nullptr;  // next sibling
    Json* child = nullptr; // first child of an array or object
    int type = Json_NULL;
    int size = 0;                      // number of direct children
    const char* valueString = nullptr; // strings only (UTF-8, NUL-terminated)
    int valueInt = 0;
    float valueFloat = 0;
    const char* name = nullptr; // member name inside an object, otherwise null
};

// Parses a NUL-terminated text; null on failure (see Json_getError).
Json* Json_create(const char* text);
// Parses exactly `length` bytes; an embedded NUL is a parse error.
Json* Json_create(const char* text, std::size_t length);
// Frees a document returned by Json_create (null is allowed). Only roots may be disposed.
void Json_dispose(Json* root);

int Json_getSize(const Json* node);
// The i-th direct child, or null.
Json* Json_getItemAt(const Json* node, int index);
// The first direct child whose name equals `name` ignoring ASCII case, or null.
Json* Json_getItem(const Json* node, const char* name);
const char* Json_getString(const Json* node, const char* name, const char* defaultValue);
float Json_getFloat(const Json* node, const char* name, float defaultValue);
int Json_getInt(const Json* node, const char* name, int defaultValue);
// True only for a literal `true` member; the default when the member is missing.
bool Json_getBool(const Json* node, const char* name, bool defaultValue);

// Describes the position of the last parse error ("offset N (line L, column C): near '...'"); "" when the
// last parse succeeded.
const char* Json_getError();
// Byte offset of the last parse error in the text, or -1.
long Json_getErrorOffset();

// Reads a whole file into a NUL-terminated buffer from _malloc (free it with _free); null when it cannot be
// read. `length` receives the byte count (without the NUL) when given.
char* _Util_readFile(const char* path, int* length);

// Replaceable allocator used for documents and file buffers.
void* _malloc(std::size_t size, const char* file, int line);
void* _calloc(std::size_t num, std::size_t size, const char* file, int line);
void _free(void* ptr);
void _setMalloc(void* (*malloc)(std::size_t size));
void _setFree(void (*free)(void* ptr));

} // namespace qz

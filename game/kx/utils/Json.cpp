#include "kx/utils/Json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace qz {

// Sections: [allocator] [arena] [errors] [parser] [queries] [files]

// ---- [allocator] ---------------------------------------------------------------------------------------

namespace {
void* (*g_malloc)(std::size_t) = std::malloc;
void (*g_free)(void*) = std::free;
} // namespace

void* _malloc(std::size_t size, const char*, int) {
    return g_malloc(size);
}

void* _calloc(std::size_t num, std::size_t size, const char* file, int line) {
    if (size != 0 && num > std::numeric_limits<std::size_t>::max() / size) return nullptr;
    void* p = _malloc(num * size, file, line);
    if (p) std::memset(p, 0, num * size);
    return p;
}

void _free(void* ptr) {
    if (ptr) g_free(ptr);
}

void _setMalloc(void* (*malloc)(std::size_t)) {
    g_malloc = malloc ? malloc : std::malloc;
}
void _setFree(void (*free)(void*)) {
    g_free = free ? free : std::free;
}

// ---- [arena] -------------------------------------------------------------------------------------------
// Nodes of one document come from a chain of blocks so that parsing does one allocation per block rather
// than one per node, and disposal frees the whole chain.

namespace {

struct Block {
    Block* next;
    std::size_t used;
    std::size_t capacity;
    // payload follows
    char* payload() { return reinterpret_cast<char*>(this + 1); }
};

struct Document {
    Json root; // first member: a root Json* is also its Document*
    Block* blocks = nullptr;
};

constexpr std::size_t MAX_DEPTH = 64;

void freeBlocks(Block* b) {
    while (b) {
        Block* next = b->next;
        _free(b);
        b = next;
    }
}

Block* newBlock(std::size_t capacity, Block* next) {
    void* memory = _malloc(sizeof(Block) + capacity, __FILE__, __LINE__);
    if (!memory) return nullptr;
    Block* b = static_cast<Block*>(memory);
    b->next = next;
    b->used = 0;
    b->capacity = capacity;
    return b;
}

// ---- [errors] ------------------------------------------------------------------------------------------

// Per thread: the preloader's worker parses layout documents while the main thread parses others.
thread_local long g_errorOffset = -1;
thread_local char g_errorText[160] = "";

void setError(const char* begin, const char* end, const char* at) {
    g_errorOffset = static_cast<long>(at - begin);
    int line = 1;
    long column = 1;
    for (const char* c = begin; c < at; ++c) {
        if (*c == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    char near[24];
    std::size_t n = 0;
    for (const char* c = at; c < end && n + 1 < sizeof near; ++c) {
        unsigned char ch = static_cast<unsigned char>(*c);
        near[n++] = (ch >= 0x20 && ch < 0x7f) ? *c : '?';
    }
    near[n] = '\0';
    std::snprintf(g_errorText, sizeof g_errorText, "offset %ld (line %d, column %ld): near '%s'",
                  g_errorOffset, line, column, near);
}

void clearError() {
    g_errorOffset = -1;
    g_errorText[0] = '\0';
}

// ---- [parser] ------------------------------------------------------------------------------------------

class Parser {
public:
    Parser(char* text, std::size_t length, Document* doc)
        : m_begin(text), m_p(text), m_end(text + length), m_doc(doc) {}

    bool parseDocument() {
        skipSpace();
        if (!parseValue(&m_doc->root, 0)) return false;
        skipSpace();
        if (m_p != m_end) return fail();
        return true;
    }

private:
    bool fail() {
        setError(m_begin, m_end, m_p);
        return false;
    }

    Json* newNode() {
        Block* b = m_doc->blocks;
        if (!b || b->used + sizeof(Json) > b->capacity) {
            // Later blocks grow with the text already seen, which keeps the count of blocks small.
            std::size_t capacity = sizeof(Json) * 256;
            std::size_t consumed = static_cast<std::size_t>(m_p - m_begin);
            if (consumed > capacity) capacity = consumed;
            b = newBlock(capacity, m_doc->blocks);
            if (!b) return nullptr;
            m_doc->blocks = b;
        }
        Json* node = new (b->payload() + b->used) Json();
        b->used += sizeof(Json);
        return node;
    }

    void skipSpace() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0) return fail();
        m_p += n;
        return true;
    }

    bool parseValue(Json* node, std::size_t depth) {
        if (m_p >= m_end) return fail();
        switch (*m_p) {
        case '{':
            return parseObject(node, depth + 1);
        case '[':
            return parseArray(node, depth + 1);
        case '"': {
            node->type = Json_String;
            char* s = nullptr;
            if (!parseString(&s)) return false;
            node->valueString = s;
            return true;
        }
        case 't':
            node->type = Json_True;
            node->valueInt = 1;
            node->valueFloat = 1;
            return literal("true", 4);
        case 'f':
            node->type = Json_False;
            return literal("false", 5);
        case 'n':
            node->type = Json_NULL;
            return literal("null", 4);
        default:
            return parseNumber(node);
        }
    }

    bool parseObject(Json* node, std::size_t depth) { return parseContainer(node, depth, Json_Object, '}'); }
    bool parseArray(Json* node, std::size_t depth) { return parseContainer(node, depth, Json_Array, ']'); }

    // Objects and arrays differ only in the closing bracket and the "name": before each member.
    bool parseContainer(Json* node, std::size_t depth, int type, char close) {
        if (depth > MAX_DEPTH) return fail();
        node->type = type;
        ++m_p; // the opening bracket
        skipSpace();
        if (m_p < m_end && *m_p == close) {
            ++m_p;
            return true;
        }
        Json* last = nullptr;
        for (;;) {
            skipSpace();
            char* name = nullptr;
            if (type == Json_Object) {
                if (m_p >= m_end || *m_p != '"') return fail();
                if (!parseString(&name)) return false;
                skipSpace();
                if (m_p >= m_end || *m_p != ':') return fail();
                ++m_p;
                skipSpace();
            }
            Json* child = newNode();
            if (!child) return fail();
            child->name = name;
            if (!parseValue(child, depth)) return false;
            (last ? last->next : node->child) = child;
            last = child;
            ++node->size;
            skipSpace();
            if (m_p >= m_end) return fail();
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == close) {
                ++m_p;
                return true;
            }
            return fail();
        }
    }

    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool readHex4(unsigned* out) {
        if (m_end - m_p < 4) return false;
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            int h = hexValue(m_p[i]);
            if (h < 0) return false;
            v = v * 16 + static_cast<unsigned>(h);
        }
        m_p += 4;
        *out = v;
        return true;
    }

    static char* putUtf8(char* out, unsigned cp) {
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *out++ = static_cast<char>(0xC0 | (cp >> 6));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (cp >> 12));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (cp >> 18));
            *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        return out;
    }

    // Decodes the string in place: the decoded form is never longer than its source, and the closing quote
    // becomes the terminating NUL. Bytes that are not valid UTF-8 are kept as they are.
    bool parseString(char** result) {
        ++m_p; // opening quote
        char* start = m_p;
        // Fast path: no escapes.
        while (m_p < m_end && *m_p != '"' && *m_p != '\\' && *m_p != '\0')
            ++m_p;
        char* out = m_p;
        while (m_p < m_end && *m_p != '"') {
            char c = *m_p;
            if (c == '\0') return fail();
            if (c != '\\') {
                *out++ = c;
                ++m_p;
                continue;
            }
            if (++m_p >= m_end) return fail();
            char e = *m_p++;
            switch (e) {
            case '"':
                *out++ = '"';
                break;
            case '\\':
                *out++ = '\\';
                break;
            case '/':
                *out++ = '/';
                break;
            case 'b':
                *out++ = '\b';
                break;
            case 'f':
                *out++ = '\f';
                break;
            case 'n':
                *out++ = '\n';
                break;
            case 'r':
                *out++ = '\r';
                break;
            case 't':
                *out++ = '\t';
                break;
            case 'u': {
                unsigned cp = 0;
                if (!readHex4(&cp)) return fail();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    char* save = m_p;
                    if (m_end - m_p >= 6 && m_p[0] == '\\' && m_p[1] == 'u') {
                        m_p += 2;
                        if (readHex4(&low) && low >= 0xDC00 && low <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            m_p = save;
                            cp = 0xFFFD;
                        }
                    } else {
                        cp = 0xFFFD;
                    }
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    cp = 0xFFFD;
                } else if (cp == 0) {
                    cp = 0xFFFD; // a NUL would cut the text short
                }
                // "\uXXXX" is 6 bytes of source; its UTF-8 form is at most 3 (4 for a pair of 12).
                out = putUtf8(out, cp);
                break;
            }
            default:
                --m_p;
                return fail();
            }
        }
        if (m_p >= m_end) return fail();
        *out = '\0';
        ++m_p; // closing quote
        *result = start;
        return true;
    }

    bool parseNumber(Json* node) {
        char* p = m_p;
        bool negative = false;
        if (p < m_end && *p == '-') {
            negative = true;
            ++p;
        }
        if (p >= m_end || *p < '0' || *p > '9') {
            m_p = p;
            return fail();
        }
        std::uint64_t mantissa = 0;
        int digits = 0, exponent = 0;
        bool integral = true;
        for (; p < m_end && *p >= '0' && *p <= '9'; ++p) {
            if (digits < 19) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
                if (mantissa) ++digits;
            } else {
                ++exponent;
            }
        }
        if (p < m_end && *p == '.') {
            integral = false;
            ++p;
            if (p >= m_end || *p < '0' || *p > '9') {
                m_p = p;
                return fail();
            }
            for (; p < m_end && *p >= '0' && *p <= '9'; ++p) {
                if (digits < 19) {
                    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
                    if (mantissa) ++digits;
                    --exponent;
                }
            }
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            bool expNegative = false;
            if (p < m_end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
            if (p >= m_end || *p < '0' || *p > '9') {
                m_p = p;
                return fail();
            }
            int e = 0;
            for (; p < m_end && *p >= '0' && *p <= '9'; ++p)
                if (e < 100000) e = e * 10 + (*p - '0');
            exponent += expNegative ? -e : e;
        }
        m_p = p;

        static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double value = static_cast<double>(mantissa);
        if (exponent != 0 && mantissa != 0) {
            if (exponent > 0 && exponent <= 22)
                value *= powers[exponent];
            else if (exponent < 0 && exponent >= -22)
                value /= powers[-exponent];
            else
                value *= std::pow(10.0, exponent);
        }
        if (negative) value = -value;
        node->type = Json_Number;
        node->valueFloat = static_cast<float>(value);
        // Saturate: converting an out-of-range double to int is undefined.
        double truncated = integral ? value : std::trunc(value);
        if (!(truncated == truncated)) truncated = 0;
        if (truncated >= 2147483647.0)
            node->valueInt = std::numeric_limits<int>::max();
        else if (truncated <= -2147483648.0)
            node->valueInt = std::numeric_limits<int>::min();
        else
            node->valueInt = static_cast<int>(truncated);
        return true;
    }

    char* m_begin;
    char* m_p;
    char* m_end;
    Document* m_doc;
};

inline unsigned char lowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool equalsIgnoreCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        if (ca != cb && lowerAscii(ca) != lowerAscii(cb)) return false;
        if (ca == 0) return true;
    }
}

} // namespace

Json* Json_create(const char* text) {
    if (!text) {
        g_errorOffset = 0;
        std::snprintf(g_errorText, sizeof g_errorText, "offset 0: no text");
        return nullptr;
    }
    return Json_create(text, std::strlen(text));
}

Json* Json_create(const char* text, std::size_t length) {
    clearError();
    if (!text) return Json_create(nullptr);
    void* memory = _malloc(sizeof(Document), __FILE__, __LINE__);
    if (!memory) return nullptr;
    Document* doc = new (memory) Document();
    // The first block holds a private copy of the text, which strings are decoded into in place.
    Block* textBlock = newBlock(length + 1, nullptr);
    if (!textBlock) {
        _free(doc);
        return nullptr;
    }
    doc->blocks = textBlock;
    char* copy = textBlock->payload();
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    textBlock->used = length + 1;

    Parser parser(copy, length, doc);
    if (!parser.parseDocument()) {
        freeBlocks(doc->blocks);
        _free(doc);
        return nullptr;
    }
    return &doc->root;
}

void Json_dispose(Json* root) {
    if (!root) return;
    Document* doc = reinterpret_cast<Document*>(root);
    freeBlocks(doc->blocks);
    _free(doc);
}

// ---- [queries] -----------------------------------------------------------------------------------------

int Json_getSize(const Json* node) {
    return node ? node->size : 0;
}

Json* Json_getItemAt(const Json* node, int index) {
    if (!node || index < 0) return nullptr;
    Json* c = node->child;
    while (c && index-- > 0)
        c = c->next;
    return c;
}

Json* Json_getItem(const Json* node, const char* name) {
    if (!node || !name) return nullptr;
    for (Json* c = node->child; c; c = c->next)
        if (c->name && equalsIgnoreCase(c->name, name)) return c;
    return nullptr;
}

const char* Json_getString(const Json* node, const char* name, const char* defaultValue) {
    Json* item = Json_getItem(node, name);
    return item && item->valueString ? item->valueString : defaultValue;
}

float Json_getFloat(const Json* node, const char* name, float defaultValue) {
    Json* item = Json_getItem(node, name);
    return item ? item->valueFloat : defaultValue;
}

int Json_getInt(const Json* node, const char* name, int defaultValue) {
    Json* item = Json_getItem(node, name);
    return item ? item->valueInt : defaultValue;
}

bool Json_getBool(const Json* node, const char* name, bool defaultValue) {
    Json* item = Json_getItem(node, name);
    return item ? item->type == Json_True : defaultValue;
}

const char* Json_getError() {
    return g_errorText;
}
long Json_getErrorOffset() {
    return g_errorOffset;
}

// ---- [files] -------------------------------------------------------------------------------------------

char* _Util_readFile(const char* path, int* length) {
    if (!path) return nullptr;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    char* data = nullptr;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size >= 0 && size < std::numeric_limits<int>::max() && std::fseek(f, 0, SEEK_SET) == 0) {
        data = static_cast<char*>(_malloc(static_cast<std::size_t>(size) + 1, __FILE__, __LINE__));
        if (data) {
            std::size_t read = std::fread(data, 1, static_cast<std::size_t>(size), f);
            if (read != static_cast<std::size_t>(size)) {
                _free(data);
                data = nullptr;
            } else {
                data[size] = '\0';
                if (length) *length = static_cast<int>(size);
            }
        }
    }
    std::fclose(f);
    return data;
}

} // namespace qz

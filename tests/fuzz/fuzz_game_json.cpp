// Feeds arbitrary bytes to the layout JSON reader: it must refuse or accept without reading out of
// bounds, and every node it builds must be walkable.
#include "kx/utils/Json.h"

#include <cstddef>
#include <cstdint>

namespace {

std::size_t walk(const qz::Json* node, int depth) {
    std::size_t n = 1;
    for (const qz::Json* c = node->child; c; c = c->next) {
        if (c->name) n += qz::Json_getItem(node, c->name) != nullptr;
        if (c->valueString) n += c->valueString[0] != 0;
        n += walk(c, depth + 1);
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qz::Json* root = qz::Json_create(reinterpret_cast<const char*>(data), size);
    if (root) {
        walk(root, 0);
        qz::Json_getString(root, "classname", "");
        qz::Json_getBool(root, "visible", true);
        qz::Json_dispose(root);
    } else {
        qz::Json_getError();
    }
    return 0;
}

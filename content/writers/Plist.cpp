#include "content/writers/Plist.h"

#include <cmath>

namespace content::plist {

namespace {
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void emit(std::string& out, const Json& v, int depth) {
    std::string pad(size_t(depth), '\t');
    switch (v.type()) {
    case Json::Type::Object:
        out += pad + "<dict>\n";
        for (const auto& [k, m] : v.members()) {
            out += pad + "\t<key>" + escape(k) + "</key>\n";
            emit(out, m, depth + 1);
        }
        out += pad + "</dict>\n";
        break;
    case Json::Type::Array:
        out += pad + "<array>\n";
        for (const Json& m : v.items())
            emit(out, m, depth + 1);
        out += pad + "</array>\n";
        break;
    case Json::Type::Number: {
        double n = v.number();
        bool whole = std::fabs(n - std::round(n)) < 1e-9;
        out +=
            pad + (whole ? "<integer>" : "<real>") + formatNumber(n) + (whole ? "</integer>\n" : "</real>\n");
        break;
    }
    case Json::Type::Bool:
        out += pad + (v.boolean() ? "<true/>\n" : "<false/>\n");
        break;
    case Json::Type::String:
        out += pad + "<string>" + escape(v.string()) + "</string>\n";
        break;
    case Json::Type::Null:
        out += pad + "<string></string>\n";
        break;
    }
}
} // namespace

std::string document(const Json& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    emit(out, root, 0);
    out += "</plist>\n";
    return out;
}

std::string pair(double a, double b) {
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on a literal + string chain here.
    std::string s = "{";
    s += formatNumber(a);
    s += ',';
    s += formatNumber(b);
    s += '}';
    return s;
}

} // namespace content::plist

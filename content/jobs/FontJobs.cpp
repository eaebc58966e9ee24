// Fonts: the label face the layouts and buttons call "Arial" is Liberation Sans (metric-compatible),
// copied from the system's font package with its licence beside it. Titles are pictures, so no display
// font is shipped.
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace content {

namespace {
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing " + path + " (install fonts-liberation)");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void labelFont(Output& out) {
    const std::string dir = "/usr/share/fonts/truetype/liberation/";
    std::vector<uint8_t> regular = readFile(dir + "LiberationSans-Regular.ttf");
    out.write("fonts/Arial.ttf", regular, "ttf", std::to_string(regular.size()));
    std::vector<uint8_t> bold = readFile(dir + "LiberationSans-Bold.ttf");
    out.write("fonts/Arial-Bold.ttf", bold, "ttf", std::to_string(bold.size()));
    std::vector<uint8_t> licence = readFile("/usr/share/doc/fonts-liberation/copyright");
    out.write("fonts/LiberationSans-LICENSE.txt", licence, "txt", std::to_string(licence.size()));
}
} // namespace

void addFontJobs(Registry& r) {
    r.add("fonts/label", labelFont);
}

} // namespace content

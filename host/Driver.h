// The automation driver: plays a script against the host on simulated time (fixed 1/60 s frames, as
// fast as the machine allows) and writes one JSON object per line for each command.
//
// Coordinates are design points (768 x 1024, origin bottom-left) unless the host's --pixels option
// asks for window pixels (origin top-left). A failing command prints {"ok":false,"error":...} and
// stops the script. The driver reads only the script it is given and opens nothing else.
#pragma once

#include "host/Json.h"
#include "host/Script.h"

#include "engine/base/Geometry.h"

#include <ostream>
#include <string>
#include <vector>

namespace host {

class Host;
class InputSink;

class Driver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `input` delivers touches and keys (DirectInput headless, WindowEvents in a window).
    Driver(Host& host, InputSink& input, std::ostream& out);

    // Runs every command; 0 when all succeeded, 1 when one failed.
    int run(const std::vector<ScriptCommand>& commands);

private:
    // Runs one command and fills `result`; false with `error` set when it fails.
    bool execute(const ScriptCommand& c, Json& result, std::string& error);
    void frames(long n);
    eng::Vec2 scriptPoint(double x, double y) const; // script coordinates to window pixels
    eng::Vec2 designToPixels(eng::Vec2 design) const;
    void tapAt(eng::Vec2 pixel);
    void dragBetween(eng::Vec2 from, eng::Vec2 to, double seconds);
    long framesFor(double seconds) const;
    std::string shotPath(const std::string& name) const;
    void emit(const Json& line);

    Host& m_host;
    InputSink& m_input;
    std::ostream& m_out;
};

} // namespace host

// Runs an external tool (lame, espeak-ng) without a shell: the program and its arguments are passed as an
// argument vector, so no text can change what is run. Safe to call from several jobs at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content::sound {

struct ProcessResult {
    int exitCode = -1;        // the tool's exit status; -1 when it could not start or died from a signal
    std::vector<uint8_t> out; // everything it wrote to stdout
    std::string err;          // everything it wrote to stderr (or why it could not start)
};

// Starts argv[0] (looked up on PATH), writes `input` to its stdin, closes it, and waits for it to finish.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::vector<uint8_t>& input);

} // namespace content::sound

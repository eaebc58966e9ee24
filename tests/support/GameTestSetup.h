// Common set-up for game tests: a private writable folder (so the settings store never touches the
// user's files) and fresh process-wide settings.
#pragma once

#include <string>

namespace test {

// Points the engine's writable folder at a fresh folder under the test output, once per process, before
// the settings store is first used. Returns the folder.
const std::string& useTemporaryWritableFolder();

} // namespace test

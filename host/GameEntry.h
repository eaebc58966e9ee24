// Where the game plugs into the host: its application object and its two exported bridge entry points.
#pragma once

#include "host/HostBridge.h"

#include <memory>

namespace eng {
class Application;
}

namespace host {

// The game's application (the built-in demo runs only when this gives null).
std::unique_ptr<eng::Application> createGameApplication();
// The game's Java_kx_utils_KXUtils_cppcallback and Java_kx_utils_KXUtils_javaActionRetString, or null while
// the game's bridge is not linked in.
HostBridge::IncomingCallback gameIncomingEntry();
HostBridge::RetStringCallback gameRetStringEntry();

} // namespace host

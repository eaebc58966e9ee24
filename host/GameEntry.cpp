#include "host/GameEntry.h"

#include "engine/platform/Application.h"

namespace host {

std::unique_ptr<eng::Application> createGameApplication() {
    return nullptr;
}
HostBridge::IncomingCallback gameIncomingEntry() {
    return nullptr;
}
HostBridge::RetStringCallback gameRetStringEntry() {
    return nullptr;
}

} // namespace host

#include "app/Common.h"

namespace {
// Created on first use and never destroyed: scheduler callbacks may reach it until the process ends.
QZAudioControllerT<SoundTemplate>& controller() {
    static auto* c = new QZAudioControllerT<SoundTemplate>;
    return *c;
}
} // namespace

QZAudioControllerT<SoundTemplate>& Common::sound = controller();

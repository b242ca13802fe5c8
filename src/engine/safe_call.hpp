// Runs a component hook so that a fault inside it is logged with the
// component's type and the frame carries on; bad scene data still propagates.
#pragma once

#include <exception>
#include <string>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/scene_error.hpp"

namespace engine {

template <class F>
void safeCall(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const SceneError&) {
        throw;
    } catch (const std::exception& e) {
        component.log().error(component.typeName() + "." + hook + " failed on \"" +
                              component.gameObject().name() + "\": " + e.what());
    } catch (...) {
        component.log().error(component.typeName() + "." + hook + " failed on \"" +
                              component.gameObject().name() + "\"");
    }
}

}  // namespace engine

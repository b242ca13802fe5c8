// Registers every game component and class-wide value with the engine's
// registry, so scene files can name them and the state dump can show them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game

#pragma once
// The game's scenes, registered with the engine as builders (name, build index):
//   "Preloader" 0   the consent step and its canvas; on its first load also the persistent
//                   UI root, the sound and music managers and the notification manager
//   "Game"      1   the game scene: GameController and the scene context of the hub
//                   (MainMenuInstaller)
//   "Demo"      2   the demo's scene
//   "Arena"     3   the level scene: walls "Collider1"/"Collider2", the spawn markers, the
//                   battle camera
//   "DemoLevel" 4   the demo level: the same layout
// The builders read the context's services (the ads service for the UI) when they run.

namespace engine {
class Engine;
}

namespace game {

class GameContext;

void RegisterScenes(engine::Engine& engine, GameContext& context);

}  // namespace game

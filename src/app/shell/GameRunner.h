#pragma once
// Running the open game: the interpreter game.ini names ("sciv.exe" by default), started in the
// game folder. When it is missing and ScummVM is installed, the game can run there instead.

namespace wf {
class ResourceMap;
}

namespace wf::app {

class Prompter;
class ProcessLauncher;

/// Starts the open game's interpreter; every failure is shown and nothing else happens.
void RunGame(wf::ResourceMap& map, Prompter& prompter, ProcessLauncher& launcher);

}  // namespace wf::app

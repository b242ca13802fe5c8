// Handing a run to a sibling program: the one beside this program's file is
// started in its place, with the same arguments, environment and process.
#pragma once

namespace app {

// The game linked with SDL, which opens windows and saves pictures.
inline constexpr const char* kDrawingProgram = "farmstead-sdl";

// Replaces this process with `program` from this program's folder. Returns
// only when that fails (the exit code to return, after saying why).
int handOver(char** argv, const char* program);

}  // namespace app

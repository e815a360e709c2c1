#pragma once
// The program's command line: the window on a folder, and the commands that
// need no display (--check, --rebuild, --lookup, --case, --import, --compare).

namespace app {

// The whole program: parses the arguments, opens the catalog folder (the
// one named, else the current directory) and runs the window or the
// command on it. Returns the exit status.
int runProgram(int argc, char** argv);

}  // namespace app

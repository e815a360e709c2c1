/*
 * Entry point that hands the arguments to app::runProgram and returns its exit code.
 */
#include "app/cli/command_line.h"

int main(int argc, char* argv[]) { return app::runProgram(argc, argv); }

/*
 * Runs the game on the full module list and returns its exit code.
 */
#include "app/modules.h"

int main(int argc, char** argv) { return glintfall::RunGame(argc, argv, glintfall::GameModules()); }

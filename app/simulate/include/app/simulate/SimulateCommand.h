#pragma once

// `runway-duel simulate ...`: the balance simulator from the command line; returns the exit code.
int SimulateCommand(int argc, char** argv, const char* defaultContent);

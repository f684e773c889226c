#pragma once

// `runway-duel check-content [DIR]`: checks a content folder without starting the game, as the
// start does and beyond it: every picture and every sound decoded whole. Prints every broken rule
// (file: entry: rule) and returns 2, or prints a summary and returns 0.
int CheckContentCommand(int argc, char** argv, const char* defaultContent);

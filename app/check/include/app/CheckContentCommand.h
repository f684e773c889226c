#pragma once

// `runway-duel check-content [DIR] [--bake FILE]`: checks a content folder without starting the
// game, as the start does and beyond it: every picture and every sound decoded whole. Prints every
// broken rule (file: entry: rule) and returns 2, or prints a summary and returns 0. With --bake,
// content that passes is baked into FILE for the start to load.
int CheckContentCommand(int argc, char** argv, const char* defaultContent);

#pragma once

namespace engine {

// Makes every UI component type known to scene files and cloning.
void RegisterUiComponents();

} // namespace engine

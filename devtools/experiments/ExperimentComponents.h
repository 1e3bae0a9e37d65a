#pragma once

namespace game {

// Makes every experiment placeable by templates under its class name.
void RegisterExperimentComponents();

} // namespace game

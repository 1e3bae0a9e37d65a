#pragma once

namespace game {

// Registers the framework's screen items, buttons, badges, depth effect, small UI components, cursor
// and pools with engine::ComponentRegistry under their class names. Safe to call more than once.
void RegisterFrameworkUIComponents();

} // namespace game

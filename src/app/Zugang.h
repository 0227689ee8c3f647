#pragma once
// The window's controls as assistive technology sees them.

namespace zm {

// Installs the accessibility interfaces of the window's own controls. Qt
// announces an editable drop-down box by its text and not by its name; ours
// are announced by the label they belong to. Installs once.
void InstalliereZugang();

} // namespace zm

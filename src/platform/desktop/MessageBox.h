// MessageBox: a desktop dialog for what a windowed player must not miss.
#pragma once

#include <string>

/// Shows `text` under `title` in a modal error dialog and waits for the
/// player to close it. False when no dialog could be shown (no display,
/// or SDL missing).
bool ShowErrorMessageBox(const std::string& title, const std::string& text);

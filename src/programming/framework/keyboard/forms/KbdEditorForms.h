#pragma once
// Registers the keyboard editor for the keyboard layout form's requests. The program and
// the window tests call it once at start.
void RegisterKbdEditorForms();

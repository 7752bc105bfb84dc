#pragma once
// Registers the program tables' windows: each window class under its name, and the
// maintenance window a program's Maintain asks for under every one of those names. The
// program and the window tests call it once at start.
void RegisterProgrammingForms();

#pragma once
// Registers the program tables' windows: each window class under its name, and the
// maintenance window a program's Maintain asks for under every one of those names. The
// program and the window tests call it once at start.
#include <QString>

void RegisterProgrammingForms();
// Makes a window class registered later (by another forms library) the maintenance
// window that a program naming it opens.
void RegisterMaintenanceForm(const QString& formClass);

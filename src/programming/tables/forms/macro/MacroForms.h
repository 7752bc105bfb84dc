#pragma once
// Registers the windows of the macro and X mode programs: the macro's detail window with
// its keyboard picture and the X mode window (the X mode program's maintenance window).
// The program and the window tests call it once at start, after RegisterProgrammingForms.
void RegisterMacroForms();

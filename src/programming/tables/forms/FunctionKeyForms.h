#pragma once
// Registers the windows of the function keys and the time activations: the pick list
// (the Function Keys program's maintenance window), the parameter editor of every
// pattern, and the time activation's detail window. The program and the window tests
// call it once at start, after RegisterProgrammingForms.
void RegisterFunctionKeyForms();

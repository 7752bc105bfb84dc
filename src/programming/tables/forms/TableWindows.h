#pragma once
// Makes the windows of the program tables with forms of their own (the PLUs, their sale
// lists and the look-ups) known under the class names their programs give. Called once at
// start, before RegisterProgrammingForms, which offers every known window class as a
// program's maintenance window.
void RegisterTableWindows();

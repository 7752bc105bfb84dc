#pragma once
// Registers the maintenance window of the keyboard programs (TfrmEcrPrgCrs3000KbdLayout).
// The graphical keyboard editor it opens registers with its own forms library.
void RegisterKeyboardForms();

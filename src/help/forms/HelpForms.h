#pragma once
// Registers the help window for HelpRequest.
void RegisterHelpForms();

#pragma once
// Registers the windows of schedules with the form registry.
void RegisterScheduleForms();

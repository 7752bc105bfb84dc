#pragma once
// Registers the windows of schedules and of the calendar with the form registry.
void RegisterScheduleForms();

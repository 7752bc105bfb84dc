#pragma once
// Registers the detail windows of the polling entries, the price schedules and the price
// tables. The program and the window tests call it once at start, after
// RegisterProgrammingForms.
void RegisterPricingForms();

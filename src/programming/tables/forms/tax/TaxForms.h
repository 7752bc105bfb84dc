#pragma once
// The detail window of the tax tables (their grid and listing are the shared ones).
void RegisterTaxForms();

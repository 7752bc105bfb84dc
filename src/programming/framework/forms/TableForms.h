#pragma once
// The windows of the further program tables that are layouts and nothing else: the
// inventory item's detail, a condiment chain's detail, the date and time, the discount
// categories, and the details of a product-mix group and of a tare.
#include "programming/framework/PrgFormLayout.h"

namespace TableForms {
PrgFormLayout InvtItm();
PrgFormLayout CondChains();
PrgFormLayout DateTime();
PrgFormLayout DiscoCat();
PrgFormLayout ProductMix();
PrgFormLayout Tare();
// Registers each under the class name its program gives.
void Register();
} // namespace TableForms

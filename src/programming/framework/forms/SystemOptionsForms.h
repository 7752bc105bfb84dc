#pragma once
// The windows of the five system options tables (head, transaction, print, tax and
// miscellaneous control), one record each, written as layouts. The head's decimal point
// and tracking lanes and the transaction control's default destination are chosen from
// lists; the register number, the cash-in-drawer limit and the sales halo are checked
// against the register's limits. The 3.04 transaction and miscellaneous windows take
// any value.
#include "programming/framework/PrgFormLayout.h"

namespace SystemOptionsForms {
PrgFormLayout SysOptns();
PrgFormLayout SysOptns402();
PrgFormLayout TrnsCtrl();
PrgFormLayout TrnsCtrl304();
PrgFormLayout TrnsCtrl402();
PrgFormLayout PrntCtrl();
PrgFormLayout PrntCtrl402();
PrgFormLayout TaxCtrl();
PrgFormLayout TaxCtrl402();
PrgFormLayout MiscCtrl();
PrgFormLayout MiscCtrl304();
// Registers each under the class name its program gives.
void Register();
} // namespace SystemOptionsForms

/*
 * Holds the authority-level permission flags as one constant list in byte and bit order. It covers
 * byte 12 bits 0 to 3, bytes 14 to 22 bits 0 to 4, and byte 23 bits 0 to 3, 53 flags in all. Byte
 * 13 carries no flag. All exposes the list as a span over the static array, so callers iterate it
 * without copying. The flag at byte 23 bit 4 stands apart, so that All stays the set both record
 * families share. Texts gives each display kind its pair of grid texts.
 */
#include "programming/tables/timeattendance/AuthLvlFlags.h"

namespace AuthLvlFlags {
namespace {
using enum Shown;
// "&&" in a caption is one ampersand on the window.
constexpr Flag kFlags[] = {
    {"ClockInOutOnly", 12, 0, "Clock In/Out Entry Only", Allowed},
    {"ClockInManditory", 12, 1, "Clock-In Before Sales Entry", Enabled},
    {"ClockOutIfOpnChks", 12, 2, "Clock-Out if Open Checks", Allowed},
    {"SftChkOnly", 12, 3, "Soft Check Entry Only", Allowed},
    {"GuestNoEntry", 14, 0, "Guest # Entry For New Checks", Enforced},
    {"VoidSrvcdItms", 14, 1, "Voids of Serviced Items", Allowed},
    {"ClclAftrRcl", 14, 2, "Cancel After Recall", Allowed},
    {"SgnOnViaEmpCrd", 14, 3, "Sign On Via Employee Card", Enforced},
    {"ClockViaEmpCrd", 14, 4, "Time Clock Via Employee Card", Enforced},
    {"PymntOfOwnSftChks", 15, 0, "Payment of Own Soft Checks", Allowed},
    {"PymntOfAnySftChks", 15, 1, "Payment of Any Soft Checks", Allowed},
    {"TrnsfrChks", 15, 2, "Transfer Checks", Allowed},
    {"EdtAnySftChks", 15, 3, "Edit Any Soft Checks", Allowed},
    {"AdjClsdChkTndr", 15, 4, "Adjust Closed Check Tender", Allowed},
    {"DestChng", 16, 0, "Destination Change", Allowed},
    {"CmbnOwnSftChks", 16, 1, "Combine Own Soft Checks", Allowed},
    {"CmbnAnySftChks", 16, 2, "Combine Any Soft Checks", Allowed},
    {"TblNoTrnsfrInRMode", 16, 3, "Table # Transfer In R-Mode", Allowed},
    {"PluPrcOvrd", 16, 4, "PLU Price Over-ride", Allowed},
    {"Mgr", 17, 0, "Manager Required Function", Allowed},
    {"X1", 17, 1, "X1 Reports", Allowed},
    {"X2", 17, 2, "X2 Reports", Allowed},
    {"XMode", 17, 3, "Post Transactions in X-Mode", Allowed},
    {"SetDate", 17, 4, "Set Date && Time", Allowed},
    {"CashDec", 18, 0, "Cash Declaration", Allowed},
    {"KbPrcLvl", 18, 1, "Keyboard && Price Set Level", Allowed},
    {"TimClk", 18, 2, "Time Clock Edit", Allowed},
    {"DrawrA", 18, 3, "Always Open Drawer-A", Enabled},
    {"DrawrAsgn", 18, 4, "Drawer Assign", Allowed},
    {"Z1", 19, 0, "Z1 Reports", Allowed},
    {"Z2", 19, 1, "Z2 Reports", Allowed},
    {"PrePoll", 19, 2, "Pre-Poll", Allowed},
    {"EJrnl", 19, 3, "Print && Reset E. Journal", Allowed},
    {"PluEdt", 19, 4, "PLU, CND/CHN Table, TLU Edit", Allowed},
    {"FnctKy", 20, 0, "Function Key Edit", Allowed},
    {"EmpFl", 20, 1, "Employee File Edit", Allowed},
    {"JobCodet", 20, 2, "Job Code Edit", Allowed},
    {"PayRate", 20, 3, "Pay Rate Edit", Allowed},
    {"EmpOptn", 20, 4, "Employee Option Edit", Allowed},
    {"InvtEdtRX", 21, 0, "Inventory Edit In R&&X Mode", Allowed},
    {"InvtEdtP", 21, 1, "Inventory Edit In P-Mode", Allowed},
    {"AuthLvl", 21, 2, "Authority Level Edit", Allowed},
    {"PModeAll", 21, 3, "All Other P-Mode Edits", TrueFalse},
    {"ForceAuth", 21, 4, "Force Authority", Allowed},
    {"PrcSchOvrd", 22, 0, "Price Schedule Over-Ride", Allowed},
    {"SeatEntry", 22, 1, "Seat # Entry", Enforced},
    {"NoSale", 22, 2, "No Sale R/A && P/0", Allowed},
    {"OprIntrupt", 22, 3, "Operator Interrupt", Enabled},
    {"Training", 22, 4, "Training", Enabled},
    {"ClearCC", 23, 0, "Clear CC Batch", Allowed},
    {"MnulCC", 23, 1, "Manual CC Entry", Allowed},
    {"PpClear", 23, 2, "Prepolled Area Clearing", Allowed},
    {"PrcEdtOnly", 23, 3, "PLU Price Edit Only", Allowed},
};
// Takes the slot right after the list's last flag, byte 23 bit 4. It is kept out of kFlags so that
// a loop over All never adds it to a record that does not carry it.
constexpr Flag kMessageEdit{"MessageEdit", 23, 4, "Message Edit", TrueFalse};
} // namespace

// The span refers to the static array, so it stays valid for the program's life.
std::span<const Flag> All() { return kFlags; }
// Returns a reference to the namespace-scope constant, valid for the program's life.
const Flag& MessageEdit() { return kMessageEdit; }

// Booleans takes the false text first and the true text second. For example, an Allowed flag whose
// bit is clear shows "Disallowed", and an Enforced flag whose bit is set shows "Enforced".
PrgDisplayList Texts(Shown shown) {
  switch (shown) {
  case Allowed: return PrgDisplayList::Booleans(QStringLiteral("Disallowed"), QStringLiteral("Allowed"));
  case Enforced: return PrgDisplayList::Booleans(QStringLiteral("Not Enforced"), QStringLiteral("Enforced"));
  case Enabled: return PrgDisplayList::Booleans(QStringLiteral("Disabled"), QStringLiteral("Enabled"));
  // No text pair for this kind. It falls through to the empty list, so the grid keeps its own
  // True/False display.
  case TrueFalse: break;
  }
  // Also reached for any value outside the enum's four.
  return {};
}
} // namespace AuthLvlFlags

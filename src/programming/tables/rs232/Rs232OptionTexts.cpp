#include "programming/tables/rs232/Rs232OptionTexts.h"

namespace {
bool Is(const QString& field, const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
} // namespace

namespace Rs232OptionTexts {
PrgDisplayList ListOf(const QString& field) {
  if (Is(field, "Printer Type1") || Is(field, "printer Type2") || Is(field, "printer Type3"))
    return PrgDisplayList({"IDP3541", "DP8340", "TM-300", "TM-T80"}, {0, 1, 2, 3});
  if (Is(field, "KVS Method")) return PrgDisplayList({"Line", "Subtotal", "Tender"}, {0, 1, 2});
  if (Is(field, "BaseWeight")) return PrgDisplayList({"Pounds ", "Kilograms"}, {0, 1});
  if (Is(field, "Rounding")) return PrgDisplayList({"Up", "Down", "Standard"}, {2, 0, 1});
  if (Is(field, "ScaleEnable")) return PrgDisplayList({"Enabled", "Disabled"}, {true, false});
  if (Is(field, "ScaleAuto")) return PrgDisplayList({"Manual Entry", "Automatic Entry"}, {false, true});
  if (Is(field, "ManualEntry")) return PrgDisplayList({"Allowed", "Disallowed"}, {true, false});
  return {};
}
} // namespace Rs232OptionTexts

#include "programming/tables/rs232/Rs232OptionTexts.h"

#include <algorithm>

namespace {
bool Is(const QString& field, const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// A coded field: a stored code without a text shows nothing. Typed text (into an empty
// field: nothing) is trimmed and looked for, case ignored, in the option texts in the order
// of their codes: the first option that contains it gives its code, so "k" is "Kilograms"
// and "DP" the printer "IDP3541"; text that no option contains keeps the stored code.
PrgDisplayList Coded(const QStringList& texts, const QList<QVariant>& codes) {
  QList<std::pair<qint64, QString>> byCode;
  for (qsizetype i = 0; i < texts.size(); ++i) byCode.append({codes[i].toLongLong(), texts[i]});
  std::sort(byCode.begin(), byCode.end());
  auto typed = [byCode](const QString& entered, const QVariant& stored) -> std::optional<QVariant> {
    const QString text = entered.trimmed();
    if (stored.isNull() || text.isEmpty()) return std::nullopt;
    for (const auto& [code, option] : byCode)
      if (option.contains(text, Qt::CaseInsensitive)) return QVariant(code);
    return std::nullopt;
  };
  return PrgDisplayList(texts, codes).ShowingOnlyItsTexts().TakingTyping(typed);
}
} // namespace

namespace Rs232OptionTexts {
PrgDisplayList ListOf(const QString& field) {
  if (Is(field, "Printer Type1") || Is(field, "printer Type2") || Is(field, "printer Type3"))
    return Coded({"IDP3541", "DP8340", "TM-300", "TM-T80"}, {0, 1, 2, 3});
  if (Is(field, "KVS Method")) return Coded({"Line", "Subtotal", "Tender"}, {0, 1, 2});
  if (Is(field, "BaseWeight")) return Coded({"Pounds ", "Kilograms"}, {0, 1});
  if (Is(field, "Rounding")) return Coded({"Up", "Down", "Standard"}, {2, 0, 1});
  if (Is(field, "ScaleEnable")) return PrgDisplayList({"Enabled", "Disabled"}, {true, false});
  if (Is(field, "ScaleAuto")) return PrgDisplayList({"Manual Entry", "Automatic Entry"}, {false, true});
  if (Is(field, "ManualEntry")) return PrgDisplayList({"Allowed", "Disallowed"}, {true, false});
  return {};
}
} // namespace Rs232OptionTexts

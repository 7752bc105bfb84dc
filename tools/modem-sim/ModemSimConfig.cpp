/*
 * Derives the key that a dial string is filed under, and rejects configurations that the simulator
 * cannot run.
 */
#include "modem-sim/ModemSimConfig.h"

#include "modem-sim/ModemSimErrors.h"

QString ModemSimConfig::NumberKey(const QString& dialString) {
  QString key;
  for (const QChar c : dialString)
    if (c.isDigit() || c == QLatin1Char('*') || c == QLatin1Char('#')) key += c;
  return key;
}

void ModemSimConfig::Check() const {
  if (dialMs < 0 || guardMs < 0 || secondMs < 1)
    throw ModemSimError(QStringLiteral("The dial time and guard time cannot be negative, a second not below 1 ms"));
  if (baud < 300) throw ModemSimError(QStringLiteral("The line rate must be at least 300 baud, not %1").arg(baud));
  for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
    if (it.key().isEmpty()) throw ModemSimError(QStringLiteral("An outcome needs a number with digits"));
}

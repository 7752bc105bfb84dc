/*
 * Builds one register driver from the class registered under the name "tEcrCrs3000V0302" and gives
 * pricing tests helpers over it: setting its memory counts, finding a program by class, editing
 * one row of a program's table, and writing a program's send file so its count and blocks can be
 * read back. Set opens the table, moves to a row, edits and posts, then closes the table again.
 * SendFile and SendRefused use the same file path in the fixture's directory, so SendRefused reads
 * whatever an aborted write left there.
 */
#include "PricingFixture.h"

#include "model/EcrErrors.h"
#include "platform/engine/TTable.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>

PricingFixture::PricingFixture() : driver(tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0302")))) {}

void PricingFixture::SetSize(const char* field, int count) {
  // The reference dynamic_cast throws std::bad_cast if the driver is not a tEcrCrs3000.
  auto& sizes = dynamic_cast<tEcrCrs3000&>(*driver).EcrSizes;
  sizes.Set(int(TEcrSizes::FieldNames().indexOf(QString::fromLatin1(field))), count);
}

tEcrPrg& PricingFixture::Prg(const char* className) const {
  tEcrPrg* prg = driver->FindPrgByClass(QString::fromLatin1(className));
  if (!prg) throw EAssertionFailed(QString::fromLatin1(className) + QStringLiteral(" is not in the driver"));
  return *prg;
}

void PricingFixture::Set(tEcrPrg& prg, int number, const QVariantMap& values) {
  TTable& table = prg.OpenTable();
  if (number > 0) {
    if (!table.FindKey({number})) throw EAssertionFailed(QStringLiteral("no row %1").arg(number));
  } else {
    table.First();
  }
  table.Edit();
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    TField& field = table.FieldByName(it.key());
    const TFieldType type = field.DataType();
    // Time and Date fields take the value as a day count, as At and On give it, turned into a
    // TDateTime; other fields take the variant unchanged.
    if (type == TFieldType::Time || type == TFieldType::Date)
      field.SetAsDateTime(TDateTime(it.value().toDouble()));
    else
      field.SetValue(it.value());
  }
  table.Post();
  prg.CloseTable();
}

QList<QByteArray> PricingFixture::SendFile(tEcrPrg& prg, qint32* count) {
  const QString path = dir.filePath(QStringLiteral("send.ecr"));
  {
    // The inner scope destroys the QFile, closing it, before Blocks reads the same path.
    QFile file(path);
    prg.WriteBlockFile(file, true);
  }
  return Blocks(path, count);
}

bool PricingFixture::SendRefused(tEcrPrg& prg) {
  // A count of -1 is not 0, so the check below fails unless Blocks read a count.
  qint32 count = -1;
  try {
    SendFile(prg, &count);
    return false;
  } catch (const EEncodeAborted&) {
  }
  const QList<QByteArray> blocks = Blocks(dir.filePath(QStringLiteral("send.ecr")), &count);
  return blocks.isEmpty() && count == 0;
}

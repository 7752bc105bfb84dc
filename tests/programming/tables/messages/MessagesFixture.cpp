/*
 * Works the messages chain through a driver built by its class name. Use must run first, since
 * driver_ stays null until it does. Prg and Head then find programs by class, and SendAll writes
 * the head's blocks to a file and reads them back. Field and SetField open a table, step to the
 * given row, read or write one field, and close the table.
 */
#include "MessagesFixture.h"

#include "model/EcrErrors.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>

void MessagesFixture::Use(const char* driverClass) {
  driver_ = tEcr::New(ClassByName(QString::fromLatin1(driverClass)));
}

tEcrPrg& MessagesFixture::Prg(const char* cls) const {
  tEcrPrg* prg = driver_->FindPrgByClass(QString::fromLatin1(cls));
  if (!prg) throw EAssertionFailed(QString::fromLatin1(cls) + QStringLiteral(" is not in the driver"));
  return *prg;
}

tEcrPrg& MessagesFixture::Head() const {
  tEcrPrg* head = driver_->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000Messages"));
  // If the driver has no tEcrPrgCrs3000Messages, the head is tEcrPrgCrs3000Messages221; if neither
  // is present, Prg throws.
  return head ? *head : Prg("tEcrPrgCrs3000Messages221");
}

QList<QByteArray> MessagesFixture::SendAll(qint32* count) {
  const QString path = dir.filePath(QStringLiteral("send.ecr"));
  {
    QFile file(path);
    Head().WriteBlockFile(file, true);
  }
  return Blocks(path, count);
}

QVariant MessagesFixture::Field(const char* cls, const char* field, int row) {
  tEcrPrg& prg = Prg(cls);
  TTable& table = prg.OpenTable();
  table.First();
  for (int i = 1; i < row; ++i) table.Next();
  // A row past the end gives an invalid QVariant instead of a field value.
  const QVariant value = table.Eof() ? QVariant() : table.FieldByName(QString::fromLatin1(field)).Value();
  prg.CloseTable();
  return value;
}

void MessagesFixture::SetField(const char* cls, const char* field, const QVariant& value, int row) {
  tEcrPrg& prg = Prg(cls);
  TTable& table = prg.OpenTable();
  table.First();
  for (int i = 1; i < row; ++i) table.Next();
  table.Edit();
  table.FieldByName(QString::fromLatin1(field)).SetValue(value);
  table.Post();
  prg.CloseTable();
}

const QList<const char*>& MessagesFixture::Chain() {
  static const QList<const char*> chain{"tEcrPrgCrs3000Messages", "tEcrPrgCrs3000LogoMsgs",  "tEcrPrgCrs3000TaxDesc",
                                        "tEcrPrgCrs3000MnthDesc", "tEcrPrgCrs3000SysDesc",   "tEcrPrgCrs3000RptDesc",
                                        "tEcrPrgCrs3000ErrMsg",   "tEcrPrgCrs3000AprvlMsg", "tEcrPrgCrs3000AgrmntMsg"};
  return chain;
}

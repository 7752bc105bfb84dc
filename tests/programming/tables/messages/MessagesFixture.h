#pragma once
// The messages chain on a register driver of a given ROM: its programs by class, the send
// of the head as blocks with the file's count, and the receive of data blocks.
#include "TablesFixture.h"

#include "model/tEcr.h"

class MessagesFixture : public TablesFixture {
protected:
  // The driver of that class ("tEcrCrs3000V0302", ...).
  void Use(const char* driverClass);
  tEcrPrg& Prg(const char* cls) const;
  tEcrPrg& Head() const;
  // The blocks the head's send writes; count gets the file's block count.
  QList<QByteArray> SendAll(qint32* count = nullptr);
  void ReceiveAll(const QList<QByteArray>& data) { Receive(Head(), data); }
  // The value of a field of the table's row at that place (from 1, in primary order).
  QVariant Field(const char* cls, const char* field, int row = 1);
  void SetField(const char* cls, const char* field, const QVariant& value, int row = 1);
  static std::string HexOf(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

  // The chain's programs of a 3.02 driver, head first.
  static const QList<const char*>& Chain();

private:
  std::unique_ptr<tEcr> driver_;
};

#pragma once
// A chained program table for the protocol tests, written as layout data as the real tables
// are: program 21 is a head table (blocks 1 and 2 of the transfer) and a member table
// (block 3 on), each of 6-byte records ("Descriptor" 4 characters, "Price" 2-byte BCD),
// two a block. Only the head may be received or sent; the member goes with it. The driver
// is a 3.02 driver that holds both besides the ROM's own programs, and the KPG descriptors
// of the later ROMs, so that one register serves every table's transfer.
#include "crs3000/tEcrCrs3000.h"
#include "crs3000/tEcrPrgCrs3000.h"

#include <QStringList>

namespace ProtoChainPrgs {
class tProtoChainHead : public tEcrPrgCrs3000 {
  TB_OBJECT(tProtoChainHead)

public:
  explicit tProtoChainHead(TBlank blank) : tEcrPrgCrs3000(blank) {}
  int GetPrgCode() const override { return 21; }
  QString GetPrgName() const override { return QStringLiteral("Chain Head"); }
  int GetPrgRecSize() const override { return 6; }
  int GetMaxRecsInBlk() const override { return 2; }
  int GetLastBlk() const override { return 2; }
  const EcrLayout* RecordLayout() const override;
  const TClass* NextPrgClass() override;

  // Replaces the rows by "Descriptor Price" pairs ("AAAA 1"); the rows as such pairs.
  void Fill(const QStringList& rows);
  QStringList Rows();
};

class tProtoChainMember final : public tProtoChainHead {
  TB_OBJECT(tProtoChainMember)

public:
  explicit tProtoChainMember(TBlank blank) : tProtoChainHead(blank) {}
  QString GetPrgName() const override { return QStringLiteral("Chain Member"); }
  int GetFirstBlk() const override { return 3; }
  int GetLastBlk() const override { return 32767; }
  tEcrPrgCapSet GetPrgCapSet() const override { return {tEcrPrgCaps::EcrPrgMaint}; }
  const TClass* NextPrgClass() override { return nullptr; }
};

class tProtoChainDriver final : public tEcrCrs3000 {
  TB_OBJECT(tProtoChainDriver)

public:
  explicit tProtoChainDriver(TBlank blank) : tEcrCrs3000(blank) {}
  void Create(TObject* owner) override;
  QString GetRomName() const override { return QStringLiteral("3.02"); }
  void GetModel(tEcr*& result) override { result = this; }
};
} // namespace ProtoChainPrgs

#pragma once
// Register program 29, the serial-port configuration: printer types and retries, kitchen
// video routing, the pole display, the scale and the credit (3.05: and debit) card control,
// one row. Its record lies at data byte 237 of the program's one block, behind the three
// printer tables (tEcrPrgCrs3000PrntrTbl), which are the next table of its chain: the
// configuration is what is sent and received, and the printer tables travel with it.
//
// The block is a fixed image: the configuration always writes its record at 237, the
// printer tables theirs at 0, 79 and 158, missing rows as zero records, and the block is
// always 2 + 237 + the record's size long. A received block of any other length is refused.
//
// The variants differ in what their record carries: the 2.21 record (116 bytes) ends
// before the credit card control, the 3.03 record (124) carries its flags but not its
// numbers, the 3.05 record adds the debit card ports. All of them keep one table (the
// table of a Program ID serves every family that uses it), which holds every field of the
// widest record; a field a family's record does not carry reads back as false or 0.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000RS232Config : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000RS232Config)

public:
  explicit tEcrPrgCrs3000RS232Config(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  // Refuses a block that is not the whole image (ERecMismatch), then the base's decode.
  void DecodeBlock(TTable& table, const TEcrBlock& buffer) override;
  PrgDisplayList FieldTexts(const QString& field) const override;
  // True when the class's record carries the field.
  bool Carries(const QString& field) const;
};

class tEcrPrgCrs3000RS232Config221 : public tEcrPrgCrs3000RS232Config {
  TB_OBJECT(tEcrPrgCrs3000RS232Config221)

public:
  explicit tEcrPrgCrs3000RS232Config221(TBlank blank) : tEcrPrgCrs3000RS232Config(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000RS232Config303 : public tEcrPrgCrs3000RS232Config {
  TB_OBJECT(tEcrPrgCrs3000RS232Config303)

public:
  explicit tEcrPrgCrs3000RS232Config303(TBlank blank) : tEcrPrgCrs3000RS232Config(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000RS232Config305 : public tEcrPrgCrs3000RS232Config303 {
  TB_OBJECT(tEcrPrgCrs3000RS232Config305)

public:
  explicit tEcrPrgCrs3000RS232Config305(TBlank blank) : tEcrPrgCrs3000RS232Config303(blank) {}
  const PrgTableDef& Definition() const override;
};

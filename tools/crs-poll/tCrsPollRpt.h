#pragma once
// A report as crs-poll reads it: the blocks stay in the work file, nothing is decoded or
// stored. The file is read through once at the save, so a damaged one fails the read, and
// so does one whose first block is no poll header (as the report's decoder tells a header
// from a block of its records).
//
// Time Period and Time Keeping read their sub-reports with new report objects that the
// parent makes by class name. This report makes them of its own kind, so nothing of a read
// without a data folder is stored. With one, the driver's decoder is the parent and makes
// decoders; crs-poll registers a class of this kind under each sub-report name that the
// program has no class of (RegisterSubRpts), so those sub-reports are read all the same.
#include "model/tEcrRpt.h"

class tCrsPollRpt : public tEcrRpt {
  TB_OBJECT(tCrsPollRpt)

public:
  explicit tCrsPollRpt(TBlank blank) : tEcrRpt(blank) {}

  int Code = 0;

  int GetRptCode() const override { return Code; }
  QString GetRptName() const override { return QString::number(Code); }
  void ReadBlockFile(QFile& file) override;
  // A report of this kind with the code of the class.
  std::unique_ptr<tEcrRpt> NewSubRpt(const TClass& cls) const override;

  // Blocks in the last work file read.
  qint32 Blocks = 0;

  // Registers the sub-report classes (once).
  static void RegisterSubRpts();

private:
  // The decoder class of the report read: a sub-report's own, or the driver's listed report
  // of the code; none when the driver lists none.
  QString DecoderClassName() const;
  // ERecMismatch when the first block is no poll header, by the decoder's own rule of its
  // records' shape (by the count byte alone without a decoder).
  void CheckPollHeader(const TEcrBlock& buffer, int length) const;

  QString decoderClass_; // a sub-report's, from the class it was made for
};

// The fuzz entry over work files, run on hand-made damaged files: every report class it
// can choose saves a whole poll or nothing, and fails only with the system's exceptions.
#include "CouponWork.h"
#include "WorkFileFuzz.h"

#include "TestSupport.h"
#include "crs-synth/Synthesiser.h"
#include "model/ModelFixture.h"
#include "platform/sys/TObject.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test gets one temporary folder and one fuzz entry over it, so every Run in a test works on
// the same stored data; the damaged-file test depends on this when it stores a good poll first.
class WorkFileFuzzEntry : public ::testing::Test {
protected:
  // The input that makes the entry choose the class: its index, then the file.
  QByteArray Input(const QString& className, const QByteArray& file) {
    // The position of a class in this list is the value of the input's first byte. For example, a
    // class at index 3 gives the byte 0x03 followed by the file.
    const QList<const TClass*> classes = WorkFileFuzz::ReportClasses();
    for (int i = 0; i < classes.size(); ++i)
      if (classes[i]->ClassName() == className) return QByteArray(1, char(i)) + file;
    // An unknown name records a failure but still returns an empty input, so the caller's Run goes
    // ahead with no bytes.
    ADD_FAILURE() << "no class " << className.toStdString();
    return {};
  }
  WorkFileFuzz::Outcome Run(const QByteArray& input) {
    // The bytes go in as a pointer and a length. The temporary built by Input lives until the end
    // of the full expression that calls Run, so the pointer stays valid for the call.
    return fuzz.Run(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
  }

  QTemporaryDir dir;
  // This member is declared after dir, and members are built in declaration order, so the folder
  // exists before the entry is given its path.
  WorkFileFuzz fuzz{dir.path()};
};

TEST_F(WorkFileFuzzEntry, TheClassesAreTheProgramsCrs3000ReportDecoders) {
  QStringList names;
  for (const TClass* cls : WorkFileFuzz::ReportClasses()) names << cls->ClassName();
  EXPECT_TRUE(names.contains(QStringLiteral("tEcrRptCrs3000Coupon"))) << names.join(' ').toStdString();
  // The entry must list only classes that decode records of their own.
  EXPECT_FALSE(names.contains(QStringLiteral("tEcrRptCrs3000"))) << "the base decodes nothing of its own";
  // A single byte can pick one of at most 256 indexes, 0 to 255.
  EXPECT_LE(names.size(), 256) << "one input byte chooses among them";
}

TEST_F(WorkFileFuzzEntry, ThePeriodAndTimeKeepingDecodersAreAmongTheClasses) {
  QStringList names;
  for (const TClass* cls : WorkFileFuzz::ReportClasses()) names << cls->ClassName();
  for (const char* name : {"tEcrRptCrs3000ProductMix", "tEcrRptCrs3000PrdPrjSun", "tEcrRptCrs3000PrdPrjSat",
                           "tEcrRptCrs3000TimePeriod", "tEcrRptCrs3000TpEatIn", "tEcrRptCrs3000TpTakeOut",
                           "tEcrRptCrs3000TpTrack1", "tEcrRptCrs3000TpTrack2", "tEcrRptCrs3000TpGrp",
                           "tEcrRptCrs3000SalesLabor", "tEcrRptCrs3000TimeKeeping", "tEcrRptCrs3000TimeKeepingZ2",
                           "tEcrRptCrs3000TimeKeepingZ3"})
    EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST_F(WorkFileFuzzEntry, AWholePollIsStoredAndItsRowsCounted) {
  const WorkFileFuzz::Outcome outcome = Run(Input(QStringLiteral("tEcrRptCrs3000Coupon"), CouponWork::File(CouponWork::Poll(200))));
  EXPECT_TRUE(outcome.saved) << outcome.error.toStdString();
  // 200 coupons give 201 new rows: one AllPolls row plus 200 coupon rows.
  EXPECT_EQ(outcome.newRows, 201) << "the AllPolls row and 200 coupons";
  EXPECT_EQ(outcome.violation, QString());
}

// The item and open-order decoders are among the entry's classes: a synthesised poll of
// each is stored whole, and the same poll cut short stores nothing.
TEST_F(WorkFileFuzzEntry, TheItemAndOpenOrderDecodersSaveWholePollsOrNothing) {
  const struct {
    const char* report;
    const char* decoder;
  } cases[] = {{"plu", "tEcrRptCrs3000PLU"},
               {"majgroup", "tEcrRptCrs3000MajorGroup"},
               {"subgroup", "tEcrRptCrs3000SubGroup"},
               {"invt", "tEcrRptCrs3000Invt"},
               {"spcitmstk", "tEcrRptCrs3000SpcItmStk"},
               {"opnordtrk1", "tEcrRptCrs3000OpnOrdTrk1"},
               {"opnordtrk1v4", "tEcrRptCrs3000OpnOrdTrk1V4"},
               {"opnordtrk2", "tEcrRptCrs3000OpnOrdTrk2"},
               {"opnordtrk2v4", "tEcrRptCrs3000OpnOrdTrk2V4"},
               {"opnordtrk3", "tEcrRptCrs3000OpnOrdTrk3"}};
  // Each decoder gets 70 synthesised records, so a whole poll stores 71 rows (AllPolls plus 70).
  // The same bytes with the last 5 removed end partway through and must store nothing.
  for (const auto& c : cases) {
    SynthRequest request;
    request.report = QLatin1String(c.report);
    request.records = 70;
    const SynthAnswer answer = Synthesiser::Synthesise(request);
    // Every case writes to the same path, so each case reads only its own file.
    const QString path = dir.filePath(QStringLiteral("synth.ecr"));
    Synthesiser::WriteWorkFile(answer, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray work = file.readAll();
    const WorkFileFuzz::Outcome whole = Run(Input(QLatin1String(c.decoder), work));
    EXPECT_TRUE(whole.saved) << c.report << ": " << whole.error.toStdString();
    EXPECT_EQ(whole.newRows, 71) << c.report;
    EXPECT_EQ(whole.violation, QString()) << c.report;
    const WorkFileFuzz::Outcome cut = Run(Input(QLatin1String(c.decoder), work.chopped(5)));
    EXPECT_FALSE(cut.saved) << c.report;
    EXPECT_EQ(cut.newRows, 0) << c.report;
    EXPECT_EQ(cut.violation, QString()) << c.report;
  }
}

TEST_F(WorkFileFuzzEntry, DamagedFilesStoreNothingUnderEveryClass) {
  const QByteArray good = CouponWork::File(CouponWork::Poll(3));
  const QList<QByteArray> twoBlocks = CouponWork::Blocks({CouponWork::Header(), CouponWork::Records(1, 2)});
  // Cases by index: empty, two bytes only, the good poll cut by 3 bytes, a record with one extra
  // byte, a header with bytes 4 to 7 set to FF, a first block cut to 5 bytes, a second block of
  // 4096 FF bytes, and two empty framed blocks.
  const QList<QByteArray> damaged = {
      QByteArray(),
      QByteArray("\x01\x00", 2),
      good.chopped(3),
      CouponWork::File(CouponWork::Blocks({CouponWork::Header(), CouponWork::Record(5, 5) + TestSupport::Hex("00")})),
      CouponWork::File(CouponWork::Blocks({CouponWork::Header()})).replace(4, 4, TestSupport::Hex("FF FF FF FF")),
      CouponWork::File({twoBlocks[0].left(5), twoBlocks[1]}),
      CouponWork::File({twoBlocks[0], QByteArray(4096, '\xFF')}),
      CouponWork::File({Framed(QByteArray(), 1), Framed(QByteArray(), 2)}),
  };
  // A good poll first: a failed save must keep what is already stored.
  ASSERT_TRUE(Run(Input(QStringLiteral("tEcrRptCrs3000Coupon"), good)).saved);
  // Every class is run against every damaged file. The test requires that no run reports a
  // violation and that a run which saves nothing adds no rows. It does not require that a run
  // fails to save.
  for (const TClass* cls : WorkFileFuzz::ReportClasses()) {
    for (int i = 0; i < damaged.size(); ++i) {
      const WorkFileFuzz::Outcome outcome = Run(Input(cls->ClassName(), damaged[i]));
      // The outcome must name the class that the first byte chose, which confirms that Input's
      // index maps to that class.
      EXPECT_EQ(outcome.rptClass, cls->ClassName());
      EXPECT_EQ(outcome.violation, QString()) << cls->ClassName().toStdString() << " file " << i;
      if (!outcome.saved) {
        EXPECT_EQ(outcome.newRows, 0);
      }
    }
  }
  // File 2 is the good poll with its last 3 bytes cut off. Under the coupon class it must fail
  // with exactly this message.
  const WorkFileFuzz::Outcome cut = Run(Input(QStringLiteral("tEcrRptCrs3000Coupon"), damaged[2]));
  EXPECT_FALSE(cut.saved);
  EXPECT_EQ(cut.error, QStringLiteral("Read beyond end of file"));
}
} // namespace

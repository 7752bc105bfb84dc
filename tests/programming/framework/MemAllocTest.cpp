// The memory allocation program: its four record layouts, the choice of layout for a
// received block, the blocks it sends, and the sizes a receive hands to its driver.
#include "TestSupport.h"
#include "crs3000/tEcrCrs3000.h"
#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Prompter.h"
#include "platform/sys/TimingProfile.h"
#include "programming/framework/MemAllocLanguage.h"
#include "programming/framework/MemAllocOrigin.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV221.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV225.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV302.h"
#include "programming/framework/tEcrPrgCrs3000MemAllocV402.h"
#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// Packs value as width bytes of two decimal digits each, the first digit in the upper nibble. For
// example, Bcd(2000, 2) pads "2000" to four digits and gives the bytes 20 00, and Bcd(50, 1) gives
// the single byte 50.
QByteArray Bcd(int value, int width) {
  const QByteArray digits = QByteArray::number(value).rightJustified(2 * width, '0');
  QByteArray bytes;
  for (int i = 0; i < width; ++i) bytes += char(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
  return bytes;
}

// The register's text: digits as the bytes 0 to 9.
QByteArray RomText(const char* text) {
  QByteArray bytes;
  // Only the characters 0 to 9 are turned into the byte values 0 to 9; every other character is
  // kept as it is. For example, "02.26" becomes 00 02 2E 02 06.
  for (const char* c = text; *c; ++c) bytes += *c >= '0' && *c <= '9' ? char(*c - '0') : *c;
  return bytes;
}

// The head both 36-byte layouts share: ROM text and four two-byte counts.
QByteArray Head(const char* rom) { return RomText(rom) + Bcd(2000, 2) + Bcd(4, 2) + Bcd(30, 2) + Bcd(20, 2); }

// A 36-byte record with a one-byte Coupon (50) and Time Period 24, byte 35 spare.
QByteArray OneByteCoupon() {
  // The head takes 13 bytes and the fields after it add 22, so r holds 35 bytes. Time Period's 24
  // sits at byte 19 and the 10 after it at byte 20.
  QByteArray r = Head("02.26") + Bcd(50, 1) + Bcd(60, 2) + Bcd(20, 2) + Bcd(3, 1) + Bcd(24, 1) + Bcd(10, 1) + char(1) +
                 Bcd(50, 1) + Bcd(100, 2) + Bcd(1000, 2) + Bcd(200, 2) + Bcd(500, 2) + Bcd(100, 2) + Bcd(10, 2);
  // The 35 built bytes get one zero byte appended, which brings the record to the 36 that both
  // 36-byte layouts expect.
  return r + QByteArray(36 - r.size(), '\0');
}

QByteArray V302Record() {
  return Head("03.02") + Bcd(50, 2) + Bcd(60, 2) + Bcd(20, 2) + Bcd(3, 1) + Bcd(24, 1) + Bcd(10, 1) + char(1) + Bcd(50, 1) +
         Bcd(100, 2) + Bcd(1000, 2) + Bcd(200, 2) + Bcd(500, 2) + Bcd(100, 2) + Bcd(10, 2) + char(1) + char(1) +
         Bcd(77, 2);
}

// The record comes to 13 + 24 = 37 bytes. Its Coupon takes one byte, and its tail holds Logo, KPG
// Desc, Two Byte Codes and the two language bytes in place of the 3.02 fields.
QByteArray V402Record() {
  return Head("04.02") + Bcd(50, 1) + Bcd(60, 2) + Bcd(20, 2) + Bcd(3, 1) + Bcd(24, 1) + Bcd(10, 1) + char(0) +
         Bcd(50, 1) + Bcd(100, 2) + Bcd(1000, 2) + Bcd(200, 2) + Bcd(500, 2) + char(1) + Bcd(12, 1) + Bcd(345, 2) +
         char(2) + char(1);
}

// A stored frame: DLE STX, block number, the byte 2, the record, DLE ETX and two CRC bytes.
QByteArray Framed(const QByteArray& record) { return QByteArray("\x10\x02\x00\x02", 4) + record + QByteArray("\x10\x03\xAB\xCD", 4); }

// Each test gets a fresh temporary folder for the block files, and a timing profile and a scripted
// prompter installed for as long as the fixture lives.
class MemAlloc : public ::testing::Test {
protected:
  // Creates the common folder before any driver or program is built in a test.
  MemAlloc() {
    QDir().mkpath(Folders::CommonFolder());
  }

  // The class name picks the driver's ROM class, and the program reads that class when a 36-byte
  // record has to be assigned a layout.
  std::unique_ptr<tEcr> Driver(const char* romClass) { return tEcr::New(ClassByName(QString::fromLatin1(romClass))); }

  // Receives the blocks into the program; the values of its table's first row.
  QVariantMap Receive(tEcrPrgCrs3000MemAlloc& prg, const QList<QByteArray>& blocks) {
    // Builds the block file the program reads. It starts with a little-endian 32-bit block count,
    // and each block follows its own little-endian 32-bit length. One framed 36-byte record (44
    // bytes) gives 4 + 4 + 44 = 52 bytes.
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(qint32(blocks.size()), bytes.data());
    for (const QByteArray& block : blocks) {
      QByteArray length(4, '\0');
      qToLittleEndian<qint32>(qint32(block.size()), length.data());
      bytes += length + block;
    }
    // The same file name is written again on every call, so each receive reads only the blocks
    // just given.
    const QString path = dir.filePath(QStringLiteral("work.ecr"));
    TestSupport::WriteFile(path, bytes);
    QFile file(path);
    prg.ReadBlockFile(file);
    // Compares class descriptors by address, so the check holds only for the base class itself and
    // not for a version subclass. The base object keeps its record rather than a table row, so its
    // values come from Received.
    return &prg.ClassType() == &tEcrPrgCrs3000MemAlloc::StaticClass() ? Received(prg) : Row(prg);
  }

  // The logon's object keeps the record it read; it writes no table.
  static QVariantMap Received(const tEcrPrgCrs3000MemAlloc& prg) {
    QVariantMap row;
    const QList<TFieldDef> fields = MemAllocFields::Layout().FieldDefs();
    // Pairs the layout's field names with the received values by position. A value past the end of
    // the received list comes back as an invalid QVariant.
    for (qsizetype i = 0; i < fields.size(); ++i) row.insert(fields[i].name, prg.Received().value(i));
    return row;
  }

  static QVariantMap Row(tEcrPrg& prg) {
    QVariantMap row;
    // Reads the fields of the row the table is on when opened, and closes the table again so later
    // opens by the test start afresh.
    TTable& table = prg.OpenTable();
    for (int i = 0; i < table.FieldCount(); ++i) row.insert(table.Fields(i).FieldName(), table.Fields(i).Value());
    prg.CloseTable();
    return row;
  }

  // The block the program writes for sending.
  QByteArray SendBlock(tEcrPrg& prg) {
    QFile file(dir.filePath(QStringLiteral("send.ecr")));
    // Reads the file back in the same shape Receive writes. Bytes 4 to 7 give the first block's
    // length, and the block starts after the 8-byte count-and-length header.
    prg.WriteBlockFile(file, true);
    file.close();
    const QByteArray bytes = TestSupport::ReadFile(file.fileName());
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData() + 4);
    return bytes.mid(8, length);
  }

  // The temporary folder and everything written into it is removed when the fixture is destroyed.
  QTemporaryDir dir;
  TimingProfile profile;
  // Each Scoped member is declared after the object it installs. This order constructs that object
  // first and destroys it last, so the installed pointer never outlives it.
  ScopedTimingProfile scopedProfile{profile};
  ScriptedPrompter prompter;
  ScopedPrompter scopedPrompter{prompter};
};
} // namespace

// The driver's ROM is 3.02, yet the 37-byte record is read in the 4.02 layout: for this length,
// the record's length and not the ROM decides the layout.
TEST_F(MemAlloc, A402RecordFillsItsOwnFieldsAndZeroesTheOthers) {
  auto driver = Driver("tEcrCrs3000V0302");
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(driver.get());
  const QVariantMap row = Receive(*prg, {Framed(V402Record())});
  EXPECT_EQ(prg->LayoutClass, &tEcrPrgCrs3000MemAllocV402::StaticClass());
  EXPECT_EQ(row["Rom Version"].toString(), "04.02");
  EXPECT_EQ(row["Coupon"].toInt(), 50);
  EXPECT_EQ(row["Inventory Items"].toInt(), 500);
  EXPECT_TRUE(row["Logo"].toBool());
  EXPECT_EQ(row["KPG Desc"].toInt(), 12);
  EXPECT_EQ(row["Two Byte Codes"].toInt(), 345);
  EXPECT_EQ(row["KP Language"].toInt(), 2);
  EXPECT_EQ(row["RCPT Language"].toInt(), 1);
  // These fields have no place in the 4.02 record, so they read as zero or false.
  EXPECT_EQ(row["Credit Tracking"].toInt(), 0);
  EXPECT_EQ(row["Discount Catagory"].toInt(), 0);
  EXPECT_FALSE(row["Protected Pre-Poll"].toBool());
  EXPECT_EQ(row["Spec Itm Stock"].toInt(), 0);
}

// No driver is given, so only the 40-byte length can select the 3.02 layout.
TEST_F(MemAlloc, A302RecordIsReadInItsLayoutEvenByTheLogonsObject) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(nullptr);
  const QVariantMap row = Receive(*prg, {Framed(V302Record())});
  EXPECT_EQ(prg->LayoutClass, &tEcrPrgCrs3000MemAllocV302::StaticClass());
  EXPECT_EQ(row["Coupon"].toInt(), 50);
  EXPECT_EQ(row["Employee"].toInt(), 60);
  EXPECT_EQ(row["Time Period"].toInt(), 24);
  EXPECT_TRUE(row["Product Projections"].toBool());
  EXPECT_EQ(row["Discount Catagory"].toInt(), 10);
  EXPECT_TRUE(row["Protected Pre-Poll"].toBool());
  EXPECT_TRUE(row["Logo"].toBool());
  EXPECT_EQ(row["Spec Itm Stock"].toInt(), 77);
  EXPECT_EQ(row["KPG Desc"].toInt(), 0);
}

// Both 36-byte layouts have the same length: the driver's own class tells them apart.
TEST_F(MemAlloc, The36ByteLayoutComesFromTheDriversRom) {
  // Each case pairs a driver ROM with the layout it should select for the same 36 bytes, and with
  // the Time Period that layout then reads.
  struct Case {
    const char* rom;
    const TClass* layout;
    int timePeriod;
  };
  const QByteArray record = OneByteCoupon();
  // V221 reads Time Period at byte 19, which holds 24. V225 reads it from byte 20, which holds 10,
  // as its Coupon takes one more byte.
  const Case cases[] = {{"tEcrCrs3000V0226", &tEcrPrgCrs3000MemAllocV221::StaticClass(), 24},
                        {"tEcrCrs3000V0220", &tEcrPrgCrs3000MemAllocV225::StaticClass(), 10}};
  for (const Case& c : cases) {
    auto driver = Driver(c.rom);
    auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(driver.get());
    const QVariantMap row = Receive(*prg, {Framed(record)});
    EXPECT_EQ(prg->LayoutClass, c.layout) << c.rom;
    EXPECT_EQ(row["Time Period"].toInt(), c.timePeriod) << c.rom;
    // Price Schedule lies in the shared head (bytes 7 and 8), so both layouts read 4.
    EXPECT_EQ(row["Price Schedule"].toInt(), 4) << "the same place in both";
  }
  // With no driver there is no ROM class to consult, and the 36-byte record falls back to the
  // one-byte-Coupon layout.
  auto alone = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(nullptr);
  EXPECT_EQ(Receive(*alone, {Framed(record)})["Time Period"].toInt(), 24) << "without a driver: one-byte Coupon";
  auto v225 = tEcrFnct::New<tEcrPrgCrs3000MemAllocV225>(nullptr);
  EXPECT_EQ(Receive(*v225, {Framed(record)})["Time Period"].toInt(), 10) << "a version object keeps its own";
}

// The first 20 bytes end just after Time Period (13 head bytes, then 1 + 2 + 2 + 1 + 1). Every
// later field therefore has to read as zero instead of taking the frame's trailing bytes.
TEST_F(MemAlloc, AnyOtherLengthUsesTheObjectsOwnLayoutAndMissingBytesReadAsZero) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAllocV402>(nullptr);
  const QVariantMap row = Receive(*prg, {Framed(V402Record().left(20))});
  EXPECT_EQ(prg->LayoutClass, &tEcrPrgCrs3000MemAllocV402::StaticClass());
  EXPECT_EQ(row["Shift in Day"].toInt(), 3);
  EXPECT_EQ(row["Time Period"].toInt(), 24);
  EXPECT_EQ(row["Prod Mix Group"].toInt(), 0) << "not the DLE ETX after the data";
  EXPECT_EQ(row["Inventory Items"].toInt(), 0);
}

// Two blocks in one file become two table rows, not one row overwritten.
TEST_F(MemAlloc, EveryBlockAddsARow) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAllocV302>(nullptr);
  Receive(*prg, {Framed(V302Record()), Framed(V302Record())});
  TTable& table = prg->OpenTable();
  EXPECT_EQ(table.RecordCount(), 2);
  prg->CloseTable();
}

// The ROM text goes back as the characters it reads as: digits as they are (30 to 39), not
// as the digit codes the register sent.
namespace {
// Puts the ROM text back as characters. For example, "03.02" becomes 30 33 2E 30 32 in place of
// the digit codes the record was built with.
QByteArray AsSent(QByteArray record, const char* rom) { return record.replace(0, 5, rom); }
} // namespace

TEST_F(MemAlloc, SendingWritesBlockOneTheByteTwoAndTheRecord) {
  auto v302 = tEcrFnct::New<tEcrPrgCrs3000MemAllocV302>(nullptr);
  Receive(*v302, {Framed(V302Record())});
  const QByteArray block302 = SendBlock(*v302);
  // 42 = the leading bytes 01 02 plus the 40-byte 3.02 record.
  EXPECT_EQ(block302.size(), 42);
  EXPECT_EQ(block302.toHex(' '), (QByteArray("\x01\x02", 2) + AsSent(V302Record(), "03.02")).toHex(' '));
  auto v221 = tEcrFnct::New<tEcrPrgCrs3000MemAllocV221>(nullptr);
  Receive(*v221, {Framed(OneByteCoupon())});
  const QByteArray block = SendBlock(*v221);
  // 38 = 2 + 36; the spare byte goes out as zero.
  EXPECT_EQ(block.size(), 38);
  EXPECT_EQ(block.toHex(' '), (QByteArray("\x01\x02", 2) + AsSent(OneByteCoupon(), "02.26")).toHex(' '));
  EXPECT_EQ(block.back(), '\0') << "byte 35 is spare";
  auto v402 = tEcrFnct::New<tEcrPrgCrs3000MemAllocV402>(nullptr);
  Receive(*v402, {Framed(V402Record())});
  const QByteArray block402 = SendBlock(*v402);
  // 39 = 2 + 37; from byte 2 on, the block must equal the record with its ROM text as characters.
  EXPECT_EQ(block402.size(), 39);
  EXPECT_EQ(block402.mid(2).toHex(' '), AsSent(V402Record(), "04.02").toHex(' '));
}

// Whatever form of the ROM version the register sent (the digits as the codes 0 to 9, as
// characters, the zero bytes of a register never programmed), it goes back as the
// characters it reads as; also after another field was changed in its window.
TEST_F(MemAlloc, TheRomVersionGoesBackAsTheCharactersItReadsAs) {
  struct Case {
    const char* received;
    const char* text;
    const char* sent;
  };
  // Each case gives the ROM bytes as received, the text the row shows, and the bytes a send writes
  // back.
  const Case cases[] = {
      {"00 03 2e 00 02", "03.02", "30 33 2e 30 32"},
      {"30 33 2e 30 32", "03.02", "30 33 2e 30 32"},
      {"00 00 00 00 00", "00000", "30 30 30 30 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    auto v302 = tEcrFnct::New<tEcrPrgCrs3000MemAllocV302>(nullptr);
    // Replaces only the five ROM bytes of an otherwise unchanged 3.02 record.
    Receive(*v302, {Framed(QByteArray::fromHex(QByteArray(c.received).replace(' ', "")) + V302Record().mid(5))});
    EXPECT_EQ(Row(*v302).value("Rom Version").toString(), QLatin1String(c.text));
    EXPECT_EQ(SendBlock(*v302).mid(2, 5).toHex(' '), QByteArray(c.sent));
    TTable& table = v302->OpenTable();
    // Takes the row's digest before the edit, so that NoteChanged can compare against it.
    const QByteArray before = MemAllocOrigin::Digest(table);
    table.Edit();
    table.FieldByName(QStringLiteral("Cashier")).SetAsInteger(22);
    table.Post();
    MemAllocOrigin::NoteChanged(*v302, table, before); // as its window notes a change
    v302->CloseTable();
    const QByteArray changed = SendBlock(*v302);
    EXPECT_EQ(changed.mid(2, 5).toHex(' '), QByteArray(c.sent));
    // Cashier sits at record bytes 17 and 18, after the 13-byte head and the two-byte Coupon and
    // Employee, so block bytes 19 and 20 must read BCD 00 22.
    EXPECT_EQ(changed.mid(2 + 17, 2).toHex(' '), QByteArray("00 22")) << "the change goes";
  }
}

// With the one-byte Coupon of the 2.21 layout, 150 cannot be encoded. The send must throw
// EEncodeAborted with this message instead of writing a block.
TEST_F(MemAlloc, AValueTheRecordCannotHoldAbortsTheSend) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAllocV221>(nullptr);
  Receive(*prg, {Framed(OneByteCoupon())});
  TTable& table = prg->OpenTable();
  table.Edit();
  table.FieldByName(QStringLiteral("Coupon")).SetAsInteger(150); // one BCD byte holds 99
  table.Post();
  MemAllocOrigin::NoteReceived(*prg, prg->ClassType(), table); // its own, as a receive notes it
  prg->CloseTable();
  try {
    SendBlock(*prg);
    FAIL() << "no exception";
  } catch (const EEncodeAborted& e) {
    EXPECT_EQ(e.Message(), "Got Exception Converting Data, Aborting");
  }
}

// Sessions that log on together share the table; each takes its sizes from its own record.
TEST_F(MemAlloc, TheSizesComeFromTheObjectsOwnReceiveNotTheSharedTable) {
  // Both logon objects are of the base class, and each has its own driver with a different ROM.
  auto first = Driver("tEcrCrs3000V0302");
  auto second = Driver("tEcrCrs3000V0402");
  auto logon1 = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(first.get());
  auto logon2 = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(second.get());
  Receive(*logon1, {Framed(V302Record())});
  Receive(*logon2, {Framed(V402Record())});
  // Each call must write into its own driver's EcrSizes from its own received record, even though
  // the rows of the two sessions share one table.
  logon1->SetEcrSizes();
  logon2->SetEcrSizes();
  const TEcrSizes& sizes1 = dynamic_cast<tEcrCrs3000&>(*first).EcrSizes;
  const TEcrSizes& sizes2 = dynamic_cast<tEcrCrs3000&>(*second).EcrSizes;
  EXPECT_EQ(sizes1.RomVersion(), "03.02");
  EXPECT_EQ(sizes1.Count(QStringLiteral("Spec Itm Stock")), 77);
  EXPECT_EQ(sizes2.RomVersion(), "04.02");
  EXPECT_TRUE(sizes2.Flag(QStringLiteral("Logo")));
  // Credit Tracking has no place in the 4.02 record, so its count is zero.
  EXPECT_EQ(sizes2.Count(QStringLiteral("Credit Tracking")), 0);
}

TEST_F(MemAlloc, NothingReceivedLeavesTheSizes) {
  auto driver = Driver("tEcrCrs3000V0302");
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(driver.get());
  // With nothing received, the driver's sizes stay empty.
  prg->SetEcrSizes();
  EXPECT_TRUE(dynamic_cast<tEcrCrs3000&>(*driver).EcrSizes.IsEmpty());
  auto orphan = tEcrFnct::New<tEcrPrgCrs3000MemAlloc>(nullptr);
  // A base object with no driver has nowhere to put the sizes, and the call fails with
  // EAssertionFailed.
  EXPECT_THROW(orphan->SetEcrSizes(), EAssertionFailed);
}

TEST_F(MemAlloc, ConstantsTableAndRegistration) {
  auto prg = tEcrFnct::New<tEcrPrgCrs3000MemAllocV302>(nullptr);
  EXPECT_EQ(prg->GetPrgCode(), 14);
  EXPECT_EQ(prg->GetPrgName(), "Memory Allocation");
  EXPECT_EQ(prg->LocalTableName(), "Default.tEcrPrgCrs3000MemAlloc");
  // 40 is the length of the 3.02 record built above.
  EXPECT_EQ(prg->GetPrgRecSize(), 40);
  EXPECT_EQ(tEcrFnct::New<tEcrPrgCrs3000MemAllocV402>(nullptr)->GetMaintFormClass(), "TFmEcrPrgCrs3000MemAllocV402");
  EXPECT_EQ(prg->GetMaintFormClass(), "TFmEcrPrgCrs3000MemAlloc");
  const auto def = prg->DescribeTable();
  ASSERT_TRUE(def);
  // The table holds 26 fields: the union of all layouts, from Rom Version first to RCPT Language
  // last.
  ASSERT_EQ(def->fields.size(), 26);
  EXPECT_EQ(def->fields[0].name, "Rom Version");
  EXPECT_EQ(def->fields[21].name, "Spec Itm Stock");
  EXPECT_EQ(def->fields[25].name, "RCPT Language");
  // Each version class is registered for streaming, while the base class is not and looking it up
  // throws EClassNotRegistered.
  for (const char* name : {"tEcrPrgCrs3000MemAllocV221", "tEcrPrgCrs3000MemAllocV225", "tEcrPrgCrs3000MemAllocV302",
                           "tEcrPrgCrs3000MemAllocV402"})
    EXPECT_NO_THROW((void)FindStreamable(QString::fromLatin1(name))) << name;
  EXPECT_THROW((void)FindStreamable(QStringLiteral("tEcrPrgCrs3000MemAlloc")), EClassNotRegistered);
  // A 4.02 driver can find the 4.02 program by its class name.
  EXPECT_NE(Driver("tEcrCrs3000V0402")->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000MemAllocV402")), nullptr);
}

// The list the 4.02 window's language drop-downs show and take.
TEST(MemAllocLanguage, TextsAndTypedNames) {
  const PrgDisplayList list = MemAllocLanguage::List();
  EXPECT_EQ(list.TextOf(0), "English");
  EXPECT_EQ(list.TextOf(1), "Chinese");
  EXPECT_EQ(list.TextOf(2), "Korean");
  // A value outside the list, and a null value, both show the text of 0.
  EXPECT_EQ(list.TextOf(7), "English");
  EXPECT_EQ(list.TextOf(QVariant()), "English");
  const struct {
    const char* typed;
    int value;
  } cases[] = {{" korean ", 2}, {"Chinese (simplified)", 1}, {"French", 0}, {"KOREAN OR CHINESE", 1}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(list.ValueOfTyped(QLatin1String(c.typed), 2), QVariant(c.value)) << c.typed;
  // The list does not accept the typed character '3'.
  EXPECT_FALSE(list.Accepts(QLatin1Char('3')));
}

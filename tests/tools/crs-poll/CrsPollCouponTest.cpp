// Register program 19, the coupons, through crs-poll against the simulated register: a
// 3.02 register keeps the 62-byte record, a 2.24 register the 27-byte one. A receive stores
// the coupons, a send builds them back from the tables: every byte the record carries
// as it came, the edited field in its new bytes, and in the 27-byte record zeros where the
// register held something the record does not carry.
#include "CrsPollFixture.h"

#include "ProgramTables.h"

namespace {
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// "FREE COFFEE" at 12.34, CLU 123456, Tax1 and Net, Inactive and Display Qty, 6/15/01 to
// 12/31/95, any link, three times, 12.5 % off; links PLU 100 x1, DC 5 x2, PLU x7.
const char* const kFreeCoffee =
    "46 52 45 45 20 43 4F 46 46 45 45 20  00 01 23 4C  12 34 56  88 12  06 15 01 12 31 95  02 03  01 25 0C"
    "  00 01 00 00 1C 01  00 00 00 00 0C 00  00 00 05 00 2C 02  00 00 00 00 0C 00  00 00 00 00 7C 01";
// "TEA" at 1.50, no flags, no dates, all links, once, no discount, no links.
const char* const kTea =
    "54 45 41 20 20 20 20 20 20 20 20 20  00 00 15 0C  00 00 00  00 00  00 00 00 00 00 00  01 01  00 00 0C"
    "  00 00 00 00 0C 01  00 00 00 00 0C 01  00 00 00 00 0C 01  00 00 00 00 0C 01  00 00 00 00 0C 01";
// The same with 8.75 % off.
const char* const kTeaDiscounted =
    "54 45 41 20 20 20 20 20 20 20 20 20  00 00 15 0C  00 00 00  00 00  00 00 00 00 00 00  01 01  00 87 5C"
    "  00 00 00 00 0C 01  00 00 00 00 0C 01  00 00 00 00 0C 01  00 00 00 00 0C 01  00 00 00 00 0C 01";

// 27 bytes: "HALF OFF" at 12.34 with Tax1, Preset and Net; the register's own bytes 16-18 and
// 20-26 are not the record's and come back as zeros.
const char* const kHalfOffHeld = "48 41 4C 46 20 4F 46 46 20 20 20 20  00 01 23 4C  12 34 56  A8  01 02 03 04 05 06 07";
const char* const kHalfOffSent = "48 41 4C 46 20 4F 46 46 20 20 20 20  00 01 23 4C  00 00 00  A8  00 00 00 00 00 00 00";
const char* const kBogo = "42 4F 47 4F 20 20 20 20 20 20 20 20  00 00 00 0C  00 00 00  40  00 00 00 00 00 00 00";
const char* const kBogoAt250 = "42 4F 47 4F 20 20 20 20 20 20 20 20  00 00 25 0C  00 00 00  40  00 00 00 00 00 00 00";

struct CouponCase {
  const char* name;
  const char* rom;
  QByteArray held; // the register's one block, numbered as on the line
  const char* table;
  const char* field; // edited in row 2
  QVariant value;
  QByteArray sent;
};

void PrintTo(const CouponCase& c, std::ostream* os) { *os << c.name; }

const CouponCase kCases[] = {
    {"Rom302",
     "3.02",
     Hex("00 02") + Hex(kFreeCoffee) + Hex(kTea),
     "Front.EcrPrgCrs3000Coupon",
     "Discount",
     8.75,
     Hex("00 02") + Hex(kFreeCoffee) + Hex(kTeaDiscounted)},
    {"Rom224",
     "2.24",
     Hex("00 02") + Hex(kHalfOffHeld) + Hex(kBogo),
     "Front.EcrPrgCrs3000Coupon224",
     "Price/Halo",
     2.5,
     Hex("00 02") + Hex(kHalfOffSent) + Hex(kBogoAt250)},
};

class CrsPollCoupon : public CrsPollCli, public ::testing::WithParamInterface<CouponCase> {
protected:
  QString DataDir() const { return dir.filePath(QStringLiteral("data")); }
  PollResult RunOn(const CouponCase& c, const char* action) {
    return Run({"--rom", QString::fromLatin1(c.rom), QString::fromLatin1(action), "19", "--data", DataDir(),
                "--program-id", "Front"});
  }
};
} // namespace

TEST_P(CrsPollCoupon, ReceiveStoresTheCouponsAndSendGivesTheirBytesBack) {
  const CouponCase& c = GetParam();
  const QString table = QString::fromLatin1(c.table);
  sim.SetProgram(19, {c.held});
  PollResult r = RunOn(c, "--receive");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  ASSERT_FALSE(r.out.isEmpty());
  EXPECT_EQ(r.out.last(), QStringLiteral("Stored: %1, 2 rows").arg(table));
  {
    ProgramTables tables(DataDir());
    EXPECT_EQ(tables.Get(table, "Number", 2), QVariant(2));
    EXPECT_DOUBLE_EQ(tables.Get(table, "Price/Halo", 1).toDouble(), 12.34);
    EXPECT_TRUE(tables.Get(table, "Net", 1).toBool());
    tables.Set(table, QString::fromLatin1(c.field), 2, c.value);
  }
  sim.ClearTranscript();
  r = RunOn(c, "--send-program");
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(Sent().mid(0, 2), QStringList({Cmd("E0 0E"), "> ACK"}));
  ASSERT_EQ(sim.Program(19).size(), 1);
  EXPECT_EQ(sim.Program(19)[0].toHex(' '), c.sent.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Coupon, CrsPollCoupon, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// On a 3.02 register the dates and links arrive as numbers of their own.
TEST_F(CrsPollCoupon, A302CouponKeepsItsDatesAndLinks) {
  sim.SetProgram(19, {Hex("00 01") + Hex(kFreeCoffee)});
  ASSERT_EQ(RunOn(kCases[0], "--receive").exitCode, 0);
  ProgramTables tables(DataDir());
  const QString table = QStringLiteral("Front.EcrPrgCrs3000Coupon");
  const struct {
    const char* field;
    int value;
  } expected[] = {{"CLU", 123456}, {"StartMonth", 6}, {"StartDay", 15}, {"StartYear", 1}, {"EndYear", 95},
                  {"AllAny", 2},   {"Repeat", 3},     {"DC1", 100},     {"PluDc3", 2},    {"ReqQty5", 7}};
  for (const auto& e : expected) EXPECT_EQ(tables.Get(table, e.field, 1).toInt(), e.value) << e.field;
  EXPECT_DOUBLE_EQ(tables.Get(table, "Discount", 1).toDouble(), 12.5);
}

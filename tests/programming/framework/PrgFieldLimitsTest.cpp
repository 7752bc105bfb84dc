// The limits a field's place in the register's record gives it: the digits and sign of a
// packed number (and a two-byte field's FF FF), a byte's 0 to 255, a text's characters.
#include "model/EcrLayout.h"
#include "model/tEcrPrg.h"
#include "programming/framework/PrgFieldLimits.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// A record of each kind of place; "Total" is wider than 64 bits hold.
const EcrLayout& LimitsLayout() {
  static const EcrLayout layout{
      {25},
      {{"Count", TFieldType::Short, 0, EcrCoding::Bcd, {{0, 2}}},
       {"Price", TFieldType::Money, 0, EcrCoding::SignedBcd, {{2, 4}}, 100},
       {"Flags", TFieldType::Short, 0, EcrCoding::Byte, {{6, 1}}},
       {"Total", TFieldType::Number, 0, EcrCoding::Totaliser, {{7, 10}}, 100},
       {"Name", TFieldType::Alpha, 12, EcrCoding::Text, {{17, 8}}}}};
  return layout;
}

class tLimitsPrg : public tEcrPrg {
public:
  tLimitsPrg() : tEcrPrg(TBlank{}) {}
  const EcrLayout* RecordLayout() const override { return &LimitsLayout(); }
};
} // namespace

TEST(PrgFieldLimits, ANumberHoldsWhatItsPlaceCarries) {
  const tLimitsPrg program;
  const PrgFieldLimits limits(program, PrgFieldLimits::Scope::Register);
  const struct {
    const char* field;
    qint64 min, max;
    int decimals;
    bool ffff;
    int textLength;
    const char* below;
  } cases[] = {
      // The longest numbers are those of bytes with a digit nibble above 9: 165535 (FE FF),
      // 52949672.95 (FF FF FF FF).
      {"Count", 0, 9999, 0, true, 6, "Min Value is 0"},
      {"price", -9999999, 9999999, 2, false, 11, "Min Value is -99999.99"},
      {"Flags", 0, 255, 0, false, 3, "Min Value is 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const QList<PrgRangeRule> rules = limits.RulesOf(QLatin1String(c.field));
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].min, c.min);
    EXPECT_EQ(rules[0].max, c.max);
    EXPECT_EQ(rules[0].decimals, c.decimals);
    EXPECT_EQ(rules[0].InRange(65535), c.ffff || c.max >= 65535);
    EXPECT_EQ(limits.TextLength(QLatin1String(c.field)), c.textLength);
    EXPECT_EQ(rules[0].MessageFor(c.min - 1), QLatin1String(c.below));
    EXPECT_FALSE(rules[0].InRange(c.max + 1));
  }
}

TEST(PrgFieldLimits, ANumberWiderThanSixtyFourBitsAndATextHaveNoNumberRule) {
  const tLimitsPrg program;
  const PrgFieldLimits limits(program, PrgFieldLimits::Scope::Register);
  EXPECT_TRUE(limits.RulesOf(QStringLiteral("Total")).isEmpty());
  EXPECT_TRUE(limits.RulesOf(QStringLiteral("Name")).isEmpty());
  EXPECT_EQ(limits.Rules().size(), 3);
}

TEST(PrgFieldLimits, ATextLongerThanItsPlaceIsRefusedNotCut) {
  const tLimitsPrg program;
  const PrgFieldLimits limits(program, PrgFieldLimits::Scope::Register);
  EXPECT_EQ(limits.TextWidth(QStringLiteral("name")), 8);
  EXPECT_EQ(limits.TextLength(QStringLiteral("Name")), 8);
  EXPECT_TRUE(limits.TextRefusal(QStringLiteral("Name"), QStringLiteral("EIGHT CH")).isEmpty());
  EXPECT_EQ(limits.TextRefusal(QStringLiteral("Name"), QStringLiteral("NINE CHRS")),
            QStringLiteral("\"NINE CHRS\" holds 9 characters; field \"Name\" takes 8"));
  EXPECT_TRUE(limits.TextRefusal(QStringLiteral("Count"), QStringLiteral("123456789")).isEmpty());
}

namespace {
// Numbers of every scale, one the record does not carry, and a code kept as text.
const EcrLayout& ScaledLayout() {
  static const EcrLayout layout{
      {16},
      {{"Number", TFieldType::Short, 0, EcrCoding::Bcd, {kNotInVariant}},
       {"Rate", TFieldType::Number, 0, EcrCoding::SignedBcd, {{0, 4}}, 10000},
       {"Cost", TFieldType::Money, 0, EcrCoding::SignedBcd, {{4, 5}}, 1000},
       {"Weight", TFieldType::Number, 0, EcrCoding::SignedBcd, {{9, 3}}},
       {"Code", TFieldType::Alpha, 4, EcrCoding::Bcd, {{12, 2}}},
       {"Tens", TFieldType::Number, 0, EcrCoding::Bcd, {{14, 2}}, 10}}};
  return layout;
}
} // namespace

// A number field carries the decimals of its place's scale; a field without a number's
// place carries none to hold: a text, a field the record does not carry.
TEST(PrgFieldLimits, ANumberCarriesTheDecimalsOfItsScale) {
  const tLimitsPrg program;
  const PrgFieldLimits limits(program, PrgFieldLimits::Scope::Typed);
  const PrgFieldLimits scaled(ScaledLayout(), PrgFieldLimits::Scope::Typed);
  const struct {
    const PrgFieldLimits& limits;
    const char* field;
    int decimals;
  } cases[] = {
      {limits, "Count", 0},   {limits, "price", 2},  {limits, "Flags", 0},  {limits, "Total", 2},
      {limits, "Name", -1},   {scaled, "Rate", 4},   {scaled, "Cost", 3},   {scaled, "Weight", 0},
      {scaled, "Number", -1}, {scaled, "Code", -1},  {scaled, "Tens", 1},   {scaled, "Missing", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.limits.Decimals(QLatin1String(c.field)), c.decimals) << c.field;
}

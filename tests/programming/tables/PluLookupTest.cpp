// The names of many PLU codes at once, as the PLU grid shows the PLUs its rows link.
#include "PluFixture.h"

#include "platform/engine/TTable.h"
#include "programming/tables/plu/PluLookup.h"

namespace {
class PluLookupNames : public PluFixture {};
} // namespace

TEST_F(PluLookupNames, EachCodeGetsItsPlusDescriptorInOrderAndNothingForNoPlu) {
  Store(Plu(), {PluRow(1, 11, "COFFEE"), PluRow(2, 12, "MILK"), PluRow(3, 13, "")});
  const std::unique_ptr<TTable> plus = PluLookup::SecondCursor(Plu().OpenTable());
  const QVariantList names =
      PluLookup::Descriptors(*plus, {qlonglong(12), QVariant(), qlonglong(999), qlonglong(12), qlonglong(11), qlonglong(13)});
  EXPECT_EQ(names, (QVariantList{QStringLiteral("MILK"), QVariant(), QVariant(), QStringLiteral("MILK"),
                                 QStringLiteral("COFFEE"), QString()}));
  EXPECT_EQ(PluLookup::Descriptors(*plus, {QVariant(), QVariant()}), (QVariantList{QVariant(), QVariant()}));
  EXPECT_TRUE(PluLookup::Descriptors(*plus, {}).isEmpty());
}

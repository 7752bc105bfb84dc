// The price of the PLU listing for other programs: the shortest decimal form of an
// amount in cents.
#include "programming/tables/plu/PluListingExport.h"

#include <gtest/gtest.h>

TEST(PluListingPrice, IsTheShortestDecimalForm) {
  const std::pair<qint64, const char*> cases[] = {{150, "1.5"},   {300, "3"},       {-200, "-2"}, {-125, "-1.25"},
                                                  {5, "0.05"},    {-50, "-0.5"},    {0, "0"},     {1234567, "12345.67"},
                                                  {9999999, "99999.99"}, {10, "0.1"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(PluListingExport::PriceText(cents), QLatin1String(text)) << cents;
}

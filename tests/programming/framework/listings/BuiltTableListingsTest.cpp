// Every program table that the ROM versions' drivers hold today: a table that names a
// print form has its listing, every field the listing prints is a field of a real table that
// prints on it (the 27-byte coupon lacks most of the coupon listing's), and the listing opens
// and prints on each such table, no caption under 7 points; a table without a print form has
// none.
#include "model/ModelFixture.h"
#include "RptOverflow.h"
#include "crs3000/Crs3000RomVersions.h"
#include "platform/engine/TTable.h"
#include "programming/framework/listings/PrgListing.h"
#include "programming/framework/listings/PrgListings.h"
#include "reports/engine/RptPdfWriter.h"
#include "store/streaming/StreamRegistry.h"

#include <QDir>

#include <QHash>
#include <QSet>

#include <functional>

namespace {
class BuiltTableListings : public ModelFixture {
protected:

  // One program of every class that some ROM version's driver holds.
  void ForEachBuiltProgram(const std::function<void(tEcrPrg&)>& visit) {
    QSet<QString> seen;
    for (const Crs3000RomVersion& rom : Crs3000RomVersions::All()) {
      std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(rom.ClassName));
      for (int i = 1; i <= driver->PrgCount(); ++i) {
        tEcrPrg& program = *driver->Prg(i);
        if (seen.contains(program.ClassName())) continue;
        seen << program.ClassName();
        SCOPED_TRACE(program.ClassName().toStdString());
        visit(program);
      }
    }
    EXPECT_FALSE(seen.isEmpty());
  }
};
} // namespace

TEST_F(BuiltTableListings, EachBuiltTablesListingOpensOnItsRealTable) {
  QStringList listed;
  QHash<QString, QSet<QString>> missing; // by listing: the printed fields some table lacks
  ForEachBuiltProgram([&](tEcrPrg& program) {
    const QString formClass = program.GetPrintFormClass();
    if (formClass.isEmpty()) {
      EXPECT_EQ(PrgListingOf(program), nullptr);
      return;
    }
    const PrgListingSpec* spec = PrgListingSpecOf(formClass);
    ASSERT_NE(spec, nullptr) << "no listing " << formClass.toStdString();
    listed << formClass;
    TTable& table = program.OpenTable();
    QSet<QString>& lacked = missing[formClass];
    const bool first = !listed.mid(0, listed.size() - 1).contains(formClass);
    QSet<QString> lacks;
    for (const QString& field : PrgListingTableFields(*spec))
      if (!table.FindField(field)) lacks << field;
    lacked = first ? lacks : lacked.intersect(lacks);
    if (table.IsEmpty()) {
      table.Append();
      table.Fields(0).SetAsInteger(1);
      table.Post();
    }
    const std::unique_ptr<PrgListingRun> run = PrgListingOf(program);
    ASSERT_NE(run, nullptr);
    const std::optional<RptPageModel> model = run->Generate();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->title, QString::fromLatin1(spec->title));
    // No caption is squeezed into type too small to read.
    EXPECT_EQ(RptPrintedUnder(*model, 7), "");
    // TB_LISTINGS_PDF_DIR=folder keeps each real table's listing there, to look at.
    const QString folder = qEnvironmentVariable("TB_LISTINGS_PDF_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
      RptPdfWriter::Write(*model, QDir(folder).filePath(program.ClassName() + QStringLiteral(".pdf")));
    program.CloseTable();
  });
  for (auto it = missing.cbegin(); it != missing.cend(); ++it)
    EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << " prints fields no table of it has: "
                                      << QStringList(it.value().values()).join(u',').toStdString();
  // Every listing here belongs to a table that is built (PLU Replace prints the PLUs'
  // listing too).
  listed.removeDuplicates();
  listed.sort();
  QStringList all = PrgListingClassNames();
  all.sort();
  EXPECT_EQ(listed, all);
}

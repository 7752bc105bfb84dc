/*
 * Sets up what the PLU window tests share. The constructor registers the table windows and
 * programming forms, then picks the ROM "3.02" driver. A test fills a program's table with Store
 * and PluRow, opens windows with Make, drives them with Activate and Type, and reads the
 * prompter's texts with Shown. Teardown keeps a set order: the windows go first, then the shared
 * source, then each program's table is closed.
 */
#include "PluFormsFixture.h"

#include "crs3000/Crs3000RomVersions.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/TableWindows.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QTest>

PluFormsFixture::PluFormsFixture() {
  RegisterTableWindows();
  RegisterProgrammingForms();
  // A test can call UseRom again, and that call replaces the driver.
  UseRom(QStringLiteral("3.02"));
}

PluFormsFixture::~PluFormsFixture() {
  forms.clear(); // the windows go before the source they show
  source.reset();
  // Programs are numbered from 1 to PrgCount, both ends included.
  if (driver)
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->CloseTable();
}

void PluFormsFixture::UseRom(const QString& rom) {
  // Every version whose ROM name matches replaces the driver, so the last match is kept. With no
  // match the driver stays as it was, and on the first call the assert then fails.
  for (const Crs3000RomVersion& version : Crs3000RomVersions::All())
    if (version.RomName == rom) driver = tEcr::New(ClassByName(version.ClassName));
  ASSERT_NE(driver, nullptr) << rom.toStdString();
}

tEcrPrg& PluFormsFixture::Program(const char* className) {
  tEcrPrg* program = driver->FindPrgByClass(QLatin1String(className));
  // Throws with the class's name in the message rather than handing back a null reference.
  if (!program) throw std::runtime_error(std::string("the driver has no ") + className);
  return *program;
}

void PluFormsFixture::Store(tEcrPrg& program, const QList<QVariantMap>& rows) {
  TTable& table = program.OpenTable();
  for (const QVariantMap& row : rows) {
    table.Append();
    // Each key must be a field name of the table; a field whose key is left out is not set here.
    for (auto it = row.cbegin(); it != row.cend(); ++it) table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
  }
  // Goes back to the first row, so windows opened next start there.
  table.First();
}

QVariantMap PluFormsFixture::PluRow(qint64 memoryNumber, qint64 code, const QString& descriptor, double price) {
  // An empty descriptor becomes ITEM and the code, so code 12 gives "ITEM 12". All flags are set
  // false and all numbers 0, so a test makes a blank field by removing its key.
  QVariantMap row{{QStringLiteral("Memory Number"), memoryNumber},
                  {QStringLiteral("PluCode"), code},
                  {QStringLiteral("Descriptor"), descriptor.isEmpty() ? QStringLiteral("ITEM %1").arg(code) : descriptor},
                  {QStringLiteral("PriceHalo"), price}};
  for (const char* flag : {"Tax1", "Tax2", "Tax3", "Tax4", "Preset", "Inactive", "Negative", "PrintRed", "Memo", "Promo",
                           "Disc", "Disp", "Kitchen", "Journal", "Receipt", "NonAdd", "AutoGrill", "Scale", "SpItmStk",
                           "ShftTyp1", "ShftTyp2", "ShftTyp3", "Cndmnt", "CndmntTyp", "Deposit", "NegInvt"})
    row.insert(QLatin1String(flag), false);
  for (const char* number : {"ShftTyp", "Coupon1", "Coupon2", "Coupon3", "KpGroup", "KvGroup", "KvColor", "CndmntTblChain",
                             "PieceCnt", "RecipeNum", "PrdMxGrp1", "PrdMxGrp2", "SubGrp", "KggNum", "LinkPlu",
                             "TareWgtTbl", "MenuLkup", "Gift", "DisCat"})
    row.insert(QLatin1String(number), 0);
  return row;
}

void PluFormsFixture::Activate(QWidget* form) {
  form->show();
  form->activateWindow();
  (void)QTest::qWaitForWindowActive(form);
  QApplication::processEvents();
}

void PluFormsFixture::Type(QWidget* form, const char* edit, const QString& text) {
  auto* line = form->findChild<QLineEdit*>(QLatin1String(edit));
  ASSERT_NE(line, nullptr) << edit;
  line->setFocus();
  // All the text is selected so that typing replaces it. An empty text is made by pressing Delete
  // on that selection, and Tab leaves the edit so its exit handling runs.
  line->selectAll();
  if (text.isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
  else QTest::keyClicks(line, text);
  QTest::keyClick(line, Qt::Key_Tab);
}

QStringList PluFormsFixture::Shown() {
  // The texts are taken before the list is cleared, so each call gives only what was shown since
  // the call before.
  const QStringList texts = prompter.Texts();
  prompter.shown.clear();
  return texts;
}

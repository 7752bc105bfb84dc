// The pick list of the Function Keys program: the catalogue's keys by title, each opening
// the editor of its pattern over its own row.
#include "FnKeyFormsFixture.h"

#include "programming/tables/forms/TFrmFuncKeyEditor.h"
#include "programming/tables/forms/TFunctionKey.h"
#include "programming/tables/forms/TdmEcrPrgCrs3000FnctKys.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPattern11.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000FuncKeysPickList.h"
#include "programming/tables/functionkeys/tEcrPrgCrs3000FnctKys.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
using FuncKeysPickList = FnKeyFormsFixture;

// Creates the pick list through the form factory by its class name and puts it in forms, which
// keeps it alive until the test ends; the cast answers null if the factory made a form of another
// class.
TfrmEcrPrgCrs3000FuncKeysPickList* MakePickList(tEcrPrg* program, TPrgDataSource& source,
                                                std::vector<std::unique_ptr<TFrmEcrPrgMnt>>& forms) {
  auto* form = TFrmEcrPrgMnt::CreateMnt(QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPickList"), nullptr, program, source);
  forms.emplace_back(form);
  return dynamic_cast<TfrmEcrPrgCrs3000FuncKeysPickList*>(form);
}

// Reads the titles in the list's own row order, so the sort check below sees the order the user
// sees.
QStringList Titles(const QListWidget& list) {
  QStringList titles;
  for (int i = 0; i < list.count(); ++i) titles << list.item(i)->text();
  return titles;
}

// What the editor showed when it opened modally; pattern 0 and tag -1 stay when no editor was
// handed over or the title was not found.
struct Opened {
  QString formClass;
  int pattern = 0;
  QString caption;
  int tag = -1;
  QString shownNumber;
};

// Opens the title with a double click, or with Enter or OK once it is selected; answers
// what opened.
enum class OpenBy { DoubleClick, Enter, Ok };
// Selecting and scrolling to the one exact match keeps its rectangle inside the viewport, so the
// double click below lands on it.
Opened Pick(TfrmEcrPrgCrs3000FuncKeysPickList& list, const QString& title, OpenBy by = OpenBy::DoubleClick) {
  const QList<QListWidgetItem*> found = list.lbxKeys->findItems(title, Qt::MatchExactly);
  EXPECT_EQ(found.size(), 1) << title.toStdString();
  if (found.isEmpty()) return {};
  list.lbxKeys->setCurrentItem(found[0]);
  list.lbxKeys->scrollToItem(found[0]);
  Opened opened;
  // The handler is set before the key or click that opens the editor, and it copies the editor's
  // class, pattern, caption, tag and shown key number into opened.
  WhenModal([&](QWidget* form) {
    ASSERT_NE(form, nullptr);
    auto* editor = dynamic_cast<TFrmFuncKeyEditor*>(form);
    ASSERT_NE(editor, nullptr);
    opened = {form->metaObject()->className(), editor->Pattern(), form->windowTitle(), editor->Tag,
              form->findChild<QLabel*>(QStringLiteral("dbtKeyNumber"))->text()};
  });
  // Enter goes to the list itself, not the form; OK is a real mouse click on btnOK.
  if (by == OpenBy::Enter)
    QTest::keyClick(list.lbxKeys, Qt::Key_Return);
  else if (by == OpenBy::Ok)
    QTest::mouseClick(list.btnOK, Qt::LeftButton);
  else {
    // Mouse events of an item view go to its viewport, at the item's centre in viewport
    // coordinates; a single click comes first, then the double click, then the release.
    const QPoint at = list.lbxKeys->visualItemRect(found[0]).center();
    QTest::mouseClick(list.lbxKeys->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.lbxKeys->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.lbxKeys->viewport(), Qt::LeftButton, {}, at);
  }
  return opened;
}

// The titles are sorted case-insensitively, with a case-sensitive compare breaking ties: "Scale"
// comes before "SVC-No Print" because "sc" sorts before "sv", although a plain compare would put
// 'V' (0x56) before 'c' (0x63).
TEST_F(FuncKeysPickList, ListsTheCatalogueByTitleWhateverTheKeyNumbers) {
  auto* list = MakePickList(program, *source, forms);
  ASSERT_NE(list, nullptr);
  const QStringList titles = Titles(*list->lbxKeys);
  ASSERT_EQ(titles.size(), 252);
  for (int i = 1; i < titles.size(); ++i) {
    const int folded = titles[i - 1].compare(titles[i], Qt::CaseInsensitive);
    EXPECT_TRUE(folded < 0 || (folded == 0 && titles[i - 1] < titles[i])) << titles[i - 1].toStdString();
  }
  EXPECT_EQ(titles.first(), QStringLiteral("#"));
  EXPECT_LT(titles.indexOf(QStringLiteral("Scale")), titles.indexOf(QStringLiteral("SVC-No Print")));
  EXPECT_LT(titles.indexOf(QStringLiteral("Force Auth")), titles.indexOf(QStringLiteral("Foreign Currency 1")));
  EXPECT_EQ(list->windowTitle(), QStringLiteral("Function Keys"));
}

// The program's Maintain opens the pick list as its window; the handler records an empty class
// name if it is handed null.
TEST_F(FuncKeysPickList, IsTheWindowTheProgramMaintainsItsKeysIn) {
  QString shown;
  WhenModal([&](QWidget* form) { shown = form ? form->metaObject()->className() : QString(); });
  program->Maintain();
  EXPECT_EQ(shown, QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPickList"));
}

// The key number appears both as the editor's Tag and as the dbtKeyNumber label: 159 for this
// look-up key and 283 for Round Total.
TEST_F(FuncKeysPickList, OpensTheEditorOfTheChosenKeysPatternOnItsRow) {
  auto* list = MakePickList(program, *source, forms);
  list->show();
  const Opened lookUp = Pick(*list, QStringLiteral("Table Look Up  3"));
  EXPECT_EQ(lookUp.formClass, QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPattern11"));
  EXPECT_EQ(lookUp.pattern, 11);
  EXPECT_EQ(lookUp.caption, QStringLiteral("Table Look Up  3"));
  EXPECT_EQ(lookUp.tag, 159);
  EXPECT_EQ(lookUp.shownNumber, QStringLiteral("159"));
  const Opened round = Pick(*list, QStringLiteral("Round Total"), OpenBy::Enter);
  EXPECT_EQ(round.pattern, 12);
  EXPECT_EQ(round.caption, QStringLiteral("Round Total"));
  EXPECT_EQ(round.tag, 283);
  EXPECT_EQ(round.shownNumber, QStringLiteral("283"));
  EXPECT_TRUE(list->isVisible()); // the list stays for the next key
}

// OK opens the selected key's editor as a double click does, and the list stays open for
// the next key; with no title selected it opens nothing. Cancel and the window's close
// button close the list.
TEST_F(FuncKeysPickList, OkOpensTheSelectedKeyAndKeepsTheListOpen) {
  auto* list = MakePickList(program, *source, forms);
  list->show();
  const Opened round = Pick(*list, QStringLiteral("Round Total"), OpenBy::Ok);
  EXPECT_EQ(round.pattern, 12);
  EXPECT_EQ(round.caption, QStringLiteral("Round Total"));
  EXPECT_EQ(round.tag, 283);
  EXPECT_TRUE(list->isVisible());

  list->lbxKeys->setCurrentItem(nullptr);
  bool opened = false;
  // Only a widget other than the list counts as opened, and such a widget is rejected at once so
  // that it cannot hold up the test.
  WhenModal([&](QWidget* form) {
    opened = form != nullptr && form != list;
    if (opened) static_cast<QDialog*>(form)->reject();
  });
  QTest::mouseClick(list->btnOK, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(list->isVisible());

  // Cancel rejects the dialog; a second list is then closed through its window instead.
  QTest::mouseClick(list->btnCancel, Qt::LeftButton);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(list->result(), QDialog::Rejected);
  auto* closed = MakePickList(program, *source, forms);
  closed->show();
  closed->close();
  EXPECT_FALSE(closed->isVisible());
}

TEST_F(FuncKeysPickList, EnterWithoutASelectedTitleOpensNothingAndKeepsTheList) {
  auto* list = MakePickList(program, *source, forms);
  list->show();
  list->lbxKeys->setCurrentItem(nullptr);
  bool opened = false;
  WhenModal([&](QWidget* form) { opened = form != nullptr && form != list; });
  QTest::keyClick(list->lbxKeys, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(list->isVisible());
}

// The catalogue is bound to the fixture's source and table, so a key it maintains would write into
// the same rows that Field reads. Patterns 0 and 15 are outside the declared set, and each one
// brings up its own message.
TEST_F(FuncKeysPickList, AKeyOfNoKnownPatternSaysUnsupportedPatternAndOpensNothing) {
  TdmEcrPrgCrs3000FnctKys catalogue;
  catalogue.dtsToUse = source.get();
  catalogue.tblToUse = &source->Table();
  for (const int pattern : {0, 15}) {
    TFunctionKey key;
    key.Title = QStringLiteral("Odd");
    key.KeyNumber = 20;
    key.Pattern = pattern;
    key.OnMaintain = [&](TFunctionKey& sender) { catalogue.Key000Maintain(sender); };
    key.DoMaintain();
  }
  EXPECT_EQ(prompter.Texts(), (QStringList{QStringLiteral("Unsupported Pattern"), QStringLiteral("Unsupported Pattern")}));
  EXPECT_EQ(Field(20, "KeyType").toInt(), 0);
}

// A default key has pattern 0 and no title, and DoMaintain without OnMaintain runs nothing;
// afterwards runs grows only when the handler is handed this very key.
TEST_F(FuncKeysPickList, AKeyWithoutAMaintainEventDoesNothing) {
  TFunctionKey key;
  EXPECT_EQ(key.Pattern, 0);
  EXPECT_TRUE(key.Title.isEmpty());
  key.DoMaintain(); // nothing to run, nothing raised
  int runs = 0;
  key.OnMaintain = [&](TFunctionKey& sender) { runs += &sender == &key; };
  key.DoMaintain();
  EXPECT_EQ(runs, 1);
}
} // namespace

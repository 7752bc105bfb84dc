// The grid window and the one-record window of a program table: activation, OK and
// Cancel, export and import, search, order by column title, copy, count and detail.
#include "FormsFixture.h"

#include "model/tEcrPrgMaint.h"

#include "programming/framework/PrgTextTransfer.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Each test opens the fixture's table, three rows ordered by Number: 1 Zebra, 2 apple, 3 Abacus,
// with column 1 the descriptor.
class GridForm : public FormsFixture {
protected:
  TFrmEcrPrgMntGrd* Grid() {
    auto* grid = Make<TFrmEcrPrgMntGrd>(QStringLiteral("TFrmEcrPrgMntGrd"));
    Activate(grid);
    return grid;
  }
  // Reads a cell through the grid's model rather than the table, so it checks what the grid shows.
  QString Cell(TFrmEcrPrgMntGrd* grid, int row, int column) {
    return grid->Model()->data(grid->Model()->index(row, column)).toString();
  }
  // The value of the source's current row, which moves with the grid's selection and with
  // searches.
  QString Current(const char* field) { return source->Table().FieldByName(QLatin1String(field)).AsString(); }
};

TEST_F(GridForm, ActivationEditsTheCurrentRowAndAnEmptyTableStartsANewOne) {
  TFrmEcrPrgMntGrd* grid = Grid();
  EXPECT_EQ(source->Table().State(), TDataSetState::Edit);
  EXPECT_EQ(grid->lblCount->text(), QStringLiteral("3"));
  grid->close();

  // Windows, source and table go in the fixture's teardown order before the program is replaced.
  // The new program has no initial rows and a new ID, so its window opens over an empty table of
  // its own.
  forms.clear();
  source.reset();
  program->CloseTable();
  program = tEcrFnct::New<tFormTestPrg>(nullptr);
  program->initRecs = 0;
  program->SetProgramID(QStringLiteral("Empty"));
  TFrmEcrPrgMntGrd* empty = Grid();
  EXPECT_EQ(source->Table().State(), TDataSetState::Insert);
  // The inserted row counts as a row of the model before it is posted, so an empty table shows one
  // line.
  EXPECT_EQ(empty->Model()->rowCount(), 1); // the new row shows before it is posted
}

TEST_F(GridForm, ANewRowGetsTheDefaultsOfItsFieldTypes) {
  Grid();
  // An inserted row has typed defaults rather than nulls: an empty string, false, a price of 0 and
  // a key.
  source->Insert();
  TTable& table = source->Table();
  EXPECT_EQ(table.FieldByName(QStringLiteral("Descriptor")).AsString(), QString());
  EXPECT_FALSE(table.FieldByName(QStringLiteral("Descriptor")).IsNull());
  EXPECT_FALSE(table.FieldByName(QStringLiteral("Active")).IsNull());
  EXPECT_FALSE(table.FieldByName(QStringLiteral("Active")).AsBoolean());
  EXPECT_EQ(table.FieldByName(QStringLiteral("Price")).AsMoney(), 0);
  EXPECT_FALSE(table.FieldByName(QStringLiteral("Number")).IsNull());
}

TEST_F(GridForm, OkInBrowseModeClosesWithoutStoringARow) {
  program->initRecs = 0;
  TFrmEcrPrgMntGrd* grid = Grid();
  ASSERT_EQ(source->Table().State(), TDataSetState::Insert);
  // Cancelling the automatic insert leaves browse mode, so OK has nothing to post and the table
  // stays empty.
  source->Cancel();
  grid->btnOKClick();
  EXPECT_EQ(grid->result(), QDialog::Accepted);
  EXPECT_EQ(Rows(QLatin1String("ProgDatabase"), program->LocalTableName()), 0);
}

TEST_F(GridForm, OkPostsTheRowBeingEditedAndCancelDropsIt) {
  auto* form = Make<TFrmEcrPrgMntCtrl>(QStringLiteral("TFrmEcrPrgMntCtrl"));
  Activate(form);
  source->Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("Changed"));
  form->btnCancel->click();
  EXPECT_EQ(Descriptors().first(), QStringLiteral("Zebra"));
  EXPECT_EQ(form->result(), QDialog::Rejected);

  auto* again = Make<TFrmEcrPrgMntCtrl>(QStringLiteral("TFrmEcrPrgMntCtrl"));
  Activate(again);
  source->Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("Changed"));
  // Ctrl+O works as OK: the pending change is posted and the dialog is accepted, unlike the Cancel
  // above.
  QTest::keyClick(again, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Descriptors().first(), QStringLiteral("Changed"));
  EXPECT_EQ(again->result(), QDialog::Accepted);
}

TEST_F(GridForm, ClosingTheGridKeepsTheRowBeingEdited) {
  TFrmEcrPrgMntGrd* grid = Grid();
  // Setting data through the model edits the row; closing the grid posts it rather than dropping
  // it.
  grid->Model()->setData(grid->Model()->index(1, 1), QStringLiteral("Edited"));
  grid->close();
  EXPECT_EQ(Descriptors().at(1), QStringLiteral("Edited"));
}

TEST_F(GridForm, ExportThenImportGivesBackTheRows) {
  TFrmEcrPrgMntGrd* grid = Grid();
  // A comma and quotes in a value check that export and import carry such text through unchanged.
  source->Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("a, \"quoted\""));
  // Export posts the pending edit first, then puts the current row back in Edit.
  grid->btnExportClick(); // the pending edit is posted first
  const QString path = PrgTextTransfer::ExportFolder() + QStringLiteral("/Default.tFormTestPrg.txt");
  EXPECT_TRUE(QFile::exists(path));
  ASSERT_FALSE(prompter.shown.isEmpty());
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Data exported to ") + path);
  EXPECT_EQ(source->Table().State(), TDataSetState::Edit);

  const QStringList exported = Descriptors();
  // The table is made to differ from the export: the pending edit is dropped, row 1 deleted, and
  // the new first row's descriptor changed and posted.
  source->Cancel();
  source->Delete();
  source->Table().First();
  source->Table().Edit();
  source->Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("Other"));
  source->Post();
  ASSERT_NE(Descriptors(), exported);

  // The scripted Yes answers the import's confirmation; the expectations below read that question,
  // then the count message.
  prompter.answers = {Prompter::Yes};
  grid->btnImportClick();
  ASSERT_GE(prompter.shown.size(), 2);
  EXPECT_EQ(prompter.shown[prompter.shown.size() - 2].text, QStringLiteral("Are you sure you want to Import from file?"));
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("3 rows were imported from ") + PrgTextTransfer::ExportFile(*program));
  EXPECT_EQ(Descriptors(), exported);
  EXPECT_TRUE(source->Table().Active());
  EXPECT_EQ(grid->lblCount->text(), QStringLiteral("3"));
  EXPECT_EQ(grid->Model()->rowCount(), 3);
}

TEST_F(GridForm, ImportAnsweredNoLeavesTheTable) {
  TFrmEcrPrgMntGrd* grid = Grid();
  grid->btnExportClick();
  source->Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("Kept"));
  source->Post();
  prompter.answers = {Prompter::No};
  grid->btnImportClick();
  EXPECT_EQ(Descriptors().first(), QStringLiteral("Kept"));
}

TEST_F(GridForm, AFailedImportSaysSoAndLeavesTheRowsOpen) {
  auto* form = Make<TFrmEcrPrgMntCtrl>(QStringLiteral("TFrmEcrPrgMntCtrl"));
  Activate(form);
  const QStringList before = Descriptors();
  // With no export file, the import fails before touching the table, which stays open with its row
  // in Edit.
  form->btnImport->click(); // no export file yet
  EXPECT_EQ(prompter.Texts().last(), QStringLiteral("Error opening import file."));
  EXPECT_EQ(Descriptors(), before);
  EXPECT_TRUE(source->Table().Active());
  EXPECT_EQ(source->Table().State(), TDataSetState::Edit);
}

// A file whose later line cannot be stored (a key twice) must not leave the rows before
// it in place of the table's: the window shows the rows it had, open and editable.
TEST_F(GridForm, AnImportFailingOnALineLeavesTheRowsTheWindowShows) {
  TFrmEcrPrgMntGrd* grid = Grid();
  grid->btnExportClick();
  QFile file(PrgTextTransfer::ExportFile(*program));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray first = file.readLine();
  file.close();
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray(first).replace("1,", "7,") + QByteArray(first).replace("1,", "8,") + first + first);
  file.close();
  const QStringList before = Descriptors();

  prompter.answers = {Prompter::Yes};
  grid->btnImportClick();
  EXPECT_TRUE(prompter.Texts().last().startsWith(QStringLiteral("The import was refused; the table was not changed.\n\nLine 4 ")))
      << prompter.Texts().last().toStdString();
  // The whole import is refused: the stored rows are unchanged and the grid shows its three rows
  // again, the first matching what was stored.
  EXPECT_EQ(Descriptors(), before);
  EXPECT_TRUE(source->Table().Active());
  EXPECT_EQ(source->Table().State(), TDataSetState::Edit);
  EXPECT_EQ(grid->Model()->rowCount(), 3);
  EXPECT_EQ(Cell(grid, 0, 1), before.first());
}

TEST_F(GridForm, SearchFindsTheFirstKeyThatBeginsWithTheValueInAnyCase) {
  TFrmEcrPrgMntGrd* grid = Grid();
  EXPECT_EQ(grid->SearchEntries(), (QStringList{QStringLiteral("Number"), QStringLiteral("Descriptor")}));
  grid->ChooseSearchEntry(1);
  struct Case {
    const char* value;
    const char* found;
  };
  // Each value is matched as a prefix of a descriptor in any case ("AP" finds apple). "q" matches
  // nothing, so the row found by "zeb" stays current.
  for (const Case& c : {Case{"ab", "Abacus"}, Case{"AP", "apple"}, Case{"zeb", "Zebra"}, Case{"q", "Zebra"}}) {
    grid->edtSearchValue->setText(QLatin1String(c.value));
    QTest::keyClick(grid->edtSearchValue, Qt::Key_Return);
    EXPECT_EQ(Current("Descriptor"), QLatin1String(c.found)) << c.value; // no match stays
  }
  grid->ChooseSearchEntry(0);
  // Searching by Number for "2" finds apple, and the grid's current row follows it to row 1.
  grid->edtSearchValue->setText(QStringLiteral("2"));
  grid->btnSearch->click();
  EXPECT_EQ(Current("Descriptor"), QStringLiteral("apple"));
  EXPECT_EQ(grid->DBGrid1->currentIndex().row(), 1);
}

TEST_F(GridForm, ATitleOfAnIndexedColumnOrdersByItsIndexAndOthersKeepTheOrder) {
  TFrmEcrPrgMntGrd* grid = Grid();
  QHeaderView* titles = grid->DBGrid1->horizontalHeader();
  // A real click on column 1's title orders by the Descriptor index: Abacus comes first and Zebra
  // last, with apple between, ignoring case.
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(source->Table().IndexName(), QStringLiteral("Descriptor"));
  EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("Abacus"));
  EXPECT_EQ(Cell(grid, 2, 1), QStringLiteral("Zebra"));
  // Price has no index, so its title leaves the order as it was. Column 0's title clears the index
  // name, and the table goes back to Number order with Zebra first.
  grid->DBGrid1TitleClick(2); // "Price" has no index of its own
  EXPECT_EQ(source->Table().IndexName(), QStringLiteral("Descriptor"));
  grid->DBGrid1TitleClick(0);
  EXPECT_EQ(source->Table().IndexName(), QString());
  EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("Zebra"));
}

TEST_F(GridForm, TheCountFollowsEveryPostAndDelete) {
  TFrmEcrPrgMntGrd* grid = Grid();
  // The count label follows a posted insert (4) and a delete (3) without the window being
  // reopened.
  source->Insert();
  source->Table().FieldByName(QStringLiteral("Number")).SetAsInteger(9);
  source->Post();
  EXPECT_EQ(grid->lblCount->text(), QStringLiteral("4"));
  source->Delete();
  EXPECT_EQ(grid->lblCount->text(), QStringLiteral("3"));
}

TEST_F(GridForm, CopyStartsANewRowWithTheCurrentValuesInTheGridsEditor) {
  TFrmEcrPrgMntGrd* grid = Grid();
  // The descriptor is emptied and posted first, so the copied row's empty descriptor is the value
  // carried over.
  source->Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QString());
  source->Post();
  grid->btnCopy->click();
  TTable& table = source->Table();
  EXPECT_EQ(table.State(), TDataSetState::Insert);
  // The copy keeps row 1's values, key included, and is appended as grid row 3 with an editor open
  // on its first column. It is not posted, so the database still has three rows.
  EXPECT_EQ(table.FieldByName(QStringLiteral("Number")).AsInteger(), 1);
  EXPECT_EQ(table.FieldByName(QStringLiteral("Price")).AsMoney(), 100);
  EXPECT_TRUE(table.FieldByName(QStringLiteral("Active")).AsBoolean());
  EXPECT_EQ(table.FieldByName(QStringLiteral("Descriptor")).AsString(), QString()); // the default
  EXPECT_EQ(grid->DBGrid1->currentIndex(), grid->Model()->index(3, 0));
  EXPECT_FALSE(grid->DBGrid1->viewport()->findChildren<QWidget*>().isEmpty()); // an editor is open
  EXPECT_EQ(Rows(QLatin1String("ProgDatabase"), program->LocalTableName()), 3); // not posted yet
}

// Types the text as a user does: the first key starts the cell's editor, the others go to
// whatever has the focus then; Enter stores it.
void TypeInto(QTableView* view, const QString& text) {
  // Each key goes to whatever has focus: the first starts the cell's editor, the rest go into it.
  for (const QChar c : text) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
    QTest::keyClick(target, c.toLatin1());
  }
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_Return);
  // The editor hands its text to the model only after it has closed, so the events must be
  // processed before the next click.
  QApplication::processEvents(); // the editor hands its text over once it has closed
}

// A click on a cell of another row makes that cell the current one, the one that takes the
// keys: what is typed next goes into it, not into the row's first column. Each move posts
// the row left.
TEST_F(GridForm, TypingAfterAClickInAnotherRowEditsTheClickedCell) {
  TFrmEcrPrgMntGrd* grid = Grid();
  QTableView* view = grid->DBGrid1;
  ASSERT_EQ(source->Table().State(), TDataSetState::Edit);
  const QStringList typed{QStringLiteral("ROBERT"), QStringLiteral("MARY"), QStringLiteral("ANN")};
  // Rows 1, 2 and 0 are edited in turn, and each click on another row posts the one left. The
  // final Post stores row 0, giving ANN, ROBERT and MARY in Number order.
  const int rows[] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    const QModelIndex cell = grid->Model()->index(rows[i], 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    EXPECT_EQ(view->currentIndex(), cell) << rows[i];
    EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{cell}) << rows[i];
    TypeInto(view, typed[i]);
  }
  source->Post();
  EXPECT_EQ(Descriptors(), (QStringList{"ANN", "ROBERT", "MARY"})); // by "Number", which no key changed
}

TEST_F(GridForm, LogicalColumnsPickFalseOrTrue) {
  TFrmEcrPrgMntGrd* grid = Grid();
  TPrgGridModel* model = grid->Model();
  EXPECT_EQ(Cell(grid, 0, 3), QStringLiteral("True"));
  EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("False"));
  const QModelIndex flag = model->index(1, 3);
  grid->DBGrid1->setCurrentIndex(flag);
  // A logical column's editor is a two-item pick list named PickList, False then True.
  grid->DBGrid1->edit(flag);
  auto* list = grid->DBGrid1->findChild<QComboBox*>(QStringLiteral("PickList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("False"));
  EXPECT_EQ(list->itemText(1), QStringLiteral("True"));
  list->setCurrentIndex(1);
  // Tab leaves the last column, commits True, and moves to the next row's first cell.
  QTest::keyClick(list, Qt::Key_Tab); // leaving the editor commits it; Tab goes on to the next cell
  EXPECT_EQ(grid->DBGrid1->currentIndex(), model->index(2, 0));
  source->Post();
  EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("True"));
}

TEST_F(GridForm, WithoutADetailFormTheDetailButtonIsHiddenAndCtrlDDoesNothing) {
  TFrmEcrPrgMntGrd* grid = Grid();
  EXPECT_TRUE(grid->btnDetail->isHidden());
  // The default program names no detail form, so Ctrl+D makes no window and DetailForm stays null.
  QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(grid->DetailForm(), nullptr);
}

TEST_F(GridForm, ALargeTableShowsItsFirstRowsWithoutReadingThemAll) {
  program->initRecs = 2000;
  TFrmEcrPrgMntGrd* grid = Grid();
  EXPECT_EQ(grid->lblCount->text(), QStringLiteral("2000"));
  // The count comes from the table's 2000 rows, while the model has read fewer: rows are fetched
  // as they are shown.
  EXPECT_LT(grid->Model()->RowsRead(), 2000);
  EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("Zebra"));
}

TEST_F(GridForm, PrintWithoutAListingPrintsTheWindowItself) {
  TFrmEcrPrgMntGrd* grid = Grid();
  QWidget* printed = nullptr;
  const auto saved = TFrmEcrPrgMnt::PrintImage();
  // PrintImage is a replaceable static hook. It is saved and restored around Ctrl+R so later tests
  // print as before, and the grid, having no listing, hands itself to it.
  TFrmEcrPrgMnt::PrintImage() = [&](QWidget& form) { printed = &form; };
  QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
  TFrmEcrPrgMnt::PrintImage() = saved;
  EXPECT_EQ(printed, grid);
}
} // namespace

// A narrow window wraps the top row: every button stays wholly inside the window and
// none covers another.
TEST_F(GridForm, ANarrowWindowStillShowsEveryButtonOfTheTopRow) {
  // Naming a detail form shows the Detail button, making the top row its widest.
  program->detailForm = QStringLiteral("TFrmEcrPrgMntCtrl"); // the widest row has Detail too
  TFrmEcrPrgMntGrd* grid = Grid();
  ASSERT_TRUE(grid->btnDetail->isVisible());
  // For each width the window must keep it exactly, and every visible button of the panel must lie
  // inside it without overlapping another.
  for (const int width : {560, 590, 620}) {
    grid->resize(width, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->width(), width);
    QList<QRect> shown;
    for (const QAbstractButton* button : grid->PnlCtrl->findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(grid)) continue;
      const QRect place(button->mapTo(grid, QPoint(0, 0)), button->size());
      EXPECT_TRUE(grid->rect().contains(place)) << width << " " << button->objectName().toStdString();
      for (const QRect& other : shown) EXPECT_FALSE(place.intersects(other)) << width << " " << button->objectName().toStdString();
      shown.append(place);
    }
    EXPECT_EQ(shown.size(), 13); // eight navigator buttons, then Copy, Print, Detail, Export and Import
    // Wrapping must not push the panel over the grid: it ends above the grid's top edge.
    EXPECT_LT(grid->PnlCtrl->geometry().bottom(), grid->DBGrid1->mapTo(grid, QPoint(0, 0)).y());
  }
}

namespace {
// A table exported and imported back in its window, or changed there and set back, holds
// the rows it was made with, yet they are its own now: Send All takes them for the user's,
// not for made-up ones. A window closed without a change leaves the table as it was.
TEST_F(GridForm, AnImportOrAChangeInItsWindowMakesTheRowsTheTablesOwn) {
  // With the one-record window as the maintenance form, opening and closing it with no change
  // leaves the rows as made.
  program->maintForm = QStringLiteral("TFrmEcrPrgMntCtrl");
  Maintain(*program, [](QWidget*) {});
  EXPECT_EQ(program->HeldRows(), tEcrPrg::TableRows::Made);
  // Ok acknowledges the export message and Yes confirms the import; after it the rows count as the
  // table's own.
  prompter.answers = {Prompter::Ok, Prompter::Yes};
  Maintain(*program, [](QWidget* form) {
    auto* window = dynamic_cast<TFrmEcrPrgMntCtrl*>(form);
    ASSERT_NE(window, nullptr);
    window->btnExport->click();
    window->btnImport->click();
  });
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("3 rows were imported from ") + PrgTextTransfer::ExportFile(*program));
  EXPECT_EQ(program->HeldRows(), tEcrPrg::TableRows::Own);

  // A new ID opens a different table, made anew, so the rows are made again until changed.
  program->SetProgramID(QStringLiteral("OTHER")); // a table of its own, made anew
  Maintain(*program, [](QWidget*) {});
  EXPECT_EQ(program->HeldRows(), tEcrPrg::TableRows::Made);
  tEcrPrg& changed = *program;
  Maintain(*program, [&changed](QWidget*) {
    TTable& table = changed.MaintLink()->DataSet();
    const QString was = table.FieldByName(QStringLiteral("Descriptor")).AsString();
    // The descriptor is changed and posted, then set back and posted. The table ends as it was,
    // yet a posted change counts, even though the window closes with Cancel.
    for (const QString& text : {QStringLiteral("Changed"), was}) {
      if (table.State() == TDataSetState::Browse) table.Edit();
      table.FieldByName(QStringLiteral("Descriptor")).SetAsString(text);
      table.Post();
    }
  }, "btnCancel");
  EXPECT_EQ(program->HeldRows(), tEcrPrg::TableRows::Own);
}
} // namespace

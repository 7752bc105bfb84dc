// "Last Saved" of a program received from the register tells when its data was last
// changed here: every local change of it stamps the time (a renumbering, Fill Blanks, a
// deleted row, an import, a keyboard level changed in the editor), and nothing else does
// (Verify, a renumbering of PLUs already in order, Fill Blanks with nothing blank, a
// keyboard level opened and closed unchanged). Each through the program's own window as
// Maintain shows it.
#include "PluFormsFixture.h"

#include "model/EcrForms.h"
#include "model/OwnRowsNote.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TDateTime.h"
#include "programming/framework/KbdEditRequest.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/tables/plu/PluReplaceState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
class LastSaved : public PluFormsFixture {
protected:
  LastSaved() {
    // A renumbering leaves a PLU Replace due under the Program ID, in the settings file
    // that outlives the test: one of the test's own.
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->SetProgramID(QStringLiteral("STAMPS"));
  }
  // The program's window as Maintain shows it: the step works it, then OK (or for a grid,
  // the window's close) ends it.
  void Maintain(tEcrPrg& program, const std::function<void(QWidget*)>& step) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!form) return;
      shown = true;
      step(form);
      if (auto* ok = form->findChild<QAbstractButton*>(QStringLiteral("btnOK"))) ok->click();
      else form->close();
      if (form->isVisible()) form->reject();
    });
    program.Maintain();
    EXPECT_TRUE(shown);
  }
  static void Click(QWidget* form, const char* button) {
    auto* control = form->findChild<QAbstractButton*>(QLatin1String(button));
    ASSERT_NE(control, nullptr) << button;
    control->click();
  }
  // Whether the step, worked in the program's window an hour after the receive, stamped
  // "Last Saved".
  bool Stamps(tEcrPrg& program, const std::function<void(QWidget*)>& step) {
    const TDateTime received = TDateTime::Now();
    program.SetLastSvd(received);
    clock.Advance(60 * 60 * 1000);
    Maintain(program, step);
    const double now = TDateTime::Now().Days();
    if (program.LastSvd().Days() == received.Days()) return false;
    EXPECT_NEAR(program.LastSvd().Days(), now, 1e-9);
    return true;
  }
  void Pluses(const QList<QVariantMap>& rows) {
    TTable& table = Plu().OpenTable();
    while (!table.IsEmpty()) {
      table.First();
      table.Delete();
    }
    Plu().CloseTable();
    Store(Plu(), rows);
    Plu().CloseTable();
  }
};
} // namespace

TEST_F(LastSaved, EveryLocalChangeOfReceivedPluDataStampsItAndNothingElseDoes) {
  const auto renumber = [this](QWidget* form) {
    prompter.answers = {Prompter::Yes};
    Click(form, "btnRenmbPlu");
  };
  QVariantMap blank = PluRow(3, 30);
  blank.remove(QStringLiteral("Gift"));
  const struct {
    const char* name;
    QList<QVariantMap> rows;
    std::function<void(QWidget*)> step;
    bool stamps;
  } cases[] = {
      {"nothing done", {PluRow(1, 10)}, [](QWidget*) {}, false},
      {"Verify", {PluRow(1, 10)}, [](QWidget* form) { Click(form, "btnVerify"); }, false},
      {"Renumber by PLU of PLUs out of order", {PluRow(1, 20), PluRow(2, 10)}, renumber, true},
      {"Renumber by PLU of PLUs in order", {PluRow(1, 10), PluRow(2, 20)}, renumber, false},
      {"Fill Blanks with a blank", {PluRow(1, 10), blank}, [](QWidget* form) { Click(form, "btnFillBlanks"); }, true},
      {"Fill Blanks with none blank", {PluRow(1, 10)}, [](QWidget* form) { Click(form, "btnFillBlanks"); }, false},
      {"a row deleted", {PluRow(1, 10), PluRow(2, 20)},
       [this](QWidget* form) {
         prompter.answers = {Prompter::Yes};
         Click(form, "nbDelete");
       },
       true},
      {"an import", {PluRow(1, 10)},
       [this](QWidget* form) {
         prompter.answers = {Prompter::Yes};
         Click(form, "btnImport");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pluses(c.rows);
    PrgExportTable(Plu()); // the file an import reads
    prompter.shown.clear();
    EXPECT_EQ(Stamps(Plu(), c.step), c.stamps);
  }
}

// A Renumber by PLU that fails is rolled back whole: "Last Saved", the note that the
// rows are the user's own and whether a PLU Replace is due stay as they were (no replace,
// which resets the register's PLU totals, is asked for a renumbering that changed nothing).
TEST_F(LastSaved, ARenumberThatFailsStampsNothingMarksNothingAndLeavesAReplaceDueAsItWas) {
  for (const bool dueBefore : {false, true}) {
    SCOPED_TRACE(dueBefore ? "a replace due before" : "no replace due before");
    PluReplaceState::Clear(Plu());
    if (dueBefore) PluReplaceState::MarkDue(Plu());
    ASSERT_EQ(PluReplaceState::Due(Plu()), dueBefore);
    // The first PLU takes its place; the second's is held by the mark of a row on the move
    // (-2): the renumbering meets a place it cannot give twice after it moved a row.
    Pluses({PluRow(5, 10), PluRow(7, 20), PluRow(-2, 30)});
    OwnRowsNote::Clear(Plu());
    prompter.shown.clear();
    EXPECT_FALSE(Stamps(Plu(), [this](QWidget* form) {
      prompter.answers = {Prompter::Yes};
      Click(form, "btnRenmbPlu");
    }));
    EXPECT_FALSE(OwnRowsNote::Marked(Plu()));
    EXPECT_EQ(PluReplaceState::Due(Plu()), dueBefore);
    const QStringList shown = prompter.Texts();
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Key violation."))) << shown.join('\n').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("PLU Renumber Is Completed")));
    QMap<qint64, qint64> places; // by code
    TTable& table = Plu().OpenTable();
    for (table.First(); !table.Eof(); table.Next())
      places.insert(table.FieldByName(QStringLiteral("PluCode")).AsInteger(),
                    table.FieldByName(QStringLiteral("Memory Number")).AsInteger());
    Plu().CloseTable();
    EXPECT_EQ(places, (QMap<qint64, qint64>{{10, 5}, {20, 7}, {30, -2}}));
  }
  // Once the replace is done, it is due no more: the mark taken back was the one renumbering's.
  PluReplaceState::Clear(Plu());
  EXPECT_FALSE(PluReplaceState::Due(Plu()));
}

// A keyboard level goes to the editor and back; unchanged, it stays as it was and is not
// stamped.
TEST_F(LastSaved, AKeyboardLevelChangedInTheEditorStampsItAndOneClosedUnchangedDoesNot) {
  tEcrPrg& keyboard = Program("tEcrPrgCrs3000Kbrd");
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "unchanged");
    ScopedForm<KbdEditRequest> editor([change](KbdEditRequest& request) {
      if (change) request.buttons[3].props.title = QStringLiteral("TEA");
      return 1;
    });
    EXPECT_EQ(Stamps(keyboard, [](QWidget* form) { Click(form, "btnLevel1"); }), change);
    EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(' ').toStdString();
  }
}

// "Communications Setup": History.txt and the queue on OK, nothing on Cancel, a History.txt
// that cannot be written, and the retry and wait boxes typed into as whole numbers.
#include "SetupFormsFixture.h"
#include "SetupIni.h"
#include "ShownDateTimes.h"
#include "TestSupport.h"
#include "WholeNumberTyping.h"

#include "app/setup/SetupForms.h"
#include "app/setup/forms/TfmCommSetup.h"
#include "platform/sys/FormRegistry.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"
#include "widgets/TUlvaneEdit.h"
#include "widgets/WdgMessageSink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {
// The numeric edits' messages, recorded instead of shown.
struct EditMessages final : TWdgMessageSink {
  QStringList texts;
  EditMessages() { Install(this); }
  ~EditMessages() override { Install(nullptr); }
  void Show(QWidget*, Kind, const QString&, const QString& text) override { texts << text; }
};

class CommSetupWindowTest : public SetupFormsFixture {
protected:
  static QString HistoryTxt() { return GetAliasPath(GetDataAlias()) + QStringLiteral("/History.txt"); }
  static TfmCommSetup* Open() {
    CommSetupRequest request;
    EXPECT_EQ(FormRegistry::Show(request), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TfmCommSetup*>(w); form && form->isVisible()) return form;
    ADD_FAILURE() << "no window";
    return nullptr;
  }
  static void Type(QWidget& form, const char* edit, const char* text) {
    auto* box = Find<TUlvaneEdit>(form, edit);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromLatin1(text));
  }
};

TEST_F(CommSetupWindowTest, OkWritesHistoryTxtAndHandsTheValuesOnForThisRunOnly) {
  history().SetDefRetry(4);
  QPointer<TfmCommSetup> form = Open();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isModal());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Communications Setup"));
  EXPECT_EQ(Find<TUlvaneEdit>(*form, "edtDefRetry")->text(), QStringLiteral("4"));
  Shoot(*form, "comm-setup.png");
  Type(*form, "edtInitRetry", "05");
  Type(*form, "edtTime", "090");
  Click(*form, "btnOK");
  EXPECT_EQ(TestSupport::ReadFile(HistoryTxt()), QByteArray("05\r\n4\r\n090\r\n100\r\n0\r\n2\r\n"));
  EXPECT_EQ(history().GetInitRetry(), 5);
  EXPECT_EQ(history().GetWaitTime(), 90);
  EXPECT_FALSE(QFile::exists(SettingsFilePath()) && SetupIni::Lines().contains(QStringLiteral("History/WaitTime=90")));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull()); // freed when it closed
}

// A separator typed into a retry or a wait ends its number: the digits after it are
// refused, and OK stores and writes the number without the point, even with the box not left.
TEST_F(CommSetupWindowTest, ASeparatorEndsTheNumberAndOkStoresItWithoutThePoint) {
  EditMessages messages;
  QPointer<TfmCommSetup> form = Open();
  ASSERT_TRUE(form);
  Type(*form, "edtInitRetry", "5.7");
  Type(*form, "edtTime", "45,6");
  EXPECT_EQ(Find<TUlvaneEdit>(*form, "edtInitRetry")->text(), QStringLiteral("5."));
  Find<QPushButton>(*form, "btnOK")->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
  EXPECT_EQ(TestSupport::ReadFile(HistoryTxt()), QByteArray("5\r\n1\r\n45\r\n100\r\n0\r\n2\r\n"));
  EXPECT_EQ(history().GetInitRetry(), 5);
  EXPECT_EQ(history().GetWaitTime(), 45);
}

TEST_F(CommSetupWindowTest, CancelWritesNothing) {
  QPointer<TfmCommSetup> form = Open();
  ASSERT_TRUE(form);
  Type(*form, "edtInitRetry", "9");
  Click(*form, "btnCancel");
  EXPECT_FALSE(QFile::exists(HistoryTxt()));
  EXPECT_EQ(history().GetInitRetry(), 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}

TEST_F(CommSetupWindowTest, AHistoryTxtThatCannotBeWrittenIsReportedAndTheWindowStays) {
  QDir().mkpath(HistoryTxt()); // a folder in the file's place
  QPointer<TfmCommSetup> form = Open();
  ASSERT_TRUE(form);
  Type(*form, "edtInitRetry", "9");
  Click(*form, "btnOK");
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, Prompter::Kind::Error);
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("History.txt")));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(history().GetInitRetry(), 1);
  form->close();
}
// The retry and wait edits are of the floating type, each with its mask and range.
TEST_F(CommSetupWindowTest, TheRetryAndWaitEditsAreFloatingNumbersOfTheirMasksAndRanges) {
  QPointer<TfmCommSetup> form = Open();
  ASSERT_TRUE(form);
  const struct {
    const char* edit;
    const char* mask;
    const char* high;
  } edits[] = {{"edtInitRetry", "00", "99"}, {"edtDefRetry", "00", "99"}, {"edtTime", "000", "999"}};
  for (const auto& e : edits) {
    const TUlvaneEdit* edit = Find<TUlvaneEdit>(*form, e.edit);
    ASSERT_NE(edit, nullptr) << e.edit;
    EXPECT_EQ(edit->DataType(), DTDouble) << e.edit;
    EXPECT_EQ(edit->EditMask(), QLatin1String(e.mask)) << e.edit;
    EXPECT_EQ(edit->RangeLow(), QStringLiteral("0")) << e.edit;
    EXPECT_EQ(edit->RangeHigh(), QLatin1String(e.high)) << e.edit;
  }
  form->close();
}

TEST_F(CommSetupWindowTest, ARetryOrWaitOutsideItsRangeIsRefusedAndNeverStored) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"edtInitRetry", "-5", "The number must be between 0 and 99."},
      {"edtDefRetry", "-1", "The number must be between 0 and 99."},
      {"edtTime", "-5", "The number must be between 0 and 999."},
  };
  for (const Case& c : cases) {
    EditMessages messages;
    QPointer<TfmCommSetup> form = Open();
    ASSERT_TRUE(form);
    QApplication::setActiveWindow(form);
    Type(*form, c.edit, c.typed);
    Click(*form, "btnOK");
    EXPECT_EQ(messages.texts, QStringList{QString::fromLatin1(c.message)}) << c.edit;
    EXPECT_TRUE(form->isVisible()) << c.edit;
    EXPECT_EQ(QApplication::focusWidget(), Find<TUlvaneEdit>(*form, c.edit)) << c.edit;
    QApplication::processEvents();  // the leaving the click began reports nothing more
    EXPECT_EQ(messages.texts.size(), 1) << c.edit;
    EXPECT_FALSE(QFile::exists(HistoryTxt())) << c.edit;
    EXPECT_EQ(history().GetInitRetry(), 1);
    EXPECT_EQ(history().GetDefRetry(), 1);
    EXPECT_EQ(history().GetWaitTime(), 30);
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Each retry and wait box, typed, pasted into and selected by generated keystrokes under a
// comma and under a point: a separator never joins the digits after it, over the number
// selected neither ("5" over 3 selected after a point is no 0 and no 5), and OK stores the
// number the box shows, or the box refuses it with the reason.
TEST_F(CommSetupWindowTest, EachRetryAndWaitBoxStoresTheWholeNumberItShows) {
  const struct {
    const char* edit;
    int digits;
    void (tHistory::*store)(qint32);
    qint32 (tHistory::*stored)() const;
  } edits[] = {{"edtInitRetry", 2, &tHistory::SetInitRetry, &tHistory::GetInitRetry},
               {"edtDefRetry", 2, &tHistory::SetDefRetry, &tHistory::GetDefRetry},
               {"edtTime", 3, &tHistory::SetWaitTime, &tHistory::GetWaitTime}};
  constexpr unsigned kRetrySeed = 14605;
  for (const auto& e : edits) {
    SCOPED_TRACE(e.edit);
    EditMessages messages;
    QPointer<TfmCommSetup> form;
    TUlvaneEdit* box = nullptr;
    WholeNumberTyping::Box walked;
    walked.digits = e.digits;
    walked.enter = [&](const QString& value) {
      if (form) form->close();
      (history().*e.store)(value.toInt());
      form = Open();
      ASSERT_TRUE(form);
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form);
      box = Find<TUlvaneEdit>(*form, e.edit);
      WholeNumberTyping::TabInto(*box);
      messages.texts.clear();
      prompter.shown.clear();
    };
    WholeNumberTyping::LineEditParts(walked, [&]() -> QLineEdit* { return box; });
    walked.leave = [&]() -> QString {
      // A point that ended the number goes as the box is left.
      QString shown = box->text();
      if (shown.endsWith(QLatin1Char('.'))) shown.chop(1);
      Find<QPushButton>(*form, "btnOK")->click();
      QApplication::processEvents();
      if (!messages.texts.isEmpty() || !prompter.shown.isEmpty()) return {};
      bool whole = false;
      const qint32 number = shown.isEmpty() ? 0 : shown.toInt(&whole);
      if ((whole || shown.isEmpty()) && (history().*e.stored)() == number) return {};
      return QStringLiteral("it showed \"%1\" when it was left and stored %2").arg(shown).arg((history().*e.stored)());
    };
    const auto region = [](const QLocale& locale) { return std::make_shared<ScopedProgramRegion>(locale); };
    EXPECT_EQ(WholeNumberTyping::WalkInLocales(walked, kRetrySeed, region, 30), "");
    if (form) form->close();
  }
}
} // namespace

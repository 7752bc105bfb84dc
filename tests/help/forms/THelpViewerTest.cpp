// The help window: it opens at the page a request names (one window for the program), says so
// when no page answers, and its contents, index, search and Back lead to pages. Asked from a
// modal dialog it belongs to the dialog, so that it can be used beside it.
#include "help/HelpContents.h"
#include "help/HelpGuide.h"
#include "help/forms/HelpForms.h"
#include "help/forms/THelpBrowser.h"
#include "help/forms/THelpViewer.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
class THelpViewerTest : public ::testing::Test {
protected:
  // The registration done here is undone by the Unregister call in the destructor, so each case
  // starts from the same form registry.
  THelpViewerTest() { RegisterHelpForms(); }
  ~THelpViewerTest() override {
    // Closing every top-level help window keeps a later case from getting back the one window an
    // earlier case opened, since requests reuse it.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<THelpViewer*>(top)) top->close();
    // Any widget queued with deleteLater is deleted here, before the next case, because no event
    // loop runs between cases to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::Unregister<HelpRequest>();
  }

  // Wraps topic and context into the request Open takes; an empty topic with context 0 opens the
  // contents page, as the first case shows.
  static THelpViewer& Open(const QString& topic, int context = 0) { return THelpViewer::Open({topic, context}); }
  template <class W>
  static W* Find(THelpViewer& viewer, const char* name) {
    // Looks the child up by object name. A missing widget adds a failure naming it and returns
    // null, which the caller must ASSERT on before use.
    W* widget = viewer.findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Collects the row texts in order, so a whole list can be compared or searched for a row.
  static QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
  }
};

// The cases ask by topic, by context number, and by neither. Each must return the very same
// window, keep it visible, and keep the window title while the page changes.
TEST_F(THelpViewerTest, EachRequestShowsItsPageInTheOneWindow) {
  struct Case {
    const char* topic;
    int context;
    const char* page;
    const char* title;
  };
  THelpViewer* first = nullptr;
  for (const Case& c : {Case{"", 0, "contents.html", "tillbridge Help"},
                        Case{"Setup__Machines", 0, "machines.html", "The Machine List"},
                        Case{"", 48, "machine-maintenance.html", "Machine Maintenance"},
                        Case{"COMMUNICATE__SCHEDULE", 0, "schedules.html", "Schedules and their events"}}) {
    SCOPED_TRACE(c.page);
    THelpViewer& viewer = Open(QLatin1String(c.topic), c.context);
    // The first request's window becomes the one every later request must return.
    if (!first) first = &viewer;
    EXPECT_EQ(&viewer, first);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("tillbridge Help"));
    EXPECT_EQ(viewer.Browser().PageName(), QLatin1String(c.page));
    EXPECT_EQ(viewer.Browser().documentTitle(), QLatin1String(c.title));
  }
}

// Each way of naming an absent page (an unknown topic, an unknown context number, an unknown page
// name) must put a message in the browser rather than leave it empty.
TEST_F(THelpViewerTest, ARequestNoPageAnswersIsSaidNotLeftBlank) {
  THelpViewer& viewer = Open(QStringLiteral("Setup__Nowhere"));
  EXPECT_TRUE(viewer.Browser().toPlainText().contains(
      QStringLiteral("The guide has no page for the topic \"Setup__Nowhere\".")));
  // The single window comes back, so viewer still refers to it and the return value can be
  // ignored.
  Open(QString(), 77);
  EXPECT_TRUE(viewer.Browser().toPlainText().contains(QStringLiteral("The guide has no page for help context 77.")));
  viewer.ShowPage(QStringLiteral("nosuch.html"));
  EXPECT_TRUE(viewer.Browser().toPlainText().contains(QStringLiteral("The guide has no page \"nosuch.html\".")));
}

TEST_F(THelpViewerTest, TheContentsTreeFollowsTheContentsPageAndOpensPages) {
  THelpViewer& viewer = Open(QString());
  auto* tree = Find<QTreeWidget>(viewer, "tvContents");
  ASSERT_NE(tree, nullptr);
  // The expected tree is parsed from the shipped contents page, so editing that page changes the
  // expectation with it.
  const std::vector<HelpContentsEntry> entries =
      HelpContentsTree(*HelpGuide::Shipped().Page(HelpGuide::ContentsPage()));
  // Only the top level and each top item's child count are compared; deeper levels are not.
  ASSERT_EQ(tree->topLevelItemCount(), int(entries.size()));
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    EXPECT_EQ(tree->topLevelItem(i)->text(0), entries[size_t(i)].title);
    EXPECT_EQ(tree->topLevelItem(i)->childCount(), int(entries[size_t(i)].children.size()));
  }
  // value(0) yields null when nothing matches, which the next ASSERT catches.
  QTreeWidgetItem* calendar = tree->findItems(QStringLiteral("The calendar"), Qt::MatchExactly).value(0);
  ASSERT_NE(calendar, nullptr);
  QTreeWidgetItem* browser = calendar->child(1);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->text(0), QStringLiteral("The colour scheme browser"));
  // Scrolling first puts the item's rectangle inside the viewport, so the click lands on it.
  tree->scrollToItem(browser);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(browser).center());
  EXPECT_EQ(viewer.Browser().PageName(), QStringLiteral("calendar-colors.html"));
}

TEST_F(THelpViewerTest, TypingInTheIndexFindsAKeywordAndEnterOpensItsPage) {
  THelpViewer& viewer = Open(QString());
  // Tab 1 is the index. The edit moves the list's current row, and Return in the edit opens that
  // row's page.
  viewer.Tabs().setCurrentIndex(1);
  auto* edit = Find<QLineEdit>(viewer, "edtIndex");
  auto* list = Find<QListWidget>(viewer, "lstIndex");
  ASSERT_TRUE(edit && list);
  // More than 100 keywords shows the list was filled from the guide.
  EXPECT_GT(list->count(), 100);
  // Only part of the keyword is typed; it must become current without a click.
  QTest::keyClicks(edit, QStringLiteral("currency dec"));
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("currency decimal places"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(viewer.Browser().PageName(), QStringLiteral("machine-maintenance.html"));
  // A keyword of two pages is listed once for each, with the page's title.
  EXPECT_TRUE(Items(*list).contains(QStringLiteral("Program ID \u2013 Program IDs")));
  EXPECT_TRUE(Items(*list).contains(QStringLiteral("Program ID \u2013 Machine Maintenance")));
}

TEST_F(THelpViewerTest, SearchListsThePagesWithTheWordsAndOpensTheChosenOne) {
  THelpViewer& viewer = Open(QString());
  // Tab 2 is search. Both the button and Return in the edit start a search.
  viewer.Tabs().setCurrentIndex(2);
  auto* edit = Find<QLineEdit>(viewer, "edtSearch");
  auto* list = Find<QListWidget>(viewer, "lstSearch");
  auto* search = Find<QPushButton>(viewer, "btnSearch");
  ASSERT_TRUE(edit && list && search);
  QTest::keyClicks(edit, QStringLiteral("modem init"));
  QTest::mouseClick(search, Qt::LeftButton);
  ASSERT_GE(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Dial-up lines and modems"));
  // Return goes to the focused list, so it opens the current row instead of searching again.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(viewer.Browser().PageName(), QStringLiteral("dial-up.html"));

  // Clearing first makes the new words replace "modem init" rather than extend it.
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("zzzz"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Items(*list), QStringList{"No page holds these words."});
  // The message row is disabled, so it cannot be opened as if it were a page.
  EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsEnabled);
}

TEST_F(THelpViewerTest, LinksBackAndContentsMoveBetweenPages) {
  THelpViewer& viewer = Open(QStringLiteral("Setup__Machines"));
  auto* back = Find<QPushButton>(viewer, "btnBack");
  auto* home = Find<QPushButton>(viewer, "btnContents");
  ASSERT_TRUE(back && home);
  // Back starts disabled because no page has yet been left.
  EXPECT_FALSE(back->isEnabled());
  // Setting the source stands for following a link in the page.
  viewer.Browser().setSource(QUrl(QStringLiteral("machine-maintenance.html")));
  EXPECT_EQ(viewer.Browser().PageName(), QStringLiteral("machine-maintenance.html"));
  EXPECT_TRUE(viewer.Browser().toPlainText().contains(QStringLiteral("Currency Decimal Places")));
  ASSERT_TRUE(back->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(viewer.Browser().PageName(), QStringLiteral("machines.html"));
  QTest::mouseClick(home, Qt::LeftButton);
  EXPECT_EQ(viewer.Browser().PageName(), QStringLiteral("contents.html"));
}

TEST_F(THelpViewerTest, AskedFromAModalDialogTheWindowBelongsToIt) {
  QDialog dialog;
  QPointer<THelpViewer> inDialog;
  bool shownWhileModal = false;
  // With the dialog as context and a zero timeout, the lambda runs inside the dialog's exec loop,
  // the only time it is modal.
  QTimer::singleShot(0, &dialog, [&] {
    ShowHelpTopic(QStringLiteral("Communicate__Script")); // as a window's Help button asks
    // Finding the window as the dialog's child shows it was given the dialog as parent.
    inDialog = dialog.findChild<THelpViewer*>();
    shownWhileModal = inDialog && inDialog->isVisible() && QApplication::activeModalWidget() == &dialog;
    // Rejecting ends exec, so the test goes on.
    dialog.reject();
  });
  dialog.exec();
  ASSERT_FALSE(inDialog.isNull());
  EXPECT_TRUE(shownWhileModal);
  // Although parented to the dialog, it is a separate window, not embedded in it.
  EXPECT_TRUE(inDialog->isWindow());
  EXPECT_EQ(inDialog->Browser().PageName(), QStringLiteral("scripts.html"));
  // Asked again without a modal dialog, a window of its own takes its place.
  THelpViewer& own = Open(QString());
  // With no modal dialog active, the new window has no parent, and so it is not the dialog's
  // window.
  EXPECT_EQ(own.parentWidget(), nullptr);
  EXPECT_NE(&own, inDialog.data());
}
} // namespace

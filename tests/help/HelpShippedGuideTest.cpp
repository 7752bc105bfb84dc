// The guide the program ships: every topic and context number the windows ask for has its
// page, every link leads to a page (and an anchor) that exists, every page is in the
// contents, and the index and the search reach the pages.
#include "help/HelpContents.h"
#include "help/HelpGuide.h"
#include "help/HelpIndex.h"
#include "help/HelpSearch.h"
#include "platform/sys/HelpTopics.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {
const HelpGuide& Guide() { return HelpGuide::Shipped(); }

void CollectContentsPages(const std::vector<HelpContentsEntry>& entries, QSet<QString>& pages) {
  for (const HelpContentsEntry& entry : entries) {
    pages.insert(entry.page.section(QLatin1Char('#'), 0, 0));
    CollectContentsPages(entry.children, pages);
  }
}

QStringList SearchedPages(const QString& query) {
  QStringList pages;
  for (const HelpSearchHit& hit : HelpSearchPages(Guide().Pages(), query)) pages << hit.page;
  return pages;
}
} // namespace

// The help topics and context numbers that the windows name, written down from the windows'
// descriptions: the code's list must be exactly these.
TEST(HelpShippedGuideTest, TheWindowsAskForTheTopicsOfTheirDescriptions) {
  EXPECT_EQ(HelpTopics::Asked(), (QStringList{"", "Contents", "Setup__Machines", "Communicate__Script",
                                              "Communicate__Schedule", "setup__calendar_index",
                                              "setup__cal_func_show_browser", "setup__cal_func_auto_sched_set"}));
  EXPECT_EQ(HelpTopics::AskedContexts(), QList<int>{48});
}

TEST(HelpShippedGuideTest, EveryTopicAndContextAskedForHasItsPage) {
  struct Case {
    QString topic;
    int context;
    const char* page;
  };
  const Case cases[] = {
      {"", 0, "contents.html"},
      {"Contents", 0, "contents.html"},
      {"Setup__Machines", 0, "machines.html"},
      {"", 48, "machine-maintenance.html"},
      {"Communicate__Script", 0, "scripts.html"},
      {"Communicate__Schedule", 0, "schedules.html"},
      {"setup__calendar_index", 0, "calendar.html"},
      {"setup__cal_func_show_browser", 0, "calendar-colors.html"},
      {"setup__cal_func_auto_sched_set", 0, "auto-schedule.html"},
  };
  QStringList covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const QString page = Guide().PageFor({c.topic, c.context});
    EXPECT_EQ(page, QLatin1String(c.page));
    const HelpPage* found = Guide().Page(page);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->title.isEmpty());
    EXPECT_GT(found->text.size(), 300) << "a page that says something";
    if (c.context == 0) covered << c.topic;
  }
  // The table covers every topic the code asks for.
  EXPECT_EQ(covered, HelpTopics::Asked());
}

TEST(HelpShippedGuideTest, NoTopicOrContextIsAnsweredByTwoPages) {
  QStringList topics;
  QList<int> contexts;
  for (const HelpPage& page : Guide().Pages()) {
    for (const QString& topic : page.topics) {
      EXPECT_FALSE(topics.contains(topic, Qt::CaseInsensitive)) << topic.toStdString();
      topics << topic;
    }
    for (int context : page.contexts) {
      EXPECT_FALSE(contexts.contains(context)) << context;
      contexts << context;
    }
  }
}

TEST(HelpShippedGuideTest, EveryLinkLeadsToAPageAndAnchorThatExist) {
  ASSERT_GT(Guide().Pages().size(), 20u);
  int links = 0;
  for (const HelpPage& page : Guide().Pages()) {
    for (const QString& link : page.links) {
      SCOPED_TRACE((page.name + QStringLiteral(" -> ") + link).toStdString());
      ++links;
      EXPECT_FALSE(link.contains(QLatin1Char(':'))) << "the guide is read without a network";
      const QString target = link.section(QLatin1Char('#'), 0, 0);
      const HelpPage* to = target.isEmpty() ? &page : Guide().Page(target);
      ASSERT_NE(to, nullptr);
      const QString anchor = link.section(QLatin1Char('#'), 1);
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(to->anchors.contains(anchor));
      }
    }
  }
  EXPECT_GT(links, 100);
}

TEST(HelpShippedGuideTest, EveryPageIsInTheContents) {
  const HelpPage* contents = Guide().Page(HelpGuide::ContentsPage());
  ASSERT_NE(contents, nullptr);
  QSet<QString> listed{HelpGuide::ContentsPage()};
  CollectContentsPages(HelpContentsTree(*contents), listed);
  for (const HelpPage& page : Guide().Pages()) EXPECT_TRUE(listed.contains(page.name)) << page.name.toStdString();
  EXPECT_EQ(listed.size(), qsizetype(Guide().Pages().size()));
}

TEST(HelpShippedGuideTest, TheIndexListsTheKeywordsOfThePages) {
  const std::vector<HelpIndexEntry> index = HelpIndexEntries(Guide().Pages());
  const auto lists = [&](const char* keyword, const char* page) {
    for (const HelpIndexEntry& entry : index)
      if (entry.keyword == QLatin1String(keyword) && entry.page == QLatin1String(page)) return true;
    return false;
  };
  EXPECT_TRUE(lists("Program ID", "machine-maintenance.html"));
  EXPECT_TRUE(lists("Program ID", "program-ids.html"));
  EXPECT_TRUE(lists("Auto Export", "schedules.html"));
  EXPECT_TRUE(lists("The Machine List", "machines.html")); // a page title
  EXPECT_TRUE(lists("modem", "dial-up.html"));
  for (size_t i = 1; i < index.size(); ++i)
    EXPECT_LE(index[i - 1].keyword.compare(index[i].keyword, Qt::CaseInsensitive), 0);
}

TEST(HelpShippedGuideTest, TheSearchFindsPagesByWordsOfTheirText) {
  // Words that only one page explains come first for it.
  EXPECT_EQ(SearchedPages(QStringLiteral("init string")).value(0), "dial-up.html");
  EXPECT_EQ(SearchedPages(QStringLiteral("overdue")).value(0), "schedule-runs.html");
  EXPECT_EQ(SearchedPages(QStringLiteral("Renumber")).value(0), "programs.html");
  EXPECT_TRUE(SearchedPages(QStringLiteral("baud")).contains(QStringLiteral("machine-maintenance.html")));
  EXPECT_TRUE(SearchedPages(QStringLiteral("zzzz")).isEmpty());
}

// Where the guide tells what a window shows or does, it says what the program does: a
// modem that does not answer its init, or whose device is held, is told as the
// communication window writes it, and
// a script that schedules use is deleted only after a question.
TEST(HelpShippedGuideTest, ThePagesSayWhatTheWindowsDo) {
  const struct {
    const char* page;
    const char* says;
  } cases[] = {
      {"dial-up.html", "does not answer its init string (switched off or unplugged) shows \"TAPIFAIL\""},
      {"dial-up.html", "the job waits in History with the phase \"Device Busy\" for its next round"},
      {"dial-up.html", "or a modem whose device another program holds shows \"Device Busy\""},
      {"scripts.html", "without a question, unless schedules use it: then it names them and asks first"},
      {"calendar.html", "Click a day to see its schedules"},
  };
  for (const auto& c : cases) {
    const HelpPage* page = Guide().Page(QLatin1String(c.page));
    ASSERT_NE(page, nullptr) << c.page;
    EXPECT_TRUE(page->text.simplified().contains(QLatin1String(c.says))) << c.page << ": " << c.says;
  }
  EXPECT_FALSE(Guide().Page(QStringLiteral("dial-up.html"))->text.contains(QStringLiteral("init string, shows")));
}

// The guide's machinery over a small guide of three pages written for the test
// (tests/data/help): reading pages, the lookup by topic and context, the contents tree, the
// index and the search.
#include "TestSupport.h"

#include "help/HelpContents.h"
#include "help/HelpGuide.h"
#include "help/HelpIndex.h"
#include "help/HelpSearch.h"

#include <gtest/gtest.h>

namespace {
// Each test builds its own guide from the test data's help folder, whose three pages the
// expectations below describe.
class HelpFixtureGuideTest : public ::testing::Test {
protected:
  HelpGuide guide{TestSupport::DataPath(QStringLiteral("help"))};
};

TEST_F(HelpFixtureGuideTest, PagesAreReadWithWhatTheyAnswer) {
  // The fields hold what the page's markup declares: keywords keep their order and their
  // duplicates, so baud rate appears twice, and contexts are read as numbers.
  ASSERT_EQ(guide.Pages().size(), 3u);
  const HelpPage* line = guide.Page(QStringLiteral("line.html"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->title, "The Line");
  EXPECT_EQ(line->topics, (QStringList{"Setup__Line", "Other__Topic"}));
  EXPECT_EQ(line->contexts, (QList<int>{7, 12}));
  EXPECT_EQ(line->keywords, (QStringList{"baud rate", "Comm Port", "baud rate"}));
  EXPECT_EQ(line->links, QStringList{"polls.html"});
  // The meta names of the head are no anchors.
  EXPECT_EQ(line->anchors, QStringList{"speed"});
  EXPECT_EQ(guide.Page(QStringLiteral("polls.html"))->anchors, QStringList{"delete"});
  // No tag remains in the text, and the ampersand in polls.html appears as a plain character.
  EXPECT_FALSE(line->text.contains(QLatin1Char('<')));
  EXPECT_TRUE(line->text.contains(QStringLiteral("The BAUD rate must match the register's; 9600 is usual.")));
  EXPECT_TRUE(guide.Page(QStringLiteral("polls.html"))->text.contains(QStringLiteral("rates & lines")));
}

TEST_F(HelpFixtureGuideTest, RequestsFindTheirPage) {
  struct Case {
    QString topic;
    int context;
    const char* page;
  };
  // Topics match regardless of case but otherwise exactly, so a trailing blank or a bare prefix
  // finds nothing, and an empty page name means no page. A nonzero context decides on its own, so
  // 8, which no page answers, finds nothing.
  for (const Case& c : {Case{"Setup__Line", 0, "line.html"}, Case{"other__topic", 0, "line.html"},
                        Case{"DATA__POLLS", 0, "polls.html"}, Case{"", 0, "contents.html"},
                        Case{"Contents", 0, "contents.html"}, Case{"", 12, "line.html"},
                        Case{"Data__Polls", 7, "line.html"}, // the number counts, not the topic
                        Case{"Setup", 0, ""}, Case{"Setup__Line ", 0, ""}, Case{"", 8, ""}}) {
    // Each case's trace reads as topic/context, for example Setup__Line/0.
    SCOPED_TRACE((c.topic + QLatin1Char('/') + QString::number(c.context)).toStdString());
    EXPECT_EQ(guide.PageFor({c.topic, c.context}), QLatin1String(c.page));
  }
}

TEST_F(HelpFixtureGuideTest, AMissingPageOrTopicIsSaidNotLeftBlank) {
  // A missing page gets a generated page that names it with its quotes escaped and links back to
  // the contents.
  const QString missing = guide.Html(QStringLiteral("nosuch.html"));
  EXPECT_TRUE(missing.contains(QStringLiteral("Page not found")));
  EXPECT_TRUE(missing.contains(QStringLiteral("The guide has no page &quot;nosuch.html&quot;.")));
  EXPECT_TRUE(missing.contains(QStringLiteral("href=\"contents.html\"")));
  // Requests are HTML-escaped in the unanswered page, so angle brackets and quotes appear as
  // entities.
  EXPECT_TRUE(guide.UnansweredHtml({QStringLiteral("Setup__<Modem>"), 0})
                  .contains(QStringLiteral("The guide has no page for the topic &quot;Setup__&lt;Modem&gt;&quot;.")));
  EXPECT_TRUE(
      guide.UnansweredHtml({QString(), 48}).contains(QStringLiteral("The guide has no page for help context 48.")));
  // A page that exists is served as its stored html, unchanged.
  EXPECT_EQ(guide.Html(QStringLiteral("line.html")), guide.Page(QStringLiteral("line.html"))->html);
}

TEST_F(HelpFixtureGuideTest, AGuideWithoutPagesSaysSoForItsContents) {
  // With no pages, every request finds none, and even the contents page is reported missing.
  const HelpGuide empty(TestSupport::DataPath(QStringLiteral("help/none")));
  EXPECT_TRUE(empty.Pages().empty());
  EXPECT_EQ(empty.PageFor({}), QString());
  EXPECT_TRUE(empty.Html(HelpGuide::ContentsPage()).contains(QStringLiteral("Page not found")));
}

TEST_F(HelpFixtureGuideTest, ContentsFollowTheNestedLists) {
  // A child entry keeps its anchor in the page name, as line.html#speed does.
  const std::vector<HelpContentsEntry> tree = HelpContentsTree(*guide.Page(HelpGuide::ContentsPage()));
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].title, "The Line");
  EXPECT_EQ(tree[0].page, "line.html");
  ASSERT_EQ(tree[0].children.size(), 1u);
  EXPECT_EQ(tree[0].children[0].title, "Line speed");
  EXPECT_EQ(tree[0].children[0].page, "line.html#speed");
  EXPECT_TRUE(tree[0].children[0].children.empty());
  EXPECT_EQ(tree[1].title, "Stored Polls");
  EXPECT_TRUE(tree[1].children.empty());
}

TEST_F(HelpFixtureGuideTest, IndexListsTitlesAndKeywordsInOrder) {
  QStringList listed;
  for (const HelpIndexEntry& entry : HelpIndexEntries(guide.Pages()))
    listed << entry.keyword + QLatin1Char('>') + entry.page;
  // Titles and keywords are listed once per keyword and page, so the duplicated baud rate appears
  // once, in order regardless of case.
  EXPECT_EQ(listed, (QStringList{"archive>polls.html", "baud rate>line.html", "Comm Port>line.html",
                                 "Fixture Guide>contents.html", "Poll Id>polls.html", "Stored Polls>polls.html",
                                 "The Line>line.html"}));
}

TEST_F(HelpFixtureGuideTest, SearchFindsPagesByTheWordsOfTheirText) {
  struct Case {
    const char* query;
    QStringList pages;
  };
  // Words match regardless of case and as the start of longer words. Pages rank by how often the
  // words occur, and keywords and markup are not searched.
  const Case cases[] = {
      {"baud", {"line.html"}},
      {"Baud RATE", {"line.html"}},
      {"rate", {"polls.html", "line.html"}},                   // "rates" begins with it; ties by title
      {"poll", {"polls.html", "contents.html", "line.html"}},  // 7 times, then once each
      {"stored polls", {"polls.html", "contents.html"}},       // every word is needed
      {"register", {"line.html"}},
      {"merged", {"polls.html"}},
      {"archive", {}},                                         // a keyword, not in the text
      {"href", {}},                                            // markup is no text
      {"speed", {"contents.html", "polls.html", "line.html"}}, // once each: by title
      {"  ", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    QStringList found;
    for (const HelpSearchHit& hit : HelpSearchPages(guide.Pages(), QLatin1String(c.query))) found << hit.page;
    EXPECT_EQ(found, c.pages);
  }
}
} // namespace
